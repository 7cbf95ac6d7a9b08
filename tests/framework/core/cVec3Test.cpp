/*
 * Checks the 3D vector: memory layout, normalising, snapping of near-axis values, interpolation,
 * random directions, perpendiculars and conversion to angles. Calls that work in place are judged
 * by both their return value and the changed vector, and the zero vector is tried where there is
 * no direction to work with. Exact results are compared with EXPECT_EQ, computed ones through
 * Vec3Near or a tolerance.
 */
#include "framework/core/cVec3.h"

#include "framework/core/cAngles.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec4.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

#include <cstddef>

using comms::cMath;
using comms::cVec3;

namespace {

TEST(cVec3, LayoutAndConstants) {
    static_assert(offsetof(cVec3, y) == 4 && offsetof(cVec3, z) == 8, "packed triple");
    const cVec3 arr[2] = {{1, 2, 3}, {4, 5, 6}};
    // Index 4 runs past the first vector into the second and reads its y, which works because
    // there is no padding between them.
    EXPECT_EQ(arr[0].ToFloatPtr()[4], 5.0f) << "an array of vectors is a float array";
    EXPECT_EQ(cVec3::Infinity, cVec3(1e30f, 1e30f, 1e30f));
    EXPECT_EQ(cVec3::AxisNegZ, cVec3(0, 0, -1));
    EXPECT_EQ(cVec3::One, cVec3(1, 1, 1));
}

// The zero vector has no direction: it stays as it is and returns 0, so a caller can tell the case
// from the result.
TEST(cVec3, NormalizeReturnsTheOldLength) {
    cVec3 v(3, 0, 4);
    EXPECT_FLOAT_EQ(v.Normalize(), 5);
    EXPECT_TRUE(Vec3Near(v, cVec3(0.6f, 0, 0.8f), 1e-7f));
    cVec3 z = cVec3::Zero;
    EXPECT_EQ(z.Normalize(), 0);
    EXPECT_EQ(z, cVec3::Zero);
    EXPECT_TRUE(Vec3Near(cVec3(0, -2, 0).ToNormal(), cVec3::AxisNegY, 0));
}

// The return value is 9 + 16 = 25, not the length 5 that Normalize gives. The components are
// approximate, hence the tolerance of 0.2 percent.
TEST(cVec3, FastNormalizeReturnsTheSquaredLength) {
    cVec3 v(3, 0, 4);
    EXPECT_EQ(v.Normalize2(), 25);
    EXPECT_NEAR(v.x, 0.6f, 0.6f * 0.002f);
    EXPECT_NEAR(v.z, 0.8f, 0.8f * 0.002f);
    cVec3 z = cVec3::Zero;
    EXPECT_EQ(z.Normalize2(), 0);
    EXPECT_EQ(z, cVec3::Zero);
    // Accuracy over a wide range of magnitudes.
    for (float scale : {1e-15f, 1e-3f, 1.0f, 7.5f, 1e6f, 1e15f}) {
        // The squared length is 5.25 times the square of scale, so the scales put it between about
        // 5e-30 and 5e30, inside the normal range of a float.
        cVec3 w(scale, -2 * scale, 0.5f * scale);
        w.Normalize2();
        EXPECT_NEAR(w.Length(), 1.0f, 0.002f) << scale;
    }
}

// Components within about 0.001 of 0, 1 or -1 snap to that value, while 0.002 and 0.997 stay. The
// result says that something was assigned, not that the vector differs.
TEST(cVec3, FixDenormalsCountsEveryAssignment) {
    struct Case {
        cVec3 in, out;
        bool changed;
    } cases[] = {
        {{0.0005f, 0.9995f, -0.9995f}, {0, 1, -1}, true},
        {{0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}, false},
        {{0, 0.5f, 0.5f}, {0, 0.5f, 0.5f}, true},       // an exact 0 counts as snapped
        {{0.5f, -1, 0.5f}, {0.5f, -1, 0.5f}, true},     // so does an exact -1
        {{-0.0009f, 1.0009f, 0.25f}, {0, 1, 0.25f}, true},
        {{0.002f, 0.997f, 1.5f}, {0.002f, 0.997f, 1.5f}, false},
    };
    // The row is copied because the call changes c.in in place, and the table is const in neither
    // test that does this.
    for (Case c : cases) {
        EXPECT_EQ(c.in.FixDenormals(), c.changed) << c.out.x << " " << c.out.y << " " << c.out.z;
        EXPECT_EQ(c.in, c.out);
    }
}

// A zero vector becomes (0, 0, -1). A single nonzero component becomes 1 or -1 with its sign kept,
// and a component that is already 1 or -1 clears the others. Other vectors stay as they are, even
// when they are not of unit length, like (0.3, 0.3, 0.3).
TEST(cVec3, FixDegenerateNormal) {
    struct Case {
        cVec3 in, out;
        bool changed;
    } cases[] = {
        {{0, 0, 0}, {0, 0, -1}, true},
        {{0, 0, 5}, {0, 0, 1}, true},
        {{0, 0, 1}, {0, 0, 1}, false},
        {{0, -0.2f, 0}, {0, -1, 0}, true},
        {{3, 0, 0}, {1, 0, 0}, true},
        {{1, 0.2f, 0}, {1, 0, 0}, true},
        {{0.2f, -1, 0.3f}, {0, -1, 0}, true},
        {{0.2f, 0.1f, -1}, {0, 0, -1}, true},
        {{0.3f, 0.3f, 0.3f}, {0.3f, 0.3f, 0.3f}, false},
    };
    for (Case c : cases) {
        EXPECT_EQ(c.in.FixDegenerateNormal(), c.changed) << c.out.x << " " << c.out.y << " " << c.out.z;
        EXPECT_EQ(c.in, c.out);
    }
}

TEST(cVec3, SlerpEndsAreExactAndTheMiddleTurns) {
    const cVec3 a(0.6f, 0, 0.8f), b(0, 1, 0);
    const cVec3 at0 = cVec3::Slerp(a, b, 0), below = cVec3::Slerp(a, b, -2), at1 = cVec3::Slerp(a, b, 1);
    // Comparing bytes is stricter than ==, which would let -0 pass for 0.
    EXPECT_EQ(0, std::memcmp(&at0, &a, sizeof a));
    EXPECT_EQ(below, a);
    EXPECT_EQ(at1, b);

    const cVec3 half = cVec3::Slerp(cVec3::AxisX, cVec3::AxisY, 0.5f);
    EXPECT_TRUE(Vec3Near(half, cVec3(cMath::Sqrt1Over2, cMath::Sqrt1Over2, 0)));
    // A third of the 90-degree turn is 30 degrees, or Pi / 6. A linear blend, even renormalised,
    // would point at about 26.6 degrees.
    const cVec3 third = cVec3::Slerp(cVec3::AxisX, cVec3::AxisY, 1.0f / 3.0f);
    EXPECT_TRUE(Vec3Near(third, cVec3(std::cos(cMath::Pi / 6), std::sin(cMath::Pi / 6), 0)));

    EXPECT_TRUE(Vec3Near(cVec3::Slerp(a, a, 0.3f), a, 1e-7f));
    // Directions closer than the tolerance interpolate linearly and are not renormalised.
    const cVec3 c = cVec3(1, 0.01f, 0).ToNormal();
    // The directions are about 0.01 radians apart, so the linear midpoint is about 1.25e-5 shorter
    // than a unit vector. That is more than the tolerance, so a renormalised result would fail.
    EXPECT_TRUE(Vec3Near(cVec3::Slerp(cVec3::AxisX, c, 0.5f), 0.5f * cVec3::AxisX + 0.5f * c, 1e-7f));
}

TEST(cVec3, RandomVectorsDrawXThenYThenZ) {
    cMath::Randomize(99);
    // The draws are stored one by one because C++ does not fix the order in which function
    // arguments are evaluated.
    const float x = cMath::RandRange1(), y = cMath::RandRange1(), z = cMath::RandRange1();
    cMath::Randomize(99);
    EXPECT_EQ(cVec3::RandRange1(), cVec3(x, y, z));
}

TEST(cVec3, RandNormalIsUnitAndSpreadOverDirections) {
    cMath::Randomize(2024);
    cVec3 sum = cVec3::Zero;
    int octants[8] = {};
    constexpr int kCount = 20000;
    for (int i = 0; i < kCount; i++) {
        const cVec3 n = cVec3::RandNormal();
        ASSERT_NEAR(n.Length(), 1.0f, 1e-5f);
        sum += n;
        // The three signs form a number from 0 to 7, one for each octant. Each should get about
        // 20000 / 8 = 2500 vectors, give or take 500.
        octants[(n.x > 0) + 2 * (n.y > 0) + 4 * (n.z > 0)]++;
    }
    EXPECT_LT((sum / kCount).Length(), 0.03f);
    for (int o : octants) EXPECT_NEAR(o, kCount / 8, kCount / 40);
}

TEST(cVec3, HomogeneousDivideFromVec4) {
    cVec3 v;
    // Assigning a cVec4 divides by its fourth component: (2, 4, -6) / 2 is (1, 2, -3).
    v = comms::cVec4(2, 4, -6, 2);
    EXPECT_EQ(v, cVec3(1, 2, -3));
}

TEST(cVec3, PerpendicularsAreOrthonormal) {
    cVec3 p1, p2;
    cVec3(0, 0, 1).ToPerps(p1, p2);
    EXPECT_TRUE(Vec3Near(p1, cVec3(1, 0, 0)));
    EXPECT_TRUE(Vec3Near(p2, cVec3(0, 1, 0)));

    // The samples include axes in both directions and vectors that are not of unit length; the
    // perpendiculars must be unit vectors all the same.
    const cVec3 samples[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -3, 0}, {0, 0, -1}, {1, 2, 3}, {-4, 0.5f, -2}, {0.5f, 5, 0}};
    for (const cVec3& v : samples) {
        v.ToPerps(p1, p2);
        const cVec3 n = v.ToNormal();
        EXPECT_NEAR(p1.Length(), 1, 1e-5f);
        EXPECT_NEAR(p2.Length(), 1, 1e-5f);
        EXPECT_NEAR(cVec3::Dot(p1, n), 0, 1e-5f) << v.x << " " << v.y << " " << v.z;
        EXPECT_NEAR(cVec3::Dot(p2, n), 0, 1e-5f) << v.x << " " << v.y << " " << v.z;
        EXPECT_NEAR(cVec3::Dot(p1, p2), 0, 1e-5f);
        EXPECT_EQ(v.ToPerp(), p1);
    }
}

