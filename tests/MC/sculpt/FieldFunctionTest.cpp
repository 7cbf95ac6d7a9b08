// The brush field functions: the sphere and capsule values, the footprint of the segment brush,
// the plane cut's reach, the screen modulation without a pen image or mask, the surface shrink,
// the selection search and the frame helpers.
#include "MC/sculpt/BrushFieldFunctions.h"

#include "SculptFixture.h"

#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/PenFrameState.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;

namespace {

// A segment along x from the origin, length 20, radius 5, normal -z, brush plane x / y.
class SegmentBrush : public ::testing::Test {
protected:
    void SetUp() override {
        vo_SegPos1 = cVec3(0, 0, 0);
        vo_SegDir = cVec3(1, 0, 0);
        vo_SegL = 20;
        vo_SegR1 = 5;
        vo_SegR21 = 0;
        vo_SegN1 = cVec3(0, 0, -1);
        vo_SegDN = cVec3::Zero;
        vo_Aspect1 = 1;
        vo_AspectD = 0;
        vo_SegBorder = 4;
        vo_Border = 4;
        vo_Sub = 0;
        vo_PlaneLimit = false;
        vo_T = cVec3(1, 0, 0);
        vo_B = cVec3(0, 1, 0);
    }
    void TearDown() override {
        SculptPenHooks::ShapeWeight = nullptr;
        FrameStepHooks::GetDVToRode = nullptr;
    }
};

} // namespace

TEST(FieldFunction, SphereIsHalfOnItsSurfaceAndRisesByOnePerBorderWidth) {
    vo_SphereCenter = cVec3(10, 20, 30);
    vo_SphereRadius2 = 64;
    vo_Border = 4.f / 8;
    EXPECT_FLOAT_EQ(GetSphereValue(cVec3(18, 20, 30)), 0.5f);
    EXPECT_FLOAT_EQ(GetSphereValue(cVec3(10, 20, 22)), 0.5f);
    EXPECT_FLOAT_EQ(GetSphereValue(vo_SphereCenter), 0.5f + 0.5f / vo_Border);
    EXPECT_NEAR(GetSphereValue(cVec3(14, 20, 30)), 0.5f + 0.75f * 0.5f / vo_Border, 1e-5);
}

TEST_F(SegmentBrush, CapsuleValueAndItsSmoothedPathForm) {
    EXPECT_NEAR(GetSphereSegValue(cVec3(10, 5, 0)), 0.5f, 2e-3);
    EXPECT_NEAR(GetSphereSegValue(cVec3(10, 1, 0)), 1.5f, 2e-3);
    EXPECT_NEAR(GetSphereSegValue(cVec3(-5, 0, 0)), 0.5f, 2e-3);  // the round end
    // Without a cubic path the smoothed form is the straight capsule.
    EXPECT_EQ(GetSphereSegValue1(cVec3(10, 1, 0)), GetSphereSegValue(cVec3(10, 1, 0)));
    vo_SegR21 = -10;  // the radius falls to 0 at u = 0.5 and below beyond
    FrameStepHooks::GetDVToRode = [](const cVec3&, float& u) {
        u = 5;  // limited to 2
        return cVec3(0, 0, 0);
    };
    EXPECT_NEAR(GetSphereSegValue1(cVec3(0, 0, 0)), 0.1f / 4 + 0.5f, 1e-3);
    FrameStepHooks::GetDVToRode = [](const cVec3&, float& u) {
        u = -3;  // limited to -1: radius 15
        return cVec3(3, 4, 0);
    };
    EXPECT_NEAR(GetSphereSegValue1(cVec3(0, 0, 0)), (15 - 5) / 4.f + 0.5f, 2e-3);
}

