// The stroke trajectory: even spacing within and across stroke steps, the carried phase, the
// forced end point, spots, taper limits, random shapes, the latched colour, sharp-shape
// joins, the order of published points, symmetry and the coverage tests.
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/Trajectory.h"

#include "MC/volume/MCVertex.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/StrokeCurveHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/ModificatorState.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using SM = SurfaceModificatorState;
using comms::cVec3;

namespace {

// A tool that the tests make active to choose the segment mode.
class SharpTool : public BasicTool {
public:
    bool IsActive() override { return active; }
    bool SupportsSharpShape() override { return true; }
    // Tests switch the segment mode on by setting this flag before a step; SetUp and TearDown
    // clear it so that it cannot leak into another test.
    bool active = false;
};

// The tool is a function static because its address is handed to InstallTool and must stay valid.
// The second static makes the registration happen once, however often this is called.
SharpTool& TheSharpTool() {
    static SharpTool tool;
    static bool installed = [] {
        BasicTool::InstallTool(&tool, "TrajectoryTestSharpTool");
        return true;
    }();
    (void)installed;
    return tool;
}

// Create takes its input from globals, so the fixture puts the pen, the brush and the trajectory
// into a known state: a still pen at the origin, radius 1, full pressure, normal along z. SetUp
// can be called again inside a test to begin a fresh stroke.
class Stroke : public ::testing::Test {
protected:
    void SetUp() override {
        // Without a current volume the points stay in world space; the voxel test sets its own.
        CurVObj = nullptr;
        TMaster.Clear();
        SM::StartSp = 0;
        SM::PrevPos = SM::CurrPos = cVec3::Zero;
        SM::PrevR = SM::Radius = 1;
        SM::Pressure = SM::PrevPressure = SM::RealPressure = 1;
        SM::BrushExtraPressure = SM::BrushExtraPressurePrev = 1;
        SM::LastNormal = SM::PrevN = cVec3::AxisZ;
        SM::RightDir = cVec3::AxisX;
        SM::UpDir = cVec3::AxisY;
        SM::SymmMul = cVec3(1, 1, 1);
        GeneralPen::CurrentShapePtr = &shape;
        GeneralPen::CurrentStripPtr = nullptr;
        GeneralPen::SelectedShapes.Clear();
        GeneralPen::EnableColor = true;
        GeneralPen::ColorUsage = 0;
        GeneralPen::Color = comms::cVec4(0.2f, 0.4f, 0.6f, 1);
        GeneralPen::SymmCenter = cVec3::Zero;
        // The latched colour outlives a step, so a left-over value would colour the next test's
        // points.
        fcolor0 = comms::cVec4(0, 0, 0, 0);
        TheSharpTool().active = false;
    }
    void TearDown() override {
        GeneralPen::CurrentShapePtr = nullptr;
        TheSharpTool().active = false;
        TMaster.Clear();
        SM::StartSp = 0;
    }
    // One stroke step to `to`.
    void StepTo(const cVec3& to, std::vector<cVec3>* collected = nullptr) {
        // The old end has to be saved before it is overwritten, so that successive steps join
        // without a gap.
        SM::PrevPos = SM::CurrPos;
        SM::CurrPos = to;
        // In order, the arguments choose surface rather than voxel space, publish the points to
        // Points, set the spacing as a fraction of the radius, and say whether an end point is
        // forced.
        TMaster.Create(true, true, 0.25f, false);
        if (collected)
            for (int i = 0; i < TMaster.NewPoints.Count(); ++i) collected->push_back(TMaster.NewPoints[i].Pos);
    }
    SimplePen shape;
};

} // namespace

