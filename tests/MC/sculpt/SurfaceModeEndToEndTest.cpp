// A surface-mode clay stroke from start to finish on a 64^3 sphere: ten stroke points raise the
// picked vertices, the write-back puts the bump into the densities, re-meshing and a scene
// record keep it.
#include "SurfModeFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/sculpt/SurfTrajectoryHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"

#include <algorithm>
#include <cmath>

using namespace surfmode;
using comms::cVec3;

namespace {

// A straight stroke of ten points over the top of the sphere, radius 5: the clay query raises
// its target to depth c over the stroke with a smooth profile.
constexpr float kStrokeR = 5;
cVec3 StrokePoint(int i) { return cVec3(27 + 1.2f * i, 52, 32); }

void Clay(const cVec3& p, comms::cVec4& plane, cVec3& n, float c) {
    n = cVec3(0, 1, 0);
    for (int i = 0; i < 10; ++i) {
        const float d2 = cVec3::DistanceSq(p, StrokePoint(i));
        if (d2 >= kStrokeR * kStrokeR) continue;
        const float w = 1 - d2 / (kStrokeR * kStrokeR);
        plane.y = std::max(plane.y, p.y + c * w);
    }
}

bool Touches(const AABoundBox& b) {
    for (int i = 0; i < 10; ++i) {
        const cVec3 q = StrokePoint(i);
        const cVec3 near(std::clamp(q.x, b.Min.x, b.Max.x), std::clamp(q.y, b.Min.y, b.Max.y), std::clamp(q.z, b.Min.z, b.Max.z));
        if (cVec3::DistanceSq(near, q) < kStrokeR * kStrokeR) return true;
    }
    return false;
}

class SurfaceModeEndToEnd : public SurfScene {
protected:
    void SetUp() override {
        SurfScene::SetUp();
        SurfTrajectoryHooks::GetClay = Clay;
        SurfTrajectoryHooks::IntersectsWith = Touches;
        PenFrameState::DeepDegree = 0.5f;
        PenFrameState::PenRadius = 5;
        VoxelSculptToolState::SurfExtrudeDir2 = 0;
        SurfaceModificatorState::LastNormal = cVec3(0, 1, 0);
    }
    void TearDown() override {
        SurfTrajectoryHooks::GetClay = nullptr;
        SurfTrajectoryHooks::IntersectsWith = nullptr;
        SurfScene::TearDown();
    }
};

} // namespace

TEST_F(SurfaceModeEndToEnd, AClayStrokeRaisesTheSurfaceAndTheDensitiesKeepTheBump) {
    const cVec3 top(32, 53.5f, 32);  // 1.5 voxels above the sphere
    ASSERT_LT(v->GetInterpValue(top, false), 32768.0f);
    const auto before = Vertices(*v);

    v->ApplySurfaceDistortion(StrokePoint(5), kStrokeR, 0, 8);  // the clay pen along the stroke
    EXPECT_TRUE(v->PendingSurfChanges);
    float highest = 0;
    int raised = 0;
    for (const auto& [k, list] : Vertices(*v)) {
        const auto& old = before.at(k);
        ASSERT_EQ(old.size(), list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const float dz = list[i].Pos.y - old[i].Pos.y;
            EXPECT_GE(dz, -1e-4f);  // nothing goes inward
            if (dz > 0.5f) ++raised;
            highest = std::max(highest, list[i].Pos.y);
        }
    }
    EXPECT_GT(raised, 20);
    EXPECT_GT(highest, 54);
    MCVertex* peak = Nearest(*v, cVec3(32, 54.5f, 32));
    ASSERT_NE(peak, nullptr);
    EXPECT_GT(peak->Pos.y, 54);

    v->ApplyMeshChange(false);
    v->UpdateMesh(false);
    EXPECT_GE(v->GetInterpValue(top, false), 32768.0f);
    const int triangles = v->GetPolycount();
    EXPECT_GT(triangles, 0);

    MemoryBinStream s;
    v->Store(s, nullptr, false);
    ClearScene();
    ASSERT_TRUE(VolumeObject::Restore(s, "bump.hrb"));
    ASSERT_EQ(VTree.NValues, 1);
    EXPECT_GE(VTree[0]->GetInterpValue(top, false), 32768.0f);
    EXPECT_LT(VTree[0]->GetInterpValue(cVec3(32, 58, 32), false), 32768.0f);  // a bump, not a column
}
