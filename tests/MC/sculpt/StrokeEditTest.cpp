// The stroke edits' handling of their arguments (normals, depth factors, spot pens, the flags
// they leave), the capsule and sphere stamps, the copy from other volumes, the filled
// selection's start cells, and the voxel-room helpers (device test, pen simplicity, the
// capsule copy's stroke positions).
#include "SculptFixture.h"

#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/StrokeEdits.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ClassEngine/containers/cList.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <cstring>
#include <set>

using namespace sculpttest;
using comms::cVec3;

namespace {

// Adds nothing to its base; the spot test sets DrawBySpots on it and publishes its address through
// CurrentShapePtr.
struct SpotShape : PenShapeFrameState {};

// The pen hooks, the mode and the current volume are static, so what one test installs would steer
// the next. TearDown puts them back to null or zero after each test, while the fixture's volume v
// still exists.
class StrokeEdit : public ::testing::Test {
protected:
    void TearDown() override {
        SculptPenHooks::Falloff = nullptr;
        SculptPenHooks::ShapeWeight = nullptr;
        SculptPenHooks::ShapeUsesSpacing = nullptr;
        SculptPenHooks::StripChosen = nullptr;
        PenFrameState::CurrentShapePtr = nullptr;
        FrameStepHooks::PrepareCubic = nullptr;
        VoxelSculptToolState::CurrentMode = 0;
        CurVObj = nullptr;
    }
    VolumeObject v;
};

// Gives degrees and expects unit vectors: with longer ones the dot product can leave -1..1, where
// acos returns NaN.
float Angle(const cVec3& a, const cVec3& b) { return std::acos(cVec3::Dot(a, b)) * 180 / 3.14159265f; }

} // namespace

TEST_F(StrokeEdit, GrowAveragesNormalsOverSixtyDegreesAndCarveKeepsTheStart) {
    const cVec3 ns(0, 0, 1), ne(std::sin(1.1f), 0, std::cos(1.1f));  // 63 degrees apart
    ASSERT_GT(Angle(ns, ne), 60);
    v.GrowSurface(cVec3(0, 0, 0), ns, 0.5f, cVec3(4, 0, 0), ne, 0.5f, 3, 3, false, false, false);
    cVec3 avg = ns + ne;
    avg.Normalize();
    // The normals are 1.1 radians apart, so the normalized sum points halfway, 0.55 radians from
    // each. The zero vo_SegDN checked next means that one normal serves the whole segment.
    EXPECT_NEAR((vo_SegN1 - avg).Length(), 0, 1e-6);
    EXPECT_EQ(vo_SegDN, cVec3::Zero);
    EXPECT_FALSE(gpv_UseBackup);
    v.CreateSegment(cVec3(0, 0, 0), ns, 0.5f, cVec3(4, 0, 0), ne, 0.5f, 3, 3, 0, false);
    // Carving gets the same pair of normals but does not average them: the start normal is used
    // along the whole segment.
    EXPECT_EQ(vo_SegN1, ns);
    EXPECT_EQ(vo_SegDN, cVec3::Zero);
    // Within 60 degrees both keep their normals.
    const cVec3 close(std::sin(0.5f), 0, std::cos(0.5f));
    v.GrowSurface(cVec3(0, 0, 0), ns, 0.5f, cVec3(4, 0, 0), close, 0.5f, 3, 3, false, false, false);
    EXPECT_EQ(vo_SegN1, ns);
    // At 0.5 radians, about 29 degrees, the pair is under the limit, so the start normal is stored
    // together with the difference that leads to the end normal.
    EXPECT_EQ(vo_SegDN, close - ns);
}

