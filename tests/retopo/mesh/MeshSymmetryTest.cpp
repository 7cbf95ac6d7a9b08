// The mirror point tests, the shared point mirror and the 2D segment crossing.
#include "MeshFixtures.h"

#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/SymmMirror.h"

#include <gtest/gtest.h>

using comms::cVec2;
using comms::cVec3;

namespace {

// Checks how points are tested against the symmetry planes and moved by them, and separately how
// two 2D segments cross. The mask and centre are static members of GeneralPen, so the fixture sets
// an x mirror through the origin before each test and switches it off afterwards, which keeps
// changes made by one test out of the next. Mask bits 1, 2 and 4 stand for x, y and z, so 5
// mirrors x and z. The segment tests need none of this state and do without the fixture.
class Symmetry : public ::testing::Test {
protected:
    void SetUp() override {
        GeneralPen::SymmetryMask = 1;
        GeneralPen::SymmCenter = cVec3(0, 0, 0);
    }
    void TearDown() override {
        GeneralPen::SymmetryMask = 0;
        GeneralPen::SymmCenter = cVec3(0, 0, 0);
    }
    ClusteredMesh m;
};

} // namespace

TEST_F(Symmetry, PointsAreSnappedSidedAndMirroredAsTheTableSays) {
    // The integers are the return values of the three calls, and the vectors are the points they
    // leave behind.
    struct Case {
        int mask;
        cVec3 p;
        int snap, side;
        cVec3 snapped, sided;
        int mirror;
        cVec3 mirrored;
    } cases[] = {
        {1, cVec3(1, 2, 3), 1, 1, cVec3(1, 2, 3), cVec3(1, 2, 3), 1, cVec3(-1, 2, 3)},
        {1, cVec3(0.3f, 2, 3), 2, 2, cVec3(0, 2, 3), cVec3(0, 2, 3), 1, cVec3(0, 2, 3)},
        {1, cVec3(-1, 2, 3), 1, 0, cVec3(-1, 2, 3), cVec3(0, 2, 3), 0, cVec3(0, 2, 3)},
        {0, cVec3(-1, 2, 3), 1, 1, cVec3(-1, 2, 3), cVec3(-1, 2, 3), 1, cVec3(-1, 2, 3)},
        {2, cVec3(1, 3, 0), 1, 1, cVec3(1, 3, 0), cVec3(1, 3, 0), 1, cVec3(1, -3, 0)},
    };
    for (const Case& c : cases) {
        GeneralPen::SymmetryMask = c.mask;
        // Each call edits its point in place, so each gets its own copy. With tolerance 0.4, x =
        // 0.3 is pulled onto the plane by all three; x = -1 is left alone by CheckPointSymm2 but
        // moved to x = 0 by the other two, which return 0.
        cVec3 a = c.p, b = c.p, d = c.p;
        EXPECT_EQ(m.CheckPointSymm2(a, false, 0.4f, nullptr), c.snap) << c.p.x;
        EXPECT_EQ(m.CheckPointSymm(b, false, 0.4f, nullptr), c.side) << c.p.x;
        EXPECT_EQ(m.ApplySymmToPoint(d, false, 0.4f), c.mirror) << c.p.x;
        EXPECT_EQ(a, c.snapped);
        EXPECT_EQ(b, c.sided);
        EXPECT_EQ(d, c.mirrored);
    }
}

TEST_F(Symmetry, TheCentreMovesThePlaneAndANormalLosesItsAxisPart) {
    GeneralPen::SymmCenter = cVec3(2, 0, 0);
    // The point is 0.1 from the plane x = 2, inside the tolerance, so it snaps and the normal
    // drops its x part, leaving length 0.8.
    cVec3 p(2.1f, 5, 5), n(0.6f, 0.8f, 0);
    EXPECT_EQ(m.CheckPointSymm2(p, false, 0.4f, &n), 2);
    EXPECT_FLOAT_EQ(p.x, 2.0f);
    EXPECT_EQ(n, cVec3(0, 0.8f, 0)) << "not renormalised";
    cVec3 q(3, 1, 1);
    EXPECT_EQ(m.ApplySymmToPoint(q, false, 0.4f), 1);
    // Mirrored about x = 2: 2 * 2 - 3 = 1.
    EXPECT_EQ(q, cVec3(1, 1, 1));
    // At 0.5 from the plane this point is outside the tolerance of 0.4 and is not snapped.
    cVec3 s(2.5f, 0, 0);
    EXPECT_EQ(m.CheckPointSymm2(s, true, 0.4f, nullptr), 1) << "the side flag does not change the snap";
}

TEST_F(Symmetry, TheSharedMirrorFollowsEveryAxisOfTheMask) {
    struct Case {
        int mask;
        cVec3 expected;
    } cases[] = {{0, cVec3(1, 2, 3)}, {1, cVec3(-1, 2, 3)}, {5, cVec3(-1, 2, -3)}, {7, cVec3(-1, -2, -3)}};
    for (const Case& c : cases) {
        GeneralPen::SymmetryMask = c.mask;
        cVec3 p(1, 2, 3);
        SymmMirror(p);
        EXPECT_EQ(p, c.expected) << c.mask;
    }
    GeneralPen::SymmetryMask = 1;
    GeneralPen::SymmCenter = cVec3(1, 0, 0);
    cVec3 p(3, 0, 0);
    SymmMirror(p);
    EXPECT_EQ(p, cVec3(-1, 0, 0));
}

TEST(SegmentCrossing, CrossingsCountFromTheStartsButNotAtTheEnds) {
    // s and u are the fractions along a-b and c-d where the lines meet. A crossing needs both in
    // the range from 0 up to but not including 1, so a line through the joint of two chained
    // segments is counted once.
    struct Case {
        cVec2 a, b, c, d;
        bool crosses;
        float s, u;
    } cases[] = {
        {cVec2(0, 0), cVec2(2, 0), cVec2(1, -1), cVec2(1, 1), true, 0.5f, 0.5f},
        {cVec2(0, 0), cVec2(2, 0), cVec2(2, -1), cVec2(2, 1), false, 1.0f, 0.5f},  // at the end of a-b
        {cVec2(0, 0), cVec2(2, 0), cVec2(0, -1), cVec2(0, 1), true, 0.0f, 0.5f},   // at the start of a-b
        {cVec2(0, 0), cVec2(2, 0), cVec2(1, 1), cVec2(1, 0), false, 0.5f, 1.0f},   // at the end of c-d
        {cVec2(0, 0), cVec2(2, 0), cVec2(1, 0), cVec2(1, 1), true, 0.5f, 0.0f},    // at the start of c-d
    };
    for (const Case& c : cases) {
        cVec2 out;
        // Neither fraction can be -9 in these cases, so the checks show that s and u are written
        // even when the answer is false.
        float s = -9, u = -9;
        EXPECT_EQ(CheckLinesIntersection(c.a, c.b, c.c, c.d, out, s, u), c.crosses);
        EXPECT_FLOAT_EQ(s, c.s);
        EXPECT_FLOAT_EQ(u, c.u);
    }
    cVec2 out;
    float s = -9, u = -9;
    EXPECT_FALSE(CheckLinesIntersection(cVec2(0, 0), cVec2(1, 0), cVec2(0, 1), cVec2(1, 1), out, s, u));
    EXPECT_EQ(s, -9.0f) << "parallel segments compute nothing";
}