TEST_F(SegmentBrush, SegmentValueIsZeroOutsideTheFootprint) {
    for (const cVec3& p : {cVec3(10, 5.01f, 0), cVec3(10, 6, -1), cVec3(-5, 0, 0), cVec3(10, -7, 1)})
        EXPECT_EQ(GetSegValue(p), 0) << p.x << " " << p.y << " " << p.z;
    // Inside: a slab from D = 5 outwards (-n) to 2 inwards along the normal.
    EXPECT_NEAR(GetSegValue(cVec3(10, 0, 0)), std::fmin(2 / 4.f, 5 / 4.f) + 0.5f, 1e-3);
    EXPECT_NEAR(GetSegValue(cVec3(10, 0, 4)), 0.5f + 1 / 4.f, 3e-3);  // the normal is made unit approximately
    EXPECT_LT(GetSegValue(cVec3(10, 0, -3)), 0.5f);  // beyond 2 inwards
    vo_Sub = 1;  // the subtract slab: D inwards, 2 outwards
    EXPECT_GT(GetSegValue(cVec3(10, 0, -4)), 0.5f);
    EXPECT_LT(GetSegValue(cVec3(10, 0, 3)), 0.5f);
    // A weak footprint ends where it no longer exceeds 0.1 r^2 R.
    vo_Sub = 0;
    SculptPenHooks::ShapeWeight = [](float, float) { return 0.05f; };
    EXPECT_GT(GetSegValue(cVec3(10, 3.4f, 0)), 0);  // r^2 = 0.46
    EXPECT_EQ(GetSegValue(cVec3(10, 3.6f, 0)), 0);  // r^2 = 0.52
}

// With the plane limit the background replaces the slab's fixed side where it faces the stroke:
// the fill reaches up to it, however far. A background seen edge-on bounds nothing along the
// normal, so the fixed side stays (the edit would otherwise fill a column without end).
TEST_F(SegmentBrush, APlaneLimitedSlabReachesTheBackgroundItFacesAndKeepsItsFixedSideOtherwise) {
    vo_PlaneLimit = true;
    PBG.UseSurface = false;
    PBG.Scale = 1;
    struct Case {
        const char* name;
        cVec3 planePoint, planeNormal, at;
        bool inside;
    };
    const Case cases[] = {
        // The stroke's normal is -z: heights grow downwards; the facing plane lies 10 below.
        {"facing, up to the plane", cVec3(0, 0, -10), cVec3(0, 0, 1), cVec3(10, 0, -8), true},
        {"facing, past the plane", cVec3(0, 0, -10), cVec3(0, 0, 1), cVec3(10, 0, -12), false},
        {"facing, the depth side", cVec3(0, 0, -10), cVec3(0, 0, 1), cVec3(10, 0, 4), true},
        {"edge-on, near the line", cVec3(0, 0, 0), cVec3(-1, 0, 0), cVec3(10, 0, -1), true},
        {"edge-on, far along the normal", cVec3(0, 0, 0), cVec3(-1, 0, 0), cVec3(10, 0, -100), false},
        {"from behind, far along the normal", cVec3(0, 0, 0), cVec3(0, 0, -1), cVec3(10, 0, -100), false},
    };
    for (const Case& c : cases) {
        PBG.PlanePoint = c.planePoint;
        PBG.PlaneNormal = c.planeNormal;
        EXPECT_EQ(GetSegValue(c.at) > 0.5f, c.inside) << c.name;
    }
    vo_Sub = 1;  // the carve: from the facing plane inwards to the depth
    PBG.PlanePoint = cVec3(0, 0, 10);
    PBG.PlaneNormal = cVec3(0, 0, 1);
    EXPECT_GT(GetSegValue(cVec3(10, 0, 8)), 0.5f);
    PBG.PlaneNormal = cVec3(1, 0, 0);
    EXPECT_LT(GetSegValue(cVec3(10, 0, 100)), 0.5f);
    vo_Sub = 0;
    vo_PlaneLimit = false;
    PBG.PlanePoint = PBG.PlaneNormal = cVec3::Zero;
}

TEST_F(SegmentBrush, ZeroLengthSegmentIsTheShapeAtItsStart) {
    vo_SegDir = cVec3::Zero;
    vo_SegL = 1e-10f;
    EXPECT_EQ(GetSegValue(cVec3(10, 0, 0)), 0);
    EXPECT_NEAR(GetSegValue(cVec3(1, 0, 0)), 1, 1e-3);
    EXPECT_NEAR(GetSphereSegValue(cVec3(0, 3, 0)), 1, 2e-3);
}