TEST_F(StrokeEdit, SubtractingGrowNegatesTheDepthFactorsAndCarveKeepsThem) {
    const cVec3 n(0, 0, 1);
    v.GrowSurface(cVec3(0, 0, 0), n, 0.5f, cVec3(4, 0, 0), n, 0.75f, 3, 3, true, false, false);
    // The second factor is stored as a difference from the first: 0.75 - 0.5 = 0.25. A subtracting
    // grow negates both values, giving -0.5 and -0.25, while the carve below keeps them positive
    // although vo_Sub is 1 in both cases.
    EXPECT_EQ(vo_Aspect1, -0.5f);
    EXPECT_EQ(vo_AspectD, -0.25f);
    EXPECT_EQ(vo_Sub, 1);
    v.CreateSegment(cVec3(0, 0, 0), n, 0.5f, cVec3(4, 0, 0), n, 0.75f, 3, 3, 0, true);
    EXPECT_EQ(vo_Aspect1, 0.5f);
    EXPECT_EQ(vo_AspectD, 0.25f);
    EXPECT_EQ(vo_Sub, 1);
    // The brush plane is perpendicular to the normal even without a pen frame.
    EXPECT_NEAR(cVec3::Dot(vo_T, n), 0, 1e-6);
    EXPECT_NEAR(cVec3::Dot(vo_B, n), 0, 1e-6);
    // Only the product of the lengths is fixed, so one axis may be stretched if the other shrinks
    // to match.
    EXPECT_NEAR(vo_T.Length() * vo_B.Length(), 1, 1e-5);
}

TEST_F(StrokeEdit, SpotPensStampAtOneEndAndFlagsAreResetAfterTheSymmetricCarve) {
    SpotShape spots;
    spots.DrawBySpots = true;
    PenFrameState::CurrentShapePtr = &spots;
    const cVec3 n(0, 0, 1);
    v.CreateSegment(cVec3(1, 2, 3), n, 0.5f, cVec3(9, 2, 3), n, 0.5f, 3, 3, 0, false);
    EXPECT_EQ(vo_SegPos1, cVec3(1, 2, 3));
    // The stroke is 8 voxels long, but a spot pen collapses it to a tiny length that is still
    // above zero.
    EXPECT_EQ(vo_SegL, 1e-10f);
    CurVObj = &v;
    // The last two arguments switch on the flags that are checked below. They are shared state, so
    // the call has to clear them again or the next stroke would inherit them.
    v.CreateSegmentSymm(cVec3(1, 2, 3), n, 0.5f, cVec3(9, 2, 3), n, 0.5f, 3, 3, 1, false, true, true);
    EXPECT_EQ(vo_SegPos1, cVec3(9, 2, 3));  // the symmetric form moved the start to the end
    EXPECT_FALSE(vo_DblSide);
    EXPECT_FALSE(vo_PlaneLimit);
    EXPECT_TRUE(v.SimplePen);
    PenFrameState::CurrentShapePtr = nullptr;
    // With the shape pointer cleared, the spacing hook alone has to lead to the same single spot.
    SculptPenHooks::ShapeUsesSpacing = [] { return true; };
    v.CreateSegment(cVec3(1, 2, 3), n, 0.5f, cVec3(9, 2, 3), n, 0.5f, 3, 3, 0, false);
    EXPECT_EQ(vo_SegL, 1e-10f);
}

TEST_F(StrokeEdit, CapsuleAndSphereStampsFillTheirShapes) {
    // The radius runs from 4 at x = 8 to 6 at x = 24. At x = 16 it is 5, so z = 12 (4 off the
    // axis) is inside and z = 15 (7 off) is outside.
    v.CreateSphereSegment(cVec3(8, 8, 8), cVec3(24, 8, 8), 4, 6, 0, false);
    EXPECT_GT(v.GetInterpValue(cVec3(16, 8, 12), false), 40000);  // radius 5 at the middle
    EXPECT_LT(v.GetInterpValue(cVec3(16, 8, 15), false), 20000);
    EXPECT_GT(v.GetInterpValue(cVec3(29, 8, 8), false), 20000);  // the round end of radius 6
    v.CreateSphere(cVec3(40, 40, 40), 10, false, false);
    EXPECT_GT(v.GetInterpValue(cVec3(40, 40, 48), false), 40000);
    EXPECT_LT(v.GetInterpValue(cVec3(40, 40, 52), false), 100);
    // Subtracting radius 5 from radius 10 leaves a shell: the centre is emptied, while z = 48, 8
    // voxels out, stays solid.
    v.CreateSphere(cVec3(40, 40, 40), 5, true, false);
    EXPECT_LT(v.GetInterpValue(cVec3(40, 40, 40), false), 100);
    EXPECT_GT(v.GetInterpValue(cVec3(40, 40, 48), false), 40000);
}

