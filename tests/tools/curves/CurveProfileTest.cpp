// The profile along the curve and the mapping of points into curve coordinates.
#include "tests/tools/curves/CurveFixture.h"

namespace {

using comms::cVec2;
using comms::cVec3;
using curvetest::CurveTest;
using curvetest::Lay;

// Checks two calculations: the width and depth factors that GetProfileShape gives along the curve,
// and the conversion of a point in space into curve coordinates by TransformPointBySpline. The
// mapping tests use a straight curve whose results can be worked out by hand, and set RadiusScale
// and FlipFactor before they map.
TEST_F(CurveTest, ProfilesShapeWidthAndDepthAlongTheCurve) {
    struct Case {
        int profile;
        float t, width, depth;
    };
    // Each row holds profile, parameter, width and depth. Profile 1 fits a width of 1 - (1 - 2t)^2
    // and its square as depth: t = 0.25 gives 0.75 and 0.5625, while t = 0 stops at the floor of
    // 0.01. In these rows profile 3 is profile 4 seen from the other end.
    const Case cases[] = {
        {0, 0.0f, 1, 1},          {0, 0.3f, 1, 1},
        {1, 0.0f, 0.01f, 0.01f},  {1, 0.25f, 0.75f, 0.5625f}, {1, 0.5f, 1, 1}, {1, 0.75f, 0.75f, 0.5625f},
        {2, 0.25f, 1, 0.5625f},
        {4, 0.0f, 0.01f, 0.01f},  {4, 0.25f, 1, 1},           {4, 0.4545f, 1.82f, 1.82f},
        {4, 0.475f, 1, 1},        {4, 0.8f, 1, 1},
        {3, 1.0f, 0.01f, 0.01f},  {3, 1 - 0.4545f, 1.82f, 1.82f},
        {7, 0.25f, 1, 0.525f},    {7, 0.4545f, 1.82f, 0.95445f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "profile " << c.profile << " t " << c.t);
        CurveTool::CurveProfile = c.profile;
        const cVec2 p = CurveTool::GetProfileShape(c.t);
        EXPECT_NEAR(p.x, c.width, 3e-3);
        EXPECT_NEAR(p.y, c.depth, 3e-3);
    }
}

TEST_F(CurveTest, AZeroProfileLengthGivesTheLeastFactorsNotNaN) {
    CurveTool::CurveProfileLength = 0;
    CurveTool::CurveProfile = 1;
    const cVec2 p = CurveTool::GetProfileShape(0);
    // NaN compares unequal to everything, so these exact checks fail on it too.
    EXPECT_EQ(p.x, 0.01f);
    EXPECT_EQ(p.y, 0.01f);
}

class CurveMapping : public CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        // A straight curve along x of radius 2, normal +z: length 5 radii.
        Lay(tool, {{0, 0, 0, 2}, {10, 0, 0, 2}});
        tool.RadiusScale = 1;
        tool.FlipFactor = 1;
    }
    struct Out {
        cVec3 P;
        cVec2 A, B, hd;
        cVec3 N;
        float d = 0, t = 0, h = 0;
    };
    Out Map(cVec3 p) {
        Out o;
        // The mapping overwrites the point it is given, so it works on the copy in Out.
        o.P = p;
        o.hd = tool.TransformPointBySpline(o.P, o.A, o.B, o.N, o.d, o.t, o.h);
        return o;
    }
};

TEST_F(CurveMapping, APointOnTheCurveSitsAtItsParameter) {
    const Out o = Map(cVec3(5, 0, 0));
    EXPECT_NEAR(o.t, 0.5f, 1e-4);
    EXPECT_NEAR(o.P.Length(), 0, 1e-4);
    EXPECT_NEAR(o.d, 0, 1e-4);
    EXPECT_NEAR(o.B.x, 0, 1e-4);
    EXPECT_NEAR(o.B.y, 0, 1e-4);
    // A.x is the distance along the curve in radii: the whole length is 10 / 2 = 5, so the middle
    // is at 2.5.
    EXPECT_NEAR(o.A.x, 2.5f, 1e-3);
    EXPECT_NEAR(o.hd.x, 2, 1e-5);
    EXPECT_NEAR(o.hd.y, 1, 1e-5) << "depth radius / 2";
}

TEST_F(CurveMapping, AcrossAboveAndBeyondTheEnds) {
    const Out side = Map(cVec3(5, 1, 0));
    // An offset of 1 over the radius 2 gives 0.5; fabs leaves the side open.
    EXPECT_NEAR(std::fabs(side.A.y), 0.5f, 1e-4);
    EXPECT_EQ(side.A.y, side.B.y);
    const Out above = Map(cVec3(5, 0, 1));
    EXPECT_NEAR(above.d, 0.5f, 1e-4);
    EXPECT_LT(Map(cVec3(-4, 0, 0)).A.x, 0) << "before the start";
    EXPECT_GT(Map(cVec3(14, 0, 0)).A.x, tool.LengthInRadii) << "after the end";
}

TEST_F(CurveMapping, AFlippedStrokeMirrorsAcrossAndHeight) {
    const Out plain = Map(cVec3(5, 1, 1));
    tool.FlipFactor = -1;
    const Out flipped = Map(cVec3(5, 1, 1));
    EXPECT_NEAR(flipped.A.y, -plain.A.y, 1e-5);
    EXPECT_NEAR(flipped.B.y, -plain.B.y, 1e-5);
    EXPECT_NEAR(flipped.d, -plain.d, 1e-5);
}

TEST_F(CurveMapping, WithoutASplineEveryPointMapsToTheNeutralResult) {
    Lay(tool, {{0, 0, 0, 2}});
    tool.ClearAllPoints();
    Out o;
    o.P = cVec3(3, 4, 5);
    // Neither the default nor a value the mapping would be likely to produce, so an overwrite
    // would be noticed.
    o.t = 0.7f;
    o.hd = tool.TransformPointBySpline(o.P, o.A, o.B, o.N, o.d, o.t, o.h);
    EXPECT_EQ(o.hd, cVec2(1, 1));
    EXPECT_EQ(o.A, cVec2(3, 4));
    EXPECT_EQ(o.d, 1);
    EXPECT_EQ(o.t, 0.7f) << "other outputs are left alone";
}

} // namespace