TEST_F(Stroke, PointsStayEvenlySpacedAcrossSteps) {
    // The cases cover moves that are a multiple of the spacing (2 against 0.25), shorter than it
    // (0.1 against 0.25) and not a multiple (0.3 against 0.125). In the second, some steps make no
    // point and the phase alone carries the distance.
    struct Case {
        float radius, move;
    } cases[] = {{1, 2}, {1, 0.1f}, {2, 3}, {0.5f, 0.3f}};
    for (const Case& c : cases) {
        // Each case is a new stroke, so position, phase and trajectory must go back to the start.
        SetUp();
        SM::PrevR = SM::Radius = c.radius;
        std::vector<cVec3> pts;
        for (int f = 1; f <= 6; ++f) StepTo(cVec3(c.move * f, 0, 0), &pts);
        ASSERT_GE(pts.size(), 2u);
        EXPECT_FLOAT_EQ(pts[0].x, 0) << "the stroke starts at the first position";
        for (size_t i = 1; i < pts.size(); ++i)
            EXPECT_NEAR(pts[i].x - pts[i - 1].x, 0.25f * c.radius, 1e-4) << "radius " << c.radius << " point " << i;
        const float end = 6 * c.move;
        // The last point may fall short of the end by at most one spacing, as the rest is carried
        // in the phase.
        EXPECT_GT(pts.back().x, end - 0.25f * c.radius - 1e-4f);
    }
}

TEST_F(Stroke, StillPenMakesNoPointUnlessForcedOrAtPhaseZero) {
    // Start and end positions are equal, so with a phase that is not 0 no point falls due.
    SM::StartSp = 0.5f;
    TMaster.Create(true, true, 0.25f, false);
    EXPECT_EQ(TMaster.NewPoints.Count(), 0);
    EXPECT_FALSE(TMaster.PointsCreated);
    TMaster.Create(true, true, 0.25f, true);
    ASSERT_EQ(TMaster.NewPoints.Count(), 1);
    EXPECT_EQ(TMaster.NewPoints[0].Pos.x, 0);
    SM::StartSp = 0;
    TMaster.Create(true, true, 0.25f, false);
    EXPECT_EQ(TMaster.NewPoints.Count(), 1) << "the carried phase is exactly 0";
}

TEST_F(Stroke, SpotsStampOncePerStep) {
    shape.DrawBySpots = true;
    // Spots ignore the carried phase: even at 0.7 the stamp lands on the start of the step, giving
    // 0 and then 3 rather than the end positions 3 and 6.
    SM::StartSp = 0.7f;
    StepTo(cVec3(3, 0, 0));
    ASSERT_EQ(TMaster.NewPoints.Count(), 1);
    EXPECT_EQ(TMaster.NewPoints[0].Pos.x, 0);
    StepTo(cVec3(6, 0, 0));
    ASSERT_EQ(TMaster.NewPoints.Count(), 1);
    EXPECT_EQ(TMaster.NewPoints[0].Pos.x, 3);
}

TEST_F(Stroke, TaperIsLimited) {
    // Over a move of 1 the radius changes by +2 or by -0.8, both far beyond the limit, so the
    // taper stops at 0.1 or -0.1.
    for (float grown : {3.f, 0.2f}) {
        SetUp();
        SM::PrevR = 1;
        SM::Radius = grown;
        StepTo(cVec3(1, 0, 0));
        ASSERT_GT(TMaster.NewPoints.Count(), 0);
        for (int i = 0; i < TMaster.NewPoints.Count(); ++i)
            EXPECT_FLOAT_EQ(TMaster.NewPoints[i].Taper, grown > 1 ? 0.1f : -0.1f);
    }
}