TEST_F(StrokeEdit, PlaneCutRemovesMaterialBehindThePlaneInsideTheSphere) {
    MakeSphere(v, 32, 20, 0, 7);
    // The first point lies 2 voxels in front of the plane at z = 48, the second 34 voxels behind
    // it and so beyond the dab radius of 10. Neither may change at all, hence the exact
    // comparisons.
    const float kept = v.GetInterpValue(cVec3(32, 32, 50), false), keptFar = v.GetInterpValue(cVec3(32, 32, 14), false);
    v.ApplyPlane(cVec3(32, 32, 48), cVec3(0, 0, 1), 10, 0);
    // Behind the plane (against its normal) the material goes by the weight of the dab there.
    EXPECT_LT(v.GetInterpValue(cVec3(32, 32, 45), false), 0.2f * 65535);
    EXPECT_EQ(v.GetInterpValue(cVec3(32, 32, 50), false), kept);
    EXPECT_EQ(v.GetInterpValue(cVec3(32, 32, 14), false), keptFar);
}

TEST_F(StrokeEdit, CopyFromOtherVolumesAddsTheirMaterialAndLeavesThisOneVisible) {
    VolumeObject other;
    MakeSphere(other, 16, 8, 0, 3);
    VORenderQueue entry{nullptr, &other, comms::cMat4::Identity, comms::cMat4::Identity};
    VORenderQueue::LastVisTree.Add(entry);
    CurVObj = &v;
    vo_Sub = 0;
    v.CopySphereSegment(cVec3(16, 16, 16), cVec3(30, 16, 16), 4, 4);
    EXPECT_GT(v.GetInterpValue(cVec3(18, 16, 16), false), 60000);  // inside both
    EXPECT_LT(v.GetInterpValue(cVec3(16, 16, 26), false), 100);    // the other's, beyond the capsule
    EXPECT_LT(v.GetInterpValue(cVec3(31, 16, 16), false), 100);    // the capsule's, beyond the other
    vo_Sub = 1;
    VolumeObject own;
    MakeSphere(own, 32, 20, 0, 7);
    CurVObj = &own;
    // Start and end coincide, so the capsule is a sphere of radius 6 around x = 40. The other
    // volume ends at x = 24, and with vo_Sub set the copy removes this volume's material where the
    // other has none.
    own.CopySphereSegment(cVec3(40, 32, 32), cVec3(40, 32, 32), 6, 6);
    EXPECT_TRUE(own.Visible);
    EXPECT_LT(own.GetInterpValue(cVec3(40, 32, 32), false), 2000);  // where the other is empty
    EXPECT_GT(own.GetInterpValue(cVec3(32, 32, 22), false), 60000); // outside the capsule
    // The list is static and its entry points to a local volume, so it must be emptied before the
    // test returns.
    VORenderQueue::LastVisTree.Clear();
}

TEST_F(StrokeEdit, FilledSelectionCollectsAtMost31StartCells) {
    comms::cList<tri_DWORD> cells;
    // The weight is 1 everywhere, so nothing but the cap can stop the collection.
    CollectFilledStartCells([](cVec3) { return 1.f; }, cVec3(0, 0, 0), cells);
    EXPECT_EQ(cells.Count(), 31);
    std::set<std::tuple<int, int, int>> distinct;
    for (int i = 0; i < cells.Count(); ++i) distinct.insert({cells[i].x, cells[i].y, cells[i].z});
    // Without this check, one cell added 31 times would also pass the count.
    EXPECT_EQ(distinct.size(), 31u);
    comms::cList<tri_DWORD> none;
    CollectFilledStartCells([](cVec3) { return 0.f; }, cVec3(0, 0, 0), none);
    EXPECT_EQ(none.Count(), 0);
}

