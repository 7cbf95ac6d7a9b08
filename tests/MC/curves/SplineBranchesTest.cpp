// The curve network as a graph and its edits: neighbours, removing unused points, branch walks
// and transforms, whole-curve transforms and the stroke shaping of a curve.
#include "MC/curves/SplineBox.h"

#include "framework/core/cMat4.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

comms::cVec3 V(float x, float y = 0, float z = 0) { return comms::cVec3(x, y, z); }

// A curve through new points at the given positions (radius 1), added as a click adds them.
int Curve(SplineBox& box, std::vector<comms::cVec3> at, bool closed = false) {
    const int c = box.AddCurve();
    // Points are numbered through the whole set, not per curve, so a second curve continues where
    // the first stopped. The tests below use these indices directly.
    for (const comms::cVec3& p : at) box.AddPointToCurve(c, box.AddPoint(p, V(1, 1, 1)), nullptr);
    box.Curves[static_cast<size_t>(c)].Closed = closed;
    return c;
}

// Appends a record of an existing point to a curve.
void Link(SplineBox& box, int curve, int point) { box.AddPointToCurve(curve, point, nullptr); }

TEST(SplineNetwork, NeighboursFollowEveryCurveAndTheClosingSegment) {
    SplineBox box;
    Curve(box, {V(0), V(1), V(2)});        // a-b-c: points 0, 1, 2
    Curve(box, {V(5), V(6), V(7)}, true);  // closed d-e-f: points 3, 4, 5
    const struct {
        int point;
        std::vector<int> want;
    } rows[] = {{1, {0, 2}}, {0, {1}}, {3, {4, 5}}, {5, {4, 3}}};
    // The order counts too: the previous point comes before the next one, and the neighbour across
    // the closing segment comes last, as 5 does for point 3.
    for (const auto& row : rows) {
        std::vector<int> got;
        box.EnumLinks(row.point, got);
        EXPECT_EQ(got, row.want) << row.point;
    }
}

TEST(SplineNetwork, UnusedPointsGoAndTheRecordsAndCurrentPointAreRenumbered) {
    SplineBox box;
    for (int i = 0; i < 6; ++i) box.AddPoint(V(float(i)), V(1, 1, 1));
    const int c = box.AddCurve();
    // Point 2 is the only one left out. Its removal moves 3, 4 and 5 down to 2, 3 and 4, and the
    // records and the current point must follow.
    for (int p : {0, 1, 3, 4, 5}) Link(box, c, p);
    box.CurrPoint = 5;
    box.RemoveUnusedPoints();
    ASSERT_EQ(box.SharedPoints.size(), 5u);
    std::vector<int> indices;
    for (const SplinePointAtrib& r : box.Curves[0].Refs) indices.push_back(r.Index);
    EXPECT_EQ(indices, (std::vector<int>{0, 1, 2, 3, 4}));
    // Checks that the index still leads to the same place: the point at x = 3 now sits at index 2.
    EXPECT_EQ(box.SharedPoints[2].Pos.x, 3);
    EXPECT_EQ(box.CurrPoint, 4);
}

TEST(SplineNetwork, TheSixtyFiveThousandFiveHundredThirtySeventhPointIsRefused) {
    SplineBox box;
    // ASSERT stops at the first wrong index; EXPECT could report tens of thousands of failures.
    for (size_t i = 0; i < SplineBox::kMaxPoints; ++i) ASSERT_EQ(box.AddPoint(V(0), V(1, 1, 1)), static_cast<int>(i));
    EXPECT_EQ(box.AddPoint(V(0), V(1, 1, 1)), -1);
    EXPECT_EQ(box.SharedPoints.size(), SplineBox::kMaxPoints);
}

