// The voxel tool's per-frame measuring, estimating and gizmo steps put into its frame step, and
// its last picked layer given to the volume pick.
#include "MC/tool/VoxelInputHandling.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/tool/MeasureAndEstimate.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"

void InstallVoxelInputHooks() {
    VoxelFrameStepHooks::ShiftReferencePlane = ShiftReferencePlane;
    VoxelFrameStepHooks::MeasureStep = MeasureStep;
    VoxelFrameStepHooks::SketchMeshSquare = UpdateSketchMeshSquare;
    VoxelFrameStepHooks::EstimatePolycount = EstimatePolycountStep;
    VoxelFrameStepHooks::ProcessHandlers = [] { m_VoxelSculptTool.ProcessHandlers(); };
    VoxelPickHooks::LastPickBranch = &VoxelSculptTool::LastPickBranch;
}
