/// The walk of a volume's cell octree along a ray: the boxes the ray meets, level by level from
/// the top, down to the cells whose surface triangles are then tested; and the choice between a
/// cell's current and saved surface.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "MC/picking/ABOcTree.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cBounds.h"

#include <vector>

/// A cell's triangles as the picks see them: its current list, or the surface saved when the
/// edit in progress began (the voxel tool's mode decides). Null lists for a hidden cell.
struct PickSurface {
    const DynArray<MCVertex, 15>* Vertices = nullptr;
    const DynArray<unsigned short, 15>* Indices = nullptr;
};
PickSurface GetPickSurface(const VolumeCell* cell);

/// Calls cell(key) for every level-0 key whose box the ray (o, d) meets and all of whose
/// ancestors' boxes it meets, with follow(t) true for the box entry parameter t of each.
template <class Follow, class Cell>
void WalkOcTree(VolumeObject& v, const comms::cVec3& o, const comms::cVec3& d, Follow follow, Cell cell) {
    ABOcTree* tree = v.OcTree;
    if (tree == nullptr || tree->Levels.NValues == 0) return;
    auto meets = [&](const AABoundBox& b) {
        float t = 0;
        return comms::cBounds(b.Min, b.Max).RayIntersection(o, d, t) && follow(t);
    };
    const int top = tree->Levels.NValues - 1;
    std::vector<tri_DWORD> current, next;
    auto& boxes = tree->Levels[top]->Boxes;
    hash_context ctx;
    boxes.start_scan(ctx);
    while (true) {
        const int n = boxes.next_i(ctx);
        if (n < 0) break;
        if (meets(*boxes.elem(n))) current.push_back(*boxes.key(n));
    }
    if (top == 0) {
        for (const tri_DWORD& k : current) cell(k);
        return;
    }
    for (int level = top - 1; level >= 0; --level) {
        for (const tri_DWORD& k : current) {
            for (int i = 0; i < 2; ++i)
                for (int j = 0; j < 2; ++j)
                    for (int l = 0; l < 2; ++l) {
                        const tri_DWORD child{2 * k.x + i, 2 * k.y + j, 2 * k.z + l};
                        const AABoundBox* b = tree->Find(level, child);
                        if (b == nullptr || !meets(*b)) continue;
                        if (level > 0) next.push_back(child);
                        else cell(child);
                    }
        }
        current.swap(next);
        next.clear();
    }
}
