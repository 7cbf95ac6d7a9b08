// The box octree's top level: a linear list of branch cubes found per inserted box.
#include "tools/geometry/OcTree.h"

#include <cmath>

namespace {

// Floor rather than truncation keeps cubes below zero distinct: with size 20, -5 gives -1 and 45
// gives 2. A quotient beyond 2e9 either way, or NaN, fails the comparison and yields 0, so the
// cast stays within int range.
int BranchCoordinate(float v, float size) {
    const float f = std::floor(v / size);
    return f >= -2e9f && f <= 2e9f ? static_cast<int>(f) : 0;
}

} // namespace

// Both ends of each range are included, so a box from 0 to 20 on an axis takes cubes 0 and 1 when
// the branch size is 20.
void OcTree::Insert(AABoundBox& box, int value) {
    const int x0 = BranchCoordinate(box.Min.x, BranchSize), x1 = BranchCoordinate(box.Max.x, BranchSize);
    const int y0 = BranchCoordinate(box.Min.y, BranchSize), y1 = BranchCoordinate(box.Max.y, BranchSize);
    const int z0 = BranchCoordinate(box.Min.z, BranchSize), z1 = BranchCoordinate(box.Max.z, BranchSize);
    const float diagonal = (box.Max - box.Min).Length();
    // Read before the append, so it is the position the new box will have in `Boxes`.
    const int index = Boxes.NValues;
    if (Boxes.Add(OcTreeBox{box, value}) < 0) return;
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            for (int z = z0; z <= z1; ++z) {
                int found = -1;
                // The search by cube coordinates keeps a cube from getting a second branch when
                // boxes share it.
                for (int b = 0; b < Branches.NValues && found < 0; ++b) {
                    const OcTreeBranch& br = Branches[b];
                    if (br.x == x && br.y == y && br.z == z) found = b;
                }
                if (found < 0) found = Branches.Add(OcTreeBranch{{0, 0, 0, 0, 0, 0, 0, 0}, -1, x, y, z});
                if (found < 0) return;
                const comms::cVec3 corner(static_cast<float>(x) * BranchSize, static_cast<float>(y) * BranchSize,
                                          static_cast<float>(z) * BranchSize);
                Insert(&Branches[found], box, index, diagonal, corner, BranchSize);
            }
}

void OcTree::Insert(OcTreeBranch*, AABoundBox&, int, float, comms::cVec3, float) {}

void OcTree::InsertElm(OcTreeBranch* branch, int value) {
    const int link = Elements.Add(OcTreeElement{value, -1});
    if (link >= 0) branch->FirstElement = link;
}
