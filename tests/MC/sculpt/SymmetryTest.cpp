// Symmetry copies of voxel operations: the matrix list and its order, the driver's per-copy
// state (transform, render matrix, mirror flag, trajectory, random draws) and the symmetric dabs.
#include "SculptFixture.h"

#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cMath.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

using namespace sculpttest;

namespace {

// The axes a mirror matrix negates, as the copy number x + 2y + 4z.
int CopyNumber(const comms::cMat4& m) { return (m(0, 0) < 0 ? 1 : 0) + (m(1, 1) < 0 ? 2 : 0) + (m(2, 2) < 0 ? 4 : 0); }

// What one copy finds when its callback runs. Apart from the matrix passed in, the values are read
// from shared state, which the driver changes between copies and restores at the end, so they have
// to be noted here.
struct Seen {
    comms::cMat4 matrix, transform, wvp;
    bool invB;
    float random;
    comms::cVec3 trajectory;
};
std::vector<Seen> g_Seen;
VolumeObject* g_Volume = nullptr;
// The point the trajectory hooks mirror, and the saved value they mirror it from.
comms::cVec3 g_Trajectory, g_Kept;

void Record(const comms::cMat4& m) {
    g_Seen.push_back(Seen{m, g_Volume->Transform, *IRS->GetWorldViewProjTM(), SurfaceModificatorState::InvB,
                          comms::cMath::Rand01(), g_Trajectory});
    // A copy may disturb what the driver restores.
    IRS->SetWorldViewProjTM(comms::cMat4::Zero);
    SurfaceModificatorState::SymmMul = comms::cVec3(-1, 1, 1);
    // An extra draw moves the random sequence on, so the copies can see equal numbers only if the
    // driver seeds again before each of them.
    comms::cMath::Rand01();
}

class Symmetry : public ::testing::Test {
protected:
    // The mask, centre and hooks are static state; left set, they would turn symmetry on in the
    // next test.
    void TearDown() override {
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmetryType = 0;
        PenFrameState::SymmCenter = comms::cVec3::Zero;
        SculptHooks::SaveTrajectory = nullptr;
        SculptHooks::MirrorTrajectory = nullptr;
        SculptHooks::RestoreTrajectory = nullptr;
        CurVObj = nullptr;
        g_Seen.clear();
    }
};

} // namespace

TEST_F(Symmetry, CopyOrderFollowsTheMask) {
    struct Case {
        int mask, type;
        std::vector<int> copies;
    };
    // In the expected order z changes fastest and x slowest. Mask 5, x and z, gives no mirror, z,
    // x, then both: 0, 4, 1, 5. Type -1 leaves only the identity, whatever the mask.
    const Case cases[] = {
        {0, 0, {0}}, {5, 0, {0, 4, 1, 5}}, {7, 0, {0, 4, 2, 6, 1, 5, 3, 7}}, {7, -1, {0}}, {2, 2, {0, 2}},
    };
    for (const Case& c : cases) {
        PenFrameState::SymmetryMask = c.mask;
        PenFrameState::SymmetryType = c.type;
        comms::cList<comms::cMat4> list;
        CollectSymmTransform(list);
        std::vector<int> order;
        for (int n = 0; n < list.Count(); ++n) order.push_back(CopyNumber(list[n]));
        EXPECT_EQ(order, c.copies) << c.mask << " " << c.type;
        for (int n = 0; n < list.Count(); ++n) {
            // Each negated axis flips the handedness once, so CheckInv has to be true for copies
            // 1, 2, 4 and 7 and false for 0, 3, 5 and 6.
            const int negated = __builtin_popcount(static_cast<unsigned>(CopyNumber(list[n])));
            EXPECT_EQ(CheckInv(list[n]), negated % 2 == 1) << n;
        }
    }
}

TEST_F(Symmetry, MirrorsAboutTheCentre) {
    PenFrameState::SymmetryMask = 1;
    PenFrameState::SymmetryType = 1;
    PenFrameState::SymmCenter = comms::cVec3(2, 0, 0);
    comms::cList<comms::cMat4> list;
    CollectSymmTransform(list);
    ASSERT_EQ(list.Count(), 2);
    comms::cVec3 p(3, 5, 7);
    p.TransformCoordinate(list[1]);
    // The mirror about x = 2 takes 3 to 2 * 2 - 3 = 1; y and z stay.
    EXPECT_EQ(p, comms::cVec3(1, 5, 7));
}

