// Subdivision and even spacing: point counts, where new points fall, corners kept or rounded,
// and segments left over from an earlier curve, which must not be subdivided.
#include "tests/tools/curves/CurveFixture.h"

namespace {

using comms::cVec3;
using curvetest::Lay;

// The tests share the fixture's tool but set ClosedCurve themselves where they need a closed
// curve, because it is a static flag of the tool and not part of the points laid.
class CurveSubdivision : public curvetest::CurveTest {};

TEST_F(CurveSubdivision, SubdivInsertsAPointInEverySegment) {
    struct Case {
        const char* what;
        bool closed;
        int points, after;
    };
    // An open curve of n points has n - 1 segments and grows to 2n - 1 points, so 3 become 5. A
    // closed one has n segments and grows to 2n, so 5 become 10. The open curve of 2 points is the
    // exception and stays at 2.
    const Case cases[] = {
        {"open, 2 points: one segment, no change", false, 2, 2},
        {"open, 3 points", false, 3, 5},
        {"closed, 2 points", true, 2, 4},
        {"closed, 5 points", true, 5, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CurveTool::ClosedCurve = c.closed;
        // One tool serves all the cases, so the points of the previous case must go before new
        // ones are inserted from index 0.
        tool.ClearAllPoints();
        for (int i = 0; i < c.points; ++i)
            tool.InsertPoint(i, cVec3(float(i), float(i % 2), 0), cVec3(0, 0, 1), 1, 0.5f, 0);
        tool.OnModel = false;
        tool.CreateSpline();
        tool.Subdiv();
        // Radii and hardness run parallel to the points, so an insertion that missed one array
        // would shift every later value onto the wrong point.
        EXPECT_EQ(tool.Points.Count(), c.after);
        EXPECT_EQ(tool.Radii.Count(), c.after);
        EXPECT_EQ(tool.Hardness.Count(), c.after);
    }
}

TEST_F(CurveSubdivision, NewPointsSitMidSegmentAndCornersStay) {
    Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1, 1}, {4, 4, 0, 3}}, false);
    // Copied by value before the call, so the expected midpoint comes from the segment as it was
    // before subdivision.
    const auto seg = tool.Bezier.Segs[1];
    tool.Subdiv();
    ASSERT_EQ(tool.Points.Count(), 5);
    // New points land at 1 and 3, so the old points 0, 1 and 2 are now at 0, 2 and 4.
    EXPECT_EQ(tool.Points[2], cVec3(4, 0, 0));
    EXPECT_EQ(tool.Hardness[2], 1) << "a corner stays a corner";
    EXPECT_EQ(tool.Hardness[3], 0);
    // The cubic at t = 1/2 weighs its four control points 1, 3, 3 and 1, over 8.
    const cVec3 mid = (seg.P0 + seg.P1 * 3 + seg.P2 * 3 + seg.P3) / 8;
    EXPECT_NEAR((tool.Points[3] - mid).Length(), 0, 1e-5);
    EXPECT_GT(tool.Radii[3], 1) << "between the radii of its ends";
    EXPECT_LT(tool.Radii[3], 3);
}

TEST_F(CurveSubdivision, SegmentsOfAnEarlierCurveAreNotSubdivided) {
    Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1}, {8, 0, 0, 1}, {12, 0, 0, 1}}, false);
    tool.ClearAllPoints();
    ASSERT_EQ(tool.Bezier.Segs.Count(), 3) << "clearing keeps the old segments";
    tool.Subdiv();
    tool.SelectiveSubdiv();
    EXPECT_EQ(tool.Points.Count(), 0);
    tool.InsertPoint(0, cVec3(1, 1, 1), cVec3(0, 0, 1), 1, 1, 0);
    tool.Subdiv();
    // Off the model SelectiveSubdiv does nothing, so without this flag the call would not reach
    // the leftover segments.
    tool.OnModel = true;
    tool.SelectiveSubdiv();
    EXPECT_EQ(tool.Points.Count(), 1);
    EXPECT_EQ(tool.Hardness.Count(), 1);
}

TEST_F(CurveSubdivision, SelectiveSubdivRunsOnlyOnTheModelAndStopsOnceSettled) {
    Lay(tool, {{0, 0, 0, 1}, {4, 2, 0, 1}, {8, 0, 0, 1}}, false);
    tool.SelectiveSubdiv();
    EXPECT_EQ(tool.Points.Count(), 3) << "a UV curve is not subdivided";
    tool.OnModel = true;
    // No surface: no point moves, so one pass settles it.
    tool.SelectiveSubdiv();
    EXPECT_EQ(tool.Points.Count(), 5);
}

TEST_F(CurveSubdivision, EqudistSpacesPointsByParameterAndRoundsCorners) {
    Lay(tool, {{0, 0, 0, 1}, {1, 0, 0, 1, 1}, {10, 0, 0, 1}}, false);
    const cVec3 mid = tool.PositionAt(0.5f);
    tool.Equdist();
    ASSERT_EQ(tool.Points.Count(), 3);
    EXPECT_EQ(tool.Points[0], cVec3(0, 0, 0));
    EXPECT_NEAR((tool.Points[2] - cVec3(10, 0, 0)).Length(), 0, 1e-5);
    EXPECT_NEAR((tool.Points[1] - mid).Length(), 0, 1e-5);
    EXPECT_EQ(tool.Hardness[1], 0);

    // Radii growing along a straight line: the points crowd towards the small radii.
    Lay(tool, {{0, 0, 0, 0.5f}, {2, 0, 0, 1}, {4, 0, 0, 2}, {6, 0, 0, 4}, {8, 0, 0, 8}}, false);
    tool.Equdist();
    ASSERT_EQ(tool.Points.Count(), 5);
    EXPECT_LT(tool.Points[1].x - tool.Points[0].x, tool.Points[4].x - tool.Points[3].x);

    CurveTool::ClosedCurve = true;
    Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1}, {4, 4, 0, 1}, {0, 4, 0, 1}}, false);
    // Four points on a closed curve sit at 0, 1/4, 1/2 and 3/4. On the open curve above the end
    // point counts too, so the middle one of three sits at 1/2.
    const cVec3 quarter = tool.PositionAt(0.25f);
    tool.Equdist();
    ASSERT_EQ(tool.Points.Count(), 4);
    EXPECT_NEAR((tool.Points[1] - quarter).Length(), 0, 1e-5) << "closed: parameters k / n";
}

} // namespace
