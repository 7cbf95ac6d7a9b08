// The segment selection: the weight shapes along the segment, the flood that carries the
// selection only over connected surface, the raising and lowering sub-modes, degenerate
// segments, the search that gives up, symmetry copies and the clearing of a selection.
#include "SelectionFixture.h"

#include <algorithm>
#include <cmath>

using namespace seltest;
using comms::cVec3;

namespace {

// Builds selections on the fixture's meshed surfaces and compares the value of each surface vertex
// with a formula worked out here. CreateSegSelection leaves its result in two places, the pool and
// the lengths of the vertex normals; Values reads the pool back, and ExpectSound checks the limits
// of both. The shape tests pass a raw weight through Shaped, and the others look at connection,
// saturation, the step budget and clearing. A selection outlives the call that made it, so loops
// over cases clear it before each case. The pen settings, hooks and step budget are globals shared
// between tests.
class SegSelection : public SelectionScene {};

// A point at the top of the sphere, 19.5 above its centre.
const cVec3 kTop(32, 32, 51.5f);

struct ShapeCase {
    const char* name;
    int mode;
    cVec3 p1, p2;
    // The raw weight of a vertex at p.
    double (*raw)(const cVec3& p);
};

// Falls by 1 over 10 units of z: 1 at z 51.5, 0.5 at 46.5, 0 at 41.5. Values outside 0..1 are left
// as they are, since Shaped clamps them.
double Ramp(const cVec3& p) { return 1 + (p.z - 51.5) / 10; }
// The divisor is the length of the segment in the ball case, |(6, 0, 8)| = 10.
double Ball(const cVec3& p) { return 1 - (p - kTop).Length() / 10; }

} // namespace

TEST_F(SegSelection, EveryVertexGetsTheShapeOfItsPlaceAlongTheSegment) {
    const ShapeCase cases[] = {
        {"ramp: full at p2's plane, nothing at p1's", 0, cVec3(32, 32, 41.5f), kTop, Ramp},
        {"band: nothing at both planes, full midway", 1, cVec3(32, 32, 41.5f), kTop, Ramp},
        {"ball of radius |p2 - p1| about p1", 2, kTop, kTop + cVec3(6, 0, 8), Ball},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Sub-mode 0 keeps the larger of the old and new values, so a shape left over from the
        // previous case would show through.
        v->ClearSegSelection(*pool, false);
        const cVec3 centre = v->CreateSegSelection(c.p1, c.p2, cVec3(1, 0, 0), *pool, frame, c.mode, 0);
        ExpectSound(*v, *pool);
        int selected = 0;
        for (const VertexValue& e : Values(*v, *pool)) {
            // A raw weight of 0.5 gives 36864 for the ramp, (1.5 * 0.5)^2 of 65536, but the full
            // 65536 for the band, which peaks there.
            const unsigned int want = Shaped(c.mode, c.raw(e.Vertex->Pos));
            ASSERT_NEAR(double(e.Value), double(want), 80.0) << e.Vertex->Pos.x << " " << e.Vertex->Pos.y << " " << e.Vertex->Pos.z;
            // The normal's length carries the value too: 1 when unselected, 1.5 at half, 2 when
            // full.
            EXPECT_NEAR(e.Vertex->N.Length() / (1 + e.Value / 65536.0), 1, 2e-3);
            selected += e.Value > 0 ? 1 : 0;
        }
        // Without this an empty selection could pass wherever the expected values are small.
        EXPECT_GT(selected, 20);
        // The centre lies in the selected cap, and the frame's last row holds it.
        EXPECT_GT(centre.z, 41.5f);
        EXPECT_NEAR(centre.x, 32, 1.5f);
        EXPECT_EQ(frame.GetRow(3), comms::cVec4(centre.x, centre.y, centre.z, 1));
    }
    // The frame's first rows: the view direction, the ramp direction reversed, their cross.
    EXPECT_EQ(frame.GetRow(0), comms::cVec4(1, 0, 0, 0));
}

// With p1 below p2, N points down and the second row points up. The third row is perpendicular to
// both x and z, so it lies along y, and its sign is left open.
TEST_F(SegSelection, TheRampFrameFollowsTheSegmentAcrossTheViewDirection) {
    v->CreateSegSelection(cVec3(32, 32, 41.5f), kTop, cVec3(1, 0, 0), *pool, frame, 0, 0);
    const comms::cVec4 n = frame.GetRow(1), c = frame.GetRow(2);
    EXPECT_NEAR(n.z, 1, 2e-3);  // -N, N pointing from p2 towards p1
    EXPECT_NEAR(std::fabs(c.y), 1, 2e-3);
}

