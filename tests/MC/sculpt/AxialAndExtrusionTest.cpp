// Whole-volume re-voxelizing: axial copies (none, merged, as instances), the offset extrusion
// and its hollow shell, and the bas-relief.
#include "VolumeOpsFixture.h"

#include <cmath>
#include <functional>

using namespace sculpttest;
using namespace volopstest;

namespace {

// The two points fix the line the copies turn about: the y axis through the origin. A turn
// therefore leaves y alone and keeps the distance from that axis.
void YAxis(comms::cVec3& a, comms::cVec3& b) { a = comms::cVec3(0, 0, 0), b = comms::cVec3(0, 1, 0); }

// The mean distance of the surface vertices from c, and the largest deviation from it.
std::pair<float, float> RadiusOfSurface(VolumeObject& v, const comms::cVec3& c) {
    std::vector<float> r;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        for (int i = 0; i < cell->Attrib->Vertices.NValues; ++i) r.push_back((cell->Attrib->Vertices[i].Pos - c).Length());
    });
    // With no vertices both loops are skipped and {0, 0} comes back, so a small deviation proves
    // something only next to a check of the mean.
    float mean = 0, dev = 0;
    for (float x : r) mean += x / float(r.size());
    for (float x : r) dev = std::max(dev, std::fabs(x - mean));
    return {mean, dev};
}

} // namespace

TEST_F(VolumeOps, AxialCopiesWithNoCloneLeaveTheVolumeAsItWas) {
    MakeSphere(*v, 16, 6, 0, 3);
    Mesh(*v);
    SculptHooks::AxialAxis = YAxis;
    VoxelSculptToolState::NumAxialClones = 0;
    const auto before = Snapshot(*v);
    VoxelSculptToolState::APPLY_AXIAL(v);
    // The clone count is static and outlives the test, so it goes back to 4 before the check.
    VoxelSculptToolState::NumAxialClones = 4;
    EXPECT_EQ(Snapshot(*v), before);
}

TEST_F(VolumeOps, SixAxialCopiesOfABallLieSixtyDegreesApart) {
    // Subtracting 20 from x centres the ball of radius 4 at (20, 0, 0), far enough from the axis
    // for its copies to stay apart.
    FillCells(*v, -4, 3, [](int x, int y, int z) { return SphereDensity(float(x - 20), float(y), float(z), 0, 4); });
    Mesh(*v);
    SculptHooks::AxialAxis = YAxis;
    VoxelSculptToolState::NumAxialClones = 6;
    VoxelSculptToolState::APPLY_AXIAL(v);
    VoxelSculptToolState::NumAxialClones = 4;
    EXPECT_EQ(CurVObj, v);
    for (int k = 0; k < 12; ++k) {
        const double a = k * M_PI / 6;  // even k: a copy, odd k: between two copies
        // Odd k probes the gaps: k = 1 gives (17.3, 0, -10), about 10.4 from the two nearest
        // centres and so well outside their radius of 4. The sign of z does not matter, because
        // six even turns mirror onto themselves.
        const comms::cVec3 p(float(20 * std::cos(a)), 0, float(-20 * std::sin(a)));
        const float d = v->GetInterpValue(p, false);
        if (k % 2 == 0) {
            EXPECT_GT(d, 50000) << k;
        } else {
            EXPECT_LT(d, 1000) << k;
        }
    }
    // The densities were probed directly, but the vertices below come from the mesh, which must
    // first follow the new densities.
    v->UpdateMesh(false);
    // Six balls of radius 4: every surface vertex lies near one of the six centres.
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        for (int i = 0; i < cell->Attrib->Vertices.NValues; ++i) {
            const comms::cVec3& q = cell->Attrib->Vertices[i].Pos;
            float best = 1e9f;
            for (int k = 0; k < 6; ++k) {
                const double a = k * M_PI / 3;
                best = std::min(best, (q - comms::cVec3(float(20 * std::cos(a)), 0, float(-20 * std::sin(a)))).Length());
            }
            // This only shows that no vertex strays from the centres; that each of the six balls
            // exists is shown by the density probes above.
            EXPECT_NEAR(best, 4, 1);
        }
    });
}

