// The sparse scan octree: its hits against the flat-triangle ray test, the nearest-point choice,
// misses, the density fallback while no tree is built, chains of coincident leaves, and the
// smoothed build with its restore.
#include "MC/picking/PickingInstall.h"
#include "MC/picking/SpOcTree.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VORenderQueue.h"
#include "framework/core/cMath.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using V = comms::cVec3;

// Holds one meshed sphere of radius 20 around (32, 32, 32), entered with identity matrices in the
// list of visible volumes. A tree created without copies of its own takes its triangles from that
// list, so the entry has to be there before Create.
class ScanOcTree : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        InstallPickingHooks();
        v = NewVolume("S");
        surftest::MakeSphere(*v, 32, 20, 0, 7);
        v->UpdateMesh(false);
        layer = NewLayer(&RootVTree, v);
        VORenderQueue::LastVisTree.Add(VORenderQueue{layer, v, comms::cMat4::Identity, comms::cMat4::Identity});
        CurVObj = v;
    }
    void TearDown() override {
        tree.Clear();
        // The fixture's own tree and the shared one are both cleared before the scene that their
        // contents came from is torn down.
        SpOcTree::ClearAll();
        VORenderQueue::LastVisTree.NValues = 0;
        VoxelScene::TearDown();
    }
    // Every line parameter at which the line meets a cell triangle, by the flat ray test.
    std::vector<float> BruteHits(const V& o, const V& d) {
        std::vector<float> hits;
        ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
            // Cells without a record have no triangles to test.
            if (c->Attrib == nullptr) return;
            const VolumeCellAttrib& a = *c->Attrib;
            for (int t = 0; t + 2 < a.Indices.NValues; t += 3) {
                float u, w, h;
                if (comms::cMath::RayTri(o, d, a.Vertices[a.Indices[t]].Pos, a.Vertices[a.Indices[t + 1]].Pos,
                                         a.Vertices[a.Indices[t + 2]].Pos, u, w, h, false))
                    hits.push_back(h);
            }
        });
        std::sort(hits.begin(), hits.end());
        return hits;
    }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
    SpOcTree tree;
};

TEST_F(ScanOcTree, HitsAgreeWithTheFlatRayTest) {
    tree.Create(false, true);
    ASSERT_GT(tree.size, 0);
    const V o(32.3f, 31.6f, -10), d(0, 0, 1);
    const std::vector<float> brute = BruteHits(o, d);
    // A line through a closed surface crosses it at least twice; fewer hits would make the
    // comparison below meaningless.
    ASSERT_GE(brute.size(), 2u);
    StackArray<SpScanResult, 16> found;
    // The qualified name selects the scan that collects each hit along the line. The tree's own
    // Scan, used further down, picks a single nearest one.
    tree.SpOcTreeBase::Scan(o, d, 100, found);
    std::vector<float> scanned;
    // The line runs along +z with unit length, so the difference in z is the line parameter that
    // the flat test returns. Both lists are sorted because neither walk visits triangles by depth.
    for (int i = 0; i < found.Count(); ++i) scanned.push_back(found[i].flatPosition.z - o.z);
    std::sort(scanned.begin(), scanned.end());
    ASSERT_EQ(scanned.size(), brute.size());
    for (std::size_t i = 0; i < brute.size(); ++i) EXPECT_NEAR(scanned[i], brute[i], 0.01f);
    // Scanning outwards from just inside the entry point finds the entry point.
    const V entry = o + d * brute.front();
    SpScanResult r{};
    // The start is half a unit inside the sphere and the direction points back out. The entry is
    // 0.5 away and the opposite wall nearly 40, so the nearest choice is unambiguous.
    ASSERT_TRUE(tree.Scan(entry + d * 0.5f, -d, 3, r));
    EXPECT_NEAR((r.flatPosition - entry).Length(), 0, 0.01f);
    EXPECT_NEAR((r.position - entry).Length(), 0, 0.1f) << "the curved patch stays near the flat triangle";
    EXPECT_NEAR(r.distance, 0.5f, 0.05f);
    EXPECT_EQ(r.alongRay, 1);
    EXPECT_EQ(r.volume, v);
    EXPECT_GT(r.normal.z, 0.9f) << "vertex normals point into the solid";
}

TEST_F(ScanOcTree, ALineBesideTheSurfaceMisses) {
    tree.Create(false, true);
    SpScanResult r{};
    // An arbitrary mark, which shows below that a miss does not write to the result.
    r.distance = 77;
    // The line passes 28 from the centre of a sphere of radius 20.
    EXPECT_FALSE(tree.Scan(V(60, 32, 32), V(0, 0, 1), 10, r));
    EXPECT_EQ(r.distance, 77) << "the result is left alone";
}

TEST_F(ScanOcTree, WithoutASurfaceModeVolumeNoTreeIsBuiltAndTheDensityIsScanned) {
    SpOcTree::CreateAll(false);
    EXPECT_EQ(SPTree.size, 0);
    SpScanResult r{};
    // With the shared tree empty the answer has to come from the densities: the surface at z = 52
    // is 6 ahead of the start. The tolerance is wider than for triangle hits.
    ASSERT_TRUE(SpOcTree::ScanAll(V(32, 32, 46), V(0, 0, 1), 20, r, true));
    EXPECT_NEAR(r.position.z, 52, 0.5f);
    EXPECT_EQ(r.volume, v);
    EXPECT_GT(r.normal.LengthSq(), 0.5f);
    // Surface mode on one volume is what makes the same CreateAll call build the tree. The next
    // scan then checks flatPosition, the hit on a triangle.
    v->SurfMode = true;
    SpOcTree::CreateAll(false);
    EXPECT_GT(SPTree.size, 0);
    ASSERT_TRUE(SpOcTree::ScanAll(V(32.3f, 31.6f, 50), V(0, 0, 1), 5, r, true));
    EXPECT_NEAR(r.flatPosition.z, 52, 0.2f);
}

