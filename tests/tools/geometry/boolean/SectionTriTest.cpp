// The segment-triangle tests: where a segment meets a triangle, and which contacts are degenerate.
#include "tools/geometry/boolean/BoolState.h"
#include "tools/geometry/boolean/SectionTri.h"

#include <gtest/gtest.h>

namespace {

iVector I(int x, int y, int z) { return iVector{3, x, y, z}; }
dVector D(const iVector& v) { return dVector(v.x, v.y, v.z); }

struct Case {
    const char* name;
    iVector p, d;
    bool hit;        // t comes back (not -1)
    bool critical;   // the contact is degenerate
    double t, u, v;  // on a hit
};

// Triangle a, b, c in the plane z = 0; segments run from p along d.
const iVector a = I(0, 0, 0), b = I(100, 0, 0), c = I(0, 100, 0);

TEST(SectionTri, IntegerTestFindsTheContactAndFlagsDegenerateOnes) {
    const Case cases[] = {
        {"through the middle", I(20, 30, -10), I(0, 0, 40), true, false, 0.25, 0.2, 0.3},
        {"from above, slanted", I(10, 10, 50), I(10, 20, -100), true, false, 0.5, 0.15, 0.2},
        {"ends on the triangle", I(20, 30, -10), I(0, 0, 10), true, true, 1, 0.2, 0.3},
        {"starts on the triangle", I(20, 30, 0), I(0, 0, 10), true, true, 0, 0.2, 0.3},
        {"through an edge", I(50, 0, -10), I(0, 0, 20), true, true, 0.5, 0.5, 0},
        {"through the long edge", I(50, 50, -10), I(0, 0, 20), true, true, 0.5, 0.5, 0.5},
        {"through a corner", I(0, 100, -10), I(0, 0, 20), true, true, 0.5, 0, 1},
        {"beside the triangle", I(80, 80, -10), I(0, 0, 20), false, false, 0, 0, 0},
        {"below the edge y = 0", I(50, -1, -10), I(0, 0, 20), false, false, 0, 0, 0},
        {"parallel to the plane", I(20, 30, 5), I(10, 0, 0), false, false, 0, 0, 0},
        // The test does not bound t: a line that would meet the triangle beyond the segment still
        // comes back with its t for the caller to reject.
        {"short of the plane", I(20, 30, -10), I(0, 0, 5), true, false, 2, 0.2, 0.3},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        for (bool flip : {false, true}) {
            // Both windings of the triangle give the same answer.
            bool_state& st = BoolState();
            st._isCriticalSituation = false;
            const double t = flip ? iSectionTri(k.p, k.d, a, c, b) : iSectionTri(k.p, k.d, a, b, c);
            EXPECT_EQ(st._isCriticalSituation, k.critical);
            if (!k.hit) {
                EXPECT_EQ(t, -1);
                continue;
            }
            EXPECT_DOUBLE_EQ(t, k.t);
            EXPECT_DOUBLE_EQ(flip ? st._isLastV : st._isLastU, k.u);
            EXPECT_DOUBLE_EQ(flip ? st._isLastU : st._isLastV, k.v);
        }
    }
    BoolState()._isCriticalSituation = false;
}

TEST(SectionTri, IntegerTestNeverClearsTheFlag) {
    bool_state& st = BoolState();
    st._isCriticalSituation = true;
    EXPECT_DOUBLE_EQ(iSectionTri(I(20, 30, -10), I(0, 0, 40), a, b, c), 0.25);
    EXPECT_TRUE(st._isCriticalSituation);
    st._isCriticalSituation = false;
}

TEST(SectionTri, IntegerTestIsExactForLargeCoordinates) {
    // Far from the origin a contact one unit inside an edge is a clean hit and one unit outside
    // is a miss.
    const int o = 1 << 29;
    const iVector A = I(o, o, o), B = I(o + 4000, o, o), C = I(o, o + 4000, o);
    bool_state& st = BoolState();
    st._isCriticalSituation = false;
    EXPECT_GT(iSectionTri(I(o + 2000, o + 1, o - 3), I(0, 0, 7), A, B, C), 0);
    EXPECT_FALSE(st._isCriticalSituation);
    EXPECT_EQ(iSectionTri(I(o + 2000, o - 1, o - 3), I(0, 0, 7), A, B, C), -1);
}

TEST(SectionTri, DoubleFormsAgreeOnHitsAndRejectFlatDeterminants) {
    const dVector A = D(a), B = D(b), C = D(c);
    struct DCase {
        const char* name;
        dVector p, d;
        double t;   // -1: a miss
    } cases[] = {
        {"through the middle", dVector(20, 30, -10), dVector(0, 0, 40), 0.25},
        {"slanted", dVector(10, 10, 50), dVector(10, 20, -100), 0.5},
        {"beside", dVector(80, 80, -10), dVector(0, 0, 20), -1},
        {"parallel", dVector(20, 30, 5), dVector(10, 0, 0), -1},
        // The determinant is 5e-7 here: too small for both.
        {"tiny direction", dVector(20, 30, 5), dVector(0, 0, -5e-11), -1},
    };
    for (const DCase& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_DOUBLE_EQ(SectionTri(k.p, k.d, A, B, C), k.t);
        EXPECT_DOUBLE_EQ(SectionTri(k.p, k.d, A, C, B), k.t);
        EXPECT_DOUBLE_EQ(SectionTri2(k.p, k.d, A, B, C), k.t);
        EXPECT_DOUBLE_EQ(SectionTri2(k.p, k.d, A, C, B), k.t);
    }
    // A determinant of 2e-6, just above the bound, is a hit.
    EXPECT_DOUBLE_EQ(SectionTri(dVector(20, 30, 5), dVector(0, 0, -2e-10), A, B, C), 2.5e10);
    EXPECT_DOUBLE_EQ(SectionTri2(dVector(20, 30, 5), dVector(0, 0, -2e-10), A, B, C), 2.5e10);
}

} // namespace
