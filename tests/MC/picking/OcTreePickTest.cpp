// Octree picks of the extracted surface: nearest hit over all visible volumes, the single-volume
// pick, the point-and-normal pick and the pen frame at the hit.
#include "MC/picking/PickingInstall.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <cfloat>
#include <cmath>

namespace {

using V = comms::cVec3;

// The pick reports through pointers to members of this fixture. A new fixture object is made for
// each test, so TearDown has to clear the pointers before the members go away.
class OcTreePick : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        InstallPickingHooks();
        VoxelPickHooks::LastPickBranch = &lastBranch;
        VoxelPickHooks::LastPickObjID = &lastID;
        VoxelPickHooks::PrevN = &prevN;
        PenFrameState::PenRadius = 4;
        // A known starting normal, which the pen frame test expects to find in prevN after its
        // pick.
        SurfaceModificatorState::LastNormal = V(0, 0, 1);
    }
    void TearDown() override {
        VoxelPickHooks::LastPickBranch = nullptr;
        VoxelPickHooks::LastPickObjID = nullptr;
        VoxelPickHooks::PrevN = nullptr;
        WholeVolumeHooks::AddTriangle = nullptr;
        WholeVolumeHooks::AddPostponedTriangle = nullptr;
        WholeVolumeHooks::ApplyPostponed = nullptr;
        WholeVolumeHooks::Merge = nullptr;
        LayerTreeHooks::CurrentMode = nullptr;
        VORenderQueue::LastVisTree.NValues = 0;
        VoxelScene::TearDown();
    }
    // A meshed sphere of radius r about voxel (32, 32, 32) in a layer with transform m.
    VoxTreeBranch* SphereLayer(const char* name, float r, const comms::cMat4& m = comms::cMat4::Identity) {
        // The mesh is extracted here because these picks hit triangles, not densities. The
        // transform is given to both the volume and its layer so that the two agree.
        VolumeObject* v = NewVolume(name);
        surftest::MakeSphere(*v, 32, r, 0, 7);
        v->UpdateMesh(false);
        v->SetTransform(m);
        VoxTreeBranch* l = NewLayer(&RootVTree, v);
        l->SetMatrix(m);
        return l;
    }
    VoxTreeBranch* lastBranch = nullptr;
    unsigned int lastID = 0;
    V prevN = V(0, 0, 0);
};

TEST_F(OcTreePick, NearestSurfaceOverAllVisibleVolumes) {
    VoxTreeBranch* big = SphereLayer("Big", 20);
    VoxTreeBranch* small = SphereLayer("Small", 10, comms::cMat4().Translation(V(0, 0, 30)));
    V p(32.2f, 31.7f, 100);
    ASSERT_TRUE(VolumeObject::OcScanRayAll(p, V(0, 0, -1), 100000, true, FLT_MAX, nullptr, false));
    // The small sphere, moved up by 30, is met first: its top at 30 + 32 + 10.
    EXPECT_NEAR(p.z, 72, 0.1f);
    EXPECT_EQ(lastBranch, small);
    small->Visible = false;
    // A successful pick overwrites the point with the hit, so the start has to be set again.
    p = V(32.2f, 31.7f, 100);
    ASSERT_TRUE(VolumeObject::OcScanRayAll(p, V(0, 0, -1), 100000, true, FLT_MAX, nullptr, false));
    EXPECT_NEAR(p.z, 52, 0.1f);
    EXPECT_EQ(lastBranch, big);
}

TEST_F(OcTreePick, OnEqualMeasuresTheVolumeListedFirstWins) {
    VoxTreeBranch* first = SphereLayer("First", 20);
    // The same sphere at the same place gives equal distances for both volumes, so a later volume
    // must be strictly nearer to replace an earlier one.
    SphereLayer("Second", 20);
    V p(32.2f, 31.7f, 100);
    ASSERT_TRUE(VolumeObject::OcScanRayAll(p, V(0, 0, -1), 100000, true, FLT_MAX, nullptr, false));
    EXPECT_EQ(lastBranch, first);
}

TEST_F(OcTreePick, ScaledLayersAreHitInWorldSpace) {
    // Scaling applies before the translation: the centre goes from 32 to 16 and then to 0, and the
    // radius becomes 10, so a ray along +x meets the surface at -10.
    comms::cMat4 m = comms::cMat4().Scaling(0.5f);
    m.Mul(comms::cMat4().Translation(V(-16, -16, -16)));
    SphereLayer("Half", 20, m);
    V p(-100, 0.1f, -0.2f);
    ASSERT_TRUE(VolumeObject::OcScanRayAll(p, V(1, 0, 0), 100000, true, FLT_MAX, nullptr, false));
    EXPECT_NEAR(p.x, -10, 0.06f);
}