TEST_F(SegmentBrush, DoubleSidedSlabIsCentredOnTheStrokeLine) {
    soc_Extra = 1;
    const float up = GetSegValueDbl(cVec3(10, 0, 3)), down = GetSegValueDbl(cVec3(10, 0, -3));
    EXPECT_NEAR(up, down, 1e-5);
    EXPECT_NEAR(up, (6 - 3) / 4.f + 0.5f, 3e-3);
    soc_Extra = 0;
}

TEST(FieldFunction, PlaneCutReachesOnlyWithinTheSphereLessItsMargin) {
    vo_SphereCenter = cVec3(0, 0, 0);
    vo_SphereRadius2 = 100;
    vo_Normal = cVec3(0, 0, 1);
    const comms::cVec2 near = GetPlaneValue(cVec3(0, 0, -2));
    EXPECT_FLOAT_EQ(near.x, 1);
    EXPECT_GT(near.y, 0.9f);
    const comms::cVec2 edge = GetPlaneValue(cVec3(9.7f, 0, 0));  // 94 + 8 > 100
    EXPECT_EQ(edge.x, 0);
    EXPECT_GT(edge.y, 0);
    EXPECT_EQ(GetPlaneValue(cVec3(11, 0, 0)).y, 0);
}

TEST(FieldFunction, ScreenModulatorIsOneWithoutPenImageAndMask) {
    for (bool steepen : {false, true}) {
        EXPECT_EQ(GetScreenModulator(cVec3(3, 4, 5), nullptr, steepen), 1);
        EXPECT_EQ(GetScreenModulator2(cVec3(3, 4, 5), nullptr, steepen), 1);
    }
    SculptPenHooks::Modulation = [](const cVec3&, const cVec3*) { return 0.25f; };
    EXPECT_EQ(GetScreenModulator(cVec3(), nullptr, false), 0.25f);
    EXPECT_EQ(GetScreenModulator(cVec3(), nullptr, true), 0);
    EXPECT_EQ(GetScreenModulator2(cVec3(), nullptr, true), -1);
    SculptPenHooks::Modulation = nullptr;
}

TEST(FieldFunction, ShrinkLeavesFrozenAndFarVerticesAndPullsOthersIn) {
    vo_SphereCenter = cVec3(0, 0, 0);
    vo_SphereRadius2 = 100;
    vo_dd_f = 1;
    cVec3 out(4, 0, 0);
    GetShrinkValue(cVec3(4, 0, 0), out, 65535);
    EXPECT_EQ(out.x, 4);
    out = cVec3(12, 0, 0);
    GetShrinkValue(out, out, 0);
    EXPECT_EQ(out.x, 12);
    out = cVec3(0, 0, 0.001f);
    GetShrinkValue(out, out, 0);
    EXPECT_NEAR(out.z, 0.001f * 0.95f, 1e-7);
}

TEST(FieldFunction, SelectionSearchLeavesThePointWhenNothingIsInside) {
    SculptPenHooks::SelWeightSigned = [](float, float) { return -1.f; };
    cVec3 p(1, 2, 3);
    FindNZWeight(p, cVec3(0, 0, 1));
    EXPECT_EQ(p, cVec3(1, 2, 3));
    SculptPenHooks::SelWeightSigned = [](float, float) { return 1.f; };
    FindNZWeight(p, cVec3(0, 0, 1));
    EXPECT_NE(p, cVec3(1, 2, 3));
    EXPECT_NEAR(p.z, 3, 1e-4);  // moved within the plane across the normal
    SculptPenHooks::SelWeightSigned = nullptr;
}

TEST(FieldFunction, GrammShmidt3GivesAnOrthonormalPair) {
    struct Case {
        cVec3 n, a, b;
    };
    const Case cases[] = {{{0, 0, 1}, {1, 1, 1}, {0, 1, 0}}, {{0, 1, 0}, {1, 0, 0}, {1, 0, 0}}, {{1, 0, 0}, {1, 2, 0}, {0, 0, 5}}};
    for (const Case& c : cases) {
        cVec3 a = c.a, b = c.b;
        GrammShmidt3(c.n, a, b);
        EXPECT_NEAR(a.Length(), 1, 1e-5);
        EXPECT_NEAR(b.Length(), 1, 1e-5);
        EXPECT_NEAR(cVec3::Dot(a, b), 0, 1e-5);
        EXPECT_NEAR(cVec3::Dot(a, c.n), 0, 1e-5);
        EXPECT_NEAR(cVec3::Dot(b, c.n), 0, 1e-5);
    }
    const float kinds[][2] = {{0, -2}, {1, 2}, {2, -200}, {3, 200}, {4, 0}, {-1, 0}};
    for (const auto& k : kinds) EXPECT_EQ(getdd(2, int(k[0])), k[1]);
}