// With no direction to be perpendicular to, the result is the same pair as for (0, 0, 1) instead
// of a division by zero.
TEST(cVec3, PerpendicularsOfTheZeroVectorAreFinite) {
    cVec3 p1, p2;
    cVec3::Zero.ToPerps(p1, p2);
    EXPECT_TRUE(Vec3Near(p1, cVec3::AxisX));
    EXPECT_TRUE(Vec3Near(p2, cVec3::AxisY));
}

// Angles are in degrees and zero means looking along -Z. Upward directions have a positive x
// angle, and turning towards -X has a positive y angle. A direction says nothing about roll, so z
// is exactly 0.
TEST(cVec3, AnglesOfAForwardDirection) {
    struct Case {
        cVec3 forward;
        comms::cAngles angles;
    } cases[] = {
        {{0, 0, -1}, {0, 0, 0}},
        {{0, 1, 0}, {90, 0, 0}},
        {{0, -1, 0}, {-90, 0, 0}},
        {{-1, 0, 0}, {0, 90, 0}},
        {{1, 0, 0}, {0, -90, 0}},
    };
    for (const Case& c : cases) {
        const comms::cAngles a = c.forward.ToAngles();
        EXPECT_NEAR(a.x, c.angles.x, 1e-4f);
        EXPECT_NEAR(a.y, c.angles.y, 1e-4f);
        EXPECT_EQ(a.z, 0);
    }
    // The angles lead back to the direction.
    for (const cVec3& f : {cVec3(1, 2, 3).ToNormal(), cVec3(-0.3f, -0.9f, 0.1f).ToNormal(), cVec3(0.5f, 0, 0.5f).ToNormal()}) {
        EXPECT_TRUE(Vec3Near(f.ToAngles().ToForward(), f, 1e-5f));
    }
}

TEST(cVec3, ToStringPrintsThreeComponents) {
    EXPECT_STREQ(cVec3(1, 2.5f, -3).ToString(2).ToCharPtr(), "1.00 2.50 -3.00");
    // With no decimals the point is left out too, and 0.125 prints as "0".
    EXPECT_STREQ(cVec3(0.125f, 0, 1).ToString(0).ToCharPtr(), "0 0 1");
}

} // namespace
