/*
 * Checks how cAngles wraps angles, picks the shorter way between two orientations and converts to
 * matrices, quaternions, direction vectors and text. In the conversion test RotationXYZ of cMat3
 * is the reference: ToMat3 is compared with it, and most other forms are compared with ToMat3.
 */
#include "framework/core/cAngles.h"

#include "framework/core/cMat4.h"
#include "framework/core/cQuat.h"
#include "framework/core/cStr.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cAngles;
using comms::cMat3;
using comms::cVec3;

namespace {

TEST(cAngles, NormalizeIntoTheirRanges) {
    cAngles a(-30, 370, 720);
    a.Normalize360();
    EXPECT_EQ(a, cAngles(330, 10, 0));
    cAngles b(-30, 370, 720);
    b.Normalize180();
    EXPECT_EQ(b, cAngles(-30, 10, 0));
    cAngles c(180, -180, 540);
    c.Normalize180();
    EXPECT_EQ(c, cAngles(180, 180, 180)) << "(-180, 180] keeps +180";
    // In float -1e-6 + 360 rounds to exactly 360, because neighbouring floats there are about 3e-5
    // apart. Normalize360 has to bring that result back below 360.
    cAngles d(-1e-6f, -720, 359.99997f);
    d.Normalize360();
    for (int i = 0; i < 3; i++) {
        EXPECT_GE(d[i], 0) << i;
        EXPECT_LT(d[i], 360) << i << " rounding must not leave 360";
    }
}

TEST(cAngles, EnsureShortestPath) {
    struct Case {
        cAngles from, to, fromOut, toOut;
    } cases[] = {
        {{170, 0, 0}, {-170, 0, 0}, {170, 0, 0}, {190, 0, 0}},
        {{-170, 10, 0}, {170, 350, 0}, {-170, 10, 0}, {-190, -10, 0}},
        {{0, 540, 90}, {180, 0, -90}, {0, 180, 90}, {180, 360, 270}},  // a half turn goes forward
        {{10, 20, 30}, {40, 50, 60}, {10, 20, 30}, {40, 50, 60}},
    };
    for (Case c : cases) {
        // Both angles may be rewritten. From 170 to -170 the target becomes 190, a step of 20
        // instead of -340. In the third case 540 is first reduced to 180, then 0 is raised to 360.
        cAngles::EnsureShortestPath(&c.from, &c.to);
        EXPECT_TRUE(Vec3Near(cVec3(c.from.x, c.from.y, c.from.z), cVec3(c.fromOut.x, c.fromOut.y, c.fromOut.z), 1e-4f));
        EXPECT_TRUE(Vec3Near(cVec3(c.to.x, c.to.y, c.to.z), cVec3(c.toOut.x, c.toOut.y, c.toOut.z), 1e-4f));
    }
}

TEST(cAngles, ConversionsFollowRotationXYZ) {
    const cAngles a(10, 20, 30);
    EXPECT_EQ(a.ToMat3(), cMat3().RotationXYZ(10, 20, 30));
    EXPECT_EQ(a.ToMat4().ToMat3(), a.ToMat3());
    EXPECT_EQ(a.ToMat4().GetRow(3), comms::cVec4(0, 0, 0, 1));
    EXPECT_TRUE(QuatNear(a.ToQuat(), a.ToMat3().ToQuat(), 0));
    // Pitch up looks up, yaw 90 looks along -X.
    EXPECT_TRUE(Vec3Near(cAngles(90, 0, 0).ToForward(), cVec3(0, 1, 0), 1e-6f));
    EXPECT_TRUE(Vec3Near(cAngles(0, 90, 0).ToForward(), cVec3(-1, 0, 0), 1e-6f));
    cVec3 f, r, u(7, 7, 7);
    a.ToVectors(&f, &r, nullptr);
    EXPECT_EQ(f, a.ToForward());
    EXPECT_EQ(r, a.ToMat3().ToRight());
    EXPECT_EQ(u, cVec3(7, 7, 7));
    EXPECT_STREQ(cAngles(1, -2, 3.5f).ToString(1).ToCharPtr(), "1.0 -2.0 3.5");
}

} // namespace
