/// The top-down walk of a volume's tree of cell boxes that the surface pools use to find the
/// cells an edit reaches: a node is followed when `keep` accepts its box, and every kept
/// level-0 key (a cell) is handed to `cell` in walk order.
#pragma once

#include "MC/picking/ABOcTree.h"
#include "MC/volume/VolumeObject.h"

#include <vector>

template <class Keep, class Cell>
void WalkCellBoxes(VolumeObject& v, Keep keep, Cell cell) {
    ABOcTree* tree = v.OcTree;
    if (tree == nullptr || tree->Levels.NValues == 0) return;
    auto usable = [&](const AABoundBox* b) { return b != nullptr && b->Max.x >= b->Min.x && keep(*b); };
    const int top = tree->Levels.NValues - 1;
    std::vector<tri_DWORD> current, next;
    auto& boxes = tree->Levels[top]->Boxes;
    hash_context ctx;
    boxes.start_scan(ctx);
    for (int n = boxes.next_i(ctx); n >= 0; n = boxes.next_i(ctx))
        if (usable(boxes.elem(n))) current.push_back(*boxes.key(n));
    for (int level = top - 1; level >= 0; --level) {
        for (const tri_DWORD& k : current)
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    for (int l = 0; l < 2; ++l) {
                        const tri_DWORD child{2 * k.x + i, 2 * k.y + j, 2 * k.z + l};
                        if (usable(tree->Find(level, child))) next.push_back(child);
                    }
        current.swap(next);
        next.clear();
    }
    for (const tri_DWORD& k : current) cell(k);
}

/// The test of the pools: radius + margin + half the box diagonal beyond the distance from the
/// centre to the box centre.
inline bool SphereNearBox(const AABoundBox& b, const comms::cVec3& centre, float radius, float margin) {
    const comms::cVec3 mid = (b.Min + b.Max) * 0.5f;
    return radius + margin + (b.Max - b.Min).Length() * 0.5f > (centre - mid).Length();
}
