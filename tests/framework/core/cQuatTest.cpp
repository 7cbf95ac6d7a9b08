#include "framework/core/cQuat.h"

#include "framework/core/cAngles.h"
#include "framework/core/cRotation.h"
#include "framework/core/cStr.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cMat3;
using comms::cMath;
using comms::cQuat;
using comms::cVec3;

namespace {

cQuat AxisAngle(const cVec3& axis, float deg) {
    const float h = deg * cMath::RadsPerDeg * 0.5f;
    const cVec3 a = axis.ToNormal() * std::sin(h);
    return cQuat(a.x, a.y, a.z, std::cos(h));
}

TEST(cQuat, MatrixDividesOutTheNorm) {
    EXPECT_EQ(cQuat::Identity.ToMat3(), cMat3::Identity);
    EXPECT_EQ(cQuat(0, 0, 0, 2).ToMat3(), cMat3::Identity);
    const float s = std::sin(45 * cMath::RadsPerDeg), c = std::cos(45 * cMath::RadsPerDeg);
    EXPECT_TRUE(MatNear(cQuat(s, 0, 0, c).ToMat3(), cMat3().RotationX(90), 1e-6f));
    EXPECT_TRUE(MatNear(cQuat(0, 0, 3 * s, 3 * c).ToMat3(), cMat3().RotationZ(90), 1e-6f));
    const cVec3 axis = cVec3(1, -2, 0.5f).ToNormal();
    EXPECT_TRUE(MatNear(AxisAngle(axis, 77).ToMat3(), cMat3().Rotation(axis, 77), 1e-6f));
    const comms::cMat4 m4 = AxisAngle(axis, 77).ToMat4();
    EXPECT_TRUE(MatNear(m4.ToMat3(), cMat3().Rotation(axis, 77), 1e-6f));
    EXPECT_EQ(m4.GetRow(3), comms::cVec4(0, 0, 0, 1));
    EXPECT_EQ(m4(1, 3), 0);
}

TEST(cQuat, CompositionFollowsTheMatrixOrder) {
    const cQuat p = AxisAngle(cVec3(1, 2, 3), 40), q = AxisAngle(cVec3(-1, 0, 2), 110);
    EXPECT_TRUE(MatNear((p * q).ToMat3(), p.ToMat3() * q.ToMat3(), 1e-5f));
    EXPECT_FALSE(MatNear((q * p).ToMat3(), p.ToMat3() * q.ToMat3(), 1e-3f));
    EXPECT_TRUE(QuatNear(p * p.ToInverse(), cQuat::Identity, 1e-6f));
    EXPECT_TRUE(QuatNear((p * 2.0f).ToInverse(), p.ToInverse() / 2.0f, 1e-6f));
    EXPECT_EQ(cQuat::Zero.ToInverse(), cQuat::Zero);
}

TEST(cQuat, ToRotation) {
    struct Case {
        cQuat q;
        cVec3 axis;
        float angle;
    } cases[] = {
        {cQuat::Identity, {0, 0, 1}, 0},
        {{0, 0, 1, 0}, {0, 0, 1}, 180},
        {{0, 0, 0, -1}, {0, 0, -1}, 360},  // zero vector part, snapped by the degenerate fix
        {AxisAngle(cVec3(0, 3, 4), 60), {0, 0.6f, 0.8f}, 60},
        {AxisAngle(cVec3::AxisX, 90), {1, 0, 0}, 90},
    };
    for (const Case& c : cases) {
        const comms::cRotation r = c.q.ToRotation();
        EXPECT_TRUE(Vec3Near(r.axis, c.axis, 1e-5f));
        EXPECT_NEAR(r.angle, c.angle, 1e-3f);
        EXPECT_EQ(r.origin, cVec3::Zero);
        EXPECT_FALSE(r.axisMatrixValid);
    }
}

TEST(cQuat, AngularVelocityIsHalfTheAngle) {
    EXPECT_TRUE(Vec3Near(AxisAngle(cVec3::AxisY, 90).ToAngularVelocity(), cVec3(0, cMath::QuarterPi, 0), 1e-6f));
    EXPECT_EQ(cQuat::Identity.ToAngularVelocity(), cVec3::Zero);
    EXPECT_EQ(cQuat(0, 0, 0, -1).ToAngularVelocity(), cVec3::Zero);
    EXPECT_TRUE(Vec3Near(cQuat(0, 2, 0, -5).ToAngularVelocity(), cVec3(0, cMath::Pi, 0), 1e-6f)) << "w clamped";
}

TEST(cQuat, LogarithmAndExponential) {
    EXPECT_EQ(cQuat::Ln(cQuat::Identity), cQuat::Zero);
    EXPECT_EQ(cQuat::Exp(cQuat::Zero), cQuat::Identity);
    EXPECT_EQ(cQuat::Exp(cQuat(0, 0, 0, 5)), cQuat::Identity) << "w of the argument is ignored";
    for (const cQuat& q : {AxisAngle(cVec3(1, 1, 0), 30), AxisAngle(cVec3(0, -1, 2), 179), AxisAngle(cVec3(3, 1, 1), 300)}) {
        const cQuat l = cQuat::Ln(q);
        EXPECT_EQ(l.w, 0);
        EXPECT_TRUE(QuatNear(cQuat::Exp(l), q, 1e-5f));
    }
    const cQuat a = AxisAngle(cVec3::AxisZ, 20), b = AxisAngle(cVec3::AxisZ, 80);
    // The difference of two turns about one axis is half the angle between them.
    EXPECT_TRUE(QuatNear(cQuat::LnDif(a, b), cQuat(0, 0, 30 * cMath::RadsPerDeg, 0), 1e-6f));
}

TEST(cQuat, LerpNormalisesAndTakesTheShortWay) {
    const cQuat a = AxisAngle(cVec3(1, 2, 3), 40);
    EXPECT_TRUE(QuatNear(cQuat::Lerp(a * 3.0f, a * 3.0f, 0.4f, true), a, 1e-6f));
    const cQuat b = AxisAngle(cVec3(1, 2, 3), 100);
    const cQuat viaShort = cQuat::Lerp(a, -b, 0.5f, true), viaLong = cQuat::Lerp(a, -b, 0.5f, false);
    EXPECT_TRUE(QuatNear(viaShort, AxisAngle(cVec3(1, 2, 3), 70), 1e-5f));
    EXPECT_NEAR(viaLong.Length(), 1, 1e-6f);
    EXPECT_FALSE(QuatNear(viaLong, viaShort, 1e-2f) || QuatNear(viaLong, -viaShort, 1e-2f));
}

TEST(cQuat, SlerpFollowsTheArc) {
    const cQuat a = AxisAngle(cVec3::AxisY, 10), b = AxisAngle(cVec3::AxisY, 130);
    EXPECT_TRUE(QuatNear(cQuat::Slerp(a, b, 0.25f, true), AxisAngle(cVec3::AxisY, 40), 1e-6f));
    EXPECT_TRUE(QuatNear(cQuat::Slerp(a, b, 0, true), a, 1e-6f));
    EXPECT_TRUE(QuatNear(cQuat::Slerp(a, b, 1, true), b, 1e-6f));
    EXPECT_TRUE(QuatNear(cQuat::Slerp(a, -a, 0.5f, true), a, 1e-6f)) << "b negated, then identical";
    EXPECT_TRUE(QuatNear(cQuat::Slerp(a, -b, 0.25f, true), AxisAngle(cVec3::AxisY, 40), 1e-6f));
    // Identical keys take the linear weights, not renormalised.
    EXPECT_EQ(cQuat::Slerp(a * 2.0f, a * 2.0f, 0.5f, false), a * 2.0f * 0.5f + a * 2.0f * 0.5f);
    // Keys closer than any tolerance still turn spherically.
    const cQuat c = AxisAngle(cVec3::AxisY, 10.05f);
    EXPECT_NEAR(cQuat::Slerp(a, c, 0.5f, true).Length(), 1, 1e-5f);
}

TEST(cQuat, SquadPassesThroughItsKeys) {
    const cQuat keys[4] = {AxisAngle(cVec3(0, 1, 0), 0), AxisAngle(cVec3(0, 1, 0.2f), 50), AxisAngle(cVec3(1, 1, 0), 120),
                           AxisAngle(cVec3(1, 0, 0), 200)};
    cQuat s1, s2, q2;
    cQuat::SquadSetup(keys[0], keys[1], keys[2], -keys[3], s1, s2, q2);
    EXPECT_TRUE(QuatNear(q2, cQuat::Dot(keys[2], keys[1]) < 0 ? -keys[2] : keys[2], 0));
    EXPECT_TRUE(QuatNear(cQuat::Squad(keys[1], s1, s2, q2, 0), keys[1], 1e-5f));
    EXPECT_TRUE(QuatNear(cQuat::Squad(keys[1], s1, s2, q2, 1), q2, 1e-5f));
    const cQuat mid = cQuat::Squad(keys[1], s1, s2, q2, 0.5f);
    EXPECT_NEAR(mid.Length(), 1, 1e-4f);
    // The middle lies between the keys: closer to each than they are to each other.
    EXPECT_GT(std::fabs(cQuat::Dot(mid, keys[1])), std::fabs(cQuat::Dot(keys[1], q2)));
    EXPECT_GT(std::fabs(cQuat::Dot(mid, q2)), std::fabs(cQuat::Dot(keys[1], q2)));
    // Controls of an evenly turning sequence lie on the same arc, so Squad equals Slerp.
    const cQuat even[4] = {AxisAngle(cVec3::AxisZ, 0), AxisAngle(cVec3::AxisZ, 30), AxisAngle(cVec3::AxisZ, 60),
                           AxisAngle(cVec3::AxisZ, 90)};
    cQuat::SquadSetup(even[0], even[1], even[2], even[3], s1, s2, q2);
    EXPECT_TRUE(QuatNear(cQuat::Squad(even[1], s1, s2, q2, 0.3f), AxisAngle(cVec3::AxisZ, 39), 1e-5f));
}

TEST(cQuat, AnglesAndText) {
    const comms::cAngles a = AxisAngle(cVec3::AxisX, 30).ToAngles();
    EXPECT_NEAR(a.x, 30, 1e-4f);
    EXPECT_NEAR(a.y, 0, 1e-4f);
    EXPECT_STREQ(cQuat(0, 0.5f, 0, 1).ToStr(3).ToCharPtr(), "0.000 0.500 0.000 1.000");
}

} // namespace
