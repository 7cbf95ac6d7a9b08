// Curve points and segments under the mouse, and clicks that add points: a camera looks down
// -z at the origin, the mouse at the middle of the 800 x 600 view.
#include "MC/curves/SplineBox.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using S = VoxelSculptToolState;

comms::cVec3 V(float x, float y = 0, float z = 0) { return comms::cVec3(x, y, z); }

// The fixture owns the camera, while cRender::s_Viewer holds only a raw pointer to it. TearDown
// therefore clears that pointer before the member is destroyed.
class SplinePicking : public ::testing::Test {
protected:
    void SetUp() override {
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(V(0, 0, 100), V(0, 0, 0), 60, comms::cRect(0, 0, 800, 600), 1, 1000);
        comms::cRender::s_Viewer = viewer.get();
        // The old view rectangle must be saved before the next line overwrites it, as TearDown
        // puts it back.
        viewport = InitVP;
        InitVP = Rct{0, 0, 800, 600};
        // AddScreenPoint takes no position and works from this mouse state, whereas Pick is given
        // one. Both are set to the same pixel, so the two agree about what is under the mouse.
        Widgets::MouseX = 400;
        Widgets::MouseY = 300;
        S::CurvInvertShiftAction = false;
        S::cmRotateMode = false;
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        InitVP = viewport;
        S::CurvInvertShiftAction = false;
    }
    // In a fresh box the points get the shared indices 0, 1, 2 in the order given, which the tests
    // below rely on when they name points by number.
    static int Curve(SplineBox& box, std::vector<comms::cVec3> at, bool closed = false) {
        const int c = box.AddCurve();
        for (const comms::cVec3& p : at) box.AddPointToCurve(c, box.AddPoint(p, V(1, 1, 1)), nullptr);
        box.Curves[static_cast<size_t>(c)].Closed = closed;
        return c;
    }
    comms::cVec2 Middle() const { return comms::cVec2(400, 300); }
    std::unique_ptr<comms::cViewer> viewer;
    Rct viewport{};
};

TEST_F(SplinePicking, TheNearerOfTwoPointsUnderTheMouseWins) {
    SplineBox box;
    // Points 0 and 1 lie on the same line of sight. The camera is at z = 100, so the one at z = 10
    // is in front; the third is far off to the side.
    Curve(box, {V(0, 0, 0), V(0, 0, 10), V(30, 0, 0)});
    CurvPickResult hit;
    ASSERT_TRUE(box.Pick(hit, Middle(), -1));
    EXPECT_FALSE(hit.Segment);
    EXPECT_EQ(hit.Point, 1);
    // The last argument is the index of a point to leave out, and -1 leaves out none.
    ASSERT_TRUE(box.Pick(hit, Middle(), 1));  // excluded: the one behind it
    EXPECT_EQ(hit.Point, 0);
    box.SharedPoints[0].Size = box.SharedPoints[1].Size = V(0, 0, 0);
    EXPECT_FALSE(box.Pick(hit, Middle(), -1)) << "a point without radius is never hit";
}

TEST_F(SplinePicking, ASegmentHitNamesItsFarEndFirstAndNeverTheClosingOne) {
    S::CurvInvertShiftAction = true;  // Shift is up: segments are picked
    SplineBox box;
    Curve(box, {V(-5), V(5)});
    CurvPickResult hit;
    ASSERT_TRUE(box.Pick(hit, Middle(), -1));
    EXPECT_TRUE(hit.Segment);
    EXPECT_EQ(hit.Point2, 0) << "at t = 0.5 the earlier record is the near end";
    EXPECT_EQ(hit.Point, 1);
    // The segment now runs from -15 to 5, so the hit at 0 lies at t = 0.75. The near end becomes
    // record 1 and the two indices swap: Point2 names the near end, Point the far one.
    box.SharedPoints[0].Pos = V(-15);  // the hit now lies nearer record 1's point
    ASSERT_TRUE(box.Pick(hit, Middle(), -1));
    EXPECT_EQ(hit.Point2, 1);
    EXPECT_EQ(hit.Point, 0);
    SplineBox closed;
    // The closing segment 2 -> 0 crosses the middle; the others pass far from it.
    Curve(closed, {V(-5, 0), V(-5, 40), V(5, 0)}, true);
    // The chord from (-5, 40) to (5, 0) passes x = 0 at y = 20, and the points at x = -5 and 5
    // have radius 1. Only the closing segment could give a hit here.
    EXPECT_FALSE(closed.Pick(hit, Middle(), -1));
}

TEST_F(SplinePicking, TwoClicksOnOneSpotAddOnePoint) {
    SplineBox box;
    box.AddScreenPoint(2, false, nullptr);
    box.AddScreenPoint(2, false, nullptr);
    ASSERT_EQ(box.Curves.size(), 1u);
    EXPECT_EQ(box.Curves[0].Refs.size(), 1u);
    EXPECT_EQ(box.SharedPoints.size(), 1u);
    // The mouse has not moved, so the second click falls on the point made by the first and
    // selects it instead of adding another.
    EXPECT_EQ(box.CurrPoint, 0) << "the second click picks the point";
    EXPECT_NEAR(box.SharedPoints[0].Pos.z, 0, 1e-3f);
}

TEST_F(SplinePicking, ClicksExtendTheFrontOrStartABranchAtTheCurrentPoint) {
    SplineBox box;
    Curve(box, {V(-20), V(0, 20), V(20)});
    for (SplineCurve& c : box.Curves) c.Changed = false;
    box.CurrCurve = 0;
    box.CurrPoint = 0;  // the first point: the click goes to the front
    box.AddScreenPoint(1, false, nullptr);
    ASSERT_EQ(box.Curves.size(), 1u);
    // The new point takes the next shared index, 3, although its record goes to the front: the
    // curve's order lives in Refs, not in the point indices.
    EXPECT_EQ(box.Curves[0].Refs.front().Index, 3);
    EXPECT_EQ(box.CurrPoint, -1);
    box.CurrPoint = 1;  // the middle point: a branch starts there
    // The previous click left a point at the middle of the view. The mouse has to move away, or
    // this click would pick that point instead of adding one.
    Widgets::MouseX = 200;
    box.AddScreenPoint(1, false, nullptr);
    ASSERT_EQ(box.Curves.size(), 2u);
    ASSERT_EQ(box.Curves[1].Refs.size(), 2u);
    EXPECT_EQ(box.Curves[1].Refs[0].Index, 1);
    EXPECT_EQ(box.Curves[1].Refs[1].Index, 4);
    EXPECT_EQ(box.CurrCurve, 1);
}

TEST_F(SplinePicking, WithoutACameraNothingIsUnderTheMouse) {
    comms::cRender::s_Viewer = nullptr;
    SplineBox box;
    // The first point is at the origin, where a camera would find it, so the misses below come
    // from the missing camera alone.
    Curve(box, {V(0), V(1)});
    CurvPickResult hit;
    EXPECT_FALSE(box.Pick(hit, Middle(), -1));
    SplineInsertInfo info;
    EXPECT_FALSE(box.CheckInsertPossibility(info, false));
}

}  // namespace