TEST_F(SegSelection, SurfaceNotConnectedToTheSeedGetsNothingEvenInsideTheShape) {
    // A ball of radius 5 and a small one 2 voxels beside it; both share the cell x 24..32.
    v = MakeVolume("Two", [](float x, float y, float z) {
        // The larger density of the two joins the balls: one spans x 15 to 25, the other 27 to 31.
        return std::max(sculpttest::SphereDensity(x - 20 + 36, y, z, 36, 5), sculpttest::SphereDensity(x - 29 + 36, y, z, 36, 2));
    });
    // The pool from SetUp belongs to the sphere's volume, so the new volume's own pool has to be
    // fetched.
    pool = GetPickPool(*v);
    const cVec3 left(15.2f, 36, 36);
    // The shape is a ball of radius 20 about x 15.2. It reaches x 35.2 and takes in the small ball
    // whole, so only the missing connection can keep that one at 0.
    v->CreateSegSelection(left, left + cVec3(20, 0, 0), cVec3(0, 0, 1), *pool, frame, 2, 0);
    ExpectSound(*v, *pool);
    int big = 0, small = 0, smallSeen = 0;
    for (const VertexValue& e : Values(*v, *pool)) {
        // x 26 is the middle of the gap between the balls.
        if (e.Vertex->Pos.x < 26) {
            big += e.Value > 0 ? 1 : 0;
        } else {
            ++smallSeen;
            small += e.Value > 0 ? 1 : 0;
        }
    }
    // The small ball must have been meshed, or its count of 0 would prove nothing.
    ASSERT_GT(smallSeen, 0);
    EXPECT_GT(big, 50);
    EXPECT_EQ(small, 0);
}

TEST_F(SegSelection, RaisingAndLoweringStartFromTheShownSelectionAndSaturate) {
    // Mode 4 weighs every vertex fully: the whole connected surface is reached.
    SurfaceModificatorState::Pressure = 1;
    PenFrameState::DeepDegree = 2;  // k = 0.2
    // Sub-mode 2 raises the shown value by k * 65536 and sub-mode 3 lowers it by as much.
    const auto all = [&](int subMode) { v->CreateSegSelection(kTop, kTop + cVec3(0, 0, 0.2f), cVec3(1, 1, 1), *pool, frame, 4, subMode); };
    const auto expectAll = [&](double value, double slack) {
        ExpectSound(*v, *pool);
        const std::vector<VertexValue> values = Values(*v, *pool);
        ASSERT_GT(values.size(), 500u);
        for (const VertexValue& e : values) ASSERT_NEAR(double(e.Value), value, slack);
    };
    all(2);
    // 0.2 * 65536 is 13107.2, cut to 13107. This first step starts from 0 and so needs next to no
    // slack.
    expectAll(13107, 1);
    // The old value is read back from the normal's length, as exactly as the fast square root allows.
    all(2);
    expectAll(26214, 300);
    PenFrameState::DeepDegree = 10;  // k = 1
    all(2);
    // No slack here: the sum is capped at exactly 65536, which hides the error of the value read
    // back.
    expectAll(65536, 0);
    all(2);
    expectAll(65536, 0);
    PenFrameState::DeepDegree = 2;
    all(3);
    expectAll(52429, 300);
    // From 52429, four steps of 13107 leave about 1 and the fifth reaches 0. The remaining steps
    // push against the lower limit.
    for (int i = 0; i < 8; ++i) all(3);
    // Lowering stops at 0; no value wraps round.
    for (const VertexValue& e : Values(*v, *pool)) EXPECT_LE(e.Value, 65536u - 13107u);
    EXPECT_EQ(NearestValue(*v, *pool, kTop).Value, 0u);
}