TEST_F(VolumeOps, AxialInstancesAddRotatedLayersAndLeaveTheDensities) {
    MakeSphere(*v, 16, 6, 0, 3);
    Mesh(*v);
    SculptHooks::AxialAxis = YAxis;
    VoxelSculptToolState::NumAxialClones = 3;
    VoxelSculptToolState::MergeAxialAsInstances = true;
    layer->SelectCurrent();
    const auto before = Snapshot(*v);
    const int layers = RootVTree.ChildObjects.NValues, steps = UndoMaster::UndoLevel;
    VoxelSculptToolState::APPLY_AXIAL(v);
    VoxelSculptToolState::MergeAxialAsInstances = false;
    VoxelSculptToolState::NumAxialClones = 4;
    EXPECT_EQ(Snapshot(*v), before);
    EXPECT_EQ(UndoMaster::UndoLevel, steps + 1);
    std::vector<double> angles;
    // The walk goes through the whole tree, so an instance is found at whatever depth it was
    // added. A std::function is used because the lambda calls itself.
    std::function<void(VoxTreeBranch&)> walk = [&](VoxTreeBranch& b) {
        for (int i = 0; i < b.ChildObjects.NValues; ++i) {
            VoxTreeBranch* c = b.ChildObjects[i];
            if (c->Instance && c->Volume == v) {
                // A probe on the x axis, 16 from the axis of rotation. Keeping y at 0 and the
                // distance at 16 rules out a shift along y or a scaling, and atan2 then gives the
                // turn.
                comms::cVec3 p(16, 0, 0);
                p.TransformCoordinate(c->GetMatrix());
                angles.push_back(std::round(std::atan2(p.z, p.x) * 180 / M_PI));
                EXPECT_NEAR(p.y, 0, 1e-3);
                EXPECT_NEAR(std::hypot(p.x, p.z), 16, 1e-3);
            }
            walk(*c);
        }
    };
    walk(RootVTree);
    std::sort(angles.begin(), angles.end());
    // Three copies lie 360 / 3 = 120 degrees apart. The original at 0 is no instance and is not
    // listed, and the turn of 240 reads as -120 because atan2 ends at 180.
    EXPECT_EQ(angles, (std::vector<double>{-120, 120}));
    const int instances = static_cast<int>(angles.size());
    EXPECT_FALSE(layer->Instance);
    EXPECT_EQ(CurVObj, v);
    EXPECT_EQ(instances, 2);
    EXPECT_GE(RootVTree.ChildObjects.NValues, layers);
}

TEST_F(VolumeOps, OffsetExtrusionGrowsTheSurfaceAndTheHullHollowsIt) {
    MakeSphere(*v, 32, 20, 0, 7);
    Mesh(*v);
    const auto [r0, dev0] = RadiusOfSurface(*v, comms::cVec3(32, 32, 32));
    ASSERT_NEAR(r0, 20, 0.5);
    v->ExtrudeVO(2, 0, true);
    v->UpdateMesh(false);
    const auto [r1, dev1] = RadiusOfSurface(*v, comms::cVec3(32, 32, 32));
    EXPECT_NEAR(r1, 22, 0.5);
    // The mean alone could hide a lopsided result; the small deviation shows that the grown
    // surface is still a ball.
    EXPECT_LT(dev1, 1);
    // The hull subtracts the solid 3 voxels inside: a shell whose centre is empty.
    v->ExtrudeVO(-3, 1, false);
    EXPECT_LT(v->GetPreciseValue(32, 32, 32, nullptr), 1000);
    // The shell lies between the radii 22 - 3 = 19 and 22. z = 53 is 21 from the centre and solid,
    // while z = 48 is only 16 away and hollow.
    EXPECT_GT(v->GetPreciseValue(32, 32, 53, nullptr), 32768);
    EXPECT_LT(v->GetPreciseValue(32, 32, 48, nullptr), 32768);
}

TEST_F(VolumeOps, BasReliefFlattensTheSurfaceBeyondThePlane) {
    MakeSphere(*v, 32, 20, 0, 7);
    Mesh(*v);
    const comms::cVec3 up(0, 0, 1);
    // A plane beyond the whole surface moves nothing: the surface written back is the same.
    v->Barelief(comms::cVec3(32, 32, 60), up, 1);
    EXPECT_FALSE(v->PendingSurfChanges);
    for (int z = 0; z < 64; z += 3)
        for (int y = 0; y < 64; y += 3)
            for (int x = 0; x < 64; x += 3) {
                const float r = (comms::cVec3(float(x), float(y), float(z)) - comms::cVec3(32, 32, 32)).Length();
                // Samples within 1.5 voxels of the surface are skipped, since writing the surface
                // back may tip a density there across 32768, the level that parts inside from
                // outside.
                if (std::fabs(r - 20) > 1.5f) {
                    ASSERT_EQ(v->GetPreciseValue(x, y, z, nullptr) >= 32768, r < 20) << x << " " << y << " " << z;
                }
            }
    // Through the centre keeping half the height: the upper half becomes half as high.
    v->Barelief(comms::cVec3(32, 32, 32), up, 0.5f);
    v->UpdateMesh(false);
    // Starting this low makes the check below fail if the mesh has no vertices at all.
    float top = -1e9f;
    ForEachCell(*v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        for (int i = 0; i < cell->Attrib->Vertices.NValues; ++i) top = std::max(top, cell->Attrib->Vertices[i].Pos.z);
    });
    // The top was at 32 + 20 = 52; half of the height above the plane leaves 32 + 0.5 * 20 = 42.
    EXPECT_NEAR(top, 42, 1.5);
    EXPECT_GT(v->GetPreciseValue(32, 32, 20, nullptr), 32768);  // the lower half stays
}
