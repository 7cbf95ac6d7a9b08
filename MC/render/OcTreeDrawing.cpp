// The sparse scan octree's debug view: the boxes of one level, drawn in the batched lines.
#include "MC/picking/SpOcTree.h"
#include "MC/render/VolumeRenderHooks.h"

void SpOcTreeBase::DrawLevel(int level, unsigned colour) {
    if (this->level == level || this->level == -1) {
        if (VolumeRenderHooks::DrawAABB != nullptr) VolumeRenderHooks::DrawAABB(box);
        return;
    }
    for (SpOcTreeBase* child : static_cast<SpOcTreeLevel*>(this)->children)
        if (child != nullptr) child->DrawLevel(level, colour);
}
