#include "framework/core/cPlane.h"

#include "framework/core/cBounds.h"
#include "framework/core/cMat4.h"
#include "framework/core/cQuat.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cMat4;
using comms::cPlane;
using comms::cQuat;
using comms::cVec3;

namespace {

TEST(cPlane, BelowPlaneTestsEveryTransformedCorner) {
    const cPlane top(0, 0, 1, -5);  // z = 5, above is z > 5
    const comms::cBounds box(cVec3(0, 0, 0), cVec3(1, 1, 1));
    EXPECT_TRUE(top.BelowPlane(box, cMat4::Identity));
    EXPECT_TRUE(top.BelowPlane(box, cMat4().Translation(0, 0, 4))) << "touching counts as below";
    EXPECT_FALSE(top.BelowPlane(box, cMat4().Translation(0, 0, 4.5f)));
    EXPECT_FALSE(top.BelowPlane(box, cMat4().Scaling(6)));
    EXPECT_FLOAT_EQ(top.SignedDistance(cVec3(3, 3, 8)), 3);
}

TEST(cPlane, MirrorOrientReflectsTheAxes) {
    const cQuat q = comms::cMat3().RotationXYZ(20, 35, -50).ToQuat();
    for (const cPlane& plane : {cPlane(1, 0, 0, 0), cPlane(1, 0, 0, 7), cPlane(cVec3(1, 2, -1).ToNormal(), 0)}) {
        const cQuat m = plane.MirrorOrient(q);
        EXPECT_NEAR(m.Length(), 1, 1e-5f);
        cVec3 f, r, u, mf, mr, mu;
        q.ToMat3().ToVectors(&f, &r, &u);
        m.ToMat3().ToVectors(&mf, &mr, &mu);
        const cVec3 n = plane.GetNormal();
        auto reflect = [&](const cVec3& v) { return v - 2 * cVec3::Dot(v, n) * n; };
        EXPECT_TRUE(Vec3Near(mf, reflect(f), 1e-5f));
        EXPECT_TRUE(Vec3Near(mu, reflect(u), 1e-5f));
        EXPECT_TRUE(Vec3Near(mr, -reflect(r), 1e-5f)) << "the right axis flips to keep a rotation";
    }
}

TEST(cPlane, PlaneHit) {
    const cPlane z1(0, 0, 1, -1);
    EXPECT_TRUE(Vec3Near(comms::PlaneHit(cVec3(0, 0, -1), cVec3(0, 0, 3), z1), cVec3(0, 0, 1)));
    EXPECT_TRUE(Vec3Near(comms::PlaneHit(cVec3(1, 2, 3), cVec3(3, -2, -1), z1), cVec3(2, 0, 1)));
    const cPlane slanted(cVec3(1, 1, 0).ToNormal(), 0);
    const cVec3 hit = comms::PlaneHit(cVec3(-1, -2, 4), cVec3(3, 1, 0), slanted);
    EXPECT_NEAR(slanted.SignedDistance(hit), 0, 1e-6f);
}

} // namespace
