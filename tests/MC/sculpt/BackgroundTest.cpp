// The background polynomial surface: the plane, the fitted surface through three or four base
// points, distances, normals and picks.
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/LayerTreeHooks.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using comms::cVec3;

// The camera sits at z = 50 and looks down at the origin, so the window's centre, pixel (400,
// 300), casts its ray along the z axis. The tests pick there and need to compare little more than
// z.
class Background : public ::testing::Test {
protected:
    void SetUp() override {
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(cVec3(0, 0, 50), cVec3(0, 0, 0), 60, comms::cRect(0, 0, 800, 600), 1, 1000);
        comms::cRender::s_Viewer = viewer.get();
        InitVP = Rct{0, 0, 800, 600};
        LayerTreeHooks::CurrentMode = [] { return 9; };  // a plane mode
        PolyBasePoints = 1;
    }
    // The viewer dies with the fixture, so the global pointer to it is cleared here. The other
    // globals are emptied to keep one test's surface out of the next.
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        LayerTreeHooks::CurrentMode = nullptr;
        PolyBasePoints = 0;
        PBG.BasePoints.Clear();
        PBG.Coefficients.Clear();
        PBG.Editing = false;
        vo_FirstPick = vo_FirstDir = cVec3::Zero;
    }
    // Replaces the base points and fits at once, so the mode, PolyBasePoints, the first pick and
    // the draw-on-plane flag must be set before the call.
    static void SetPoints(std::initializer_list<cVec3> points) {
        PBG.BasePoints.Clear();
        for (const cVec3& p : points) PBG.BasePoints.Add(p);
        PBG.CreatePolynome();
    }
    std::unique_ptr<comms::cViewer> viewer;
};

} // namespace

TEST_F(Background, ThreePointsGiveTheirPlaneAndPicksHitItExactly) {
    SetPoints({cVec3(0, 0, 2), cVec3(10, 0, 4), cVec3(0, 10, 2)});
    ASSERT_TRUE(PBG.UseSurface);
    ASSERT_EQ(PBG.Coefficients.NValues, 4);
    // Three points leave nothing to bend the surface, so the fourth coefficient vanishes; the
    // twisted patch in the next test needs it.
    EXPECT_NEAR(PBG.Coefficients[3], 0, 1e-6);
    EXPECT_NEAR(PBG.CalcDistanceToSurface(cVec3(5, 5, 3)), 0, 1e-4) << "z = 2 + x / 5";
    EXPECT_GT(cVec3::Dot(PBG.N, cVec3(0, 0, -1)), 0) << "the normal points along the view";
    EXPECT_GT(PBG.CalcDistanceToSurface(cVec3(5, 5, 9)), 0) << "positive on the viewer's side (against the normal)";
    cVec3 point, normal;
    ASSERT_TRUE(PBG.Pick(400, 300, point, normal));
    EXPECT_NEAR(point.x, 0, 1e-3);
    EXPECT_NEAR(point.y, 0, 1e-3);
    EXPECT_NEAR(point.z, 2, 1e-3);
}

TEST_F(Background, FourPointsFitTheBilinearPatch) {
    // Coplanar: the result is their plane.
    SetPoints({cVec3(-5, -5, 1), cVec3(5, -5, 1), cVec3(5, 5, 1), cVec3(-5, 5, 1)});
    EXPECT_NEAR(PBG.CalcDistanceToSurface(cVec3(2, -3, 1)), 0, 1e-4);
    EXPECT_NEAR(PBG.CalcDistanceToSurface(cVec3(2, -3, 0)), -1, 0.01) << "normals are normalised approximately";
    // Twisted: the patch passes through all four.
    const cVec3 twisted[4] = {cVec3(-5, -5, 2), cVec3(5, -5, -2), cVec3(5, 5, 2), cVec3(-5, 5, -2)};
    // The corner heights 2, -2, 2, -2 are those of z = 0.08 * x * y, for example 0.08 * -5 * -5 =
    // 2. No plane passes through all four, so the fourth coefficient cannot be zero.
    SetPoints({twisted[0], twisted[1], twisted[2], twisted[3]});
    for (const cVec3& p : twisted) EXPECT_NEAR(PBG.CalcDistanceToSurface(p), 0, 1e-3);
    EXPECT_GT(std::fabs(PBG.Coefficients[3]), 0.01f);
    cVec3 point, normal;
    ASSERT_TRUE(PBG.Pick(400, 300, point, normal)) << "the march finds the saddle's centre";
    EXPECT_NEAR(point.z, 0, 0.5);
    EXPECT_NEAR(normal.Length(), 1, 0.01);
}

