/*
 * Checks how a cSeg is built and how closest points and distances are measured from it. Segments
 * come from the Seg helper, or from SetFromRay in one case, and go to ProjectPoint, ClosestPoints
 * or Distance with a mode that decides whether a result may leave the ends. Expected values are
 * worked out by hand, except in one test that compares with a grid search. The tests share no
 * state and can run in any order.
 */
#include "framework/core/cSeg.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cSeg;
using comms::cVec3;

namespace {

cSeg Seg(const cVec3& a, const cVec3& b) {
    cSeg s;
    s.SetFromEnds(a, b, comms::cMath::Epsilon);
    return s;
}

TEST(cSeg, Setters) {
    // Equal ends must not divide by zero, so invLength stays 1 and the direction is the zero
    // vector.
    const cSeg zero = Seg(cVec3(1, 2, 3), cVec3(1, 2, 3));
    EXPECT_EQ(zero.length, 0);
    EXPECT_EQ(zero.invLength, 1);
    EXPECT_EQ(zero.direction, cVec3::Zero);
    EXPECT_TRUE(zero.IsZero());
    EXPECT_EQ(zero.tolerance, comms::cMath::Epsilon);

    const cSeg shortOne = Seg(cVec3::Zero, cVec3(0.0005f, 0, 0));
    EXPECT_TRUE(shortOne.IsZero());
    EXPECT_EQ(shortOne.direction, cVec3(0.0005f, 0, 0)) << "left unnormalised";
    EXPECT_EQ(shortOne.invLength, 1);

    cSeg ray;
    // The direction also carries the length: (0, 3, 4) is 5 long, so the end is (1, 4, 5),
    // invLength is 1 / 5 and the unit direction is (0, 0.6, 0.8).
    ray.SetFromRay(cVec3(1, 1, 1), cVec3(0, 3, 4), 0.25f);
    EXPECT_EQ(ray.end, cVec3(1, 4, 5));
    EXPECT_FLOAT_EQ(ray.length, 5);
    EXPECT_FLOAT_EQ(ray.invLength, 0.2f);
    EXPECT_TRUE(Vec3Near(ray.direction, cVec3(0, 0.6f, 0.8f)));
    EXPECT_EQ(ray.tolerance, 0.25f);
    EXPECT_FALSE(ray.IsZero());
    ray.AssertValid();
}

TEST(cSeg, ProjectPointByMode) {
    // Length 2 tells a fraction from a distance: x = 3 gives t = 3 / 2 = 1.5, not 3.
    const cSeg s = Seg(cVec3::Zero, cVec3(2, 0, 0));
    struct Case {
        cSeg::ConsiderAs mode;
        cVec3 p, point;
        float t;
    } cases[] = {
        {cSeg::Line, {3, 1, 0}, {3, 0, 0}, 1.5f},
        {cSeg::Segment, {3, 1, 0}, {2, 0, 0}, 1.5f},   // clamped point, unclamped t
        {cSeg::Ray, {3, 1, 0}, {3, 0, 0}, 1.5f},
        {cSeg::Ray, {-1, 1, 0}, {0, 0, 0}, -0.5f},
        {cSeg::FirstEnd, {-1, 1, 0}, {-1, 0, 0}, -0.5f},
        {cSeg::Segment, {1, 5, 5}, {1, 0, 0}, 0.5f},
        {0xC0, {3, 1, 0}, {3, 0, 0}, 1.5f},            // bits of the second segment do not bound
    };
    for (const Case& c : cases) {
        const cSeg::Projection pr = s.ProjectPoint(c.mode, c.p);
        EXPECT_FLOAT_EQ(pr.t, c.t) << c.mode;
        EXPECT_TRUE(Vec3Near(pr.point, c.point)) << c.mode;
    }
    // A zero-length segment has no direction to project on, so even an unbounded Line yields t = 0
    // and the start.
    const cSeg::Projection z = Seg(cVec3(1, 1, 1), cVec3(1, 1, 1)).ProjectPoint(cSeg::Line, cVec3(5, 5, 5));
    EXPECT_EQ(z.t, 0);
    EXPECT_EQ(z.point, cVec3(1, 1, 1));
    // The bounded foot is the end (2, 0, 0), 3 across and 4 up from the point, hence 5. On the
    // line the foot is (5, 0, 0), hence 4.
    EXPECT_FLOAT_EQ(cSeg::Distance(cSeg::Segment, s, cVec3(5, 4, 0)), 5);
    EXPECT_FLOAT_EQ(cSeg::Distance(cSeg::Line, s, cVec3(5, 4, 0)), 4);
}

TEST(cSeg, ClosestPointsOfSkewLinesAndClampedSegments) {
    const cSeg a = Seg(cVec3(0, 0, 0), cVec3(1, 0, 0));
    cVec3 p1, p2;
    cSeg::ClosestPoints(cSeg::Line, a, Seg(cVec3(0.5f, -1, 1), cVec3(0.5f, 1, 1)), p1, p2);
    EXPECT_TRUE(Vec3Near(p1, cVec3(0.5f, 0, 0)));
    EXPECT_TRUE(Vec3Near(p2, cVec3(0.5f, 0, 1)));

    const cSeg far = Seg(cVec3(3, -1, 1), cVec3(3, 1, 1));
    cSeg::ClosestPoints(cSeg::Line, a, far, p1, p2);
    EXPECT_TRUE(Vec3Near(p1, cVec3(3, 0, 0)));
    // Here only the first segment is bounded. Its parameter 3 is cut to 1, leaving a gap of 2 in x
    // and 1 in z, hence the root of 5 below.
    cSeg::ClosestPoints(cSeg::Segment, a, far, p1, p2);
    EXPECT_TRUE(Vec3Near(p1, cVec3(1, 0, 0))) << "the first segment ends at 1";
    EXPECT_TRUE(Vec3Near(p2, cVec3(3, 0, 1)));
    EXPECT_FLOAT_EQ(cSeg::Distance(cSeg::Segment, a, far), std::sqrt(5.0f));

    // Both bounded: the second segment lies above, beyond its own end.
    const cSeg high = Seg(cVec3(0.5f, 2, 1), cVec3(0.5f, 3, 1));
    // Unbounded, the second point would be (0.5, 0, 1). With both bounded, y = 0 lies before the
    // start at y = 2, so that start is taken.
    cSeg::ClosestPoints(0xF0, a, high, p1, p2);
    EXPECT_TRUE(Vec3Near(p1, cVec3(0.5f, 0, 0)));
    EXPECT_TRUE(Vec3Near(p2, cVec3(0.5f, 2, 1)));
}

TEST(cSeg, ClosestPointsOfBoundedSegmentsAreTheTrueMinimum) {
    const cSeg pairs[][2] = {
        {Seg(cVec3(0, 0, 0), cVec3(2, 1, 0)), Seg(cVec3(3, -1, 2), cVec3(4, 2, -1))},
        {Seg(cVec3(-1, 2, 0), cVec3(1, 2, 0.5f)), Seg(cVec3(0, -3, 1), cVec3(0.2f, -1, 1))},
        {Seg(cVec3(0, 0, 0), cVec3(1, 1, 1)), Seg(cVec3(2, 0, 0), cVec3(0, 2, 0.5f))},
        {Seg(cVec3(5, 5, 5), cVec3(6, 5, 5)), Seg(cVec3(0, 0, 0), cVec3(1, 0, 0))},
    };
    for (const auto& pr : pairs) {
        float best = 1e30f;
        for (int i = 0; i <= 200; i++) {
            for (int j = 0; j <= 200; j++) {
                // Both parameters step by 1 / 200 with the ends included, so minima at a clamped
                // end are sampled too.
                const cVec3 q1 = pr[0].start + (i / 200.0f) * (pr[0].end - pr[0].start);
                const cVec3 q2 = pr[1].start + (j / 200.0f) * (pr[1].end - pr[1].start);
                best = std::min(best, cVec3::Distance(q1, q2));
            }
        }
        cVec3 p1, p2;
        cSeg::ClosestPoints(0xF0, pr[0], pr[1], p1, p2);
        EXPECT_NEAR(cVec3::Distance(p1, p2), best, 0.01f);
        // A grid can only overestimate the true minimum, so the exact answer may not exceed it
        // beyond rounding.
        EXPECT_LE(cVec3::Distance(p1, p2), best + 1e-4f);
    }
}

TEST(cSeg, ParallelSegmentsTakeTheFirstStart) {
    cVec3 p1, p2;
    // Parallel lines have no unique closest pair. The first start is fixed and the second point is
    // its foot on the other line.
    cSeg::ClosestPoints(cSeg::Segment, Seg(cVec3(0, 0, 0), cVec3(1, 0, 0)), Seg(cVec3(-2, 1, 0), cVec3(2, 1, 0)), p1, p2);
    EXPECT_EQ(p1, cVec3(0, 0, 0));
    EXPECT_TRUE(Vec3Near(p2, cVec3(0, 1, 0)));
    // As lines, the gap in x between 1 and 4 does not count; only the offset of 3 in z remains.
    EXPECT_FLOAT_EQ(cSeg::Distance(cSeg::Line, Seg(cVec3(0, 0, 0), cVec3(1, 0, 0)), Seg(cVec3(4, 0, 3), cVec3(9, 0, 3))), 3);
}

} // namespace
