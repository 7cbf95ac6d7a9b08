/*
 * Checks the text-to-float conversion, the cubic solver and the barycentric weights against values
 * worked out by hand. The conversion reports through two channels, its return value and errno, so
 * each case states both. The solver returns the number of roots and fills the caller's array, and
 * only that many entries are checked.
 */
#include "framework/core/NumericHelpers.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>

namespace {

struct FloatCase {
    const char* text;
    float value;
    bool range;  // errno becomes ERANGE
};

class ToFloatCases : public ::testing::TestWithParam<FloatCase> {};

TEST_P(ToFloatCases, ValueAndRangeFlag) {
    const FloatCase& c = GetParam();
    // Successful library calls do not reset errno, so an ERANGE left by an earlier case would
    // otherwise be counted here.
    errno = 0;
    const float v = ToFloat(c.text);
    // EXPECT_FLOAT_EQ allows a few units in the last place and would accept the largest finite
    // float as infinity, so infinities are compared exactly.
    if (std::isinf(c.value))
        EXPECT_EQ(v, c.value);
    else
        EXPECT_FLOAT_EQ(v, c.value);
    EXPECT_EQ(errno == ERANGE, c.range) << c.text;
}

// Text without a number gives 0 with the range flag set, while trailing characters after a valid
// number are ignored: "7e+2xyz" reads as 700.
INSTANTIATE_TEST_SUITE_P(Texts, ToFloatCases,
                         ::testing::Values(FloatCase{"  -12.5e1", -125.0f, false}, FloatCase{"abc", 0.0f, true},
                                           FloatCase{"1e-200", 0.0f, true}, FloatCase{"-1e40", -INFINITY, true},
                                           FloatCase{"3.", 3.0f, false}, FloatCase{"+.25", 0.25f, false},
                                           FloatCase{"\t7e+2xyz", 700.0f, false},
                                           FloatCase{"5e38", INFINITY, true},
                                           FloatCase{"0.0001", 0.0001f, false}));

TEST(Cubic, ThreeRealRootsComeInTrigonometricOrder) {
    float r[3];
    // The arguments are the coefficients after the leading 1: x^3 - 6x^2 + 11x - 6 =
    // (x-1)(x-2)(x-3). The roots arrive as 1, 3, 2, so callers must not assume sorted order.
    ASSERT_EQ(Cubic(r, -6, 11, -6), 3);
    EXPECT_NEAR(r[0], 1.0f, 1e-4f);
    EXPECT_NEAR(r[1], 3.0f, 1e-4f);
    EXPECT_NEAR(r[2], 2.0f, 1e-4f);
}

TEST(Cubic, OneRealRoot) {
    float r[3];
    ASSERT_EQ(Cubic(r, 0, 0, 1), 1);
    EXPECT_NEAR(r[0], -1.0f, 1e-5f);
    ASSERT_EQ(Cubic(r, 0, 0, -8), 1);
    EXPECT_NEAR(r[0], 2.0f, 1e-5f);
    ASSERT_EQ(Cubic(r, 0, 0, 0), 1);  // A = 0 must not divide by zero
    EXPECT_EQ(r[0], 0.0f);
}

TEST(BaryCoords, WeightsFollowTheCornerOrder) {
    // The three corners come first and the point last. The point (4, 0) is the second corner, so
    // all the weight lands in y.
    const comms::cVec3 w = BaryCoords(0, 0, 4, 0, 0, 4, 4, 0);
    EXPECT_NEAR(w.x, 0, 1e-6f);
    EXPECT_NEAR(w.y, 1, 1e-6f);
    EXPECT_NEAR(w.z, 0, 1e-6f);
    // (1, 1) is the centroid of this triangle, hence equal weights.
    const comms::cVec3 c = BaryCoords(0, 0, 3, 0, 0, 3, 1, 1);
    EXPECT_NEAR(c.x, 1 / 3.0f, 1e-6f);
    EXPECT_NEAR(c.y, 1 / 3.0f, 1e-6f);
    EXPECT_NEAR(c.z, 1 / 3.0f, 1e-6f);
}

TEST(BaryCoords, CheckedFormRefusesCollinearCornersWithoutWriting) {
    // The sevens are a marker: a refused call must leave the output as it was.
    comms::cVec3 w(7, 7, 7);
    EXPECT_FALSE(BaryCoords(0, 0, 1, 1, 2, 2, 0.5f, 0.5f, w));
    EXPECT_EQ(w, comms::cVec3(7, 7, 7));
    ASSERT_TRUE(BaryCoords(0, 0, 2, 0, 0, 2, 0, 2, w));
    EXPECT_NEAR(w.z, 1, 1e-6f);
}

} // namespace
