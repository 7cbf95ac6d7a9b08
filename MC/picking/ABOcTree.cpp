/*
 * Keeps bounding boxes in hashed levels, so that a changed cell costs only the recomputation of
 * its ancestors. Writing a box on one level marks its parent key. Update turns the marks into new
 * unions from fine to coarse, and storing a union marks the next parent in turn. After
 * AddDirtyCell, the coarser boxes returned by Find are up to date only once Update has run.
 */
#include "MC/picking/ABOcTree.h"

#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>

namespace {

template <class Table>
double TableBytes(const Table& t) {
    return double(t.Blocks.NValues) * 512 * sizeof(typename Table::temp_s) + (t.Heads ? double(t.NBuckets) * sizeof(void*) : 0);
}

} // namespace

ABOcTree::ABOcTree() {
    for (int level = 0; level < NLevels; ++level) {
        ABOcTreeLevel* l = new ABOcTreeLevel;
        // The shift gives 524288, 65536 and 8192 buckets on the first three levels; the fourth
        // would get 1024 and is raised to 2048.
        l->Boxes.NBuckets = l->DirtyParents.NBuckets = std::max(524288 >> (3 * level), 2048);
        Levels.Add(l);
    }
}

void ABOcTree::AddDirtyCell(int level, const tri_DWORD& key, const AABoundBox* box) {
    ABOcTreeLevel* l = Levels[level];
    l->DirtyParents.add_once(Parent(key), 1u);
    if (AABoundBox* stored = l->Boxes.get(key, 0, false)) {
        *stored = *box;
    } else {
        l->Boxes.add(key, *box);
    }
}

void ABOcTree::Update(VolumeObject* volume) {
    if (volume != nullptr && volume->OcTreeRebuild) {
        volume->OcTreeRebuild = false;
        // Only cells with vertices are written, and those always have records of their own.
        ForEachCell(*volume, [&](const tri_DWORD& key, const VolumeCell* seen) {
            if (seen->Attrib == nullptr || seen->Attrib->Vertices.NValues == 0) return;
            VolumeCell* cell = volume->GetCell(key.x, key.y, key.z, false, false, false);
            cell->CalcAB(cell->Attrib->Vertices);
            AddDirtyCell(0, key, &cell->Attrib->Box);
        });
    }
    for (int level = 1; level < NLevels; ++level) {
        ABOcTreeLevel* below = Levels[level - 1];
        hash_context ctx;
        below->DirtyParents.start_scan(ctx);
        while (true) {
            const int n = below->DirtyParents.next_i(ctx);
            if (n < 0) break;
            const tri_DWORD k = *below->DirtyParents.key(n);
            // With no child found this box stays inverted, which the extent test after the loop
            // detects.
            AABoundBox u{comms::cVec3(100000, 100000, 100000), comms::cVec3(-100000, -100000, -100000)};
            for (int c = 0; c < 8; ++c) {
                // The bits of c pick the child: for k = (-1, 0, 2) and c = 5 it is (-1, 0, 5), and
                // Parent maps that back to k.
                const tri_DWORD child{2 * k.x + (c & 1), 2 * k.y + ((c >> 1) & 1), 2 * k.z + ((c >> 2) & 1)};
                const AABoundBox* b = below->Boxes.get(child, 0, false);
                if (b == nullptr) continue;
                for (int a = 0; a < 3; ++a) {
                    u.Min[a] = std::min(u.Min[a], b->Min[a]);
                    u.Max[a] = std::max(u.Max[a], b->Max[a]);
                }
            }
            // An empty union leaves the coarser box as it was: it may stay too large, never too small.
            if (u.Max.x - u.Min.x >= 0) AddDirtyCell(level, k, &u);
        }
        // These marks are spent; the unions stored above have left new ones on the current level
        // for the next pass.
        below->DirtyParents.reset();
    }
    // The coarsest level collects marks too, but no level above it reads them, so they are dropped
    // here.
    Levels[NLevels - 1]->DirtyParents.reset();
}

void ABOcTree::Clear() {
    for (int level = 0; level < Levels.NValues; ++level) {
        Levels[level]->Boxes.reset();
        Levels[level]->DirtyParents.reset();
    }
}

const AABoundBox* ABOcTree::Find(int level, const tri_DWORD& key) {
    return level >= 0 && level < Levels.NValues ? Levels[level]->Boxes.get(key, 0, false) : nullptr;
}

double ABOcTree::Memory() const {
    double bytes = 0;
    for (int level = 0; level < Levels.NValues; ++level) {
        bytes += TableBytes(Levels[level]->Boxes) + TableBytes(Levels[level]->DirtyParents);
    }
    return bytes;
}