namespace {

// A volume whose density rises along x (0 at x = 0, full at x = 64) for the growth functions.
class GrowthFunction : public ::testing::Test {
protected:
    void SetUp() override {
        sculpttest::FillCells(v, 0, 7, [](int x, int, int) { return std::min(65535, x * 1024); });
        vo_Curr = &v;
        vo_Sub = 0;
        soc_Subtract = true;
        gpv_UseBackup = false;
        vo_SegR1 = 4;
        PenFrameState::DeepDegree = 0.5f;
        SculptPenHooks::DispSharpVox = [](const cVec3&) { return cVec3(1, 0, 0); };
        SculptPenHooks::DispVoxA = [](const cVec3&) { return cVec3(3, 0, 0); };
    }
    void TearDown() override {
        vo_Curr = nullptr;
        SculptPenHooks::DispSharpVox = SculptPenHooks::DispVoxA = nullptr;
        SculptPenHooks::Modulation = nullptr;
    }
    static float At(float x) { return x * 1024 / 65535; }
    VolumeObject v;
};

} // namespace

TEST_F(GrowthFunction, PenGrowthSamplesTheFieldDisplacedByTheTrajectory) {
    const cVec3 p(20, 20, 20);
    // Displacement g x depth x start radius: 2 voxels, negated without subtract; x 0.33 for the A form.
    struct Case {
        float (*fn)(cVec3);
        bool subtract, inverse;
        float x;
    };
    const Case cases[] = {{GetGrowPenValue, true, false, 22},   {GetGrowPenValue, false, false, 18},
                          {GetGrowPenValue, true, true, 22},    {GetGrowPenValue1, true, false, 20 + 6 * 0.33f},
                          {GetGrowPenValue1, false, false, 20 - 6 * 0.33f}};
    for (const Case& c : cases) {
        soc_Subtract = c.subtract;
        vo_Sub = c.inverse;
        const float expect = c.inverse ? 1 - At(c.x) : At(c.x);
        EXPECT_NEAR(c.fn(p), expect, 1e-4) << c.x;
    }
    // The modulated forms scale the displacement by the pen's modulation at the world point.
    vo_Sub = 0;
    soc_Subtract = true;
    SculptPenHooks::Modulation = [](const cVec3&, const cVec3*) { return 0.5f; };
    EXPECT_NEAR(GetGrowPenValueM(p), At(21), 1e-4);
    EXPECT_NEAR(GetGrowPenValueM1(p), At(20 + 3 * 0.33f), 1e-4);
}

TEST_F(GrowthFunction, PlainGrowthMovesAlongTheNormalAndFadesAtTheRadius) {
    vo_SegPos1 = cVec3(20, 20, 20);
    vo_SegDir = cVec3(0, 0, 1);
    vo_SegL = 1e-20f;
    vo_SegR1 = 4;
    vo_SegR21 = 0;
    vo_SegN1 = cVec3(1, 0, 0);
    vo_SegDN = cVec3::Zero;
    vo_Aspect1 = 0.5f;
    vo_AspectD = 0;
    v.GetCell(0, 0, 0, false, true, false);  // the growth reads the backup: take one of every cell
    for (int c = 0; c < 8; ++c) v.GetCell(c, 2, 2, false, true, false);
    EXPECT_NEAR(GetGrowValue(cVec3(20, 20, 20)), At(22), 1e-3);  // R x k = 2 along n at the centre
    EXPECT_NEAR(GetGrowValue(cVec3(20, 25, 20)), At(20), 1e-3);  // beyond the radius: no move
    vo_Sub = 1;
    EXPECT_NEAR(GetGrowValue(cVec3(20, 20, 20)), 1 - At(22), 1e-3);
}