TEST_F(Background, PlaneBasedUsesThePlaneThroughTheFirstPick) {
    PolyBasePoints = 0;
    vo_FirstPick = cVec3(0, 0, 3);
    // The length of 2 is deliberate: GetSSDir must return a unit vector. The base points at z = 9
    // must have no effect while PolyBasePoints is 0.
    vo_FirstDir = cVec3(0, 0, 2);
    SetPoints({cVec3(0, 0, 9), cVec3(10, 0, 9), cVec3(0, 10, 9)});
    EXPECT_FALSE(PBG.UseSurface);
    EXPECT_EQ(GetSSDir(), cVec3(0, 0, 1));
    EXPECT_EQ(GetSSCenter(), cVec3(0, 0, 3));
    // Distances count positive against the normal: z = 0 lies 3 behind the plane at z = 3, whose
    // normal points up.
    EXPECT_FLOAT_EQ(GetSSDist(cVec3(1, 1, 0)), 3);
    cVec3 point, normal;
    ASSERT_TRUE(PBG.Pick(400, 300, point, normal));
    EXPECT_NEAR(point.z, 3, 1e-3);
    PBG.Scale = 2;
    EXPECT_FLOAT_EQ(GetSSDist(cVec3(1, 1, 0)), 6) << "the scale multiplies the reported distance";
    PolyBasePoints = 1;
    PBG.CreatePolynome();
    PBG.Scale = 2;
    // The base points at z = 9 now count, and the normal follows the view downwards. The point at
    // z = 8 is 1 along it, hence -1, and -2 once scaled.
    EXPECT_NEAR(GetSSDist(cVec3(1, 1, 8)), -2, 0.01);
    EXPECT_NEAR(PBG.CalcDistanceToSurface(cVec3(1, 1, 8)), -1, 0.01) << "but not the surface distance";
}

TEST_F(Background, OutsideThePlaneModesTheViewDirectionIsThePlaneNormal) {
    LayerTreeHooks::CurrentMode = [] { return 33; };
    VoxelSculptToolState::mDrawOnPlane = false;
    vo_FirstDir = cVec3(1, 0, 0);
    SetPoints({cVec3(0, 0, 9), cVec3(10, 0, 9), cVec3(0, 10, 9)});
    EXPECT_FALSE(PBG.UseSurface);
    // The camera looks down, so the normal is (0, 0, -1) and the first pick's direction (1, 0, 0)
    // is ignored.
    EXPECT_NEAR(PBG.PlaneNormal.z, -1, 1e-5);
    VoxelSculptToolState::mDrawOnPlane = true;
    // Switching the flag changes nothing by itself here; the surface is built again so that the
    // new setting is taken up.
    PBG.CreatePolynome();
    EXPECT_TRUE(PBG.UseSurface);
    EXPECT_EQ(PBG.PlaneNormal, cVec3(1, 0, 0));
    // TearDown does not restore this flag, so the test does.
    VoxelSculptToolState::mDrawOnPlane = false;
}

TEST_F(Background, CoincidentPointsLeaveZeroCoefficientsAndTheViewerFrame) {
    // Three equal points span no plane, so there is no normal to derive and the viewer's forward
    // direction stands in for it.
    SetPoints({cVec3(1, 1, 1), cVec3(1, 1, 1), cVec3(1, 1, 1)});
    ASSERT_EQ(PBG.Coefficients.NValues, 3);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(PBG.Coefficients[c], 0);
    EXPECT_EQ(PBG.N, viewer->Forward);
    EXPECT_EQ(PBG.GetHighlightIndex(), -1) << "without a screen projection nothing is highlighted";
}

TEST_F(Background, HighlightIsTheBasePointNearTheMouseOnScreen) {
    // A flat screen map: ten pixels per unit around the window centre.
    ToolSelectionHooks::WorldToScreenSpaceZ = [](cVec3& p) { p = cVec3(400 + 10 * p.x, 300 - 10 * p.y, 0); };
    Widgets::MouseX = 400;
    Widgets::MouseY = 300;
    // On screen the points lie 30, 2 and 5 pixels from the mouse. The map drops the depth, so z =
    // 5 plays no part.
    SetPoints({cVec3(3, 0, 0), cVec3(0.2f, 0, 5), cVec3(0, 0.5f, 5)});
    EXPECT_EQ(PBG.GetHighlightIndex(), 1) << "2 pixels away, nearer than the third point's 5";
    // Here the distances are 30 and 10 pixels, both beyond the limit.
    SetPoints({cVec3(3, 0, 0), cVec3(0, 1, 5)});
    EXPECT_EQ(PBG.GetHighlightIndex(), -1) << "nothing within 8 pixels";
    ToolSelectionHooks::WorldToScreenSpaceZ = nullptr;
}
