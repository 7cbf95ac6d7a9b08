// The stroke rod: when it stays straight, the curve's ends and start direction, the nearest
// point queries with both parameter rules, radii along it, spot and trajectory modes.
#include "paint/modificator/SurfaceModificator.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;
using SM = SurfaceModificator;

namespace {

// An active tool that declines the cubic distance. While it sits in `BasicTool::Tools`, the rod
// has to stay straight even for a turn that would otherwise curve.
class StraightTool : public BasicTool {
public:
    bool IsActive() override { return true; }
    bool UseCubicDistance() override { return false; }
};

// The rod's inputs are statics shared by the whole test program, so the fixture resets them both
// before and after each test and empties the tool list at the end.
class StrokeRod : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override {
        Reset();
        BasicTool::Tools.Del(0, BasicTool::Tools.NValues);
    }
    static void Reset() {
        SM::SetPoints = SM::SimplifiedMaker = false;
        GeneralPen::PenPressureType = 0;
        GeneralPen::SoftStrokeMode = false;
        TMaster.Clear();
        SM::PrevR = SM::Radius = 1;
    }
    // Positions go in before `PrepareCubic`, which derives the rod from them. Pen mode, tools and
    // radii that a test wants reflected in the rod therefore have to be set before this call.
    static void Step(cVec3 prevPrev, cVec3 prev, cVec3 curr) {
        SM::PrevPrevPos = prevPrev;
        SM::PrevPos = prev;
        SM::CurrPos = curr;
        SM::PrepareCubic();
    }
    // `GetCubicDV` takes an offset from `PrevPos` and returns the vector from the rod's point at t
    // to it. With a zero offset that is `PrevPos` minus the rod point, so subtracting it from
    // `PrevPos` leaves the rod point itself.
    static cVec3 RodPoint(float t) { return SM::PrevPos - SM::GetCubicDV(cVec3::Zero, t); }
};

// Each case breaks one condition for curving and keeps the rest, so a failure names its rule. The
// second case has a previous step of 0.00005, just under its limit.
TEST_F(StrokeRod, ShortStepsRestartsLinesModeAndStraightToolsKeepTheRodStraight) {
    StraightTool tool;
    struct Case {
        const char* what;
        cVec3 pp, p, c;
        int mode;
        bool straightTool;
    } cases[] = {
        {"step below 4 units", cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 3.9f, 0), 0, false},
        {"previous step below 0.0001", cVec3(9.99995f, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0), 0, false},
        {"history restarted", cVec3(10, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0), 0, false},
        {"lines pen mode", cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0), 4, false},
        {"a tool without cubic distance", cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0), 0, true},
    };
    for (const Case& c : cases) {
        if (c.straightTool) BasicTool::Tools.Add(&tool);
        GeneralPen::PenPressureType = c.mode;
        Step(c.pp, c.p, c.c);
        EXPECT_FALSE(SM::EnableCubEq) << c.what;
        // Halfway along a straight rod lies the mean of its two ends; a curved rod would bulge
        // away from it.
        EXPECT_NEAR((RodPoint(0.5f) - (c.p + c.c) * 0.5f).Length(), 0, 1e-5f) << c.what;
        // The list holds a pointer to the local `tool`, so it is emptied in each round, which also
        // keeps the tool from straightening the next case.
        BasicTool::Tools.Del(0, BasicTool::Tools.NValues);
    }
    GeneralPen::PenPressureType = 0;
    Step(cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0));
    EXPECT_TRUE(SM::EnableCubEq) << "the same turn with a long enough history curves";
}

// The previous step runs along +x, so the unit direction at t = 0 must have x = 1 although the pen
// then turns to +y. Both start tangent strengths, 0.5 and 1, have to keep the same ends.
TEST_F(StrokeRod, TheCurveRunsFromThePreviousToTheCurrentPointLeavingAlongThePreviousStep) {
    for (int mode : {0, 5}) {
        GeneralPen::PenPressureType = mode;
        Step(cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0));
        ASSERT_TRUE(SM::EnableCubEq);
        EXPECT_EQ(SM::SmoothCoef, mode == 5 ? 1.0f : 0.5f);
        EXPECT_NEAR((RodPoint(0) - SM::PrevPos).Length(), 0, 1e-5f);
        EXPECT_NEAR((RodPoint(1) - SM::CurrPos).Length(), 0, 1e-4f);
        const cVec3 start = SM::GetRodeDir(0);
        EXPECT_NEAR(start.x, 1, 1e-5f);
        EXPECT_NEAR(start.Length(), 1, 1e-5f);
        EXPECT_NEAR(SM::GetRodeDir(0.7f).Length(), 1, 1e-5f);
    }
    // The soft stroke mode smooths the curve mode's start tangent back to half.
    GeneralPen::PenPressureType = 5;
    GeneralPen::SoftStrokeMode = true;
    Step(cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0));
    EXPECT_EQ(SM::SmoothCoef, 0.5f);
}

