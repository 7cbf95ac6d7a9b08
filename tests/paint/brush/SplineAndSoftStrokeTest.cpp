// Spline selection outlines (sampling, corners, approximating points, dropped keys, several
// contours, the insertion search) and the release of soft-stroke points along the queue.
#include "paint/brush/GeneralPen.h"

#include "paint/brush/PenHooks.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// Checks two pieces of GeneralPen that work on static arrays. Selection points go into SelPoints,
// from which SelPointsToSpline samples a curve and FindSplineInsPoint finds the segment near a
// position. Soft-stroke points go into SoftStrokes, from which GetNextStrokePoint takes the next
// position to paint, depending on the mouse button and on whether the cursor is over the mesh.
// SelPoints is not cleared between tests, so each spline test starts with SetPoints.
struct Ctl {
    float x, y;
    bool sharp = false, bspline = false;
};

void SetPoints(const std::vector<Ctl>& c) {
    // Old points are dropped first, and LastPoint is not set here; a test that wants several
    // contours marks their ends itself.
    GeneralPen::SelPoints.Clear();
    for (const Ctl& p : c) {
        OneSelPoint q;
        q.x = p.x;
        q.y = p.y;
        q.Sharp = p.sharp;
        q.BSpline = p.bspline;
        GeneralPen::SelPoints.Add(q);
    }
}

std::vector<Ctl> Square(bool sharp, bool bspline) {
    return {{0, 0, sharp, bspline}, {100, 0, sharp, bspline}, {100, 100, sharp, bspline}, {0, 100, sharp, bspline}};
}

float Nearest(const DynArray<OneSelPoint, 15>& out, float x, float y) {
    float best = FLT_MAX;
    // Measures to the samples, not to the lines between them, so limits such as 1.5 must leave
    // room for the sample spacing. An empty array gives FLT_MAX.
    for (int i = 0; i < out.NValues; ++i) best = std::fmin(best, std::hypot(out[i].x - x, out[i].y - y));
    return best;
}

// Distance from (x, y) to the nearest side of the square 0..100.
float ToSquareSide(float x, float y) {
    const float dx = std::fmin(std::fabs(x), std::fabs(x - 100)), dy = std::fmin(std::fabs(y), std::fabs(y - 100));
    // A side counts only where the point lies alongside it: (50, -5) is 5 from the top side, while
    // (-5, -5) is beside none and gives FLT_MAX.
    const bool onX = y >= 0 && y <= 100, onY = x >= 0 && x <= 100;
    return std::fmin(onX ? dx : FLT_MAX, onY ? dy : FLT_MAX);
}

} // namespace

TEST(SelectionSpline, SquareOfFourPointsGivesARoundedClosedCurveOf204Points) {
    SetPoints(Square(false, false));
    DynArray<OneSelPoint, 15> out;
    GeneralPen::SelPointsToSpline(out);
    // The count fits 51 samples for each of the four sides; it is fatal because index 203 is read
    // next.
    ASSERT_EQ(out.NValues, 204);
    EXPECT_FLOAT_EQ(out[0].x, out[203].x);
    EXPECT_FLOAT_EQ(out[0].y, out[203].y);
    float maxDev = 0;
    for (int i = 0; i < out.NValues; ++i) {
        maxDev = std::fmax(maxDev, ToSquareSide(out[i].x, out[i].y));
        EXPECT_FALSE(out[i].Sharp || out[i].OnSurface || out[i].LastPoint);
    }
    EXPECT_GT(maxDev, 5);  // rounded: it bulges off the straight sides
    for (const Ctl& c : Square(false, false)) EXPECT_LT(Nearest(out, c.x, c.y), 1.5f);
}