TEST_F(StrokeEdit, DeviceTestByModeRadiusStripAndSpacing) {
    struct Case {
        int mode;
        float radius;
        bool strip, spacing, answer;
    };
    // Radius 5 is accepted in mode 1 while 9.9 is refused in mode 7, and strip or spacing refuse
    // modes 6 and 5 but not mode 1. Radius 64 is refused in both modes tried, and a NaN radius
    // must give false too.
    const Case cases[] = {{7, 9.9f, false, false, false}, {7, 20, false, false, true}, {6, 20, true, false, false},
                          {5, 20, false, true, false},   {1, 5, false, false, true},   {1, 5, true, true, true},
                          {7, 64, false, false, false},  {1, 64, false, false, false}, {3, NAN, false, false, false}};
    // The hooks are set from lambdas without captures, which can still read static variables. Each
    // case therefore changes these two before it makes the call.
    static bool strip, spacing;
    SculptPenHooks::StripChosen = [] { return strip; };
    SculptPenHooks::ShapeUsesSpacing = [] { return spacing; };
    for (const Case& c : cases) {
        VoxelSculptToolState::CurrentMode = c.mode;
        strip = c.strip;
        spacing = c.spacing;
        EXPECT_EQ(v.CheckIfUseCUDA(c.radius), c.answer) << c.mode << " " << c.radius;
    }
}

TEST_F(StrokeEdit, PenSimplicityByFalloffAndProfile) {
    static float falloff;
    static int profile;
    SculptPenHooks::Falloff = [] { return falloff; };
    // A profile may stay flat or fall towards the rim and still be simple. Profile 2 goes from 0.5
    // at x = 0.4 to 0.9 at x = 0.5, and that rise alone makes the pen not simple.
    SculptPenHooks::ShapeWeight = [](float x, float) {
        if (profile == 1) return 1 - x;                 // falling
        if (profile == 2) return x > 0.45f ? 0.9f : 0.5f;  // rises half way
        return 1.f;                                     // flat
    };
    struct Case {
        float falloff;
        int profile;
        bool simple;
    };
    // 0.15 as a float lies above 0.15 in double precision.
    const Case cases[] = {{0, 0, true}, {0.1f, 1, true}, {0.15f, 0, false}, {0.16f, 0, false}, {0, 2, false}};
    for (const Case& c : cases) {
        falloff = c.falloff;
        profile = c.profile;
        EXPECT_EQ(EstimateSimplicityOfPen(), c.simple) << c.falloff << " " << c.profile;
    }
}

TEST_F(StrokeEdit, CapsuleCopyCarriesTheStrokePositionsAndRestoresThemBitForBit) {
    using SM = SurfaceModificatorState;
    // Scaling by 0.37 and back is not exact in floats, so positions restored through the inverse
    // transform could differ in their last bits. The byte comparisons below demand the original
    // values.
    v.SetTransform(comms::cMat4().Scaling(0.37f) * comms::cMat4::Identity);
    SM::CurrPos = cVec3(1.1f, 2.2f, 3.3f);
    SM::PrevPos = cVec3(-0.7f, 0.1f, 9.9f);
    SM::PrevPrevPos = cVec3(1e-3f, 7.77f, -5.5f);
    const cVec3 saved[3] = {SM::CurrPos, SM::PrevPos, SM::PrevPrevPos};
    static cVec3 seen;
    // The hook runs inside DrawSpSeg and records the position as it stands at that moment, before
    // it is restored.
    FrameStepHooks::PrepareCubic = [] { seen = SM::CurrPos; };
    LastUsedVO = &v;
    vo_SpPos1 = cVec3(8, 8, 8), vo_SpPos2 = cVec3(12, 8, 8);
    vo_SpR1 = vo_SpR2 = 3;
    vo_Sub = 0;
    DrawSpSeg(comms::cMat4::Identity);
    cVec3 expected = saved[0];
    // The inverse transform divides by the scale, so x = 1.1 becomes 1.1 / 0.37, about 2.97.
    v.TransformPtInv(expected);
    EXPECT_NEAR((seen - expected).Length(), 0, 1e-5);  // the cubic path was built in voxel space
    EXPECT_EQ(std::memcmp(&SM::CurrPos, &saved[0], sizeof(cVec3)), 0);
    EXPECT_EQ(std::memcmp(&SM::PrevPos, &saved[1], sizeof(cVec3)), 0);
    EXPECT_EQ(std::memcmp(&SM::PrevPrevPos, &saved[2], sizeof(cVec3)), 0);
    // The point is on the axis midway between the two ends, which shows that the capsule was
    // stamped as well.
    EXPECT_GT(v.GetInterpValue(cVec3(10, 8, 8), false), 60000);
}