TEST_F(SegSelection, AddingKeepsTheLargerValueAndRemovingTakesTwiceTheWeightAway) {
    v->CreateSegSelection(kTop, kTop, cVec3(1, 1, 1), *pool, frame, 4, 0);
    for (const VertexValue& e : Values(*v, *pool)) ASSERT_EQ(e.Value, 65536u);
    // Removing a ramp: full removal at p2's side, none at p1's.
    v->CreateSegSelection(cVec3(32, 32, 41.5f), kTop, cVec3(1, 0, 0), *pool, frame, 0, 1);
    ExpectSound(*v, *pool);
    for (const VertexValue& e : Values(*v, *pool)) {
        // Signed on purpose: 65536 - 2 * u goes down to -65536 before it is cut at 0, which an
        // unsigned type could not hold. At z 44 the raw weight is 0.25 and u is 12544, leaving
        // 40448; above z of about 46.1 nothing is left.
        const long long u = Shaped(0, Ramp(e.Vertex->Pos));
        // Twice the slack of the shape test, because the weight's error is doubled as well.
        ASSERT_NEAR(double(e.Value), double(std::max(0LL, 65536 - 2 * u)), 160.0);
    }
}

TEST_F(SegSelection, DegenerateSegmentsGiveFiniteValuesAndNoNumbersThatAreNot) {
    struct Case {
        const char* name;
        int mode;
        cVec3 p1, p2, n;
        float radius;
    };
    const Case cases[] = {
        {"ramp of length 0", 0, kTop, kTop, cVec3(1, 0, 0), 6},
        {"band of length 0", 1, kTop, kTop, cVec3(1, 0, 0), 6},
        {"ball of radius 0", 2, kTop, kTop, cVec3(1, 0, 0), 6},
        {"segment along the view direction", 0, cVec3(32, 32, 41.5f), kTop, cVec3(0, 0, 1), 6},
        {"pen footprint of radius 0", 3, kTop, kTop + cVec3(0, 0, 0.2f), cVec3(1, 0, 0), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        v->ClearSegSelection(*pool, false);
        // Read by the footprint mode, whose case sets it to 0.
        SurfaceModificatorState::Radius = c.radius;
        const cVec3 centre = v->CreateSegSelection(c.p1, c.p2, c.n, *pool, frame, c.mode, 0);
        ExpectSound(*v, *pool);
        // The centre has to be finite even though no vertex is selected to take an average of.
        EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(centre.z));
        for (int r = 0; r < 4; ++r)
            for (int k = 0; k < 4; ++k) EXPECT_TRUE(std::isfinite(frame(r, k)));
        // Nothing is inside a shape without extent.
        for (const VertexValue& e : Values(*v, *pool)) EXPECT_EQ(e.Value, 0u);
    }
}

TEST_F(SegSelection, TheFootprintModeWeighsByThePenAroundTheSegment) {
    SurfaceModificatorState::Radius = 6;
    const auto previous = SurfaceFrameHooks::GetTNB;
    // The fixed frame puts t, n and b on x, z and y, so the expected weights can be written in
    // plain coordinates.
    SurfaceFrameHooks::GetTNB = [](cVec3& t, cVec3& n, cVec3& b, bool) {
        t = cVec3(1, 0, 0);
        n = cVec3(0, 0, 1);
        b = cVec3(0, 1, 0);
    };
    v->CreateSegSelection(kTop, kTop + cVec3(0, 0, 0.5f), cVec3(1, 0, 0), *pool, frame, 3, 0);
    // Put back before any check runs, as the hook is a global.
    SurfaceFrameHooks::GetTNB = previous;
    ExpectSound(*v, *pool);
    for (const VertexValue& e : Values(*v, *pool)) {
        const cVec3 d = e.Vertex->Pos - kTop;
        // Every vertex lies below the segment, so its nearest point is the segment's start.
        const double a = d.x / 6.0, b = d.z / 6.0, c = d.y / 6.0;
        // Vertices between 0.99 and 1.01 radii are left out, since rounding decides on which side
        // of the border they fall.
        const bool inside = std::fabs(a) < 0.99 && std::fabs(b) < 0.99 && std::fabs(c) < 0.99;
        if (std::fabs(a) > 1.01 || std::fabs(c) > 1.01) {
            EXPECT_EQ(e.Value, 0u);
        }
        if (inside) {
            // The weight falls with the depth along n alone: 3 units below the top b is -0.5,
            // giving 0.75.
            EXPECT_NEAR(e.Value / 65536.0, 1 - b * b, 0.02);
        }
    }
    EXPECT_EQ(NearestValue(*v, *pool, kTop).Value, 65536u);
}

