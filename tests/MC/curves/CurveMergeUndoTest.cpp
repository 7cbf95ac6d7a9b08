// A curve's tube merged into a sphere volume through the model merge: the density grows only
// along the curve within its radius, and one undo step brings every density back bit for bit.
#include "MC/curves/SplineBox.h"
#include "MC/volume/VolumeUndo.h"
#include "tests/MC/curves/CurveVolumeChecks.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using V = comms::cVec3;
using curvetest::Densities;
using curvetest::ToPath;

class CurveMerge : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        StartVolumeUndo();
        curvetest::UseRealMerge();
    }
    void TearDown() override {
        SplineBoxHooks::MergeModelSymm = nullptr;
        UndoMaster::RemoveAllFromDisk();
        VoxelScene::TearDown();
    }
};

TEST_F(CurveMerge, ATubeGrowsTheVolumeOnlyAlongItsPathAndOneUndoRestoresIt) {
    VolumeObject* v = NewVolume("ball");
    NewLayer(&RootVTree, v);
    CurVObj = v;
    surftest::MakeSphere(*v, 32, 16, 0, 8);
    const auto before = Densities(*v);
    const std::vector<V> path = {V(18, 32, 48), V(32, 34, 52), V(46, 32, 48)};
    const float radius = 3;
    SplineBox box;
    const int c = box.AddCurve();
    for (const V& p : path) box.AddPointToCurve(c, box.AddPoint(p, V(radius, radius, radius)), nullptr);
    box.Update();
    box.ToBody(v, false);
    Volume_Undo::Drop();
    EXPECT_EQ(UndoMaster::UndoLevel, 1);

    int grown = 0, stray = 0;
    for (int z = 0; z <= 64; ++z)
        for (int y = 0; y <= 64; ++y)
            for (int x = 0; x <= 64; ++x) {
                const float was = surftest::SphereDensity(float(x), float(y), float(z), 32, 32, 32, 16);
                const unsigned short now = v->GetPreciseValue(x, y, z, nullptr);
                if (now < kSurfaceDensity || was >= kSurfaceDensity) continue;
                ++grown;
                // The path is smooth through its points: allow a voxel and a half beyond.
                if (ToPath(V(float(x), float(y), float(z)), path) > radius + 1.5f) ++stray;
            }
    EXPECT_GT(grown, 300) << "the tube adds volume above the sphere";
    EXPECT_EQ(stray, 0);

    UndoMaster::Undo();
    EXPECT_EQ(Densities(*v), before);
}

}  // namespace
