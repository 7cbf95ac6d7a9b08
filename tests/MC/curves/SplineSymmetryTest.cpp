// Curves under mirror symmetry: the mirror of a point, the symmetric copy of a network and the
// snap of new points onto the plane.
#include "MC/curves/SplineBox.h"

#include "MC/sculpt/VoxelSculptToolState.h"
#include "ui/tools/PenFrameState.h"

#include <gtest/gtest.h>

namespace {

comms::cVec3 V(float x, float y = 0, float z = 0) { return comms::cVec3(x, y, z); }

// The mask, the centre and the snap option are static, so TearDown puts them back after each test;
// otherwise one test's mirror plane would act on the next.
class SplineSymmetry : public ::testing::Test {
protected:
    void TearDown() override {
        PenFrameState::SymmetryMask = 0;
        PenFrameState::SymmCenter = comms::cVec3::Zero;
        VoxelSculptToolState::SnapCurveToSymmPlane = true;
    }
    static int Curve(SplineBox& box, std::vector<comms::cVec3> at, bool closed = false) {
        const int c = box.AddCurve();
        for (const comms::cVec3& p : at) box.AddPointToCurve(c, box.AddPoint(p, V(1, 1, 1)), nullptr);
        box.Curves[static_cast<size_t>(c)].Closed = closed;
        return c;
    }
};

TEST_F(SplineSymmetry, OnePlaneMirrorsZOverYOverX) {
    // The mask has one bit for each axis: 1 for x, 2 for y, 4 for z. Just one plane is used even
    // when several bits are set, so 3 flips only y and 7 only z.
    const struct {
        int mask;
        comms::cVec3 want;
        bool moved;
    } rows[] = {{0, V(1, 2, 3), false}, {1, V(-1, 2, 3), true}, {3, V(1, -2, 3), true}, {7, V(1, 2, -3), true}};
    for (const auto& row : rows) {
        PenFrameState::SymmetryMask = row.mask;
        comms::cVec3 p = V(1, 2, 3);
        EXPECT_EQ(MirrorPoint(p), row.moved) << row.mask;
        EXPECT_EQ(p, row.want) << row.mask;
    }
    PenFrameState::SymmetryMask = 1;
    PenFrameState::SymmCenter = V(2);
    comms::cVec3 on = V(2, 5, 5);
    EXPECT_FALSE(MirrorPoint(on)) << "a point on the plane does not move";
    // The mirror goes through the centre at x = 2: 2 * 2 - 5 = -1.
    comms::cVec3 off = V(5);
    EXPECT_TRUE(MirrorPoint(off));
    EXPECT_EQ(off, V(-1));
}

TEST_F(SplineSymmetry, TheMirrorOfANetworkSharesItsPointsOnThePlaneOnce) {
    PenFrameState::SymmetryMask = 1;
    SplineBox box;
    Curve(box, {V(-2), V(0, 1), V(3, 2)}, true);
    box.Curves[0].Refs[1].Angles = V(1, 2, 3);
    box.Curves[0].ProfileKind = 4;
    box.ApplySymm();
    ASSERT_EQ(box.Curves.size(), 2u);
    // Three points and the mirrors of the two that lie off the plane make five.
    ASSERT_EQ(box.SharedPoints.size(), 5u);
    const SplineCurve& copy = box.Curves[1];
    ASSERT_EQ(copy.Refs.size(), 3u);
    EXPECT_EQ(copy.Refs[1].Index, 1) << "the point on the plane is shared";
    EXPECT_EQ(box.SharedPoints[copy.Refs[0].Index].Pos, V(2));
    EXPECT_EQ(box.SharedPoints[copy.Refs[2].Index].Pos, V(-3, 2));
    // The angles change sign in the copy, even for a point that is shared.
    EXPECT_EQ(copy.Refs[1].Angles, V(-1, -2, -3));
    EXPECT_EQ(copy.ProfileKind, 4);
    EXPECT_FALSE(copy.Closed) << "a mirrored closed curve is open";
    EXPECT_TRUE(copy.Changed);
    // The second call finds the mirror of each curve already there, so it must add neither curves
    // nor points.
    box.ApplySymm();
    EXPECT_EQ(box.Curves.size(), 2u) << "a symmetric network gains nothing";
    EXPECT_EQ(box.SharedPoints.size(), 5u);
}

TEST_F(SplineSymmetry, SnappingNeedsTheMaskAndTheOption) {
    SplineBox box;
    // These points decide which side of the plane the curves belong to, so x = -2 counts as beyond
    // it and x = 2 does not.
    Curve(box, {V(3), V(4)});  // the points lie on the +x side
    comms::cVec3 p = V(-2, 1);
    EXPECT_FALSE(box.SnapPointToSymmPlane(p)) << "no mask";
    PenFrameState::SymmetryMask = 1;
    VoxelSculptToolState::SnapCurveToSymmPlane = false;
    EXPECT_FALSE(box.SnapPointToSymmPlane(p)) << "option off";
    EXPECT_EQ(p, V(-2, 1));
    VoxelSculptToolState::SnapCurveToSymmPlane = true;
    EXPECT_TRUE(box.SnapPointToSymmPlane(p)) << "beyond the plane from the points";
    // Only the coordinate across the plane changes; y stays as it was.
    EXPECT_EQ(p, V(0, 1));
    comms::cVec3 q = V(2, 1);
    EXPECT_FALSE(box.SnapPointToSymmPlane(q));
    EXPECT_EQ(q, V(2, 1));
}

}  // namespace