TEST(SelectionSpline, SharpPointsMakeStraightSidesAndBSplinePointsAreNotPassed) {
    SetPoints(Square(true, false));
    DynArray<OneSelPoint, 15> out;
    GeneralPen::SelPointsToSpline(out);
    for (int i = 0; i < out.NValues; ++i) EXPECT_LT(ToSquareSide(out[i].x, out[i].y), 1e-3f) << i;

    SetPoints(Square(false, true));
    // The array still holds the sharp outline, whose samples reach the corner, so the call must
    // replace them for the last check to hold.
    GeneralPen::SelPointsToSpline(out);
    // The curve passes (3 P + neighbours) / 5: (40, 20) near the corner (0, 0), never the corner.
    EXPECT_LT(Nearest(out, 20, 20), 1.5f);
    // Each coordinate at this corner is (3 * 0 + 100 + 0) / 5 = 20, and (20, 20) lies about 28.3
    // from the corner.
    EXPECT_GT(Nearest(out, 0, 0), 20);
}

TEST(SelectionSpline, SeveralContoursAreCopiedAndEmptyOutlinesChangeNothing) {
    SetPoints({{0, 0}, {10, 0}, {10, 10}, {50, 50}, {60, 50}, {60, 60}});
    // The mark splits the six points into two triangles; with more than one contour the points are
    // copied with their flags instead of being sampled.
    GeneralPen::SelPoints[2].LastPoint = true;
    DynArray<OneSelPoint, 15> out;
    GeneralPen::SelPointsToSpline(out);
    ASSERT_EQ(out.NValues, 6);
    EXPECT_EQ(out[4].x, 60);
    EXPECT_TRUE(out[2].LastPoint);

    // Three equal points span no curve. The six points left from the copy show that the output was
    // not touched.
    SetPoints({{5, 5}, {5, 5}, {5, 5}});
    GeneralPen::SelPointsToSpline(out);
    EXPECT_EQ(out.NValues, 6);  // untouched
    GeneralPen::SelPoints.Clear();
    GeneralPen::SelPointsToSpline(out);
    EXPECT_EQ(out.NValues, 6);
    comms::cVec2 p(5, 5);
    EXPECT_EQ(GeneralPen::FindSplineInsPoint(p, 100), -1);
}

TEST(SelectionSpline, InsertionSearchFindsTheSegmentCountedInKeys) {
    // A point 2 pixels before the second corner is no key: the third side is segment 2.
    SetPoints({{0, 0, true}, {98, 0, true}, {100, 0, true}, {100, 100, true}, {0, 100, true}});
    struct Case {
        float x, y, maxDist;
        int seg;
    };
    // Four keys remain, so the segments are 0 to 3 and the last one closes the outline. Counted in
    // raw points, the side at y = 100 would be 3, not 2. The middle is 50 from every side and
    // finds nothing, and neither does a limit of 0.
    const Case cases[] = {{50, 1, 3, 0}, {101, 50, 3, 1}, {50, 99, 3, 2}, {-1, 50, 3, 3}, {50, 50, 3, -1}, {50, 1, 0, -1}};
    for (const Case& c : cases) {
        comms::cVec2 p(c.x, c.y);
        EXPECT_EQ(GeneralPen::FindSplineInsPoint(p, c.maxDist), c.seg) << c.x << "," << c.y;
    }
}

namespace {

// The hook lambdas capture nothing, so the state they report lives here, where a test can change
// it between calls.
bool g_Left = true, g_OverMesh = true;

class SoftStroke : public ::testing::Test {
protected:
    void SetUp() override {
        InitWinCodes();
        // Only the key that maps to virtual key 1, the left mouse button, can be down; all others
        // report up.
        KeyStateHooks::IsDown = [](int code) { return g_Left && GetVKByCode(code) == 1; };
        PenHooks::MeshPickValid = [] { return g_OverMesh; };
        g_Left = g_OverMesh = true;
        GeneralPen::SoftStrokes.Clear();
        GeneralPen::SoftStrokeDegree = 8;
    }
    void TearDown() override {
        // The hooks are global and would otherwise keep answering for later tests.
        KeyStateHooks::IsDown = nullptr;
        PenHooks::MeshPickValid = nullptr;
        GeneralPen::SoftStrokes.Clear();
    }
    static void Queue(float x, bool queued = true) {
        OneSoftStrokePoint p;
        p.Pos = comms::cVec3(x, 0, 0);
        p.LMB = queued;
        GeneralPen::SoftStrokes.Add(p);
    }
};

} // namespace

