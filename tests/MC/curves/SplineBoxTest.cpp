// The curve set's points and curves: points added to the current curve, the spacing between
// them, and deleting the last point or a shared point with the renumbering that follows.
#include "MC/curves/SplineBox.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

comms::cVec3 At(float x) { return comms::cVec3(x, 0, 0); }

// The x of each point of each curve, in order.
std::vector<std::vector<float>> Shape(const SplineBox& box) {
    std::vector<std::vector<float>> out;
    for (const SplineCurve& c : box.Curves) {
        out.emplace_back();
        for (const SplinePointAtrib& r : c.Refs) out.back().push_back(box.SharedPoints[r.Index].Pos.x);
    }
    return out;
}

// Two curves 0-1-2 and 5-6-1 that share the point at x = 1.
void TwoCurvesSharingAPoint(SplineBox& box) {
    for (float x : {0.f, 1.f, 2.f}) box.AddScreenPoint2(At(x), 3, 4, comms::cVec3::Zero);
    const int shared = box.Curves[0].Refs[1].Index;
    box.AddCurve();
    box.AddScreenPoint2(At(5), 3, 4, comms::cVec3::Zero);
    box.AddScreenPoint2(At(6), 3, 4, comms::cVec3::Zero);
    box.Curves[1].Refs.push_back(box.Curves[0].Refs[1]);
    ++box.SharedPoints[static_cast<size_t>(shared)].UseCount;
}

TEST(SplineBox, AScreenPointStartsACurveAndKeepsTheSpacing) {
    SplineBox box;
    box.DefaultProfile = 7;
    box.MinSpacing = 2;
    const float xs[] = {0, 1.5f, 2, 5};  // 1.5 is too close to 0, 2 is not
    for (float x : xs) box.AddScreenPoint2(At(x), 3, 4, comms::cVec3::Zero);
    ASSERT_EQ(box.Curves.size(), 1u);
    EXPECT_EQ(box.CurrCurve, 0);
    EXPECT_EQ(box.Curves[0].ProfileKind, 7);
    EXPECT_TRUE(box.Curves[0].Changed);
    EXPECT_EQ(Shape(box), (std::vector<std::vector<float>>{{0, 2, 5}}));
    EXPECT_EQ(box.SharedPoints[static_cast<size_t>(box.CurrPoint)].Pos.x, 5);
    const comms::cVec3 size = box.SharedPoints[0].Size;
    EXPECT_EQ(size.x, 3);
    EXPECT_EQ(size.y, 3);
    EXPECT_EQ(size.z, 4) << "the depth is the third radius";
}

TEST(SplineBox, DeletingPointsRemovesTheirRecordsAndRenumbers) {
    using Curves = std::vector<std::vector<float>>;
    const struct {
        const char* what;
        int curve;      // the current curve
        int deleteX;    // DelPoint of the point at this x; -1 DelLastPoint
        Curves after;
        size_t points;  // shared points left
    } rows[] = {
        {"the last point of the current curve", 0, -1, {{0, 1}, {5, 6, 1}}, 4},
        {"the last record of a shared point keeps it for the other curve", 1, -1, {{0, 1, 2}, {5, 6}}, 5},
        {"a shared point leaves both curves", 0, 1, {{0, 2}, {5, 6}}, 4},
        {"an inner point", 1, 6, {{0, 1, 2}, {5, 1}}, 4},
    };
    for (const auto& row : rows) {
        SplineBox box;
        TwoCurvesSharingAPoint(box);
        box.CurrCurve = row.curve;
        for (SplineCurve& c : box.Curves) c.Changed = false;
        if (row.deleteX < 0) {
            box.DelLastPoint();
        } else {
            int index = -1;
            for (size_t i = 0; i < box.SharedPoints.size(); ++i)
                if (box.SharedPoints[i].Pos.x == static_cast<float>(row.deleteX)) index = static_cast<int>(i);
            box.DelPoint(index);
        }
        EXPECT_EQ(Shape(box), row.after) << row.what;
        EXPECT_EQ(box.SharedPoints.size(), row.points) << row.what;
        for (const SplineBoxPoint& p : box.SharedPoints) EXPECT_GT(p.UseCount, 0) << row.what;
    }
}

TEST(SplineBox, DeletingKeepsTheCurrentPointOnItsPointOrClearsIt) {
    SplineBox box;
    TwoCurvesSharingAPoint(box);
    box.CurrPoint = 4;  // x = 6
    box.SecondPoint = 0;
    box.CurrCurve = 0;
    box.DelLastPoint();  // x = 2 (index 2) goes: the later points move down
    ASSERT_NE(box.CurrPoint, -1);
    EXPECT_EQ(box.SharedPoints[static_cast<size_t>(box.CurrPoint)].Pos.x, 6);
    EXPECT_EQ(box.SecondPoint, 0);
    box.DelPoint(box.CurrPoint);
    EXPECT_EQ(box.CurrPoint, -1);
}

TEST(SplineBox, DeletingWithNothingToDeleteChangesNothing) {
    SplineBox box;
    box.DelLastPoint();
    box.DelPoint(0);
    TwoCurvesSharingAPoint(box);
    const auto before = Shape(box);
    for (int bad : {-1, 5, 100}) box.DelPoint(bad);
    box.CurrCurve = 7;
    box.DelLastPoint();
    EXPECT_EQ(Shape(box), before);
    box.AddCurve();
    box.DelLastPoint();  // an empty current curve
    EXPECT_EQ(box.SharedPoints.size(), 5u);
}

// Moving a shared point marks every curve that uses it; the skip flag makes a move to the same
// place a no-op, while without it the same place still marks the curves (the radius drag relies on
// that to rebuild the tubes of a point whose radius it changed).
TEST(SplineBox, SetPointPosMarksTheCurvesOfAMovedPoint) {
    const struct {
        const char* what;
        float fromX;  // the point moved, by its x
        comms::cVec3 to;
        bool skipIfUnmoved;
        bool first, second;  // the curves marked
    } rows[] = {
        {"same place, skip set", 1, At(1), true, false, false},
        {"same place, skip clear", 1, At(1), false, true, true},
        {"moved, skip set", 1, comms::cVec3(1, 2, 0), true, true, true},
        {"moved, skip clear", 1, comms::cVec3(1, 2, 0), false, true, true},
        {"a point of one curve", 0, comms::cVec3(0, 0, 3), true, true, false},
    };
    for (const auto& row : rows) {
        SplineBox box;
        TwoCurvesSharingAPoint(box);
        for (SplineCurve& c : box.Curves) c.Changed = false;
        int index = -1;
        for (size_t i = 0; i < box.SharedPoints.size(); ++i)
            if (box.SharedPoints[i].Pos.x == row.fromX) index = static_cast<int>(i);
        box.SetPointPos(index, row.to, row.skipIfUnmoved);
        EXPECT_EQ(box.SharedPoints[static_cast<size_t>(index)].Pos, row.to) << row.what;
        EXPECT_EQ(box.Curves[0].Changed, row.first) << row.what;
        EXPECT_EQ(box.Curves[1].Changed, row.second) << row.what;
    }
    SplineBox box;
    TwoCurvesSharingAPoint(box);
    for (SplineCurve& c : box.Curves) c.Changed = false;
    box.SetPointPos(static_cast<int>(box.SharedPoints.size()), At(9), false);
    EXPECT_FALSE(box.Curves[0].Changed || box.Curves[1].Changed) << "an index out of range changes nothing";
}

}  // namespace