TEST_F(Stroke, PointFrameIsOrthonormal) {
    // The two directions are skewed on purpose: they are neither at right angles to each other
    // nor, for RightDir, to the normal, so Create has to straighten them.
    SM::RightDir = cVec3(1, 0, 0.5f);
    SM::UpDir = cVec3(0.2f, 1, 0);
    StepTo(cVec3(1, 1, 0));
    ASSERT_GT(TMaster.NewPoints.Count(), 0);
    const TrajectoryPoint& q = TMaster.NewPoints[1];
    EXPECT_NEAR(q.PenX.Length(), 1, 1e-5);
    EXPECT_NEAR(cVec3::Dot(q.PenX, q.PenY), 0, 1e-5);
    EXPECT_NEAR(cVec3::Dot(q.PenX, q.N), 0, 1e-5);
    // Dividing by the root of 2 makes the reference a unit vector, so a dot product of 1 means the
    // same direction.
    EXPECT_NEAR(cVec3::Dot(q.Dir, cVec3(1, 1, 0)) / std::sqrt(2.f), 1, 1e-5);
    EXPECT_NEAR(cVec3::Dot(q.Side, q.Dir), 0, 1e-5);
    EXPECT_NEAR(q.StrokeLen, 0.5f, 1e-6) << "second point: 2 x spacing";
    EXPECT_FLOAT_EQ(q.Color.w, 1);
    EXPECT_FLOAT_EQ(q.Color.y, 0.4f);
    EXPECT_EQ(q.Shape, &shape);
}

TEST_F(Stroke, SeveralSelectedShapesAreDrawnAtRandom) {
    ConePen a;
    SharpPen b;
    // The shape table is global, so its entries are kept here and put back at the end, before the
    // local shapes go out of scope.
    DynArray<BasicPenShape*, 15> kept;
    for (int i = 0; i < GeneralPen::RadialShapes.NValues; ++i) kept.Add(GeneralPen::RadialShapes[i]);
    GeneralPen::RadialShapes.Clear();
    GeneralPen::RadialShapes.Add(&a);
    GeneralPen::RadialShapes.Add(&b);
    GeneralPen::SelectedShapes.Add(0);
    GeneralPen::SelectedShapes.Add(1);
    // A move of 10 at a spacing of 0.25 makes about 40 points, so if both shapes are equally
    // likely, missing one is all but impossible.
    StepTo(cVec3(10, 0, 0));
    int seen[2] = {0, 0};
    for (int i = 0; i < TMaster.NewPoints.Count(); ++i) seen[TMaster.NewPoints[i].Shape == &a ? 0 : 1]++;
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    GeneralPen::SelectedShapes.Clear();
    // With a single selected entry there is nothing to choose from, and the points carry the
    // current shape even though entry 1 is another one.
    GeneralPen::SelectedShapes.Add(1);
    StepTo(cVec3(20, 0, 0));
    for (int i = 0; i < TMaster.NewPoints.Count(); ++i) EXPECT_EQ(TMaster.NewPoints[i].Shape, &shape);
    GeneralPen::RadialShapes.Clear();
    for (int i = 0; i < kept.NValues; ++i) GeneralPen::RadialShapes.Add(kept[i]);
}

TEST_F(Stroke, ColourIsLatchedAndKeptAlongTheStroke) {
    shape.KeepColorAlongStroke = true;
    // A jitter this wide would give the points differing hues if each drew its own; equal colours
    // show that the latched one is used.
    shape.HueJitter = 90;
    GeneralPen::Color = comms::cVec4(0.2f, 0.4f, 0.6f, 1);
    StepTo(cVec3(3, 0, 0));
    ASSERT_GT(TMaster.NewPoints.Count(), 1);
    const comms::cVec4 first = fcolor0;
    EXPECT_FLOAT_EQ(first.w, 1);
    for (int i = 0; i < TMaster.NewPoints.Count(); ++i) EXPECT_FLOAT_EQ(TMaster.NewPoints[i].Color.x, first.x);
    // The second step must not draw a new colour, so it is compared with the value copied after
    // the first.
    StepTo(cVec3(6, 0, 0));
    for (int i = 0; i < TMaster.NewPoints.Count(); ++i) EXPECT_FLOAT_EQ(TMaster.NewPoints[i].Color.x, first.x);
}

