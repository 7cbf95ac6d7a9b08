// The curve's path beyond its ends and the end profiles that scale its cross-section.
#include "MC/curves/SplineCurve.h"
#include "MC/curves/SplineEvaluation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Spline = comms::cSplineBezier<comms::cVec3>;

// Beyond an end the point is the end point plus the unit end tangent times the overshoot in t
// times s. The first row overshoots by -0.5 with s = 2, so it lands one unit before the start; the
// third overshoots by 0.25 with s = 4, one unit past (8, 0, 0).
TEST(SplineEvaluation, BeyondTheEndsThePathGoesOnAlongItsEndTangents) {
    Spline s;
    const Spline::Knot k[3] = {{comms::cVec3(0, 0, 0), 0, false, false},
                               {comms::cVec3(4, 2, 0), 0.5f, false, false},
                               {comms::cVec3(8, 0, 0), 1, false, false}};
    s.SetFromKnots(k, 3, Spline::Open);
    // The start direction is (4, 2, 0) / |.|, the end one (4, -2, 0) / |.|.
    const comms::cVec3 d0 = comms::cVec3(4, 2, 0).ToNormal(), d1 = comms::cVec3(4, -2, 0).ToNormal();
    const struct {
        // Between the ends s must have no effect: the last two rows pass 5 and still expect the
        // plain knot positions.
        float t, s;
        comms::cVec3 want;
    } rows[] = {
        {-0.5f, 2, d0 * -1.0f},
        {-1, 3, d0 * -3.0f},
        {1.25f, 4, comms::cVec3(8, 0, 0) + d1},
        {0, 5, comms::cVec3(0, 0, 0)},
        {0.5f, 5, comms::cVec3(4, 2, 0)},
    };
    for (const auto& row : rows) {
        const comms::cVec3 p = GetExtendedSplValue(s, row.t, row.s);
        EXPECT_NEAR(p.x, row.want.x, 1e-4f) << row.t;
        EXPECT_NEAR(p.y, row.want.y, 1e-4f) << row.t;
    }
    // The derivative is the segment's own (not normalised) and clamped to the ends.
    const comms::cVec3 a = GetExtendedSplDerivative(s, -3), b = GetExtendedSplDerivative(s, 0);
    EXPECT_EQ(a, b);
    // A cubic Bezier starts with three times its first handle offset, here a third of the chord,
    // so the 3 and the / 3 cancel and leave sqrt(20), about 4.47. Taken by the curve's own t it
    // would be twice that, because the first segment covers only half of the range.
    EXPECT_NEAR(b.Length(), 3 * comms::cVec3(4, 2, 0).Length() / 3 * 1, 1e-4f);
}

TEST(SplineEvaluation, AStraightStartFromTheOriginContinuesBackwards) {
    Spline s;
    const Spline::Knot k[2] = {{comms::cVec3(0, 0, 0), 0, false, false}, {comms::cVec3(10, 0, 0), 1, false, false}};
    s.SetFromKnots(k, 2, Spline::Open);
    // The start point is the zero vector, so the result comes from the tangent alone: -0.5 * 2 =
    // -1 along x.
    const comms::cVec3 p = GetExtendedSplValue(s, -0.5f, 2);
    EXPECT_NEAR(p.x, -1, 1e-5f);
    EXPECT_NEAR(p.y, 0, 1e-6f);
    EXPECT_NEAR(p.z, 0, 1e-6f);
}

TEST(SplineProfile, EachKindNarrowsItsEnds) {
    // The round and cone ends are r / L * param = 0.1 long. At t = 0.05 the cone is halfway up,
    // 0.5, and the round end gives sqrt(1 - 0.5 * 0.5). An arrow jumps to 1.5 just after 0.7 and
    // falls evenly to 0 at t = 1, hence 0.75 at 0.85.
    const struct {
        int kind;
        float param, t, r, L, want;
    } rows[] = {
        // The arrows with r / L * P = 0.1: the tapered part is 0.3 long.
        {CP3D_STRIGHT, 1, 0.01f, 1, 10, 1},
        {42, 1, 0.01f, 1, 10, 1},  // an unknown kind does not narrow
        {CP3D_ARROW, 1, 0.7f, 1, 10, 1},
        {CP3D_ARROW, 1, 0.7001f, 1, 10, 1.5f},
        {CP3D_ARROW, 1, 0.85f, 1, 10, 0.75f},
        {CP3D_ARROW, 1, 1, 1, 10, 0},
        {CP3D_ARROW, 1, 0.1f, 1, 10, 1},  // the arrow leaves its start alone
        {CP3D_BKARROW, 1, 0.15f, 1, 10, 0.75f},
        {CP3D_BOTHARROW, 1, 0.85f, 1, 10, 0.75f},
        {CP3D_BOTHSHARH, 1, 0.5f, 1, 1, 1},
        {CP3D_BOTHSHARH, 1, 0, 1, 1, 0},
        {CP3D_BOTHSHARH, 1, 1, 1, 1, 0},
        {CP3D_SHARP, 2, 0.5f, 1, 1, 0.25f},
        {CP3D_BKSHARP, 2, 0.5f, 1, 1, 0.25f},
        {CP3D_ROUND, 1, 0, 1, 10, 0},
        {CP3D_ROUND, 1, 0.1f, 1, 10, 1},
        {CP3D_ROUND, 1, 0.05f, 1, 10, std::sqrt(0.75f)},
        {CP3D_ROUND, 0, 0.0f, 1, 10, 1},  // no end length: nothing rounds
        {CP3D_CONE, 1, 0.05f, 1, 10, 0.5f},
        {CP3D_CONE, 1, 0.95f, 1, 10, 0.5f},
        {CP3D_MUSCLE, 1, 0.5f, 1, 1, 1},
        {CP3D_MUSCLE, 1, 0, 1, 1, 0},
        {CP3D_MUSCLE, 1, -0.1f, 1, 1, 0},
        {CP3D_MUSCLE2, 1, 0.5f, 1, 1, 1},
        {CP3D_TENDON, 1, 0.5f, 1, 1, 0.5f},
    };
    for (const auto& row : rows) {
        SplineCurve c;
        c.ProfileKind = row.kind;
        c.ProfileValue = row.param;
        // The tolerance has to cover the row just past the arrow's jump, where the true value is
        // 1.5 * 0.2999 / 0.3 = 1.4995.
        EXPECT_NEAR(c.GetProfile(row.t, row.r, row.L), row.want, 1e-3f) << "kind " << row.kind << " at " << row.t;
    }
}

TEST(SplineProfile, ANewCurveHasTheUnitParameter) {
    SplineCurve c;
    EXPECT_EQ(c.ProfileValue, 1);
    EXPECT_EQ(c.LowerHalfScale, 1);
}

}  // namespace
