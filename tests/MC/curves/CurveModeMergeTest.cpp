// The curves mode of the voxel tool from the user's side: three clicks on a sphere place three
// points on its surface, Enter merges the tube through them into the volume, the density grows
// only within the path's radius, and one undo step brings every density back bit for bit.
#include "MC/volume/VolumeUndo.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "tests/MC/curves/CurveVolumeChecks.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/tool/VoxelToolFixture.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using V = comms::cVec3;
using curvetest::Densities;
using curvetest::ToPath;
// SpherePick, MakeSphere and the density check share kCentre and kRadius, so the clicked points
// lie on the sphere that was really built; kTube is both the pen radius and the limit for stray
// voxels.
constexpr float kCentre = 32, kRadius = 16, kTube = 3;

// Where the pick ray under the mouse meets the sphere: the voxel pick's answer.
bool SpherePick(V& point) {
    const comms::cSeg ray = IRS->GetPickRay(comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY)));
    const V c(kCentre, kCentre, kCentre), o = ray.start - c;
    // Solves |o + t * direction| = kRadius for t, which is t = -b ± sqrt(disc) only while the
    // direction has unit length. A ray from (32, 32, 150) along -z gives b = -118, disc = 256 and
    // t = 118 - 16 = 102, so it hits at z = 48.
    const float b = V::Dot(o, ray.direction), q = o.LengthSq() - kRadius * kRadius, disc = b * b - q;
    if (disc < 0) return false;
    // The smaller root is the side facing the viewer; the larger one would put the points on the
    // back of the sphere.
    point = ray.start + ray.direction * (-b - std::sqrt(disc));
    return true;
}

class CurveModeMerge : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        StartVolumeUndo();
        viewer.SetLookAtViewProjection(V(kCentre, kCentre, 150), V(kCentre, kCentre, kCentre), 30,
                                       comms::cRect(0, 0, 800, 600), 1, 1000);
        // The global keeps a pointer to a member of this fixture, so TearDown has to clear it
        // before the fixture is destroyed.
        comms::cRender::s_Viewer = &viewer;
        viewport = InitVP;
        InitVP = Rct{0, 0, 800, 600};
        ToolSelectionHooks::PickPoint = SpherePick;
        curvetest::UseRealMerge();
        pen = PenFrameState::PenRadius;
        PenFrameState::PenRadius = kTube;
    }
    void TearDown() override {
        PenFrameState::PenRadius = pen;
        SplineBoxHooks::MergeModelSymm = nullptr;
        ToolSelectionHooks::PickPoint = nullptr;
        comms::cRender::s_Viewer = nullptr;
        InitVP = viewport;
        // The tool is a global that outlives the fixture, so its curves would otherwise carry over
        // into the next test.
        m_VoxelSculptTool.CurvesBox.Clear();
        UndoMaster::RemoveAllFromDisk();
        VoxelToolScene::TearDown();
    }
    comms::cViewer viewer;
    Rct viewport{};
    float pen = 0;
};

TEST_F(CurveModeMerge, ThreeClicksAndEnterMergeATubeThatOneUndoTakesBack) {
    VolumeObject* v = NewVolume("ball");
    NewLayer(&RootVTree, v);
    CurVObj = v;
    surftest::MakeSphere(*v, kCentre, kRadius, 0, 8);
    const auto before = Densities(*v);
    VoxelSculptTool::CurrentMode = 32;
    SplineBox& box = m_VoxelSculptTool.CurvesBox;
    box.Clear();
    for (int x : {330, 400, 470}) {
        Widgets::MouseX = x;
        Widgets::MouseY = 280;
        EXPECT_TRUE(m_VoxelSculptTool.OnLMB_Down());
        box.DragState = 0;  // the button went up
    }
    ASSERT_EQ(box.Curves.size(), 1u);
    ASSERT_EQ(box.Curves[0].Refs.size(), 3u);
    // The path is read back from the set before Enter, so the stray check measures from the points
    // really placed.
    std::vector<V> path;
    for (const SplinePointAtrib& r : box.Curves[0].Refs) {
        path.push_back(box.SharedPoints[r.Index].Pos);
        EXPECT_NEAR(V::Distance(path.back(), V(kCentre, kCentre, kCentre)), kRadius, 1e-2f) << "on the sphere";
    }
    box.Update();
    m_VoxelSculptTool.OnKey(13);  // Enter
    Volume_Undo::Drop();

    int grown = 0, stray = 0;
    for (int z = 0; z <= 64; ++z)
        for (int y = 0; y <= 64; ++y)
            for (int x = 0; x <= 64; ++x) {
                const unsigned short was = surftest::SphereDensity(float(x), float(y), float(z), kCentre, kCentre, kCentre, kRadius);
                // Counts only voxels that crossed the surface density from below; those already
                // inside the sphere, or raised but still under it, are skipped.
                if (was >= kSurfaceDensity || v->GetPreciseValue(x, y, z, nullptr) < kSurfaceDensity) continue;
                ++grown;
                if (ToPath(V(float(x), float(y), float(z)), path) > kTube + 1.5f) ++stray;
            }
    // Without a minimum growth, a merge that did nothing would pass the stray check.
    EXPECT_GT(grown, 100) << "the tube stands out of the sphere";
    EXPECT_EQ(stray, 0) << "the density grew only within the path's radius";

    UndoMaster::Undo();
    // The maps are compared by cell key as well as by samples, so a cell that appears or
    // disappears also fails.
    EXPECT_EQ(Densities(*v), before);
}

}  // namespace