TEST_F(Stroke, SharpShapesJoinTheStepBefore) {
    TheSharpTool().active = true;
    StepTo(cVec3(1, 0, 0));
    ASSERT_TRUE(TMaster.SharpShape);
    const int firstCount = TMaster.Points.Count();
    // The position is copied now because the next step rebuilds NewPoints.
    const cVec3 last = TMaster.NewPoints[TMaster.NewPoints.Count() - 1].Pos;
    StepTo(cVec3(2, 0, 0));
    ASSERT_GT(TMaster.Points.Count(), 1);
    // The second step begins with the last point of the first, so a segment also spans the join
    // between them.
    EXPECT_EQ(TMaster.Points[0].Pos.x, last.x);
    EXPECT_EQ(TMaster.NewPoints[0].Pos.x, last.x);
    EXPECT_GT(firstCount, 0);
}

TEST_F(Stroke, PublishedPointsAscendInPressurePlusOrder) {
    // Pressure falls from 1 to 0 along the step, so by pressure alone the points would run
    // backwards; the check is on the sum of pressure and Order.
    SM::PrevPressure = 1;
    SM::Pressure = 0;
    StepTo(cVec3(2, 0, 0));
    ASSERT_GT(TMaster.Points.Count(), 2);
    for (int i = 1; i < TMaster.Points.Count(); ++i)
        EXPECT_LE(TMaster.Points[i - 1].Pressure + TMaster.Points[i - 1].Order,
                  TMaster.Points[i].Pressure + TMaster.Points[i].Order);
    // With publishing off, the points of the step before must not remain in Points either.
    TMaster.Create(true, false, 0.25f, false);
    EXPECT_EQ(TMaster.Points.Count(), 0) << "unpublished";
}

TEST_F(Stroke, SymmetryTwiceRestoresThePoints) {
    StepTo(cVec3(1, 2, 0.5f));
    GeneralPen::SymmCenter = cVec3(0.5f, -1, 2);
    // This is a copy of the list, needed because ApplySymm changes the points in place.
    const comms::cList<TrajectoryPoint> before = TMaster.Points;
    SM::SymmMul = cVec3(-1, 1, -1);
    TMaster.ApplySymm();
    // Mirroring about the centre at 0.5 gives 2 * 0.5 - x, which is 1 - x. Doing it again gives
    // back x.
    EXPECT_FLOAT_EQ(TMaster.Points[0].Pos.x, 1 - before[0].Pos.x);
    TMaster.ApplySymm();
    for (int i = 0; i < before.Count(); ++i) {
        EXPECT_FLOAT_EQ(TMaster.Points[i].Pos.x, before[i].Pos.x);
        EXPECT_FLOAT_EQ(TMaster.Points[i].Pos.z, before[i].Pos.z);
        EXPECT_FLOAT_EQ(TMaster.Points[i].Side.y, before[i].Side.y);
    }
}

TEST_F(Stroke, CoverageTests) {
    StepTo(cVec3(1, 0, 0));
    // The position is 0.9 from the stroke's axis, inside the radius of 1; the next one, at 1.1, is
    // outside.
    EXPECT_TRUE(TMaster.PointIn(cVec3(0.5f, 0.9f, 0)));
    EXPECT_FALSE(TMaster.PointIn(cVec3(0.5f, 1.1f, 0)));
    // The box begins at x = 2, exactly one radius past the end of the step at 1, and must still
    // count as reached.
    AABoundBox near{cVec3(2, -0.5f, -0.5f), cVec3(3, 0.5f, 0.5f)};
    AABoundBox far{cVec3(5, 5, 5), cVec3(6, 6, 6)};
    EXPECT_TRUE(TMaster.IntersectsWith(near));
    EXPECT_FALSE(TMaster.IntersectsWith(far));
    TMaster.Clear();
    // The origin was covered by the stroke's first point, so this shows that Clear really empties
    // the test.
    EXPECT_FALSE(TMaster.PointIn(cVec3::Zero));
}

