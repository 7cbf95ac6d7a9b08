/*
 * Checks the 2D vector: where segments cross, how far a point lies from a segment, random vectors
 * and text output. The geometry tests also look at the optional output parameters, which give
 * positions as fractions along a segment. The random tests seed the shared cMath generator first,
 * so their results can be repeated.
 */
#include "framework/core/cVec2.h"

#include "framework/core/cStr.h"

#include <gtest/gtest.h>

using comms::cMath;
using comms::cVec2;

namespace {

// In the second row a runs from x 0 to 4 and is met at x 1, and b runs from y -1 to 3 and is met
// at y 0, so both fractions are 0.25. Parallel segments count as a miss even where they overlap.
TEST(cVec2, SegIntersectionIncludesEndsAndRejectsParallels) {
    struct Case {
        cVec2 a0, a1, b0, b1;
        bool hit;
        float ta, tb;
    } cases[] = {
        {{0, 0}, {2, 2}, {0, 2}, {2, 0}, true, 0.5f, 0.5f},
        {{0, 0}, {4, 0}, {1, -1}, {1, 3}, true, 0.25f, 0.25f},
        {{0, 0}, {1, 0}, {1, 0}, {1, 1}, true, 1, 0},        // touching at an end
        {{0, 0}, {1, 1}, {0, 0}, {-1, 2}, true, 0, 0},       // a shared start
        {{0, 0}, {2, 0}, {1, 0}, {3, 0}, false, 0, 0},       // collinear and overlapping
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, false, 0, 0},       // parallel
        {{0, 0}, {1, 0}, {2, -1}, {2, 1}, false, 0, 0},      // beyond the end of a
        {{0, 0}, {4, 0}, {1, 1}, {1, 3}, false, 0, 0},       // beyond the start of b
    };
    for (const Case& c : cases) {
        // -7 lies outside the 0 to 1 of a hit, so a write on a miss would show.
        float ta = -7, tb = -7;
        EXPECT_EQ(cVec2::SegIntersection(c.a0, c.a1, c.b0, c.b1, &ta, &tb), c.hit)
            << c.a0.x << "," << c.a0.y << " " << c.b0.x << "," << c.b0.y;
        if (c.hit) {
            EXPECT_FLOAT_EQ(ta, c.ta);
            EXPECT_FLOAT_EQ(tb, c.tb);
        } else {
            EXPECT_EQ(ta, -7) << "outputs are written only on a hit";
            EXPECT_EQ(tb, -7);
        }
    }
    EXPECT_TRUE(cVec2::SegIntersection({0, 0}, {2, 2}, {0, 2}, {2, 0}, nullptr, nullptr));
}

TEST(cVec2, DistanceToLineSegSq) {
    const cVec2 a(0, 0), b(4, 0);
    float t = 0;
    EXPECT_FLOAT_EQ(cVec2(1, 3).DistanceToLineSegSq(a, b, &t), 9);
    EXPECT_FLOAT_EQ(t, 0.25f);
    // The point projects to x -3, which is -3 / 4 = -0.75 along the segment. The distance is still
    // measured to the near end: 9 + 16 = 25, not the 16 of the endless line.
    EXPECT_FLOAT_EQ(cVec2(-3, 4).DistanceToLineSegSq(a, b, &t), 25);
    EXPECT_FLOAT_EQ(t, -0.75f) << "the parameter is not clamped";
    EXPECT_FLOAT_EQ(cVec2(6, 0).DistanceToLineSegSq(a, b, nullptr), 4);
    // Ends within 0.03 of each other: measured to the midpoint.
    const cVec2 c(1, 1), d(1.03f, 1);
    EXPECT_NEAR(cVec2(1.015f, 3).DistanceToLineSegSq(c, d, &t), 4, 1e-5f);
    EXPECT_EQ(t, 0.5f);
}

TEST(cVec2, RandomVectors) {
    cMath::Randomize(5);
    const float x = cMath::RandRange1(), y = cMath::RandRange1();
    // The same seed repeats the same draws, which shows that the vector takes x first and then y.
    cMath::Randomize(5);
    EXPECT_EQ(cVec2::RandRange1(), cVec2(x, y));
    cVec2 sum = cVec2::Zero;
    for (int i = 0; i < 10000; i++) {
        const cVec2 n = cVec2::RandNormal();
        ASSERT_NEAR(n.Length(), 1, 1e-5f);
        sum += n;
    }
    // Unit vectors spread evenly nearly cancel out: the mean of 10000 has a typical length of 1 /
    // sqrt(10000) = 0.01, well under the limit.
    EXPECT_LT((sum / 10000).Length(), 0.04f);
}

// The stream operator prints two decimals, so 0.126 is rounded to 0.13; ToString takes the number
// of decimals as its argument.
TEST(cVec2, TextOutput) {
    EXPECT_STREQ(cVec2(1.5f, -2).ToString(1).ToCharPtr(), "1.5 -2.0");
    comms::cStr s("p=");
    s << cVec2(0.126f, 3);
    EXPECT_STREQ(s.ToCharPtr(), "p=0.13 3.00");
}

} // namespace
