#include "framework/core/cRotation.h"

#include "framework/core/cAngles.h"
#include "framework/core/cMat4.h"
#include "framework/core/cQuat.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cMat3;
using comms::cMath;
using comms::cRotation;
using comms::cVec3;

namespace {

TEST(cRotation, MatrixIsCachedUntilTheFlagIsCleared) {
    cRotation r(cVec3(5, 5, 5), cVec3::AxisZ, 90);
    EXPECT_FALSE(r.axisMatrixValid);
    const cMat3& m = r.ToMat3();
    EXPECT_TRUE(r.axisMatrixValid);
    EXPECT_EQ(m, cMat3().Rotation(cVec3::AxisZ, 90));
    r.angle = 45;
    EXPECT_EQ(r.ToMat3(), cMat3().Rotation(cVec3::AxisZ, 90)) << "a direct change needs the flag cleared";
    r.axisMatrixValid = false;
    EXPECT_EQ(r.ToMat3(), cMat3().Rotation(cVec3::AxisZ, 45));
    const comms::cMat4 m4 = r.ToMat4();
    EXPECT_EQ(m4.GetRow(3), comms::cVec4(0, 0, 0, 1)) << "the origin is not applied";
    EXPECT_EQ(m4.ToMat3(), r.ToMat3());
    EXPECT_NEAR(r.ToAngles().z, 45, 1e-4f);
}

TEST(cRotation, QuaternionAndAngularVelocity) {
    const cRotation r(cVec3::Zero, cVec3(0, 0.6f, 0.8f), 60);
    EXPECT_TRUE(MatNear(r.ToQuat().ToMat3(), r.ToMat3(), 1e-6f));
    EXPECT_TRUE(Vec3Near(r.ToAngularVelocity(), cVec3(0, 0.6f, 0.8f) * (cMath::Pi / 3), 1e-6f));
    const comms::cQuat q = cRotation(cVec3::Zero, cVec3(0, 0, 2), 180).ToQuat();
    EXPECT_NEAR(q.z, 2, 1e-6f) << "the axis is not normalised";
}

TEST(cRotation, NormalizeKeepsTheCache) {
    struct Case {
        float angle, to360, to180;
    } cases[] = {{-90, 270, -90}, {540, 180, 180}, {720, 0, 0}, {-180, 180, 180}, {45, 45, 45}, {-450, 270, -90}};
    for (const Case& c : cases) {
        cRotation r(cVec3::Zero, cVec3::AxisX, c.angle);
        r.ToMat3();
        r.Normalize360();
        EXPECT_FLOAT_EQ(r.angle, c.to360) << c.angle;
        EXPECT_TRUE(r.axisMatrixValid);
        r.angle = c.angle;
        r.Normalize180();
        EXPECT_FLOAT_EQ(r.angle, c.to180) << c.angle;
    }
}

} // namespace