TEST_F(Stroke, PenTrajectoryForTheSculptTool) {
    SM::PrevPos = cVec3::Zero;
    SM::CurrPos = cVec3(1, 0, 0);
    DynArray<PenPoint, 15> out;
    // The points go into the caller's list, here at 0.33 of the radius instead of the 0.25 passed
    // to Create elsewhere.
    GeneralPen::ConstructTrajectory(out, true);
    ASSERT_GT(out.NValues, 1);
    EXPECT_NEAR(out[1].Pos.x - out[0].Pos.x, 0.33f, 1e-4);
    EXPECT_FLOAT_EQ(out[0].R, 1);
    EXPECT_EQ(TMaster.Points.Count(), 0) << "the global trajectory is not touched";
}

TEST_F(Stroke, PointsSnapOntoTheMeshAndUnsnappableOnesGo) {
    // A mesh that is the plane z = 0 for x below 3; the view looks down the z axis.
    StrokeCurveHooks::PutPointOnSurface = [](cVec3& p, const cVec3&) {
        // Returning false means there is no surface under the point, and Create then drops the
        // point.
        if (p.x >= 3) return false;
        p.z = 0;
        return true;
    };
    // Key 1 is the left mouse button; reporting it alone as held means Ctrl reads as up, so
    // snapping is on.
    KeyStateHooks::IsDown = [](int code) { return GetVKByCode(code) == 1; };
    SM::ViewDir = cVec3(0, 0, -1);
    // The move runs one unit above the mesh and past its edge at 3, so it needs both snapping and
    // removal.
    SM::PrevPos = cVec3(0, 0, 1);
    SM::CurrPos = cVec3(4, 0, 1);
    TMaster.Create(true, true, 0.25f, false);
    ASSERT_GT(TMaster.NewPoints.Count(), 8);
    for (int i = 0; i < TMaster.NewPoints.Count(); ++i) {
        const TrajectoryPoint& q = TMaster.NewPoints[i];
        EXPECT_LT(q.Pos.x, 3) << "points off the mesh are removed";
        EXPECT_NEAR(q.Pos.z, 0, 1e-5) << i;
        EXPECT_NEAR(q.Dir.x, 1, 1e-5) << "direction from the snapped neighbours";
    }
    EXPECT_FLOAT_EQ(TMaster.NewPoints[0].Pos.x, 0);
    // With Ctrl held nothing snaps.
    KeyStateHooks::IsDown = [](int code) { return GetVKByCode(code) == 1 || GetVKByCode(code) == 17; };
    // The call before advanced the phase; resetting it makes the same move start at its first
    // position again.
    SM::StartSp = 0;
    TMaster.Create(true, true, 0.25f, false);
    EXPECT_NEAR(TMaster.NewPoints[0].Pos.z, 1, 1e-6);
    // Both hooks are global and would otherwise go on answering in later tests.
    StrokeCurveHooks::PutPointOnSurface = nullptr;
    KeyStateHooks::IsDown = nullptr;
}

TEST_F(Stroke, VoxelStrokesAreInTheVolumesSpace) {
    VolumeObject volume;
    comms::cMat4 m;
    // The volume's transform doubles lengths, so a world length is halved in the volume's space:
    // radius 4 becomes 2, and R2 becomes 4.
    m.Scaling(2);
    volume.SetTransform(m);
    CurVObj = &volume;
    SM::PrevR = SM::Radius = 4;
    SM::PrevPos = cVec3(0, 0, 0);
    SM::CurrPos = cVec3(8, 0, 0);
    TMaster.Create(false, true, 0.25f, false);
    ASSERT_GT(TMaster.NewPoints.Count(), 1);
    EXPECT_FLOAT_EQ(TMaster.NewPoints[0].R, 2);
    EXPECT_FLOAT_EQ(TMaster.NewPoints[0].R2, 4);
    EXPECT_NEAR(TMaster.NewPoints[1].Pos.x, 0.5f, 1e-5) << "world spacing 1, halved in voxel space";
    EXPECT_NEAR(TMaster.NewPoints[1].N.Length(), 1, 3e-3) << "normalised by the fast inverse square root";
    // The global points to a local volume, so it is cleared before that volume is destroyed.
    CurVObj = nullptr;
}