TEST_F(SegSelection, ASeedFarFromAnySurfaceChangesNothing) {
    // Taken before the call, so that any change to positions or normals shows.
    const auto before = Vertices(*v);
    const cVec3 far(3, 3, 3);
    const cVec3 centre = v->CreateSegSelection(far + cVec3(0, 0, 4), far, cVec3(1, 0, 0), *pool, frame, 0, 0);
    // A zero vector is the answer when no selection was made.
    EXPECT_EQ(centre, cVec3::Zero);
    EXPECT_EQ(pool->Links.NValues, 0);
    EXPECT_EQ(pool->UploadList.NValues, 0);
    EXPECT_TRUE(surfmode::SameVertices(before, Vertices(*v)));
    EXPECT_EQ(v->ChangedList.NValues, 0);
    ExpectSound(*v, *pool);
}

TEST_F(SegSelection, TheBudgetEndsTheFloodEarlyKeepingWhatWasDone) {
    const int saved = maxcosteps;
    maxcosteps = 3;
    v->CreateSegSelection(kTop, kTop, cVec3(1, 1, 1), *pool, frame, 4, 0);
    // Put back at once, so that later floods run with the full budget.
    maxcosteps = saved;
    ExpectSound(*v, *pool);
    int selected = 0, total = 0;
    for (const VertexValue& e : Values(*v, *pool)) {
        ++total;
        selected += e.Value > 0 ? 1 : 0;
    }
    EXPECT_GT(selected, 0);
    // Mode 4 would otherwise fill the whole surface, so a share below a quarter shows that the
    // flood was cut short.
    EXPECT_LT(selected, total / 4);
}

TEST_F(SegSelection, TheSymmetricFormSelectsEveryMirrorCopyAndAnswersForTheFirst) {
    PenFrameState::SymmetryType = 1;
    PenFrameState::SymmetryMask = 1;
    PenFrameState::SymmCenter = cVec3(32, 32, 32);
    const cVec3 right(51.5f, 32, 32);
    const cVec3 centre = v->CreateSegSelectionSymm(right, right + cVec3(0, 0, 8), cVec3(1, 0, 0), *pool, frame, 2, 0);
    PenFrameState::SymmetryType = 0;
    ExpectSound(*v, *pool);
    // The ball of radius 8 about x 51.5 starts at x 43.5, while its mirror copy ends at 20.5. A
    // centre beyond 44 therefore belongs to the first copy and is no average of both.
    EXPECT_GT(centre.x, 44);
    EXPECT_EQ(frame.GetRow(3), comms::cVec4(centre.x, centre.y, centre.z, 1));
    EXPECT_EQ(vo_Idx, 2);
    // Mirroring 51.5 about 32 gives 12.5. The nearest vertex may lie a little off the point;
    // values above 60000 allow for about 1.6 units.
    EXPECT_GT(NearestValue(*v, *pool, cVec3(12.5f, 32, 32)).Value, 60000u);
    EXPECT_GT(NearestValue(*v, *pool, right).Value, 60000u);
    // Nearly 28 units from either ball's centre, so it would be selected only by a mirror across
    // another axis.
    EXPECT_EQ(NearestValue(*v, *pool, cVec3(32, 32, 12.5f)).Value, 0u);
}

TEST_F(SegSelection, ClearingRestoresUnitNormalsMarksTheCellsAndEmptiesThePool) {
    v->CreateSegSelection(kTop, kTop + cVec3(8, 0, 0), cVec3(0, 0, 1), *pool, frame, 2, 0);
    // The keys are copied out because clearing empties the pool they come from.
    std::vector<tri_DWORD> touched;
    ForEachPoolCell(*pool, [&](const tri_DWORD& k) { touched.push_back(k); });
    ASSERT_FALSE(touched.empty());
    // Flags set by meshing or selecting are wiped first, so that those found below come from the
    // clearing.
    ForEachCell(*v, [](const tri_DWORD&, VolumeCell* c) { c->ClearFlags(VCF_DIRTY); });
    v->ClearSegSelection(*pool, false);
    for (const tri_DWORD& k : touched) EXPECT_TRUE(v->FindCell(k)->HasFlags(VCF_DIRTY));
    EXPECT_EQ(pool->Links.NValues, 0);
    EXPECT_EQ(pool->Triangles.NValues, 0);
    EXPECT_EQ(pool->UploadList.NValues, 0);
    ForEachCell(*v, [](const tri_DWORD&, const VolumeCell* c) {
        if (c->Attrib == nullptr) return;
        for (int i = 0; i < c->Attrib->Vertices.NValues; ++i) ASSERT_NEAR(c->Attrib->Vertices[i].N.Length(), 1, 2e-3);
    });
}
