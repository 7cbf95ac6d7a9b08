/*
 * Packs the crossings of many scan lines into large blocks and finds each line again through a
 * hash on (u, v). Blocks are never moved or resized, so the pointer held in a line stays valid
 * until Clear.
 */
#include "MC/picking/VRArray.h"

#include "framework/core/ExMalloc.h"

#include <cstring>

bool VRArray::AddLine(int u, int v, const VRCrossing* crossings, int n) {
    if (n <= 0 || n > kBlock) return true;
    // A run is never divided: with 8190 records used, 4 more open a new block and the last 2
    // places stay empty.
    if (Blocks.NValues == 0 || Used + n > kBlock) {
        VRCrossing* block = static_cast<VRCrossing*>(_ExMalloc(kBlock * static_cast<int>(sizeof(VRCrossing))));
        if (block == nullptr) return false;
        if (Blocks.Add(block) < 0) {
            _ExFree(block);
            return false;
        }
        Used = 0;
    }
    VRCrossing* first = Blocks[Blocks.NValues - 1] + Used;
    std::memcpy(first, crossings, static_cast<std::size_t>(n) * sizeof(VRCrossing));
    if (Lines.add(VRKey(u, v), VRLine{u, v, first, n}) == nullptr) return false;
    // Counted only once the line is entered, so a failed entry's records are overwritten by the
    // next.
    Used += n;
    return true;
}

const VRLine* VRArray::Find(int u, int v) const {
    if (Lines.Heads == nullptr) return nullptr;
    const bi_DWORD key = VRKey(u, v);
    for (auto* node = Lines.Heads[uni_hash_value(key) % static_cast<unsigned int>(Lines.NBuckets)]; node != nullptr;
         node = node->next) {
        if (node->key == key) return &node->elem;
    }
    return nullptr;
}

void VRArray::Clear() {
    for (int i = 0; i < Blocks.NValues; ++i) _ExFree(Blocks[i]);
    Blocks.Clear();
    Used = 0;
    Lines.reset();
}
