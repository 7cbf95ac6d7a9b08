/*
 * Checks that Union grows a rectangle in place to the smallest one holding both operands.
 */
#include "framework/core/Rct.h"

#include <gtest/gtest.h>

namespace {

TEST(Rct, UnionHoldsBoth) {
    struct Case {
        Rct a, b, want;
    } cases[] = {
        {{0, 0, 1, 1}, {2, 3, 1, 1}, {0, 0, 3, 4}},
        {{1, 1, 0, 0}, {2, 2, 1, 1}, {1, 1, 2, 2}},     // a zero-size rectangle keeps its corner
        {{-5, 2, 2, 2}, {0, -1, 1, 10}, {-5, -1, 6, 10}},
        {{0, 0, 10, 10}, {2, 2, 1, 1}, {0, 0, 10, 10}},
    };
    // Third case: x spans -5 to max(-3, 1) = 1, width 6; y spans -1 to max(4, 9) = 9, height 10.
    for (Case c : cases) {
        c.a.Union(c.b);
        EXPECT_EQ(c.a.x, c.want.x);
        EXPECT_EQ(c.a.y, c.want.y);
        EXPECT_EQ(c.a.width, c.want.width);
        EXPECT_EQ(c.a.height, c.want.height);
    }
}

} // namespace
