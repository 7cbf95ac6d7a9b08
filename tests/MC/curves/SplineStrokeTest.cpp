// The pen stamped along a curve: where the stamps fall in thin length, what a zero spacing does,
// and that only a position jitter moves the stamps off the path. Each stamp puts its point on the
// surface once, which the test records.
#include "MC/curves/SplineBox.h"
#include "MC/curves/SplineBoxHooks.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/PenFrameState.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Stamps {
    static inline std::vector<comms::cVec3> at;
};

class SplineStroke : public ::testing::Test {
protected:
    void SetUp() override {
        PenFrameState::CurrentShapePtr = &shape;
        Stamps::at.clear();
        SplineBoxHooks::PutPointOnSurface = [](comms::cVec3 p, comms::cVec3) {
            Stamps::at.push_back(p);
            return p;
        };
        const int c = box.AddCurve();
        for (float x : {0.f, 10.f}) box.AddPointToCurve(c, box.AddPoint(comms::cVec3(x, 0, 0), comms::cVec3(1, 1, 1)), nullptr);
    }
    void TearDown() override {
        PenFrameState::CurrentShapePtr = nullptr;
        SplineBoxHooks::PutPointOnSurface = nullptr;
    }
    PenShapeFrameState shape;
    SplineBox box;
    VolumeObject volume;
};

TEST_F(SplineStroke, StampsFallEveryStepOfThinLength) {
    box.RunBrush(&volume, 0.5f, 0, 0, 0, 0, 0, false);
    // Thin length 10 at radius 1, 0.5 stamps per unit: five stamps two apart from the start; a
    // sixth at the very end only when rounding lifts the sum above 10.
    ASSERT_GE(Stamps::at.size(), 5u);
    ASSERT_LE(Stamps::at.size(), 6u);
    for (size_t i = 0; i < 5; ++i) EXPECT_NEAR(Stamps::at[i].x, 2.0f * i, 0.02f) << i;
}

TEST_F(SplineStroke, AShortCurveGetsOneStampAtItsStart) {
    box.RunBrush(&volume, 0.05f, 0, 0, 0, 0, 0, false);
    ASSERT_EQ(Stamps::at.size(), 1u);
    EXPECT_NEAR(Stamps::at[0].x, 0, 1e-4f);
}

TEST_F(SplineStroke, ZeroSpacingOrNoPenShapeMakesNoStamp) {
    box.RunBrush(&volume, 0, 0, 0, 0, 0, 0, false);
    EXPECT_TRUE(Stamps::at.empty());
    EXPECT_EQ(box.Curves[0].Bezier.Segs.Count(), 0) << "the curve is not touched";
    PenFrameState::CurrentShapePtr = nullptr;
    box.RunBrush(&volume, 0.5f, 0, 0, 0, 0, 0, false);
    EXPECT_TRUE(Stamps::at.empty());
}

TEST_F(SplineStroke, OnlyAPositionJitterMovesStampsOffThePath) {
    box.RunBrush(&volume, 0.5f, 0, 0, 0, 0.5f, 0.5f, false);  // radius and depth jitter only
    ASSERT_FALSE(Stamps::at.empty());
    for (const comms::cVec3& p : Stamps::at) {
        EXPECT_EQ(p.y, 0);
        EXPECT_EQ(p.z, 0);
    }
    Stamps::at.clear();
    box.RunBrush(&volume, 0.5f, 0, 0.5f, 0, 0, 0, false);
    ASSERT_FALSE(Stamps::at.empty());
    bool off = false;
    for (const comms::cVec3& p : Stamps::at) off = off || p.y != 0 || p.z != 0;
    EXPECT_TRUE(off);
}

}  // namespace
