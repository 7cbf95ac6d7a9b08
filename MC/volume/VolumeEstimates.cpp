// The colour estimator of volumes: built and released by the render room, which owns the shader
// parameters it reads; the volume side only finds the volumes.
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VoxTreeBranch.h"

void VolumeObject::CreateEstimateStructures() {
    if (VolumeHooks::CreateEstimateStructures != nullptr) VolumeHooks::CreateEstimateStructures(*this);
}

void VolumeObject::ClearAllEstimateStructures() {
    if (VolumeHooks::ClearEstimateStructures == nullptr) return;
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, true, false);
    for (int i = 0; i < queue.NValues; ++i) VolumeHooks::ClearEstimateStructures(*queue[i].Volume);
}
