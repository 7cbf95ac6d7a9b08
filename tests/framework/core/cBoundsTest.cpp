/*
 * Checks cBounds as an axis-aligned box: building it from points, listing its corners,
 * transforming it, and measuring distances and ray hits against it. Most queries use the shared
 * unit box kUnit, so expected values can be worked out by hand. The empty box is a value of its
 * own, which results from zero points and stays empty under a transform.
 */
#include "framework/core/cBounds.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cMat4.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cBounds;
using comms::cVec2;
using comms::cVec3;

namespace {

const cBounds kUnit(cVec3(0, 0, 0), cVec3(1, 1, 1));

TEST(cBounds, CornersInFrustumOrder) {
    cVec3 p[8];
    // The sides 1, 2 and 3 differ, so a swapped axis shows up. The corners go round the face at
    // minimum z, starting at maximum x, then repeat the same round at maximum z.
    cBounds(cVec3(0, 0, 0), cVec3(1, 2, 3)).ToPoints(p);
    const cVec3 want[8] = {{1, 0, 0}, {0, 0, 0}, {0, 2, 0}, {1, 2, 0}, {1, 0, 3}, {0, 0, 3}, {0, 2, 3}, {1, 2, 3}};
    for (int k = 0; k < 8; k++) EXPECT_EQ(p[k], want[k]) << k;
}

TEST(cBounds, FromPoints) {
    const cVec3 pts[3] = {{1, -2, 3}, {-1, 5, 0}, {0, 0, 7}};
    cBounds b;
    b.FromPoints(pts, 3);
    EXPECT_EQ(b, cBounds(cVec3(-1, -2, 0), cVec3(1, 5, 7)));
    EXPECT_EQ(b.FromPoints(pts, 1), cBounds(pts[0], pts[0]));
    EXPECT_EQ(b.FromPoints(pts, 0), cBounds::Empty) << "no point, nothing read";
    // A negative count is treated like zero, so the null pointer is not read. The cast is needed
    // to choose between the cVec3 and cVec2 overloads.
    EXPECT_EQ(b.FromPoints(static_cast<const cVec3*>(nullptr), -1), cBounds::Empty);

    const cVec2 flat[2] = {{3, -1}, {-2, 4}};
    EXPECT_EQ(b.FromPoints(flat, 2), cBounds(cVec3(-2, -1, 0), cVec3(3, 4, 0)));

    comms::cList<cVec3> list;
    EXPECT_EQ(b.FromPoints(list), cBounds::Empty);
    for (const cVec3& p : pts) list.Add(p, 1);
    EXPECT_EQ(b.FromPoints(list), cBounds(cVec3(-1, -2, 0), cVec3(1, 5, 7)));
}

TEST(cBounds, Transform) {
    // The left factor applies first: the box turns about the z axis and is then moved to x = 10.
    // In the other order the offset itself would be rotated and the centre would leave the x axis.
    const comms::cMat4 r = comms::cMat4().RotationZ(45) * comms::cMat4().Translation(10, 0, 0);
    const cBounds t = cBounds::Transform(cBounds(cVec3(-1, -1, 0), cVec3(1, 1, 2)), r);
    const float s = std::sqrt(2.0f);
    EXPECT_TRUE(Vec3Near(t.minimum, cVec3(10 - s, -s, 0)));
    EXPECT_TRUE(Vec3Near(t.maximum, cVec3(10 + s, s, 2)));
    EXPECT_EQ(cBounds::Transform(cBounds::Empty, r), cBounds::Empty);
    cBounds b = cBounds::Empty;
    // Scaling by 0 would collapse an ordinary box into the origin, so this shows that an empty box
    // is kept as it is.
    EXPECT_EQ(b.Transform(comms::cMat4().Scaling(0)), cBounds::Empty);
    b = kUnit;
    EXPECT_EQ(b.Transform(comms::cMat4().Translation(1, 2, 3)), cBounds(cVec3(1, 2, 3), cVec3(2, 3, 4)));
}

TEST(cBounds, DistanceToPoint) {
    EXPECT_EQ(kUnit.DistanceToPointSq(cVec3(0.5f, 0.5f, 0.5f)), 0);
    EXPECT_EQ(kUnit.DistanceToPointSq(cVec3(1, 0, 0.5f)), 0) << "on the surface";
    // The nearest point of the box is (1, 0, 0.5), which gives 2 * 2 + 1 * 1 = 5.
    EXPECT_FLOAT_EQ(kUnit.DistanceToPointSq(cVec3(3, -1, 0.5f)), 5);
    EXPECT_FLOAT_EQ(kUnit.DistanceToPointSq(cVec3(-1, 2, 4)), 1 + 1 + 9);
    EXPECT_FLOAT_EQ(kUnit.DistanceToPointSq(cVec2(3, 0.5f)), 4);
    EXPECT_EQ(cBounds(cVec3(0, 0, 5), cVec3(1, 1, 6)).DistanceToPointSq(cVec2(0.5f, 0.5f)), 0) << "z plays no part";
}

TEST(cBounds, RayIntersection) {
    struct Case {
        cVec3 origin, dir;
        bool hit;
        float t;
    } cases[] = {
        {{0.5f, 0.5f, 0.5f}, {1, 0, 0}, true, 0},     // inside
        {{-2, 0.5f, 0.5f}, {1, 0, 0}, true, 2},
        {{-2, 0.5f, 0.5f}, {2, 0, 0}, true, 1},       // t in units of dir
        {{-2, 0.5f, 0.5f}, {-1, 0, 0}, true, -2},     // pointing away: the backward face
        {{-2, 0.5f, 0.5f}, {0, 1, 0}, false, 0},      // outside on an axis it does not move along
        {{-2, 2, 0.5f}, {1, 0, 0}, false, 2},
        {{-1, -0.5f, 0.5f}, {1, 1, 0}, true, 1},      // the farther plane decides
        {{-1, -3, 0.5f}, {1, 1, 0}, false, 3},
        {{0.5f, 3, 0.5f}, {0, -1, 0}, true, 2},       // from above the maximum
        {{2, 2, 2}, {-1, -1, -1}, true, 1},           // through the corner
    };
    for (const Case& c : cases) {
        // The odd start value shows that t is written on a miss too. For origin (-1, -3) and
        // direction (1, 1) the x plane is reached at t = 1 and the y plane at t = 3. The later one
        // is tested, and there x = 2 is outside, so the result is false with t = 3.
        float t = -99;
        EXPECT_EQ(kUnit.RayIntersection(c.origin, c.dir, t), c.hit) << c.origin.x << " " << c.origin.y << " " << c.dir.x;
        EXPECT_FLOAT_EQ(t, c.t) << c.origin.x << " " << c.origin.y << " " << c.dir.x;
    }
}

TEST(cBounds, InfiniteLineMeetsTheMinimumPlanes) {
    float t = -99;
    EXPECT_TRUE(kUnit.InfLineIntersection(cVec3(-2, 0.5f, 0.5f), cVec3(1, 0, 0), t));
    EXPECT_FLOAT_EQ(t, 2);
    EXPECT_TRUE(kUnit.InfLineIntersection(cVec3(-2, 0.5f, 0.5f), cVec3(-1, 0, 0), t));
    EXPECT_FLOAT_EQ(t, -2);
    EXPECT_TRUE(kUnit.InfLineIntersection(cVec3(0.5f, 0.5f, 0.5f), cVec3(1, 0, 0), t)) << "also from inside";
    // The minimum x plane lies behind the origin: (0 - 0.5) / 1 = -0.5. RayIntersection reports 0
    // for the same start inside the box.
    EXPECT_FLOAT_EQ(t, -0.5f);
    EXPECT_FALSE(kUnit.InfLineIntersection(cVec3(-2, 3, 0.5f), cVec3(1, 0, 0), t));
    // A zero direction reaches no plane, so even a point inside gives no hit, and t is reset to 0.
    EXPECT_FALSE(kUnit.InfLineIntersection(cVec3(0.5f, 0.5f, 0.5f), cVec3::Zero, t));
    EXPECT_EQ(t, 0);
}

} // namespace
