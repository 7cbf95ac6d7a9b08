/*
 * Checks that points of one group closer than a tolerance share an index, and that new points are
 * numbered from 0 in the order they are added. The fixture sets the hash to a tolerance of 0.005
 * before each test. Order matters, since the points already stored decide what a later one welds
 * to.
 */
#include "framework/core/FloatPointHash.h"

#include <gtest/gtest.h>

using comms::cVec3;

namespace {

class Welding : public ::testing::Test {
protected:
    void SetUp() override { hash.SetHashParam(1000, 0.005f); }
    FloatPointHash hash;
};

TEST_F(Welding, NearPointsOfOneGroupShareAnIndex) {
    EXPECT_EQ(hash.AddPoint(cVec3(0, 0, 0), 0), 0);
    EXPECT_EQ(hash.AddPoint(cVec3(0.004f, 0, 0), 0), 0);
    EXPECT_EQ(hash.AddPoint(cVec3(0.004f, 0, 0), 1), 1);  // groups never weld
    // This is only 0.002 from the point welded above, but that one was not stored for group 0.
    // Against the stored (0, 0, 0) the distance is 0.006, so a new index is given.
    EXPECT_EQ(hash.AddPoint(cVec3(0.006f, 0, 0), 0), 2);
    EXPECT_EQ(hash.points.NValues, 3);
    EXPECT_EQ(hash.points[0], cVec3(0, 0, 0));  // the first appearance is kept
}

TEST_F(Welding, NeighbouringCellsAndNegativeCoordinatesAreSearched) {
    // Points on both sides of cell borders, in every axis, at negative coordinates too.
    const cVec3 base(-0.0001f, -0.0001f, -0.0001f);
    EXPECT_EQ(hash.AddPoint(base, 0), 0);
    EXPECT_EQ(hash.AddPoint(cVec3(0.002f, 0.002f, 0.002f), 0), 0);
    EXPECT_EQ(hash.AddPoint(cVec3(-0.0025f, 0.001f, -0.002f), 0), 0);
}

TEST_F(Welding, TheNearestCandidateWinsAndTheToleranceIsExclusive) {
    EXPECT_EQ(hash.AddPoint(cVec3(0, 0, 0), 0), 0);
    EXPECT_EQ(hash.AddPoint(cVec3(0.008f, 0, 0), 0), 1);
    EXPECT_EQ(hash.AddPoint(cVec3(0.005f, 0, 0), 0), 1);  // 0.005 from the first, 0.003 from the second
    EXPECT_EQ(hash.AddPoint(cVec3(0, 0.005f, 0), 0), 2);  // exactly at the tolerance: not welded
}

TEST_F(Welding, ManyPointsInFewBucketsStayApart) {
    hash.SetHashParam(3, 0.005f);
    // Points 0.01 apart are twice the tolerance away from each other. In the second pass a point
    // lies 0.001 from its own and 0.009 from the next.
    for (int i = 0; i < 200; ++i) EXPECT_EQ(hash.AddPoint(cVec3(i * 0.01f, 0, 0), 0), i);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(hash.AddPoint(cVec3(i * 0.01f + 0.001f, 0, 0), 0), i);
}

TEST_F(Welding, SecondPointsWeldOnTheSecondAndKeepTheFirstBeside) {
    EXPECT_EQ(hash.AddPoint2(cVec3(1, 1, 1), cVec3(0, 0, 0), 0), 0);
    // Welds by its second position, 0.001 from the stored one; the first position, (9, 9, 9),
    // plays no part in the match.
    EXPECT_EQ(hash.AddPoint2(cVec3(9, 9, 9), cVec3(0.001f, 0, 0), 0), 0);
    EXPECT_EQ(hash.AddPoint2(cVec3(2, 2, 2), cVec3(1, 0, 0), 0), 1);
    ASSERT_EQ(hash.points.NValues, 2);
    EXPECT_EQ(hash.points[1], cVec3(2, 2, 2));
    EXPECT_EQ(hash.points2[1], cVec3(1, 0, 0));
}

TEST_F(Welding, ResetForgetsEarlierPoints) {
    hash.AddPoint(cVec3(0, 0, 0), 0);
    hash.SetHashParam(10, 0.005f);
    EXPECT_EQ(hash.points.NValues, 0);
    EXPECT_EQ(hash.AddPoint(cVec3(5, 5, 5), 0), 0);
    hash.Clear();
    EXPECT_EQ(hash.points.NValues, 0);
    EXPECT_EQ(hash.AddPoint(cVec3(5, 5, 5), 0), 0);  // usable after Clear
}

} // namespace
