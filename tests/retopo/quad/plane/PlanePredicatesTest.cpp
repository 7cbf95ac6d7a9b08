// The exact predicates of the plane triangulator: determinant signs, closed point-in-triangle
// and the segment crossing test with its shared-end and collinear rules.
#include "retopo/quad/plane/PlanePredicates.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Tables of integer inputs with expected results drive three predicates: the sign of a * d - b *
// c, the point-in-triangle test and the segment crossing test. The first row here gives 1 * 4 - 2
// * 3 = -2, so -1; the rows near the int limits have products far beyond 32 bits.
TEST(PlanePredicates, DeterminantSignIsExactOverTheWholeIntRange) {
    struct Case {
        int a, b, c, d, sign;
    } cases[] = {
        {1, 2, 3, 4, -1},
        {4, 3, 2, 1, -1},
        {3, 1, 2, 4, 1},
        {2, 4, 1, 2, 0},
        {INT_MAX, INT_MAX, INT_MAX - 1, INT_MAX, 1},
        {INT_MIN, INT_MIN, INT_MIN, INT_MIN, 0},
        {INT_MIN, 1, 1, INT_MAX, -1},
    };
    for (const Case& k : cases) EXPECT_EQ(get_isign(k.a, k.b, k.c, k.d), k.sign) << k.a << " " << k.b;
}

// The long side is x + y = 4, so (2, 2) lies on it and (3, 3) is beyond. For (5, 0) the
// determinant with the bottom side is zero, yet the point is outside, so a zero alone must not
// count as inside.
TEST(PlanePredicates, PointInTriangleCountsTheBorderInBothOrientations) {
    struct Case {
        int px, py;
        bool inside;
        const char* what;
    } cases[] = {
        {1, 1, true, "interior"}, {2, 0, true, "on a side"},  {0, 0, true, "a corner"},
        {2, 2, true, "on the long side"}, {3, 3, false, "beyond the long side"}, {-1, 1, false, "left of it"},
        {5, 0, false, "on the line of a side, past its end"},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(precise_check_point_in_triangle(0, 0, 4, 0, 0, 4, k.px, k.py), k.inside) << k.what;
        EXPECT_EQ(precise_check_point_in_triangle(0, 0, 0, 4, 4, 0, k.px, k.py), k.inside) << k.what << ", clockwise";
    }
}

// The rule is not symmetric: an end of 3-4 inside 1-2 counts as a crossing, an end of 1-2 inside
// 3-4 does not, so swapping the segments can change the answer.
TEST(PlanePredicates, SegmentCrossing) {
    struct Case {
        int x1, y1, x2, y2, x3, y3, x4, y4;
        bool crosses;
        const char* what;
    } cases[] = {
        {0, 0, 4, 4, 0, 4, 4, 0, true, "a proper crossing"},
        {0, 0, 4, 4, 4, 0, 0, 4, true, "the other segment reversed"},
        {0, 0, 4, 0, 0, 0, 2, 3, false, "sharing an end"},
        {0, 0, 4, 0, 2, 3, 4, 0, false, "sharing the other end"},
        {0, 0, 4, 0, 2, 0, 2, 3, true, "ending on the inside of 1-2"},
        {0, 0, 4, 0, 2, 3, 2, 0, true, "starting on the inside of 1-2"},
        {2, 0, 2, 3, 0, 0, 4, 0, false, "the other way round: the crossing at point 1"},
        {2, 3, 2, 0, 0, 0, 4, 0, false, "the crossing at point 2"},
        {0, 0, 4, 0, 2, 0, 6, 0, false, "collinear and overlapping"},
        {0, 0, 4, 0, 0, 1, 4, 1, false, "parallel"},
        {0, 0, 4, 0, 5, -1, 5, 1, false, "passing beyond the end"},
        {0, 0, 4, 4, 3, 0, 9, -6, false, "apart"},
        {-2000000000, 0, 2000000000, 0, 0, -2000000000, 1, 2000000000, true, "far apart ends"},
    };
    // In the last row the coordinate differences reach 4,000,000,000, more than an int holds.
    for (const Case& k : cases)
        EXPECT_EQ(precise_check_lines_intersection(k.x1, k.y1, k.x2, k.y2, k.x3, k.y3, k.x4, k.y4), k.crosses) << k.what;
}

} // namespace
