/*
 * Checks 3x3 rotation, scaling and inversion, and the conversions to direction vectors,
 * quaternions and angles. Vectors are rows multiplied from the left, so in a product the left
 * matrix acts first. Conversions are mostly checked by building a matrix again and comparing it,
 * because different angles can describe the same rotation.
 */
#include "framework/core/cMat3.h"

#include "framework/core/cAngles.h"
#include "framework/core/cQuat.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cMat3;
using comms::cQuat;
using comms::cVec3;

namespace {

// The builders return the matrix they are called on, so these helpers start from a temporary.
// Angles are in degrees.
cMat3 RotX(float d) { return cMat3().RotationX(d); }
cMat3 RotY(float d) { return cMat3().RotationY(d); }
cMat3 RotZ(float d) { return cMat3().RotationZ(d); }
cMat3 RotXYZ(float a, float b, float c) { return cMat3().RotationXYZ(a, b, c); }

TEST(cMat3, RotationsAreRightHandedForRowVectors) {
    // In the fourth case the turn about X takes (0, 1, 0) to (0, 0, 1), and the turn about Y takes
    // that to (1, 0, 0). The opposite order would leave the vector at (0, 0, 1).
    struct Case {
        cMat3 m;
        cVec3 in, out;
    } cases[] = {
        {RotZ(90), {1, 0, 0}, {0, 1, 0}},
        {RotX(90), {0, 1, 0}, {0, 0, 1}},
        {RotY(90), {0, 0, 1}, {1, 0, 0}},
        {RotXYZ(90, 90, 0), {0, 1, 0}, {1, 0, 0}},  // X first, then Y
        {RotXYZ(0, 90, 90), {0, 0, 1}, {0, 1, 0}},  // Y first, then Z
        {cMat3().Rotation(cVec3(1, 1, 1).ToNormal(), 120), {1, 0, 0}, {0, 1, 0}},
        {cMat3().Rotation(cVec3::AxisNegZ, 90), {1, 0, 0}, {0, -1, 0}},
    };
    for (const Case& c : cases) EXPECT_TRUE(Vec3Near(c.in * c.m, c.out, 1e-6f));
}

TEST(cMat3, AxisRotationAndEulerAgreeWithTheBasicRotations) {
    EXPECT_TRUE(MatNear(cMat3().Rotation(cVec3::AxisX, 30), RotX(30), 1e-6f));
    EXPECT_TRUE(MatNear(cMat3().Rotation(cVec3::AxisY, -75), RotY(-75), 1e-6f));
    EXPECT_TRUE(MatNear(cMat3().Rotation(cVec3::AxisZ, 200), RotZ(200), 1e-6f));
    EXPECT_EQ(RotXYZ(37, 0, 0), RotX(37));
    EXPECT_TRUE(MatNear(RotXYZ(10, 20, 30), RotX(10) * RotY(20) * RotZ(30), 0));
}

TEST(cMat3, ScalingForms) {
    // With two factors, z keeps a scale of 1.
    EXPECT_EQ(cMat3().Scaling(2, 3), cMat3(2, 0, 0, 0, 3, 0, 0, 0, 1));
    EXPECT_EQ(cMat3().Scaling(comms::cVec2(2, 3)), cMat3().Scaling(2, 3, 1));
    EXPECT_EQ(cMat3().Scaling(cVec3(2, 3, 4)), cMat3().Scaling(2, 3, 4));
    EXPECT_EQ(cMat3().Scaling(5), cMat3().Scaling(5, 5, 5));
    EXPECT_FLOAT_EQ(cMat3().Scaling(2, 3, 4).Determinant(), 24);
    // Exchanging two rows of the identity mirrors space, hence the negative determinant.
    EXPECT_FLOAT_EQ(cMat3(0, 1, 0, 1, 0, 0, 0, 0, 1).Determinant(), -1);
}

TEST(cMat3, InvertLeavesASingularDestinationUntouched) {
    const cMat3 tiny = cMat3().Scaling(1e-5f);  // determinant 1e-15
    cMat3 dst = cMat3().Scaling(7);
    EXPECT_FALSE(cMat3::Invert(tiny, &dst));
    EXPECT_EQ(dst, cMat3().Scaling(7));
    EXPECT_TRUE(cMat3::Invert(cMat3().Scaling(1e-4f), &dst)) << "determinant 1e-12 is invertible";

    cMat3 m = RotXYZ(10, -40, 70) * cMat3().Scaling(2, 0.5f, 3);
    const cMat3 original = m;
    // Source and destination are the same object, so the inverse must not overwrite elements that
    // are still needed.
    ASSERT_TRUE(cMat3::Invert(m, &m)) << "in place";
    EXPECT_TRUE(MatNear(original * m, cMat3::Identity, 1e-5f));
    EXPECT_TRUE(MatNear(m * original, cMat3::Identity, 1e-5f));
}

TEST(cMat3, VectorsRoundTrip) {
    const cMat3 m = RotXYZ(20, 30, 40);
    cVec3 f, r, u;
    // Row 0 is right, row 1 is up and row 2 points backward, which is why forward is its negative.
    m.ToVectors(&f, &r, &u);
    EXPECT_EQ(f, m.ToForward());
    EXPECT_EQ(r, m.GetRow(0));
    EXPECT_EQ(u, m.GetRow(1));
    EXPECT_EQ(f, -m.GetRow(2));
    EXPECT_EQ(cMat3().FromVectors(f, r, u), m);
    cVec3 only(9, 9, 9);
    // Outputs passed as null are skipped, so a caller can ask for one vector alone.
    m.ToVectors(nullptr, nullptr, &only);
    EXPECT_EQ(only, m.ToUp());
    EXPECT_EQ(cMat3::Identity.ToForward(), cVec3::AxisNegZ) << "forward is -Z";
}

TEST(cMat3, ToQuatCoversEveryBranch) {
    EXPECT_TRUE(QuatNear(cMat3::Identity.ToQuat(), cQuat::Identity, 0));
    const cQuat y180 = RotY(180).ToQuat();
    // A quaternion and its negative are the same rotation, so the sign of y is left open.
    EXPECT_NEAR(std::fabs(y180.y), 1, 1e-6f);
    EXPECT_NEAR(y180.x, 0, 1e-6f);
    EXPECT_NEAR(y180.z, 0, 1e-6f);
    EXPECT_NEAR(y180.w, 0, 1e-6f);
    // Angles whose traces are negative, so that each diagonal element leads once.
    const cVec3 angles[] = {{10, 20, 30}, {170, 10, 0}, {0, 170, 20}, {10, 0, 175}, {-120, 45, 100}, {179, 179, 179}};
    for (const cVec3& a : angles) {
        const cMat3 m = RotXYZ(a.x, a.y, a.z);
        const cQuat q = m.ToQuat();
        EXPECT_NEAR(q.Length(), 1, 1e-5f);
        EXPECT_TRUE(MatNear(q.ToMat3(), m, 1e-5f)) << a.x << " " << a.y << " " << a.z;
        EXPECT_TRUE(QuatNear((m * cMat3().Scaling(3)).ToQuat(), q, 1e-5f)) << "scale is ignored";
    }
}

TEST(cMat3, ToQuatRebuildsRowTwo) {
    cMat3 m = RotXYZ(30, 60, 10);
    const cQuat expected = m.ToQuat();
    // Clearing row 2 must not change the result: the first two rows already fix a rotation, as the
    // third is their cross product.
    m.SetRow(2, cVec3::Zero);
    const cQuat q = m.ToQuat();
    EXPECT_NEAR(q.Length(), 1, 1e-6f);
    EXPECT_TRUE(QuatNear(q, expected, 1e-6f));
}

TEST(cMat3, ToAnglesInvertsRotationXYZ) {
    const comms::cAngles a = RotXYZ(10, 20, 30).ToAngles();
    EXPECT_NEAR(a.x, 10, 1e-3f);
    EXPECT_NEAR(a.y, 20, 1e-3f);
    EXPECT_NEAR(a.z, 30, 1e-3f);
    // At a pitch of 90 degrees only x - z is determined; z is 0.
    const comms::cAngles g = RotXYZ(10, 90, 30).ToAngles();
    // The whole of 10 - 30 = -20 ends up in x, because z is fixed at 0.
    EXPECT_NEAR(g.x, -20, 0.05f);
    EXPECT_NEAR(g.y, 90, 0.05f);
    EXPECT_NEAR(g.z, 0, 0.05f);
    // Some of these lie outside the usual range, such as 250 degrees, and may come back as other
    // angles. The matrices are therefore compared and not the angles.
    const cVec3 samples[] = {{-170, 80, 45}, {33, -90, 12}, {0, 0, -179}, {120, -30, 250}};
    for (const cVec3& s : samples) {
        const cMat3 m = RotXYZ(s.x, s.y, s.z);
        const comms::cAngles b = m.ToAngles();
        EXPECT_TRUE(MatNear(RotXYZ(b.x, b.y, b.z), m, 2e-3f)) << s.x << " " << s.y << " " << s.z;
    }
}

} // namespace
