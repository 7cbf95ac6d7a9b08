#include "framework/core/cSplineBezier.h"

#include <gtest/gtest.h>

using comms::cSegBezier;
using comms::cSplineBezier;
using comms::cVec3;

namespace {

cSegBezier<cVec3> Segment(const cVec3& a, const cVec3& b, const cVec3& c, const cVec3& d) {
    cSegBezier<cVec3> s;
    s.P0 = a;
    s.P1 = b;
    s.P2 = c;
    s.P3 = d;
    s.EndParam = 0;
    s.EndLength = 0;
    const cVec3 pts[4] = {a, b, c, d};
    s.Sphere = comms::cSphere::FromPoints(pts, 4);
    return s;
}

TEST(SplineBezier, NoSegmentsGiveTheStart) {
    cSplineBezier<cVec3> spline;
    const comms::cBezierPlace p = spline.CalcClosestPointPlaceAccurate(cVec3(1, 2, 3), 0.001f);
    EXPECT_EQ(p.Seg, 0);
    EXPECT_EQ(p.t, 0);
}

TEST(SplineBezier, APointAtAStartIsFoundWithParameterZero) {
    cSplineBezier<cVec3> spline;
    spline.Segs.Add(Segment(cVec3(0, 0, 0), cVec3(1, 1, 0), cVec3(2, 1, 0), cVec3(3, 0, 0)));
    spline.Segs.Add(Segment(cVec3(3, 0, 0), cVec3(4, -1, 0), cVec3(5, -1, 0), cVec3(6, 0, 0)));
    const comms::cBezierPlace p = spline.CalcClosestPointPlaceAccurate(cVec3(3, 0, 0), 0.0001f);
    // Both segments touch the point; the second starts there with t = 0 and the first only
    // reaches it with t = 1: whichever is examined first keeps it.
    EXPECT_TRUE((p.Seg == 1 && p.t == 0) || (p.Seg == 0 && std::fabs(p.t - 1) < 1e-3f));
    const comms::cBezierPlace q = spline.CalcClosestPointPlaceAccurate(cVec3(6, 0, 0) + cVec3(0, 0, 0), 0.0001f);
    EXPECT_EQ(q.Seg, 1);
}

TEST(SplineBezier, BeyondTheEndTheParameterExceedsOne) {
    cSplineBezier<cVec3> spline;
    spline.Segs.Add(Segment(cVec3(0, 0, 0), cVec3(1, 0, 0), cVec3(2, 0, 0), cVec3(3, 0, 0)));
    const comms::cBezierPlace p = spline.CalcClosestPointPlaceAccurate(cVec3(4.5f, 0, 0), 0.001f);
    EXPECT_EQ(p.Seg, 0);
    EXPECT_NEAR(p.t, 1.5f, 1e-4f);
}

TEST(SplineBezier, TheNearerOfTwoSegmentsWins) {
    cSplineBezier<cVec3> spline;
    spline.Segs.Add(Segment(cVec3(0, 10, 0), cVec3(1, 10, 0), cVec3(2, 10, 0), cVec3(3, 10, 0)));
    spline.Segs.Add(Segment(cVec3(0, 0, 0), cVec3(1, 2, 0), cVec3(2, 2, 0), cVec3(3, 0, 0)));
    const comms::cBezierPlace p = spline.CalcClosestPointPlaceAccurate(cVec3(1.5f, 3, 0), 1e-6f);
    EXPECT_EQ(p.Seg, 1);
    // Near the top of the arch at t = 0.5; the chord parameter is not clamped, so a point
    // above a subdivision corner lands a little to one side of it.
    EXPECT_NEAR(p.t, 0.5f, 0.02f);
    EXPECT_NEAR(spline.Segs[1].GetValue(p.t).y, 1.5f, 2e-3f);
}

using Spline = cSplineBezier<cVec3>;

Spline::Knot K(float x, float y, float z, float t, bool corner = false, bool smooth = false) {
    return {cVec3(x, y, z), t, corner, smooth};
}

void ExpectNear(const cVec3& a, const cVec3& b, float eps = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(SplineBezierKnots, TwoOpenKnotsGiveAStraightThirdSplitSegment) {
    Spline s;
    const Spline::Knot k[2] = {K(1, 2, 3, 0), K(7, -4, 9, 1)};
    s.SetFromKnots(k, 2, Spline::Open);
    ASSERT_EQ(s.Segs.Count(), 1);
    const auto& g = s.Segs[0];
    const cVec3 d = (g.P3 - g.P0) / 3;
    ExpectNear(g.P0, cVec3(1, 2, 3));
    ExpectNear(g.P1, g.P0 + d);
    ExpectNear(g.P2, g.P3 - d);
    ExpectNear(g.P3, cVec3(7, -4, 9));
    EXPECT_EQ(g.EndParam, 1);
    // A straight, evenly parametrised segment: the chords add up to the distance.
    EXPECT_NEAR(g.EndLength, cVec3::Distance(g.P0, g.P3), 1e-4f);
    EXPECT_EQ(s.Bounds.minimum, cVec3(1, -4, 3));
    EXPECT_EQ(s.Bounds.maximum, cVec3(7, 2, 9));
    EXPECT_EQ(s.Ends, Spline::Open);
}

TEST(SplineBezierKnots, InnerKnotsGetCatmullRomTangentsAndOpenEndsOneSided) {
    Spline s;
    const Spline::Knot k[3] = {K(0, 0, 0, 0), K(3, 3, 0, 0.5f), K(6, 0, 0, 1)};
    s.SetFromKnots(k, 3, Spline::Open);
    ASSERT_EQ(s.Segs.Count(), 2);
    // Open start: (K1 - K0), one-sided; inner knot: (K2 - K0) / 2.
    ExpectNear(s.Segs[0].P1, cVec3(1, 1, 0));
    ExpectNear(s.Segs[0].P2, cVec3(3, 3, 0) - cVec3(1, 0, 0));
    ExpectNear(s.Segs[1].P1, cVec3(4, 3, 0));
    ExpectNear(s.Segs[1].P2, cVec3(5, 1, 0));
    EXPECT_EQ(s.Segs[0].EndParam, 0.5f);
    // Lengths accumulate, and the arch is longer than its chords.
    EXPECT_GT(s.Segs[0].EndLength, cVec3::Distance(cVec3(0, 0, 0), cVec3(3, 3, 0)));
    EXPECT_NEAR(s.Segs[1].EndLength, 2 * s.Segs[0].EndLength, 1e-4f);
    // The box holds the control points, not only the knots.
    EXPECT_EQ(s.Bounds.maximum.y, 3);
}

TEST(SplineBezierKnots, ClosedSquareWrapsItsNeighbours) {
    Spline s;
    const Spline::Knot k[5] = {K(0, 0, 0, 0), K(1, 0, 0, 0.25f), K(1, 1, 0, 0.5f), K(0, 1, 0, 0.75f), K(0, 0, 0, 1)};
    s.SetFromKnots(k, 5, Spline::eEnds(7)); // any non-zero value is closed
    ASSERT_EQ(s.Segs.Count(), 4);
    const cVec3 start = s.Segs[0].P1 - s.Segs[0].P0;
    const cVec3 end = s.Segs[3].P3 - s.Segs[3].P2;
    ExpectNear(start, end);
    ExpectNear(start, (cVec3(1, 0, 0) - cVec3(0, 1, 0)) / 6);
    // Open, the same knots leave knot 0 aiming at knot 1.
    s.SetFromKnots(k, 5, Spline::Open);
    ExpectNear(s.Segs[0].P1 - s.Segs[0].P0, cVec3(1, 0, 0) / 3);
    ExpectNear(s.Segs[3].P3 - s.Segs[3].P2, cVec3(0, -1, 0) / 3);
}

TEST(SplineBezierKnots, CornersAreOneSidedAndTwoMakeAStraightSegment) {
    Spline s;
    const Spline::Knot k[4] = {K(0, 0, 0, 0), K(3, 0, 0, 0.3f, true), K(3, 3, 0, 0.6f, true), K(0, 6, 0, 1)};
    s.SetFromKnots(k, 4, Spline::Open);
    ASSERT_EQ(s.Segs.Count(), 3);
    const auto& mid = s.Segs[1];
    ExpectNear(mid.P1, cVec3(3, 1, 0));
    ExpectNear(mid.P2, cVec3(3, 2, 0));
    // Into the corner the first segment arrives straight from knot 0.
    ExpectNear(s.Segs[0].P2, cVec3(2, 0, 0));
    ExpectNear(s.Segs[2].P1, cVec3(3, 3, 0) + cVec3(-1, 1, 0));
}

TEST(SplineBezierKnots, SmoothKnotsAverageButTangentsUseTheRawKnots) {
    Spline s;
    s.Smooth = 2;
    const Spline::Knot k[3] = {K(0, 0, 0, 0), K(2, 4, 0, 0.5f, false, true), K(4, 0, 0, 1)};
    s.SetFromKnots(k, 3, Spline::Open);
    ASSERT_EQ(s.Segs.Count(), 2);
    // (2 * (2, 4) + (0, 0) + (4, 0)) / 4.
    const cVec3 avg(2, 2, 0);
    ExpectNear(s.Segs[0].P3, avg);
    ExpectNear(s.Segs[1].P0, avg);
    // The tangent at the smoothed knot is (K2 - K0) / 2, moved with the averaged point.
    ExpectNear(s.Segs[0].P2, avg - cVec3(4, 0, 0) / 6);
    ExpectNear(s.Segs[1].P1, avg + cVec3(4, 0, 0) / 6);
    // Neighbours of a smoothed knot keep their own positions and tangents from the raw knot.
    ExpectNear(s.Segs[0].P1, cVec3(2, 4, 0) / 3);
}

TEST(SplineBezierKnots, FewerThanTwoKnotsLeaveNoSegmentsAndAnEmptyBox) {
    Spline s;
    const Spline::Knot k[2] = {K(0, 0, 0, 0), K(1, 1, 1, 1)};
    s.SetFromKnots(k, 2, Spline::Open);
    ASSERT_EQ(s.Segs.Count(), 1);
    s.SetFromKnots(k, 1, Spline::Closed);
    EXPECT_EQ(s.Segs.Count(), 0);
    EXPECT_EQ(s.Bounds, comms::cBounds::Empty);
    EXPECT_EQ(s.Ends, Spline::Closed);
}

TEST(SplineBezierKnots, PlaceLookupSkipsEmptySegmentsAndClamps) {
    Spline s;
    const Spline::Knot k[4] = {K(0, 0, 0, 0), K(1, 0, 0, 0.5f), K(1, 0, 0, 0.5f), K(2, 0, 0, 1)};
    s.SetFromKnots(k, 4, Spline::Open);
    struct Case {
        float t;
        int seg;
        float u;
    };
    const Case cases[] = {{0, 0, 0}, {-1, 0, 0}, {0.25f, 0, 0.5f}, {0.5f, 0, 1}, {0.75f, 2, 0.5f}, {1, 2, 1}};
    for (const Case& c : cases) {
        const comms::cBezierPlace p = s.GetPlace(c.t);
        EXPECT_EQ(p.Seg, c.seg) << c.t;
        EXPECT_NEAR(p.t, c.u, 1e-6f) << c.t;
    }
}

} // namespace
