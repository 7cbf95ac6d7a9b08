// The colour estimator of volumes: built from the shader parameters the render room reports,
// and released for every visible volume when baking or a merge is done.
#include "MC/volume/ShaderEstimator.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VoxTreeBranch.h"

void VolumeObject::CreateEstimateStructures() {
    ShaderParamList list;
    if (EstimateHooks::ReadShaderParams != nullptr) EstimateHooks::ReadShaderParams(*this, list);
    StoreEstimator(*this, BuildShaderEstimator(list));
}

void VolumeObject::ClearEstimateStructures() {
    ReleaseEstimator(*this);
    if (VolumeHooks::ClearEstimateStructures != nullptr) VolumeHooks::ClearEstimateStructures(*this);
}

void VolumeObject::ClearAllEstimateStructures() {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, true, false);
    for (int i = 0; i < queue.NValues; ++i) queue[i].Volume->ClearEstimateStructures();
}
