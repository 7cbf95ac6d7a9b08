/*
 * Checks a spline made of editable nodes and the cached segments derived from them. Nodes are
 * added first; a query such as GetTotalLength then builds the cache on demand, and later queries
 * read segments, lengths and times from it. Edits to nodes do not reach the cache until FillCache
 * or ClearCache is called. Places pair a segment index with a local parameter, and the tests
 * convert them to and from global time, which runs from 0 to 1 in proportion to length. The
 * fixture covers the plain case, and the free tests cover curves, closed, empty and zero-length
 * splines.
 */
#include "framework/core/cSplineGeometry.h"

#include "MathTestHelpers.h"

#include <gtest/gtest.h>

using comms::cSplineGeometry;
using comms::cSplineGeometry_Node;
using comms::cVec3;

namespace {

// A node lists the incoming control point, the position and the outgoing control point, in that
// order. Mirrored handles keep the spline straight through p.
cSplineGeometry_Node Straight(const cVec3& p, const cVec3& dir) { return {p - dir, p, p + dir}; }

// Two straight segments along x: 0 -> 3 -> 9, control points at the thirds.
class OpenSpline : public ::testing::Test {
protected:
    // Handles at a third of each segment, 1 of 3 and 2 of 6, make the motion along a segment even.
    // Local t is then proportional to length, and the hand-worked numbers in these tests rely on
    // that.
    void SetUp() override {
        spline.Nodes.Add(Straight(cVec3(0, 0, 0), cVec3(1, 0, 0)));
        spline.Nodes.Add({cVec3(2, 0, 0), cVec3(3, 0, 0), cVec3(5, 0, 0)});
        spline.Nodes.Add(Straight(cVec3(9, 0, 0), cVec3(2, 0, 0)));
    }
    cSplineGeometry spline;
};

TEST_F(OpenSpline, CacheMeasuresLengthsAndTimes) {
    // This first query fills the cache; SetUp adds nodes without building it.
    EXPECT_NEAR(spline.GetTotalLength(), 9, 1e-3f);
    ASSERT_EQ(spline.GetSegmentCount(), 2);
    float start, end;
    spline.GetSegmentTimeRange(0, start, end);
    EXPECT_EQ(start, 0);
    // A segment's share of time is its share of length: the first ends at 3 of 9.
    EXPECT_NEAR(end, 3 / 9.0f, 1e-4f);
    spline.GetSegmentTimeRange(1, start, end);
    EXPECT_EQ(end, 1.0f);  // exactly
    spline.GetSegmentLengthRange(1, start, end);
    EXPECT_NEAR(start, 3, 1e-3f);
    EXPECT_TRUE(Vec3Near(spline.GetBounds().minimum, cVec3(0, 0, 0)));
    EXPECT_TRUE(Vec3Near(spline.GetBounds().maximum, cVec3(9, 0, 0)));
}

TEST_F(OpenSpline, PlacesFromTimeAndLengthAreClamped) {
    cSplineGeometry::Place p = spline.GetPlaceByTime(1);
    EXPECT_EQ(p.Seg, 1);
    EXPECT_FLOAT_EQ(p.t, 1);
    p = spline.GetPlaceByTime(-3);
    EXPECT_EQ(p.Seg, 0);
    EXPECT_EQ(p.t, 0);
    // A length past the total of 9 ends at the last segment with t = 1, just as a negative time
    // ends at the very start.
    p = spline.GetPlaceByLength(100);
    EXPECT_EQ(p.Seg, 1);
    EXPECT_FLOAT_EQ(p.t, 1);
    p = spline.GetPlaceByLength(spline.GetSegment(0).EndLength);  // a boundary: the earlier segment
    EXPECT_EQ(p.Seg, 0);
    EXPECT_FLOAT_EQ(p.t, 1);
    p = spline.GetPlaceByLengthAccurate(0);
    EXPECT_EQ(p.Seg, 0);
    EXPECT_EQ(p.t, 0);
    p = spline.GetPlaceByLengthAccurate(spline.GetTotalLength());
    EXPECT_EQ(p.Seg, 1);
    EXPECT_NEAR(p.t, 1, 1e-4f);
}

TEST_F(OpenSpline, PositionsTimesAndDerivativesAgree) {
    EXPECT_TRUE(Vec3Near(spline.GetValueByLength(6), cVec3(6, 0, 0), 1e-3f));
    EXPECT_TRUE(Vec3Near(spline.GetValueByTime(0.5f), cVec3(4.5f, 0, 0), 1e-3f));
    const cSplineGeometry::Place p{1, 0.25f};
    // Local 0.25 on the second segment is 3 + 0.25 * 6 = 4.5 along, which is half of the total
    // time.
    EXPECT_NEAR(spline.GetTimeFromPlace(p), (3 + 0.25f * 6) / 9, 1e-4f);
    EXPECT_NEAR(spline.GetLengthFromPlace(p), 4.5f, 1e-3f);
    // At an even pace the derivative by local t is the whole chord, 9 - 3 = 6.
    EXPECT_TRUE(Vec3Near(spline.GetDerivativeLocal(p), cVec3(6, 0, 0), 1e-4f));
    // d/dtime = d/dt divided by the segment's share of time: 6 / (6 / 9) = 9.
    EXPECT_TRUE(Vec3Near(spline.GetDerivativeGlobal(p), cVec3(9, 0, 0), 1e-2f));
    // The float overload takes a global time. Time 0.1 lies in the first segment, where 3 / (3 /
    // 9) gives 9 again, so the speed over global time is the same on both segments.
    EXPECT_TRUE(Vec3Near(spline.GetDerivativeGlobal(0.1f), cVec3(9, 0, 0), 1e-2f));
}

TEST_F(OpenSpline, ClosestPointsOnStraightSegmentsProjectOntoTheChord) {
    // The foot at x = 4.5 lies 1.5 into a segment of length 6, hence t = 0.25.
    const cSplineGeometry::Place a = spline.CalcClosestPointPlaceAccurate(cVec3(4.5f, 2, 0), 0.0001f);
    EXPECT_EQ(a.Seg, 1);
    EXPECT_NEAR(a.t, 0.25f, 1e-4f);
    const cSplineGeometry::Place l = spline.CalcClosestPointPlaceLinear(cVec3(1.5f, -1, 0));
    EXPECT_EQ(l.Seg, 0);
    EXPECT_NEAR(l.t, 0.5f, 1e-5f);
    // Beyond the end: the last segment with its unclamped chord parameter.
    const cSplineGeometry::Place beyond = spline.CalcClosestPointPlaceAccurate(cVec3(12, 0, 0), 0.0001f);
    EXPECT_EQ(beyond.Seg, 1);
    EXPECT_NEAR(beyond.t, 1.5f, 1e-4f);
}

TEST(Spline, AccurateSearchFindsTheNearestPointOfACurve) {
    cSplineGeometry spline;
    // The handles pull the curve up into an arch, so a projection onto the chord along y = 0 would
    // not give the nearest point.
    spline.Nodes.Add({cVec3(0, 0, 0), cVec3(0, 0, 0), cVec3(0, 4, 0)});
    spline.Nodes.Add({cVec3(4, 4, 0), cVec3(4, 0, 0), cVec3(4, 0, 0)});
    const cVec3 target(3, 1, 0);
    const cSplineGeometry::Place p = spline.CalcClosestPointPlaceAccurate(target, 1e-6f);
    // Dense sampling in steps of 1 / 10000 gives a reference that does not depend on the search
    // under test.
    float best = 1e30f, bestT = 0;
    for (int i = 0; i <= 10000; ++i) {
        const float t = i / 10000.0f;
        const float d = cVec3::DistanceSq(spline.GetSegment(0).GetValue(t), target);
        if (d < best) {
            best = d;
            bestT = t;
        }
    }
    EXPECT_EQ(p.Seg, 0);
    EXPECT_NEAR(p.t, bestT, 2e-3f);
}

TEST(Spline, OneNodeOpenHasNoSegmentsAndClosedHasOne) {
    cSplineGeometry spline;
    spline.Nodes.Add({cVec3(-1, 0, 0), cVec3(0, 0, 0), cVec3(1, 2, 0)});
    // One open node forms no segment, so lengths, values, derivatives and places fall back to zero
    // instead of indexing an empty list.
    EXPECT_EQ(spline.GetTotalLength(), 0);
    EXPECT_EQ(spline.GetValueByTime(0.5f), cVec3::Zero);
    EXPECT_EQ(spline.GetDerivativeGlobal(0.5f), cVec3::Zero);
    EXPECT_EQ(spline.GetTimeFromPlace({0, 0.5f}), 0);
    const cSplineGeometry::Place none = spline.CalcClosestPointPlaceAccurate(cVec3(1, 1, 1), 0.001f);
    EXPECT_EQ(none.Seg, 0);
    EXPECT_EQ(none.t, 0);

    spline.Closed = true;
    // The rebuild picks up the Closed flag and joins the node to itself: the segment leaves by the
    // outgoing handle (1, 2, 0) and returns by the incoming one (-1, 0, 0).
    spline.FillCache();
    ASSERT_EQ(spline.GetSegmentCount(), 1);
    EXPECT_EQ(spline.GetSegment(0).EndParam, 1.0f);
    EXPECT_EQ(spline.GetSegment(0).P0, cVec3(0, 0, 0));
    EXPECT_EQ(spline.GetSegment(0).P1, cVec3(1, 2, 0));
    EXPECT_EQ(spline.GetSegment(0).P2, cVec3(-1, 0, 0));
    EXPECT_EQ(spline.GetSegment(0).P3, cVec3(0, 0, 0));
}

TEST(Spline, ZeroLengthSplinesKeepFiniteTimes) {
    cSplineGeometry spline;
    // Three coincident nodes give two segments of length 0, so dividing by the total length would
    // produce NaN. Each segment gets an equal share of time, hence the 0.5 below.
    for (int i = 0; i < 3; ++i) spline.Nodes.Add({cVec3(0, 0, 0), cVec3(0, 0, 0), cVec3(0, 0, 0)});
    EXPECT_EQ(spline.GetTotalLength(), 0);
    for (int k = 0; k < spline.GetSegmentCount(); ++k) EXPECT_TRUE(std::isfinite(spline.GetSegment(k).EndParam));
    const cSplineGeometry::Place p = spline.GetPlaceByTime(0.25f);
    EXPECT_TRUE(std::isfinite(p.t));
    EXPECT_EQ(spline.GetSegment(0).EndParam, 0.5f);  // uniform times instead of 0 / 0
    EXPECT_EQ(spline.GetValueByTime(0.7f), cVec3(0, 0, 0));
    EXPECT_EQ(spline.GetValueByLength(5), cVec3(0, 0, 0));
    EXPECT_TRUE(std::isfinite(spline.GetDerivativeGlobal(0.7f).x));
}

TEST(Spline, EditedNodesShowAfterARebuildOnly) {
    cSplineGeometry spline;
    spline.Nodes.Add(Straight(cVec3(0, 0, 0), cVec3(1, 0, 0)));
    spline.Nodes.Add(Straight(cVec3(3, 0, 0), cVec3(1, 0, 0)));
    EXPECT_NEAR(spline.GetTotalLength(), 3, 1e-3f);
    // Writing to Nodes does not mark the cache as stale, so the next query still answers 3.
    spline.Nodes[1] = Straight(cVec3(6, 0, 0), cVec3(2, 0, 0));
    EXPECT_NEAR(spline.GetTotalLength(), 3, 1e-3f);
    spline.FillCache();
    EXPECT_NEAR(spline.GetTotalLength(), 6, 1e-3f);
    spline.ClearCache();
    // GetBounds does not refill the cache, so it has to be read before GetTotalLength, which does.
    EXPECT_EQ(spline.GetBounds(), comms::cBounds::Empty);
    EXPECT_NEAR(spline.GetTotalLength(), 6, 1e-3f);  // refilled on demand
}

} // namespace
