/*
 * Checks 2x2 inversion and arithmetic with small whole numbers and simple fractions, so results
 * can be compared exactly.
 */
#include "framework/core/cMat2.h"

#include <gtest/gtest.h>

using comms::cMat2;

namespace {

TEST(cMat2, InvertInPlace) {
    cMat2 d(2, 0, 0, 4);
    ASSERT_TRUE(d.Invert());
    EXPECT_EQ(d, cMat2(0.5f, 0, 0, 0.25f));
    // The determinant is 1 * 4 - 2 * 3 = -2, so the inverse is (4, -2, -3, 1) / -2.
    cMat2 g(1, 2, 3, 4);
    ASSERT_TRUE(g.Invert());
    EXPECT_EQ(g, cMat2(-2, 1, 1.5f, -0.5f));
    cMat2 s(1, 2, 2, 4);
    EXPECT_FALSE(s.Invert());
    EXPECT_EQ(s, cMat2(1, 2, 2, 4)) << "a singular matrix is left as it was";
}

TEST(cMat2, ElementwiseOperatorsAndRowVectorProduct) {
    cMat2 a(1, 2, 3, 4);
    a += cMat2(1, 1, 1, 1);
    EXPECT_EQ(a, cMat2(2, 3, 4, 5));
    a -= cMat2(2, 2, 2, 2);
    EXPECT_EQ(a, cMat2(0, 1, 2, 3));
    a *= 2.0f;
    EXPECT_EQ(a, cMat2(0, 2, 4, 6));
    a /= 2.0f;
    EXPECT_EQ(a, cMat2(0, 1, 2, 3));
    // this becomes this * m: rows of this combine the rows of m.
    cMat2 p(1, 2, 3, 4);
    // Multiplying by this matrix on the right swaps the columns; on the left it would swap the
    // rows.
    p *= cMat2(0, 1, 1, 0);
    EXPECT_EQ(p, cMat2(2, 1, 4, 3));
    EXPECT_EQ(cMat2::Identity, cMat2(1, 0, 0, 1));
}

} // namespace
