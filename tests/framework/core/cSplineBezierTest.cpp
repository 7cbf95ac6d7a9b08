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

} // namespace