TEST_F(OcTreePick, TwoSidedFindsTheSurfaceBehindTheStart) {
    SphereLayer("Ball", 20);
    V p(32.2f, 31.7f, 70);
    EXPECT_FALSE(VolumeObject::OcScanRayAll(p, V(0, 0, 1), 100000, true, FLT_MAX, nullptr, false));
    EXPECT_EQ(p, V(32.2f, 31.7f, 70)) << "nothing hit: the point stays";
    // The ray starts at 70 and points up. The top of the ball is at -18 along it and the bottom at
    // -58, so the smaller absolute distance selects the top.
    ASSERT_TRUE(VolumeObject::OcScanRayAll(p, V(0, 0, 1), 100000, true, FLT_MAX, nullptr, true));
    EXPECT_NEAR(p.z, 52, 0.1f) << "the nearest by absolute distance along the ray";
}

TEST_F(OcTreePick, HitBeyondTheLimitFailsButMovesThePoint) {
    SphereLayer("Ball", 20);
    V p(32.2f, 31.7f, 100);
    // The hit is 48 along the ray, beyond the limit of -60. The call returns false, yet the point
    // already holds the hit, so a caller must not take a changed point as success.
    EXPECT_FALSE(VolumeObject::OcScanRayAll(p, V(0, 0, -1), 100000, true, -60, nullptr, false));
    EXPECT_NEAR(p.z, 52, 0.1f);
    VoxelScene::ClearScene();
    V q(1, 2, 3);
    EXPECT_FALSE(VolumeObject::OcScanRayAll(q, V(0, 0, -1), 100000, true, FLT_MAX, nullptr, false)) << "no layers";
}

TEST_F(OcTreePick, PenFrameGivesTheOutwardNormalAndThePlanes) {
    VoxTreeBranch* l = SphereLayer("Ball", 20);
    CurVObj = l->Volume;
    // The ray comes in from -x, so the outward normal at the hit points back along -x.
    V p(-40, 32.3f, 31.8f);
    VolumeObject* hit = nullptr;
    ASSERT_TRUE(VolumeObject::OcScanRayAll(p, V(1, 0, 0), 100000, false, FLT_MAX, &hit, false));
    EXPECT_EQ(hit, l->Volume);
    EXPECT_EQ(lastID, l->Volume->ID);
    EXPECT_EQ(prevN, V(0, 0, 1)) << "the normal before this pick";
    const V n = SurfaceModificatorState::LastNormal;
    EXPECT_NEAR(n.x, -1, 0.02f);
    EXPECT_NEAR(n.Length(), 1, 3e-3f);
    // The hit plane passes through the hit; the deepest plane lies inside the surface by the
    // footprint's depth (a radius-4 cap of a radius-20 sphere: 0.4), the shallowest at it.
    const float* planes = l->Volume->PlaneOffsets;
    EXPECT_NEAR(planes[3], -comms::cVec3::Dot(n, p), 1e-4f);
    // Each value is how far a plane lies below the hit, measured against the outward normal. For
    // the cap it is 20 - sqrt(400 - 16), about 0.4.
    const float deep = comms::cVec3::Dot(n, p) + planes[0], shallow = comms::cVec3::Dot(n, p) + planes[1];
    EXPECT_NEAR(deep, 0.4f, 0.15f);
    EXPECT_NEAR(shallow, 0, 0.1f);
}

TEST_F(OcTreePick, SecondPlaneModeMovesThePointOntoTheMeanPlane) {
    VoxTreeBranch* l = SphereLayer("Ball", 20);
    CurVObj = l->Volume;
    LayerTreeHooks::CurrentMode = [] { return 44; };
    // A radius of 12 on this sphere gives a cap 20 - sqrt(400 - 144) = 4 voxels deep, so the mean
    // plane is clearly apart from the surface hit and the point has to move visibly.
    PenFrameState::PenRadius = 12;
    V p(-40, 32.3f, 31.8f);
    ASSERT_TRUE(VolumeObject::OcScanRayAll(p, V(1, 0, 0), 100000, false, FLT_MAX, nullptr, false));
    const V n = SurfaceModificatorState::LastNormal;
    EXPECT_NEAR(comms::cVec3::Dot(n, p) + l->Volume->PlaneOffsets[2], 0, 1e-3f);
}

