// The curve's splines: parameters by chord over mean radius, segment controls at corners and
// open ends, the closing segment, the attribute spline at the ends, and curves that have no
// parameter at all.
#include "tests/tools/curves/CurveFixture.h"

#include <cmath>

namespace {

using comms::cVec3;
using curvetest::CurveTest;
using curvetest::Lay;

// Checks the splines that CreateSpline builds: Bezier segments for the positions and an attribute
// spline for radius, depth and the like. Each step between points counts as its chord divided by
// the mean radius of its ends; the sum is LengthInRadii, and the running sum divided by it gives
// the EndParam of each segment. ClosedCurve has to be set before Lay, which builds the splines at
// once.
void ExpectNear(const cVec3& a, const cVec3& b, float tol = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CurveTest, TwoEqualPointsClosedRunOutAndBackWithParametersHalfAndOne) {
    CurveTool::ClosedCurve = true;
    Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1}});
    ASSERT_EQ(tool.Bezier.Segs.Count(), 2);
    // Out and back are 4 each at mean radius 1, so the sum is 8 and the first segment ends at 4 /
    // 8 = 0.5.
    EXPECT_FLOAT_EQ(tool.Bezier.Segs[0].EndParam, 0.5f);
    EXPECT_EQ(tool.Bezier.Segs[1].EndParam, 1.0f);
    // Two segments need three key times, as the return to the first point has a key of its own.
    EXPECT_EQ(tool.AttribSpline.Times.Count(), 3);
    EXPECT_EQ(tool.AttribSpline.Times[0], 0.0f);
    ExpectNear(tool.Bezier.Segs[1].P3, cVec3(0, 0, 0));
    EXPECT_FLOAT_EQ(tool.LengthInRadii, 8);
}

TEST_F(CurveTest, LargerRadiiGiveShorterParameterSteps) {
    // Two equal chords whose mean radii are 1 and 2.
    Lay(tool, {{0, 0, 0, 1}, {3, 0, 0, 1}, {6, 0, 0, 3}});
    ASSERT_EQ(tool.Bezier.Segs.Count(), 2);
    const float first = tool.Bezier.Segs[0].EndParam;
    const float second = 1 - first;
    EXPECT_NEAR(first / second, 2, 1e-5);
    // The steps are 3 / 1 = 3 and 3 / 2 = 1.5, so the first takes two thirds of the parameter
    // range.
    EXPECT_FLOAT_EQ(tool.LengthInRadii, 3 + 1.5f);
}

TEST_F(CurveTest, AnOpenTwoPointCurveIsItsChordAtUniformSpeed) {
    Lay(tool, {{0, 0, 0, 1}, {3, 6, 0, 2}});
    ASSERT_EQ(tool.Bezier.Segs.Count(), 1);
    const auto& s = tool.Bezier.Segs[0];
    // Controls at one and two thirds of the chord make a cubic Bezier run at constant speed, so
    // parameter 0.25 is also a quarter of the way.
    ExpectNear(s.P1, cVec3(1, 2, 0));
    ExpectNear(s.P2, cVec3(2, 4, 0));
    ExpectNear(tool.PositionAt(0.25f), cVec3(0.75f, 1.5f, 0));
    // The attributes change linearly from the first point to the second.
    EXPECT_NEAR(tool.AttribAt(0.5f)[3], 1.5f, 1e-5);
    // Entry 4 is the depth, which Lay sets to half the radius: it goes from 0.5 to 1 and is 0.75
    // halfway.
    EXPECT_NEAR(tool.AttribAt(0.5f)[4], 0.75f, 1e-5);
}

TEST_F(CurveTest, HardPointsMakeStraightChords) {
    Lay(tool, {{0, 0, 0, 1, 1}, {3, 3, 0, 1, 1}, {6, 0, 0, 1, 1}});
    ASSERT_EQ(tool.Bezier.Segs.Count(), 2);
    for (int k = 0; k < 2; ++k) {
        const auto& s = tool.Bezier.Segs[k];
        // With corners at both ends the controls lie on the chord, so the neighbouring points
        // cannot bend the segment.
        ExpectNear(s.P1, s.P0 + (s.P3 - s.P0) / 3);
        ExpectNear(s.P2, s.P0 + (s.P3 - s.P0) * (2.0f / 3));
    }
}

TEST_F(CurveTest, AClosedCurveJoinsSmoothlyAtItsFirstPoint) {
    CurveTool::ClosedCurve = true;
    Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1}, {4, 4, 0, 1}, {0, 4, 0, 1}});
    ASSERT_EQ(tool.Bezier.Segs.Count(), 4);
    const auto& first = tool.Bezier.Segs[0];
    const auto& last = tool.Bezier.Segs[3];
    EXPECT_EQ(last.EndParam, 1.0f);
    ExpectNear(last.P3, first.P0);
    // The control arms on both sides of the seam match in direction, and since all four steps are
    // equal here, in length as well.
    ExpectNear(last.P3 - last.P2, first.P1 - first.P0);
}

TEST_F(CurveTest, AttributesBeyondTheEndsAreTheEndKeys) {
    Lay(tool, {{0, 0, 0, 1}, {2, 0, 0, 2}, {4, 0, 0, 4}});
    EXPECT_EQ(tool.AttribAt(-1)[3], 1.0f);
    EXPECT_EQ(tool.AttribAt(0)[3], 1.0f);
    EXPECT_EQ(tool.AttribAt(1)[3], 4.0f);
    EXPECT_EQ(tool.AttribAt(2)[3], 4.0f);
}

TEST_F(CurveTest, FewerThanTwoPointsKeepThePreviousSplines) {
    Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1}});
    tool.DelLast();
    // The old segment is still stored although HasSpline says no, so code that needs a valid curve
    // has to ask HasSpline rather than count segments.
    EXPECT_EQ(tool.Bezier.Segs.Count(), 1);
    EXPECT_FALSE(tool.HasSpline());
}

TEST_F(CurveTest, CurvesWithoutAParameterHaveNoSpline) {
    struct Case {
        const char* what;
        curvetest::Pt a, b;
    };
    // Neither curve has a usable length in radii: coincident points add up to 0, and zero radii
    // would divide the chord by 0.
    const Case cases[] = {
        {"coincident points", {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"zero radii", {0, 0, 0, 0}, {4, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Lay(tool, {c.a, c.b});
        EXPECT_FALSE(tool.HasSpline());
        EXPECT_EQ(tool.Bezier.Segs.Count(), 0);
        EXPECT_TRUE(std::isfinite(tool.LengthInRadii));
        Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1}});
        EXPECT_TRUE(tool.HasSpline()) << "a valid curve after it builds as ever";
    }
}

} // namespace
