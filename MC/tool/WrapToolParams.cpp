#include "MC/tool/WrapToolParams.h"

#include "MC/volume/VoxTreeBranch.h"

void WrapToolParams::CollectActiveVO(VoxTreeBranch* branch) {
    if (branch == nullptr) return;
    if (branch->Volume != nullptr) ActiveVO.Add(branch->Volume);
    for (int i = 0; i < branch->ChildObjects.NValues; ++i) CollectActiveVO(branch->ChildObjects[i]);
}

bool WrapToolParams::IsActive(const VolumeObject* volume) const {
    for (int i = 0; i < ActiveVO.NValues; ++i) {
        if (ActiveVO[i] == volume) return true;
    }
    return false;
}

void WrapToolParams::ApplyWrap(VolumeObject*) {}

void WrapToolParams::DiscardWrap(VolumeObject*) {}
