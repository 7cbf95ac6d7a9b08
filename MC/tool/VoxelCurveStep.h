/// The per-frame step of the voxel tool's curves (32) and text (38) modes, run by the frame step
/// (`VoxelFrameStepHooks::CurveStep`), and the cross-frame state it keeps.
#pragma once

class VoxelSculptTool;

/// One frame of the curve editing in `mode`; outside the two modes only `PrevActiveH` is cleared.
void CurveModeStep(VoxelSculptTool& tool, int mode);

/// The point under gizmo control in the previous frame, and the current curve of the previous frame.
extern int PrevPt;
extern int PrevCCu;
