/*
 * Points the frame step's and layer tree's entries at the voxel tool; three of the five go to its
 * `WrapParams`, whose `ActiveVO` list outlives each call.
 */
#include "MC/tool/StrokeStepInstall.h"

#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/LayerTreeHooks.h"

void InstallStrokeStepHooks() {
    using H = VoxelFrameStepHooks;
    H::RunModeOperation = VoxelSculptTool::RunStrokeOperation;
    H::TransformPostStep = [](int mode) { m_VoxelSculptTool.TransformPostStep(mode); };
    H::ProcessWrap = [](VolumeObject* v) { m_VoxelSculptTool.WrapParams.Process(v, true, true); };
    H::CollectAxialVolumes = [](VoxTreeBranch* layer) {
        WrapToolParams& wrap = m_VoxelSculptTool.WrapParams;
        // Volumes collected by an earlier call are removed before this layer's are gathered.
        wrap.ActiveVO.Del(0, wrap.ActiveVO.NValues);
        wrap.CollectActiveVO(layer);
    };
    LayerTreeHooks::WrapTransforms = [](VolumeObject* v, DynArray<comms::cMat4, 15>& out) {
        m_VoxelSculptTool.WrapParams.CollectTransforms(v, out);
    };
}