TEST_F(Symmetry, DriverRunsEveryCopyAndRestoresTheState) {
    VolumeObject v;
    comms::cMat4 t;
    t.Translation(10, 0, 0);
    v.SetTransform(t);
    g_Volume = &v;
    PenFrameState::SymmetryMask = 3;
    PenFrameState::SymmetryType = 0;
    PenFrameState::SymmCenter = comms::cVec3(1, 0, 0);
    g_Trajectory = comms::cVec3(4, 2, 0);
    SculptHooks::SaveTrajectory = [] { g_Kept = g_Trajectory; };
    SculptHooks::MirrorTrajectory = [](const comms::cMat4& m) {
        // Starts from the saved point, not from the current one; otherwise the mirrors of earlier
        // copies would pile up.
        g_Trajectory = g_Kept;
        g_Trajectory.TransformCoordinate(m);
    };
    SculptHooks::RestoreTrajectory = [] { g_Trajectory = g_Kept; };
    comms::cMat4 wvp;
    wvp.Translation(0, 0, -5);
    IRS->SetWorldViewProjTM(wvp);
    Widgets::MouseX = 12;
    Widgets::MouseY = 3;
    MakeSymmOpVO(Record, &v);

    ASSERT_EQ(g_Seen.size(), 4u);
    EXPECT_EQ(CopyNumber(g_Seen[0].matrix), 0);
    EXPECT_EQ(CopyNumber(g_Seen[1].matrix), 2);
    EXPECT_EQ(CopyNumber(g_Seen[2].matrix), 1);
    EXPECT_EQ(CopyNumber(g_Seen[3].matrix), 3);
    for (const Seen& s : g_Seen) {
        EXPECT_EQ(s.wvp, wvp) << "each copy starts from the saved render matrix";
        EXPECT_EQ(s.random, g_Seen[0].random) << "every copy draws the same numbers";
        // The order of the product matters: for a mirror in x and a shift of 10 along x, t *
        // matrix would be another transform.
        EXPECT_EQ(s.transform, s.matrix * t);
        comms::cVec3 expected(4, 2, 0);
        expected.TransformCoordinate(s.matrix);
        EXPECT_EQ(s.trajectory, expected) << "each copy sees the trajectory mirrored by its own matrix only";
    }
    EXPECT_FALSE(g_Seen[0].invB);
    // This flag is not the handedness that CheckInv reports: copy 3 negates two axes, for which
    // CheckInv is false, yet the flag must be set.
    EXPECT_TRUE(g_Seen[3].invB);
    // The last copy left a zero render matrix and a SymmMul of (-1, 1, 1) behind, so the checks
    // from here on hold only if the driver restores the state after the final copy too.
    EXPECT_EQ(v.Transform, t);
    EXPECT_EQ(*IRS->GetWorldViewProjTM(), wvp);
    EXPECT_EQ(SurfaceModificatorState::SymmMul, comms::cVec3(1, 1, 1));
    EXPECT_FALSE(SurfaceModificatorState::InvB);
    EXPECT_EQ(g_Trajectory, comms::cVec3(4, 2, 0));
    // With the mouse at (12, 3) the seed is 12 + 1131 = 1143, and the first draw after seeding is
    // the one each copy recorded.
    comms::cMath::Randomize(12 + 377 * 3);
    EXPECT_EQ(comms::cMath::Rand01(), g_Seen[0].random) << "seeded from the mouse position";
}

TEST_F(Symmetry, SymmetryOffCallsOnceAndKeepsTheTransform) {
    VolumeObject v;
    g_Volume = &v;
    CurVObj = &v;
    PenFrameState::SymmetryMask = 7;
    // Type -1 switches symmetry off although the mask names all three axes.
    PenFrameState::SymmetryType = -1;
    MakeSymmOp(Record);
    ASSERT_EQ(g_Seen.size(), 1u);
    EXPECT_EQ(g_Seen[0].matrix, comms::cMat4::Identity);
    EXPECT_EQ(v.Transform, comms::cMat4::Identity);
}

TEST_F(Symmetry, SymmetricSmoothingDabsEveryCopy) {
    PenFrameState::SymmetryMask = 1;
    PenFrameState::SymmCenter = comms::cVec3(24, 0, 0);
    VolumeObject v;
    v.PerformSmoothingSymm(comms::cVec3(8, 8, 8), 3, 0, 0);
    EXPECT_NE(v.FindCell(1, 1, 1), nullptr);
    EXPECT_NE(v.FindCell(5, 1, 1), nullptr) << "the mirror of x = 8 about 24 is x = 40";
    // Cells are 8 voxels wide, so x = 8 falls into cell 1 and x = 40 into cell 5. Cell 3 starts at
    // the mirror plane x = 24, beyond both dabs of radius 3, and must not be created.
    EXPECT_EQ(v.FindCell(3, 1, 1), nullptr);
}