TEST_F(SoftStroke, EmptyQueueReleasesNothing) {
    OneSoftStrokePoint out;
    EXPECT_FALSE(GeneralPen::GetNextStrokePoint(out));
    g_Left = false;
    EXPECT_FALSE(GeneralPen::GetNextStrokePoint(out));
}

TEST_F(SoftStroke, FlushingReleasesAndRemovesTheOldestEachCall) {
    for (float x : {0.f, 1.f, 2.f}) Queue(x);
    Queue(3, false);
    Queue(4);
    // The first pass has the button up over the mesh, the second has it down off the mesh, so each
    // condition is shown to flush by itself.
    for (bool overMesh : {true, false}) {
        g_Left = !overMesh;  // button up, or off the mesh
        g_OverMesh = overMesh;
        OneSoftStrokePoint out;
        ASSERT_TRUE(GeneralPen::GetNextStrokePoint(out));
        EXPECT_EQ(out.Pos.x, overMesh ? 0 : 1);
    }
    OneSoftStrokePoint out;
    // The button is still down and the cursor off the mesh from the second pass, so this call
    // flushes as well.
    ASSERT_TRUE(GeneralPen::GetNextStrokePoint(out));
    EXPECT_EQ(out.Pos.x, 2);
    EXPECT_EQ(GeneralPen::SoftStrokes.NValues, 1);  // the unqueued point went with it
    EXPECT_EQ(GeneralPen::SoftStrokes[0].Pos.x, 4);
}

TEST_F(SoftStroke, ShortQueueGivesTheOldestAndKeepsEverything) {
    for (float x : {0.f, 1.f, 2.f}) Queue(x);
    for (int call = 0; call < 3; ++call) {
        OneSoftStrokePoint out;
        ASSERT_TRUE(GeneralPen::GetNextStrokePoint(out));
        // Three points are too few to advance with the button held over the mesh, so repeated
        // calls return the same position.
        EXPECT_EQ(out.Pos.x, 0);
        EXPECT_EQ(GeneralPen::SoftStrokes.NValues, 3);
    }
}

TEST_F(SoftStroke, LongStrokeAdvancesAlongTheSmoothedQueueAndLagsBehindTheCursor) {
    // Points one unit apart along x, the cursor at 29; lag 8 keeps at least three points.
    for (int i = 0; i < 30; ++i) Queue(float(i));
    OneSoftStrokePoint out;
    float last = -1;
    // Forty calls outnumber the thirty points, so the queue runs down to where it stops advancing.
    // Each call may remove at most three points and must leave three.
    for (int call = 0; call < 40; ++call) {
        const int before = GeneralPen::SoftStrokes.NValues;
        ASSERT_TRUE(GeneralPen::GetNextStrokePoint(out));
        const int after = GeneralPen::SoftStrokes.NValues;
        EXPECT_LE(before - after, 3);
        EXPECT_GE(after, 3);
        EXPECT_GE(out.Pos.x, last);
        last = out.Pos.x;
    }
    // The last three queued points are at 27, 28 and 29, so the release may not pass 27.
    EXPECT_LE(last, 29 - 2);
    EXPECT_GE(last, 20);
}

TEST_F(SoftStroke, SharpTurnIsNotCutInOneCall) {
    // Along x, then straight back: the release stops at the turn within a call.
    for (int i = 0; i < 12; ++i) Queue(float(i));
    // The second leg leaves (11, 0) at a right angle, with y from 3 to 36 in steps of 3.
    for (int i = 0; i < 12; ++i) {
        OneSoftStrokePoint p;
        p.Pos = comms::cVec3(11, float(i + 1) * 3, 0);
        p.LMB = true;
        GeneralPen::SoftStrokes.Add(p);
    }
    OneSoftStrokePoint out;
    ASSERT_TRUE(GeneralPen::GetNextStrokePoint(out));
    // One call may advance by three points of the first leg, one unit each; the 0.01 is slack for
    // float error.
    EXPECT_LE(out.Pos.x, 3.01f);
}
