/*
 * Tests spheres against rays, segments and planes, and the building of spheres around points. The
 * single-sphere ray query returns raw parameters, while the static one walks an array by a byte
 * stride and returns the nearest hit in front of the origin. A miss must leave the output
 * arguments as they were, which is checked by filling them beforehand. Most cases use the shared
 * constant unit sphere or small shapes whose answers can be worked out by hand.
 */
#include "framework/core/cSphere.h"

#include "framework/core/cPlane.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cSphere;
using comms::cVec2;
using comms::cVec3;

namespace {

const cSphere kUnit(cVec3(0, 0, 0), 1);

TEST(cSphere, RayParametersFarThenNear) {
    struct Case {
        cVec3 origin, dir;
        // The far crossing comes first. Parameters count in lengths of dir, so a direction of
        // length 2 leaves the unit sphere at 0.5 instead of 1.
        float t0, t1;
    } cases[] = {
        {{0, 0, -5}, {0, 0, 1}, 6, 4},
        {{0, 0, 0}, {0, 0, 1}, 1, -1},
        {{0, 0, 0}, {0, 0, 2}, 0.5f, -0.5f},
        {{0, 0, 5}, {0, 0, 1}, -4, -6},  // behind the origin, not rejected
    };
    for (const Case& c : cases) {
        float t0 = 0, t1 = 0;
        ASSERT_TRUE(kUnit.RayIntersection(c.origin, c.dir, t0, t1));
        EXPECT_FLOAT_EQ(t0, c.t0);
        EXPECT_FLOAT_EQ(t1, c.t1);
    }
    float t0 = 7, t1 = 7;
    // The ray passes the centre at distance 2, outside the radius of 1.
    EXPECT_FALSE(kUnit.RayIntersection(cVec3(0, 2, -5), cVec3(0, 0, 1), t0, t1));
    EXPECT_EQ(t0, 7);
    EXPECT_EQ(t1, 7);
}

TEST(cSphere, NearestOfManyWithAStride) {
    // The extra members make the elements larger than a sphere, so a walk that ignored the stride
    // would read tags and padding as spheres.
    struct Tagged {
        cSphere sphere;
        int tag;
        float padding[3];
    };
    const Tagged items[4] = {
        {cSphere(cVec3(0, 0, 10), 1), 0, {}},
        {cSphere(cVec3(0, 0.5f, 4), 1), 1, {}},
        {cSphere(cVec3(0, 0, -3), 1), 2, {}},   // behind the origin
        {cSphere(cVec3(5, 0, 2), 1), 3, {}},    // off the ray
    };
    int index = -1;
    cVec3 point, normal;
    ASSERT_TRUE(cSphere::RayIntersection(&items[0].sphere, 4, sizeof(Tagged), cVec3::Zero, cVec3::AxisZ, index, point,
                                         normal));
    EXPECT_EQ(index, 1);
    // The ray passes 0.5 below this centre, so half the chord is sqrt(1 - 0.25) and the entry lies
    // at z = 4 - 0.866 = 3.134. The sphere at z = 10 is entered later, at 9.
    const float enter = 4 - std::sqrt(0.75f);
    EXPECT_TRUE(Vec3Near(point, cVec3(0, 0, enter)));
    EXPECT_TRUE(Vec3Near(normal, (cVec3(0, 0, enter) - cVec3(0, 0.5f, 4)).ToNormal()));

    const cSphere plain[2] = {cSphere(cVec3(0, 0, 10), 1), cSphere(cVec3(0, 0, 6), 2)};
    // The second sphere is entered at 6 - 2 = 4, before the first at 10 - 1 = 9, so array order
    // does not decide.
    ASSERT_TRUE(cSphere::RayIntersection(plain, 2, 0, cVec3::Zero, cVec3::AxisZ, index, point, normal));
    EXPECT_EQ(index, 1) << "a stride below 16 counts as 16";
    EXPECT_TRUE(Vec3Near(point, cVec3(0, 0, 4)));
    EXPECT_TRUE(Vec3Near(normal, cVec3(0, 0, -1)));

    index = 77;
    point = cVec3(1, 2, 3);
    EXPECT_FALSE(cSphere::RayIntersection(plain, 2, 16, cVec3::Zero, cVec3::AxisX, index, point, normal));
    EXPECT_EQ(index, 77);
    EXPECT_EQ(point, cVec3(1, 2, 3));
}

TEST(cSphere, FromPoints) {
    const cVec3 pts[3] = {{0, 0, 0}, {4, 0, 0}, {1, 2, 0}};
    // The box spans 0 to 4 and 0 to 2. The radius reaches the farthest point, (0, 0, 0), at sqrt(4
    // + 1).
    const cSphere s = cSphere::FromPoints(pts, 3);
    EXPECT_EQ(s.center, cVec3(2, 1, 0)) << "centre of the bounding box";
    EXPECT_FLOAT_EQ(s.radius, std::sqrt(5.0f));
    const cSphere one = cSphere::FromPoints(pts + 2, 1);
    EXPECT_EQ(one.center, pts[2]);
    EXPECT_EQ(one.radius, 0);
    // The cast picks the cVec3 overload, as a bare nullptr would fit the cVec2 one equally well.
    const cSphere none = cSphere::FromPoints(static_cast<const cVec3*>(nullptr), 0);
    EXPECT_EQ(none.center, cVec3::Zero);
    EXPECT_EQ(none.radius, 0);

    const cVec2 flat[2] = {{0, 0}, {6, 8}};
    const cSphere f = cSphere::FromPoints(flat, 2);
    EXPECT_EQ(f.center, cVec3(3, 4, 0));
    EXPECT_FLOAT_EQ(f.radius, 5);

    // The four-point overload averages: the centre is (4 / 4, 4 / 4, 8 / 4), where a box would
    // give (2, 2, 4). The farthest point (0, 0, 8) sets the radius.
    const cSphere q = cSphere::FromPoints(cVec3(0, 0, 0), cVec3(4, 0, 0), cVec3(0, 4, 0), cVec3(0, 0, 8));
    EXPECT_EQ(q.center, cVec3(1, 1, 2)) << "the mean, not the box centre";
    EXPECT_FLOAT_EQ(q.radius, std::sqrt(1 + 1 + 36.0f));
}

TEST(cSphere, LineIntersectionUsesTheBoundedSegment) {
    EXPECT_TRUE(kUnit.LineIntersection(cVec3(-2, 0.5f, 0), cVec3(2, 0.5f, 0)));
    EXPECT_FALSE(kUnit.LineIntersection(cVec3(-2, 1.5f, 0), cVec3(2, 1.5f, 0)));
    EXPECT_FALSE(kUnit.LineIntersection(cVec3(2, 0, 0), cVec3(4, 0, 0))) << "the line would pass, the segment does not";
    EXPECT_FALSE(kUnit.LineIntersection(cVec3::Zero, cVec3::Zero)) << "zero length";
}

TEST(cSphere, SignedDistanceToPlane) {
    // The plane is z = 0. The radius moves the distance towards zero from either side, 5 - 2 = 3
    // and -5 + 2 = -3, and a sphere that cuts or touches the plane gives exactly 0.
    const comms::cPlane ground(0, 0, 1, 0);
    EXPECT_FLOAT_EQ(cSphere(cVec3(0, 0, 5), 2).SignedDistanceToPlane(ground), 3);
    EXPECT_FLOAT_EQ(cSphere(cVec3(0, 0, -5), 2).SignedDistanceToPlane(ground), -3);
    EXPECT_EQ(cSphere(cVec3(0, 0, 1), 2).SignedDistanceToPlane(ground), 0);
    EXPECT_EQ(cSphere(cVec3(0, 0, -2), 2).SignedDistanceToPlane(ground), 0) << "touching";
}

} // namespace