// The query points are taken from the curve itself, so the distance must vanish and only the
// reported parameter differs. In mode 5 it equals t0; in mode 0 the middle reports 0.375 while the
// ends stay at 0 and 1.
TEST_F(StrokeRod, NearestPointsOfTheCurveGiveTheirParameterRemappedBySmoothing) {
    struct Case {
        int mode;
        float t0, expected;
    } cases[] = {
        {5, 0.5f, 0.5f}, {5, 0.25f, 0.25f}, {0, 0.5f, 0.375f}, {0, 1.0f, 1.0f}, {0, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        GeneralPen::PenPressureType = c.mode;
        Step(cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0));
        float t = -1;
        const cVec3 dv = SM::GetDVToRode(RodPoint(c.t0), t);
        EXPECT_NEAR(dv.Length(), 0, 1e-3f) << c.mode << " " << c.t0;
        EXPECT_NEAR(t, c.expected, 1e-3f) << c.mode << " " << c.t0;
        EXPECT_NEAR(SM::GetDistToRode(RodPoint(c.t0)), 0, 1e-3f);
    }
    // A point off the curve: the distance is that of the nearest curve point.
    GeneralPen::PenPressureType = 5;
    Step(cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0));
    // The offset is along z, perpendicular to the plane the curve lies in, so the nearest curve
    // point stays the one at 0.5 and the distance is exactly the offset of 2.
    const cVec3 q = RodPoint(0.5f) + cVec3(0, 0, 2);
    EXPECT_NEAR(SM::GetDistToRode(q), 2, 1e-3f);
}

TEST_F(StrokeRod, APointBehindTheStartGetsANegativeParameterButAVectorFromTheStart) {
    GeneralPen::PenPressureType = 5;
    Step(cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0));
    float t = 0;
    // The start is (10, 0, 0), so the vector to (7, 0, 0) is (-3, 0, 0). The negative parameter
    // tells the caller that the point lies behind the start, which the vector alone does not.
    const cVec3 dv = SM::GetDVToRode(cVec3(7, 0, 0), t);
    EXPECT_LT(t, 0);
    EXPECT_NEAR((dv - cVec3(-3, 0, 0)).Length(), 0, 1e-4f);
    // The straight rod reports the unclamped projection too.
    GeneralPen::PenPressureType = 4;
    Step(cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(20, 0, 0));
    SM::GetDVToRode(cVec3(5, 1, 0), t);
    // The rod runs from x = 10 to x = 20, so x = 5 projects to (5 - 10) / 10 = -0.5.
    EXPECT_FLOAT_EQ(t, -0.5f);
}

// With radii 2 and 4 the radius at t is 2 + 2t: 3 at 0.5, 6 at 2 and -8 at -5. The clamped form
// limits this to `maxR` above and to a tiny positive value below, so it never reaches zero.
TEST_F(StrokeRod, TheRadiusRunsLinearlyAndClampsToItsBounds) {
    SM::PrevR = 2;
    SM::Radius = 4;
    Step(cVec3(0, 0, 0), cVec3(0, 0, 0), cVec3(10, 0, 0));
    EXPECT_FLOAT_EQ(SM::maxR, 4);
    EXPECT_FLOAT_EQ(SM::GetCubicR(0.5f, true), 3);
    EXPECT_FLOAT_EQ(SM::GetCubicR(2, false), 6);
    EXPECT_FLOAT_EQ(SM::GetCubicR(2, true), 4);
    EXPECT_FLOAT_EQ(SM::GetCubicR(-5, false), -8);
    EXPECT_FLOAT_EQ(SM::GetCubicR(-5, true), 1e-10f);
}

TEST_F(StrokeRod, SpotModeMeasuresEverythingFromTheCurrentPoint) {
    SM::Radius = 7;
    Step(cVec3(0, 0, 0), cVec3(10, 0, 0), cVec3(10, 10, 0));
    // Switched on after the rod was prepared as a curve, which shows that the queries look at the
    // flag themselves. From (10, 10, 0) the point (13, 14, 0) is (3, 4, 0) away, a distance of 5,
    // and the radius is the current 7, not a blend with the previous 1.
    SM::SetPoints = true;
    float t = 0;
    EXPECT_EQ(SM::GetDVToRode(cVec3(13, 14, 0), t), cVec3(3, 4, 0));
    EXPECT_EQ(t, 0);
    EXPECT_FLOAT_EQ(SM::GetDistToRode(cVec3(13, 14, 0)), 5);
    EXPECT_EQ(SM::GetCubicDV(cVec3(1, 2, 3), 0.5f), cVec3(1, 2, 3));
    EXPECT_EQ(SM::GetCubicR(0.1f, false), 7);
}

TEST_F(StrokeRod, TrajectoryModeUsesTheNearestTrajectoryPoint) {
    for (float x : {0.f, 5.f, 10.f}) {
        TrajectoryPoint p;
        p.Pos = cVec3(x, 0, 0);
        TMaster.Points.Add(p);
    }
    SM::SimplifiedMaker = true;
    Step(cVec3(0, 0, 0), cVec3(0, 0, 0), cVec3(10, 0, 0));
    float t = 0;
    // Of the points at x = 0, 5 and 10 the one at 5 is nearest to (6, 3, 0). The vector starts at
    // that point, not at its projection on the line between points, and the middle of three points
    // gives t = 0.5.
    EXPECT_EQ(SM::GetDVToRode(cVec3(6, 3, 0), t), cVec3(1, 3, 0));
    EXPECT_FLOAT_EQ(t, 0.5f);
    EXPECT_FLOAT_EQ(SM::GetDistToRode(cVec3(11, 0, 0)), 1);
    SM::GetDVToRode(cVec3(11, 0, 0), t);
    EXPECT_FLOAT_EQ(t, 1);
}

} // namespace