// Identical boxes fall into the same child at each level, so subdivision can never separate them.
// The level limit ends the descent, and the leaves are linked through next instead.
TEST_F(ScanOcTree, CoincidentLeavesChainBelowLevelNine) {
    SpOcTreeLevel root;
    root.level = 0;
    std::vector<SpOcTreeLeaf*> leaves;
    for (int i = 0; i < 3; ++i) {
        SpOcTreeLeaf* leaf = new SpOcTreeLeaf;
        leaf->level = -1;
        leaf->box = AABoundBox{V(1, 1, 1), V(2, 2, 2)};
        SpOcTreeLevel::AddCell(&root, leaf, V(0, 0, 0), 100);
        leaves.push_back(leaf);
    }
    // Each level holds one child: the next level, and below level 9 the chain.
    const auto only = [](const SpOcTreeBase* node) {
        // The cast holds only for inner nodes. The callers check the level first, since a leaf
        // carries level -1.
        const auto* inner = static_cast<const SpOcTreeLevel*>(node);
        EXPECT_EQ(std::count(inner->children, inner->children + 8, nullptr), 7) << "level " << node->level;
        const auto* child = std::find_if(inner->children, inner->children + 8, [](auto* c) { return c != nullptr; });
        return child != inner->children + 8 ? *child : nullptr;
    };
    const SpOcTreeBase* node = &root;
    for (int level = 0; level < 9; ++level) {
        ASSERT_EQ(node->level, level);
        node = only(node);
        ASSERT_NE(node, nullptr);
    }
    ASSERT_EQ(node->level, 9);
    const SpOcTreeBase* chain = only(node);
    ASSERT_NE(chain, nullptr);
    ASSERT_EQ(chain->level, -1);
    int length = 0;
    for (auto* l = static_cast<const SpOcTreeLeaf*>(chain); l != nullptr; l = l->next) ++length;
    EXPECT_EQ(length, 3);
    // Adding a leaf also has to grow the root's box to enclose it.
    EXPECT_EQ(root.box.Min.x, 1);
    root.Clear();
}

TEST_F(ScanOcTree, ASmoothedBuildIsUndoneByTheRestore) {
    // Positions are recorded in the order ForEachCell visits the cells. The later loops match them
    // by the running index k, which relies on that order staying the same between walks.
    std::vector<V> before;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib != nullptr)
            for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) before.push_back(c->Attrib->Vertices[i].Pos);
    });
    tree.Create(true, true);
    std::size_t k = 0, moved = 0;
    float worst = 0;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        // A backup of the same length as the vertex array shows that each vertex can be put back.
        EXPECT_EQ(c->Attrib->VertBackup.NValues, c->Attrib->Vertices.NValues);
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i, ++k) {
            const V& p = c->Attrib->Vertices[i].Pos;
            moved += (p - before[k]).LengthSq() > 0 ? 1 : 0;
            // The deviation from radius 20 bounds how far smoothing may pull the surface in or
            // out.
            worst = std::max(worst, std::fabs((p - V(32, 32, 32)).Length() - 20));
        }
    });
    EXPECT_GT(moved, before.size() / 2);
    EXPECT_LT(worst, 0.5f) << "smoothing keeps the sphere";
    SpOcTree::RestoreAll();
    k = 0;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        EXPECT_EQ(c->Attrib->VertBackup.NValues, 0);
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i, ++k) EXPECT_EQ(c->Attrib->Vertices[i].Pos.z, before[k].z);
    });
    // Guards the comparison above: if cells had lost vertices, the loop would pass while checking
    // fewer than were recorded.
    EXPECT_EQ(k, before.size());
}

} // namespace

// Built over copies a caller walked itself, the tree holds them where their matrices put them,
// whatever the last walk of the layer tree holds (here nothing).
TEST_F(ScanOcTree, ACallersOwnCopiesNeedNoWalkOfTheLayerTree) {
    VORenderQueue::LastVisTree.NValues = 0;
    tree.Create(false, true);
    SpScanResult r{};
    EXPECT_FALSE(tree.Scan(V(32, 32, -10), V(0, 0, 1), 100, r)) << "no copies, nothing to hit";

    DynArray<VORenderQueue, 15> copies;  // one copy, 100 above the volume
    // The two matrices must be inverses of each other, hence +100 in one and -100 in the other.
    copies.Add(VORenderQueue{layer, v, comms::cMat4().Translation(0, 0, 100), comms::cMat4().Translation(0, 0, -100)});
    tree.Create(false, true, copies);
    ASSERT_GT(tree.size, 0);
    // Scans take every hit along their line: the nearest to the volume's own place is the copy's.
    ASSERT_TRUE(tree.Scan(V(32.3f, 31.6f, 32), V(0, 0, 1), 30, r));
    // The copy spans z from 112 to 152, so its nearest crossing is 80 from the start. It is
    // returned although the length passed is 30: that length does not cut off hits here.
    EXPECT_GT(r.flatPosition.z, 100);
    ASSERT_TRUE(tree.Scan(V(32.3f, 31.6f, 132), V(0, 0, 1), 30, r));
    // From the copy's centre both crossings are about 20 away and either may win, so only the
    // absolute distance is checked.
    EXPECT_NEAR(std::fabs(r.flatPosition.z - 132), 20, 0.5f);
    EXPECT_EQ(VORenderQueue::LastVisTree.NValues, 0);
}
