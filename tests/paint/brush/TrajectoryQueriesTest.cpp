// The stroke queries on hand-made trajectories: an empty trajectory, the footprint's edges,
// the falloff, the across distance without a side vector, selections, point and segment
// modes and the plane and clay targets.
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;
using comms::cVec4;

namespace {

// The queries run on the fixture's own TrajectoryMaster with points added by hand, so a failure
// here does not depend on how Create spaces or colours points. The brush settings are still shared
// statics, which is why SetUp writes them before each test.
class Queries : public ::testing::Test {
protected:
    void SetUp() override {
        tm.SharpShape = false;
        tm.SelectionActive = false;
        GeneralPen::Falloff = 0;
        GeneralPen::CurrentShape = 6;  // not a radial shape: no radial factor
        GeneralPen::CurrentStrip = 0;
        GeneralPen::CurrentShapePtr = nullptr;
        GeneralPen::SelectedShapes.Clear();
        GeneralPen::AllowDepthVariation = GeneralPen::AllowOpacityVariation = GeneralPen::AllowSpecVariation = true;
    }
    void TearDown() override { GeneralPen::CurrentShape = 0; }

    // The queries get whatever is filled in here, so R2 must match R squared and the axes must be
    // unit vectors at right angles. Side is Dir cross N: x cross z gives -y.
    static TrajectoryPoint Point(const cVec3& pos, float r = 1, BasicPenShape* shape = nullptr) {
        TrajectoryPoint q;
        q.Pos = pos;
        q.R = r;
        q.R2 = r * r;
        q.Pressure = 1;
        q.N = cVec3::AxisZ;
        q.PenX = cVec3::AxisX;
        q.PenY = cVec3::AxisY;
        q.Dir = cVec3::AxisX;
        q.Side = cVec3(0, -1, 0);
        q.Color = cVec4(1, 0.5f, 0.25f, 1);
        q.Shape = shape;
        return q;
    }
    TrajectoryMaster tm;
};

} // namespace

TEST_F(Queries, EmptyTrajectoryLeavesTheCallersValues) {
    const cVec3 p(0.1f, 0.2f, 0);
    // The second argument is the value to fall back on, returned unchanged when no point covers
    // the position.
    EXPECT_EQ(tm.GetDispScalar(p, 0.7f), 0.7f);
    EXPECT_EQ(tm.GetDisp(p, cVec3(1, 2, 3)).y, 2);
    EXPECT_EQ(tm.GetDispA(p).LengthSq(), 0);
    EXPECT_EQ(tm.GetDispVoxA(p).LengthSq(), 0);
    EXPECT_EQ(tm.GetDispScalarSharp(p), 0);
    EXPECT_EQ(tm.GetDispSharp(p).LengthSq(), 0);
    EXPECT_EQ(tm.GetDispSharpVox(p).LengthSq(), 0);
    cVec4 plane(1, 2, 3, 4);
    cVec3 n(5, 5, 5);
    // Without points GetPlane leaves the plane as passed in but zeroes the normal. GetPlaneW does
    // the reverse: it clears its output and leaves the normal at 5.
    tm.GetPlane(p, plane, n, 1);
    EXPECT_EQ(plane.y, 2);
    EXPECT_EQ(n.LengthSq(), 0);
    n = cVec3(5, 5, 5);
    tm.GetClayMud(p, plane, n, 1);
    EXPECT_EQ(n.LengthSq(), 0);
    tmPlaneParam out;
    out.Coverage = 3;
    n = cVec3(5, 5, 5);
    tm.GetPlaneW(p, out, n);
    EXPECT_EQ(out.Coverage, 0);
    EXPECT_EQ(out.Point.LengthSq(), 0);
    EXPECT_EQ(n.x, 5);
    cVec4 colour(0.3f, 0.3f, 0.3f, 0.5f), material(0.1f, 0.2f, 0.3f, 0);
    tm.Get(p, colour, material);
    EXPECT_EQ(colour.w, 0.5f);
    EXPECT_EQ(material.x, 0.1f);
}

TEST_F(Queries, FootprintEdgesAndFalloff) {
    tm.Points.Add(Point(cVec3::Zero));
    EXPECT_EQ(tm.GetDispScalar(cVec3(1, 0, 0), 0.3f), 0.3f) << "on the footprint circle: outside";
    EXPECT_FLOAT_EQ(tm.GetDispScalar(cVec3(0.5f, 0, 0), 0.3f), 1) << "weight 1, pressure 1";
    // With falloff on, the factor is (1 - u * u) to the fourth power, u being the distance across
    // the stroke over the radius: u = 0.5 gives 0.75^4, about 0.316, and u = 0.9 gives 0.19^4,
    // about 0.0013.
    struct Case {
        float falloff, u, factor;
    } cases[] = {{0, 0.5f, 1}, {0.5f, 0.5f, std::pow(0.75f, 4.f)}, {0.5f, 0.9f, std::pow(1 - 0.81f, 4.f)}};
    for (const Case& c : cases) {
        GeneralPen::Falloff = c.falloff;
        // Moving along -y is moving along Side, so the whole offset counts as distance across the
        // stroke.
        EXPECT_NEAR(tm.GetDispScalar(cVec3(0, -c.u, 0), 0), c.factor, 1e-5) << c.falloff << " " << c.u;
    }
    GeneralPen::Falloff = 0.5f;
    tm.Points[0].Side = cVec3::Zero;
    // This offset runs along the stroke, so with a side vector it would count as 0 across; without
    // one the full 0.5 is used.
    EXPECT_NEAR(tm.GetDispScalar(cVec3(0.5f, 0, 0), 0), std::pow(0.75f, 4.f), 1e-5) << "across by plain distance";
}