TEST(SplineNetwork, TheLighterBranchHangsOnAPointWithTwoNeighbours) {
    SplineBox box;
    // 0-1-2-3 with a long heavy arm from 3: grabbing 1, the side of 0 is lighter.
    const int c = Curve(box, {V(0), V(1), V(2), V(3), V(30)});
    (void)c;
    // The caller owns the returned link, hence the unique_ptr.
    std::unique_ptr<DepLink> link(box.FindDependencies(1));
    ASSERT_NE(link, nullptr);
    // The anchor is the neighbour on the heavier side, here 2, while the branch is the lighter
    // side together with the grabbed point itself.
    EXPECT_EQ(link->AnchorPoint, 2);
    EXPECT_EQ(link->StartPoint, 1);
    EXPECT_EQ(link->BranchPoints, (std::vector<int>{0, 1}));
    EXPECT_EQ(box.FindDependencies(0), nullptr) << "an end point has one neighbour";
}

TEST(SplineNetwork, ABranchWalkCollectsWhatHangsOnThePointDepthFirst) {
    SplineBox box;
    Curve(box, {V(0), V(1), V(2), V(3)});
    const int side = box.AddCurve();
    Link(box, side, 2);
    Link(box, side, box.AddPoint(V(2, 5), V(1, 1, 1)));  // point 4 hangs on 2
    ClearSpTempFields();
    DepLink link;
    link.AnchorPoint = 0;
    link.StartPoint = 1;
    // The walk appends to a list that already holds the start point. It leaves out the anchor 0,
    // though 0 is a neighbour of 1, and from 2 it takes 3 on the first curve before 4 on the side
    // curve.
    link.BranchPoints = {1};
    box.ProcessDepLink(link, 0, 1);
    ClearSpTempFields();
    EXPECT_EQ(link.BranchPoints, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_GT(link.Weight, 0);
}

TEST(SplineNetwork, BranchTransformsMoveScaleAndRotateAboutTheAnchor) {
    const auto make = [](SplineBox& box, DepLink& link) {
        Curve(box, {V(0), V(2), V(4)});
        link.AnchorPoint = 0;
        link.StartPoint = 1;
        // With the repeated 2 applied twice, the move below would end at x = 6 instead of 5, and
        // the scaling at 16 instead of 8.
        link.BranchPoints = {1, 2, 2};  // a point listed twice moves once
        for (SplineCurve& c : box.Curves) c.Changed = false;
    };
    {
        SplineBox box;
        DepLink link;
        make(box, link);
        // The drag from (2, 0) to (3, 1) is an offset of (1, 1), added to each branch point; the
        // anchor stays.
        box.TransformWholeBranch(&link, V(2), V(3, 1), true, false, false, false);
        EXPECT_EQ(box.SharedPoints[1].Pos, V(3, 1));
        EXPECT_EQ(box.SharedPoints[2].Pos, V(5, 1));
        EXPECT_EQ(box.SharedPoints[0].Pos, V(0));
        EXPECT_TRUE(box.Curves[0].Changed);
    }
    {
        SplineBox box;
        DepLink link;
        make(box, link);
        // The factor is the ratio of the distances from the anchor, 4 / 2 = 2. It applies to the
        // position, 4 to 8, and to the radii, 1 to 2.
        box.TransformWholeBranch(&link, V(2), V(4), false, false, true, false);
        EXPECT_EQ(box.SharedPoints[2].Pos, V(8));
        EXPECT_EQ(box.SharedPoints[2].Size, V(2, 2, 2));
        // Dragging onto the anchor would collapse the whole branch into one point that no later
        // scaling could open again, so it is ignored.
        box.TransformWholeBranch(&link, V(2), V(0), false, false, true, false);  // factor 0: nothing
        EXPECT_EQ(box.SharedPoints[2].Pos, V(8));
    }
    {
        SplineBox box;
        DepLink link;
        make(box, link);
        // The angle is the one between the directions from the anchor to the two drag positions,
        // so (4, 0) lands on (0, 4).
        box.TransformWholeBranch(&link, V(2), V(0, 2), false, true, false, false);  // a quarter turn about z
        EXPECT_NEAR(box.SharedPoints[2].Pos.x, 0, 1e-4f);
        EXPECT_NEAR(box.SharedPoints[2].Pos.y, 4, 1e-4f);
        // Both positions lie in the same direction from the anchor, which gives neither an angle
        // nor an axis; the greater distance, 5 against 2, must not scale anything.
        box.TransformWholeBranch(&link, V(0, 2), V(0, 5), false, true, false, false);  // same line: nothing
        EXPECT_NEAR(box.SharedPoints[2].Pos.y, 4, 1e-4f);
    }
}

TEST(SplineNetwork, AWholeCurveTransformLeavesPointsThatWouldHardlyMove) {
    SplineBox box;
    Curve(box, {V(0), V(1)});
    box.Curves[0].Changed = false;
    comms::cMat4 m;
    m.Translation(0.05f, 0, 0);
    box.TransformCurve(0, m);
    EXPECT_EQ(box.SharedPoints[1].Pos, V(1));
    // An unmarked curve shows that a skipped move does not ask for a rebuild either.
    EXPECT_FALSE(box.Curves[0].Changed);
    // Translation sets the matrix anew; if it added to the earlier 0.05, the point would end at
    // 2.05.
    m.Translation(1, 0, 0);
    box.TransformCurve(0, m);
    EXPECT_EQ(box.SharedPoints[1].Pos, V(2));
    EXPECT_TRUE(box.Curves[0].Changed);
}

TEST(SplineStrokeShaping, SmoothingIsOneJacobiStepWithFixedEnds) {
    SplineBox box;
    Curve(box, {V(0), V(1, 3), V(2), V(3, 3), V(4)});
    SplineCurve::Smooth(&box.Curves[0], &box, 1, false);
    EXPECT_EQ(box.SharedPoints[0].Pos, V(0));
    EXPECT_EQ(box.SharedPoints[4].Pos, V(4));
    EXPECT_NEAR(box.SharedPoints[1].Pos.y, 1, 1e-6f);  // (0 + 0) * 1 + 3) / 3
    // Working in place would use the new y = 1 of point 1 and give (1 + 3 + 0) / 3 = 1.33.
    EXPECT_NEAR(box.SharedPoints[2].Pos.y, 2, 1e-6f);  // from the copies: (3 + 3 + 0) / 3
    SplineBox two;
    Curve(two, {V(0), V(1, 3)});
    two.Curves[0].Changed = false;
    SplineCurve::Smooth(&two.Curves[0], &two, 1, false);
    EXPECT_EQ(two.SharedPoints[1].Pos, V(1, 3));
    // A curve of two points has only fixed ends, so nothing moves, yet it is still marked as
    // changed.
    EXPECT_TRUE(two.Curves[0].Changed);
}

TEST(SplineStrokeShaping, ASpikeTapersFromTheLargestRadiusToNothing) {
    SplineBox box;
    Curve(box, {V(0), V(5), V(10)});
    // The largest radius sits in the middle, so the test shows that the spike starts from the
    // maximum of the curve and not from its first point.
    box.SharedPoints[1].Size = V(4, 4, 4);
    SplineCurve::CreateSpike(&box.Curves[0], &box);
    EXPECT_EQ(box.SharedPoints[0].Size, V(4, 4, 4));
    // Halfway along, the radius is 3 and not the 2 of a straight taper; 4 * (1 - 0.5 * 0.5) gives
    // this value.
    EXPECT_EQ(box.SharedPoints[1].Size, V(3, 3, 3));
    EXPECT_EQ(box.SharedPoints[2].Size, V(0, 0, 0));
    SplineBox same;
    // Both points lie in the same place, so there is no length to divide by when placing a point
    // along the taper.
    Curve(same, {V(1), V(1)});
    same.SharedPoints[0].Size = V(2, 2, 2);
    SplineCurve::CreateSpike(&same.Curves[0], &same);
    EXPECT_EQ(same.SharedPoints[0].Size, V(2, 2, 2)) << "no length: nothing changes";
}

}  // namespace
