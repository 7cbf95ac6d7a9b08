// The box octree's top level: branch cubes per inserted box.
#include "tools/geometry/OcTree.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps the order in which the branches were made, which the expectations below rely on.
std::vector<std::vector<int>> Branches(const OcTree& t) {
    std::vector<std::vector<int>> out;
    for (int i = 0; i < t.Branches.NValues; ++i) out.push_back({t.Branches[i].x, t.Branches[i].y, t.Branches[i].z});
    return out;
}

TEST(OcTree, BoxesMakeOneBranchPerOverlappedCubeOnce) {
    OcTree t;
    EXPECT_EQ(t.BranchSize, 20);
    AABoundBox small{comms::cVec3(1, 1, 1), comms::cVec3(5, 5, 5)};
    t.Insert(small, 7);
    EXPECT_EQ(Branches(t), (std::vector<std::vector<int>>{{0, 0, 0}}));
    // With cubes of side 20, x from -1 to 21 overlaps cubes -1, 0 and 1; the negative side must
    // round down to -1, not toward zero. Cube 0 exists already, so two branches are added, and the
    // second wide box adds none.
    AABoundBox wide{comms::cVec3(-1, 0, 0), comms::cVec3(21, 0, 0)};
    t.Insert(wide, 8);
    t.Insert(wide, 9);
    EXPECT_EQ(Branches(t), (std::vector<std::vector<int>>{{0, 0, 0}, {-1, 0, 0}, {1, 0, 0}}));
    // A box is stored even when it makes no new branch.
    ASSERT_EQ(t.Boxes.NValues, 3);
    EXPECT_EQ(t.Boxes[2].Value, 9);
    EXPECT_EQ(t.Branches[1].FirstElement, -1);
    EXPECT_EQ(t.Elements.NValues, 0);
    t.InsertElm(&t.Branches[0], 5);
    t.InsertElm(&t.Branches[0], 6);
    EXPECT_EQ(t.Branches[0].FirstElement, 1);
    EXPECT_EQ(t.Elements[1].Next, -1);
}

} // namespace
