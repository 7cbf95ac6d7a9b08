// The cell octree: parent keys, propagation of dirty cells, empty boxes and clearing; the hooks
// that keep it current from the surface update.
#include "MC/picking/ABOcTree.h"
#include "MC/picking/PickingInstall.h"
#include "MC/volume/VolumeObject.h"
#include "tests/MC/surface/SphereVolume.h"

#include <gtest/gtest.h>

namespace {

using comms::cVec3;

// Boxes are entered at level 0 of the cell octree, and Update carries them to the parent levels,
// which the tests then read back with Find. The first tests drive a bare tree by hand; the last
// one lets a volume's surface update fill the tree through the installed hooks.
AABoundBox Box(float x0, float y0, float z0, float x1, float y1, float z1) { return {cVec3(x0, y0, z0), cVec3(x1, y1, z1)}; }
// Min lies above Max on each axis, which marks a box that encloses nothing.
const AABoundBox kEmpty = Box(100000, 100000, 100000, -100000, -100000, -100000);

void ExpectBox(const AABoundBox* b, const AABoundBox& want) {
    ASSERT_NE(b, nullptr);
    for (int a = 0; a < 3; ++a) {
        EXPECT_EQ(b->Min[a], want.Min[a]);
        EXPECT_EQ(b->Max[a], want.Max[a]);
    }
}

TEST(ABOcTree, ParentsUseFloorDivision) {
    // Plain integer division rounds toward zero and would give -3 / 2 = -1; floor division gives
    // -2, so that cells -4 and -3 share a parent.
    struct Case {
        int k, parent;
    } cases[] = {{-1, -1}, {-2, -1}, {-3, -2}, {0, 0}, {1, 0}, {2, 1}, {-4, -2}};
    for (const Case& c : cases) {
        const tri_DWORD p = ABOcTree::Parent(tri_DWORD{c.k, c.k, c.k});
        EXPECT_EQ(p.x, c.parent) << c.k;
        EXPECT_EQ(p.z, c.parent) << c.k;
    }
}

TEST(ABOcTree, SixLevelsWithShrinkingBucketCounts) {
    ABOcTree t;
    ASSERT_EQ(t.Levels.NValues, 6);
    // Each level has an eighth of the buckets below it, but no fewer than 2048: 8192 / 8 would be
    // 1024.
    const int want[] = {524288, 65536, 8192, 2048, 2048, 2048};
    for (int l = 0; l < 6; ++l) {
        EXPECT_EQ(t.Levels[l]->Boxes.NBuckets, want[l]);
        EXPECT_EQ(t.Levels[l]->DirtyParents.NBuckets, want[l]);
    }
}

TEST(ABOcTree, UpdateUnitesChildrenUpToTheTop) {
    ABOcTree t;
    const AABoundBox a = Box(0, 0, 0, 8, 8, 8), b = Box(-8, 4, 4, -2, 6, 6);
    t.AddDirtyCell(0, tri_DWORD{0, 0, 0}, &a);
    t.AddDirtyCell(0, tri_DWORD{-1, 0, 0}, &b);
    t.Update(nullptr);
    ExpectBox(t.Find(1, tri_DWORD{0, 0, 0}), a);
    ExpectBox(t.Find(1, tri_DWORD{-1, 0, 0}), b);
    for (int l = 2; l < 6; ++l) {
        // (-1 >> n) stays -1 while 0 stays 0: the two branches only meet above the top.
        ExpectBox(t.Find(l, tri_DWORD{0, 0, 0}), a);
        ExpectBox(t.Find(l, tri_DWORD{-1, 0, 0}), b);
    }
    const AABoundBox c = Box(8, 8, 8, 10, 12, 14);
    t.AddDirtyCell(0, tri_DWORD{1, 1, 1}, &c);
    t.Update(nullptr);
    // Cell (1, 1, 1) has the parent (0, 0, 0), so the box there grows from a maximum of (8, 8, 8)
    // to (10, 12, 14).
    ExpectBox(t.Find(5, tri_DWORD{0, 0, 0}), Box(0, 0, 0, 10, 12, 14));
    for (int l = 0; l < 6; ++l) EXPECT_EQ(t.Levels[l]->DirtyParents.Blocks.NValues, 0) << l;
}

TEST(ABOcTree, LostSurfaceIsEmptyBelowAndKeptAbove) {
    ABOcTree t;
    const AABoundBox a = Box(0, 0, 0, 8, 8, 8);
    t.AddDirtyCell(0, tri_DWORD{0, 0, 0}, &a);
    t.Update(nullptr);
    t.AddDirtyCell(0, tri_DWORD{0, 0, 0}, &kEmpty);
    t.Update(nullptr);
    ExpectBox(t.Find(0, tri_DWORD{0, 0, 0}), kEmpty);
    // The upper levels keep the old box after the cell loses its surface, so a parent's box may be
    // larger than what its children hold now.
    for (int l = 1; l < 6; ++l) ExpectBox(t.Find(l, tri_DWORD{0, 0, 0}), a);
    t.Clear();
    EXPECT_EQ(t.Find(0, tri_DWORD{0, 0, 0}), nullptr);
    // Clear drops the boxes but keeps the six levels, so the tree can be filled again.
    EXPECT_EQ(t.Levels.NValues, 6);
}

TEST(ABOcTree, SurfaceUpdateKeepsTheVolumesOctree) {
    InstallPickingHooks();
    VolumeObject v;
    surftest::MakeSphere(v, 12, 9, 0, 2);
    v.UpdateMesh(false);
    ASSERT_NE(v.OcTree, nullptr);
    const AABoundBox* top = v.OcTree->Find(5, tri_DWORD{0, 0, 0});
    ASSERT_NE(top, nullptr);
    for (int a = 0; a < 3; ++a) {
        // A radius of 9 about 12 reaches from 3 to 21.
        EXPECT_NEAR(top->Min[a], 3, 0.3);
        EXPECT_NEAR(top->Max[a], 21, 0.3);
    }
    // The centre cell holds no surface: its level-0 box is the empty one.
    ExpectBox(v.OcTree->Find(0, tri_DWORD{1, 1, 1}), kEmpty);
    // The tree is emptied and the flag set, so the box found below must have been rebuilt from the
    // volume; Update also resets the flag.
    v.OcTreeRebuild = true;
    v.OcTree->Clear();
    v.OcTree->Update(&v);
    EXPECT_FALSE(v.OcTreeRebuild);
    ASSERT_NE(v.OcTree->Find(5, tri_DWORD{0, 0, 0}), nullptr);
    v.Clear();
    EXPECT_EQ(v.OcTree->Find(5, tri_DWORD{0, 0, 0}), nullptr);
}

} // namespace