TEST_F(OcTreePick, SingleVolumePickAndItsMiss) {
    VoxTreeBranch* l = SphereLayer("Ball", 20, comms::cMat4().Translation(V(100, 0, 0)));
    VolumeObject& v = *l->Volume;
    CurVObj = &v;
    V p(32.1f, 31.6f, 90);
    // The start and direction are in voxel space even though the layer is shifted by 100. The last
    // argument decides how the point comes back: true leaves it in voxel space, false converts it
    // to the world, so x = 32.1 becomes 132.1.
    ASSERT_TRUE(v.OcScanRay(p, V(0, 0, -1), 10, true));
    EXPECT_NEAR(p.z, 52, 0.1f);
    EXPECT_NEAR(p.x, 32.1f, 1e-3f) << "voxel space with the point only";
    p = V(32.1f, 31.6f, 90);
    ASSERT_TRUE(v.OcScanRay(p, V(0, 0, -1), 10, false));
    EXPECT_NEAR(p.x, 132.1f, 1e-3f) << "world space with the pen frame";
    EXPECT_NEAR(SurfaceModificatorState::LastNormal.z, 1, 0.02f);
    EXPECT_NEAR(vo_LastLocalNormal.z, 1, 0.02f);
    p = V(90, 90, 90);
    EXPECT_FALSE(v.OcScanRay(p, V(0, 0, -1), 10, true));
    // A miss sets the point to zero here, whereas the pick over all volumes leaves it unchanged.
    EXPECT_EQ(p, V(0, 0, 0));
}

TEST_F(OcTreePick, HiddenAndSavedSurfacesAreRespected) {
    VoxTreeBranch* l = SphereLayer("Ball", 20);
    VolumeObject& v = *l->Volume;
    V p(32.2f, 31.7f, 90);
    ASSERT_TRUE(v.OcScanRay(p, V(0, 0, -1), 10, true));
    // The hit lies near z = 52, so the cell is (4, 3, 6), the one backed up further down. The
    // small step down in z keeps a hit on a cell border in the cell beneath it.
    VolumeCell* top = v.GetCell(int(p.x) >> 3, int(p.y) >> 3, int(std::floor(p.z - 0.01f)) >> 3, false, false, false);
    ASSERT_NE(top, nullptr);
    top->SetFlags(VCF_HIDDEN);
    p = V(32.2f, 31.7f, 90);
    ASSERT_TRUE(v.OcScanRay(p, V(0, 0, -1), 10, true));
    EXPECT_LT(p.z, 51.5f) << "the hidden cell's triangles are not hit";
    top->ClearFlags(VCF_HIDDEN);
    // An edit backs the cell up (saving its surface) and removes its current triangles: a carve
    // stroke still picks the saved surface, smoothing picks the current one.
    v.CreateBackup(4, 3, 6);
    // Emptying the index list removes the cell's current triangles, so only the saved surface can
    // still give a hit at 52.
    top->Attrib->Indices.NValues = 0;
    LayerTreeHooks::CurrentMode = [] { return 4; };
    p = V(32.2f, 31.7f, 90);
    ASSERT_TRUE(v.OcScanRay(p, V(0, 0, -1), 10, true));
    EXPECT_NEAR(p.z, 52, 0.1f);
    LayerTreeHooks::CurrentMode = [] { return 1; };
    p = V(32.2f, 31.7f, 90);
    ASSERT_TRUE(v.OcScanRay(p, V(0, 0, -1), 10, true));
    // With the current surface in use, the ray passes through the emptied cell and meets the
    // surface further down.
    EXPECT_LT(p.z, 51.5f);
}

TEST_F(OcTreePick, PointAndNormalPickTakesFrontFacingTrianglesWithinReach) {
    VoxTreeBranch* l = SphereLayer("Ball", 20);
    VolumeObject& v = *l->Volume;
    // Of the two crossings of a line through the sphere, the winding test keeps one side.
    int found = 0;
    // The ball is approached from above and from below. Either direction may fail, so one success
    // is enough, and the distance of 20 from the centre is checked without regard to which side
    // was hit.
    for (const V& dir : {V(0, 0, -1), V(0, 0, 1)}) {
        V p(32.2f, 31.7f, dir.z < 0 ? 90.0f : -30.0f), n;
        if (!v.ScanCellsPoly(p, n, dir, 1000)) continue;
        ++found;
        EXPECT_NEAR(std::fabs(p.z - 32), 20, 0.1f);
        EXPECT_NEAR(n.Length(), 1, 1e-4f);
        EXPECT_NEAR(std::fabs(n.z), 1, 0.05f);
    }
    EXPECT_GE(found, 1);
    V p(32.2f, 31.7f, 90), n;
    // The crossings lie at positive distances along the ray, so a reach of -100 excludes them. The
    // point is then set to zero, as for a miss.
    EXPECT_FALSE(v.ScanCellsPoly(p, n, V(0, 0, -1), -100)) << "nothing within reach";
    EXPECT_EQ(p, V(0, 0, 0));
}

} // namespace
