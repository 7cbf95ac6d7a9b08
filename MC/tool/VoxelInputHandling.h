/// Free helpers of the voxel tool's input handling: the merge operation code from the held
/// modifiers, the gizmo hash counter, and the install of the per-frame steps it answers.
#pragma once

/// 0 without Ctrl, 2 with Ctrl and Shift, 1 with Ctrl alone (the mode's invert flag is not read).
int ASIGN2();
/// Added into the gizmo hash; raising it makes the gizmos anew.
extern int GlobalHNAdd;
/// The operation code of merges, primitives and rectangle operations: 0 unless the action is
/// inverted (Ctrl differs from the current mode's invert flag), then 2 with Shift and 1 without.
int InvertedOperation();
/// The spline strokes' pressure peak after a frame with `pressure`: a rise is taken at once, a
/// fall closes one sixty-fourth of the gap per frame.
float FollowPeakPressure(float peak, float pressure);
/// Points the frame step's plane shift, measuring, sketch, estimate and gizmo steps at their
/// handlers, and the pick at the tool's last picked layer.
void InstallVoxelInputHooks();