TEST_F(Queries, SelectionGivesFullChannels) {
    tm.SelectionActive = true;
    cVec4 colour(0, 0, 0, 0), material(0, 0, 0, 0);
    // There are no points at all here, so the full values come from the active selection alone.
    tm.Get(cVec3(50, 50, 50), colour, material);
    EXPECT_EQ(colour.w, 1);
    EXPECT_EQ(material.x, 1);
    EXPECT_EQ(material.y, 1);
    colour = material = cVec4(0, 0, 0, 0);
    tm.GetA(cVec3(50, 50, 50), colour, material);
    EXPECT_EQ(colour.x, 1);
    // GetA fills the colour too but must leave material.z as the caller set it.
    EXPECT_EQ(material.z, 0);
}

TEST_F(Queries, PointsAndSegments) {
    tm.Points.Add(Point(cVec3::Zero));
    cVec4 colour(0, 0, 0, 0), material(0, 0, 0, 0);
    tm.Get(cVec3(0.2f, 0, 0), colour, material);
    EXPECT_FLOAT_EQ(colour.w, 1) << "point mode: a single point stamps";
    EXPECT_FLOAT_EQ(colour.y, 0.5f);
    EXPECT_GT(material.x, 0);

    // The same point and position now give nothing, because this mode needs two neighbouring
    // points to span a segment.
    tm.SharpShape = true;
    colour = material = cVec4(0, 0, 0, 0);
    tm.Get(cVec3(0.2f, 0, 0), colour, material);
    EXPECT_EQ(colour.w, 0) << "segment mode: one point makes no segment";
    EXPECT_EQ(tm.GetDispScalarSharp(cVec3(0.2f, 0, 0)), 0);

    tm.Points.Add(Point(cVec3(2, 0, 0)));
    tm.Points[1].N = cVec3::AxisY;
    tm.Points.Add(Point(cVec3(4, 0, 0)));
    // The position is a full radius from both ends, so it is on the edge of both footprints and
    // only the segment between them covers it.
    EXPECT_FLOAT_EQ(tm.GetDispScalarSharp(cVec3(1, 0, 0)), 1) << "the middle of the first segment";
    const cVec3 sharp = tm.GetDispSharp(cVec3(1, 0, 0));
    // Half way between normals z and y the y part is 0.5, so the blend is linear and not brought
    // back to unit length, which would give 0.707.
    EXPECT_NEAR(sharp.y, 0.5f, 1e-5) << "normals blended along the strongest segment";
    TrajectoryMaster two;
    two.Points.Add(Point(cVec3::Zero));
    two.Points.Add(Point(cVec3(0.5f, 0, 0)));
    // Both footprints cover the position with weight 1 along z, so the sum is (1 + 1) * 0.25 =
    // 0.5.
    EXPECT_FLOAT_EQ(two.GetDispA(cVec3(0.25f, 0, 0)).z, 0.5f) << "points are added, times the step 0.25";
    colour = material = cVec4(0, 0, 0, 0);
    // This lies 0.3 off the axis of the second segment, so later segments must be searched too.
    tm.Get(cVec3(3, 0.3f, 0), colour, material);
    EXPECT_GT(colour.w, 0);
}

TEST_F(Queries, PlaneAndClayTargets) {
    tm.Points.Add(Point(cVec3::Zero));
    cVec4 plane(0, 0, 0, 0);
    cVec3 n;
    // The position is 0.3 above the point's plane and must come back at z = 0 with full coverage
    // in w.
    tm.GetPlane(cVec3(0.2f, 0, 0.3f), plane, n, 1);
    EXPECT_NEAR(plane.z, 0, 1e-6) << "flattened onto the point's plane";
    EXPECT_FLOAT_EQ(plane.w, 1);
    EXPECT_FLOAT_EQ(n.z, 1);
    // The plane is both input and output, so it is cleared before the next query.
    plane = cVec4(0, 0, 0, 0);
    // The target is the same plane lifted along the normal by the last argument, here 0.5 for a
    // radius of 1.
    tm.GetClay(cVec3(0.2f, 0, 0), plane, n, 0.5f);
    EXPECT_NEAR(plane.z, 0.5f, 1e-5) << "raised by the clay strength";
    plane = cVec4(0, 0, 0, 0);
    tm.GetClayTube(cVec3(0, 0, 0), plane, n, 0.5f);
    EXPECT_GT(plane.w, 0.99f);
    tmPlaneParam out;
    n = cVec3::Zero;
    // The result is split over Coverage, Point and Normal instead of being packed into a vector;
    // the point again drops from z = 0.2 to the plane.
    tm.GetPlaneW(cVec3(0.1f, 0, 0.2f), out, n);
    EXPECT_FLOAT_EQ(out.Coverage, 1);
    EXPECT_NEAR(out.Point.z, 0, 1e-6);
    EXPECT_FLOAT_EQ(out.Normal.z, 1);
}
