// The sculpt engine's start-up entries: the layer command's hull, the mirror and stroke state that
// the brush frame reads, and the base points of the background surface.
#include "SculptFixture.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/SculptInstall.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "ui/tools/ModificatorState.h"

using namespace sculpttest;

TEST(SculptInstall, HullCommandAndMirrorState) {
    InstallSculptHooks();
    ASSERT_NE(WholeVolumeHooks::MakeHull, nullptr);
    EXPECT_EQ(SurfaceFrameHooks::InvB, &SurfaceModificatorState::InvB);
    EXPECT_EQ(SurfaceFrameHooks::SymmMul, &SurfaceModificatorState::SymmMul);
    VolumeObject v;
    FillCells(v, 0, 3, [](int, int, int) { return 65535; });
    WholeVolumeHooks::MakeHull(v, 2);
    EXPECT_EQ(v.GetPreciseValue(16, 16, 16, nullptr), 0);
    WholeVolumeHooks::MakeHull = nullptr;
    SurfaceFrameHooks::InvB = nullptr;
    SurfaceFrameHooks::SymmMul = nullptr;
}

// The brush frame reads the stroke vectors the frame step writes, and a pick on the base-point
// surface sees whether the user has placed base points.
TEST(SculptInstall, StrokeVectorsAndBasePointsAnswerFromTheLiveState) {
    InstallSculptHooks();
    ASSERT_NE(SurfaceFrameHooks::LastNormal, nullptr);
    ASSERT_NE(SurfaceFrameHooks::UpDir, nullptr);
    ASSERT_NE(SurfaceFrameHooks::MovDir, nullptr);
    SurfaceModificatorState::LastNormal = comms::cVec3(0, 0, -1);
    SurfaceModificatorState::UpDir = comms::cVec3(0, 1, 0);
    SurfaceModificatorState::MovDir = comms::cVec3(1, 0, 0);
    EXPECT_EQ(*SurfaceFrameHooks::LastNormal, comms::cVec3(0, 0, -1));
    EXPECT_EQ(*SurfaceFrameHooks::UpDir, comms::cVec3(0, 1, 0));
    EXPECT_EQ(*SurfaceFrameHooks::MovDir, comms::cVec3(1, 0, 0));
    // Written through the hook, seen by the modificator's own state.
    *SurfaceFrameHooks::LastNormal = comms::cVec3(0, 1, 0);
    EXPECT_EQ(SurfaceModificatorState::LastNormal, comms::cVec3(0, 1, 0));

    ASSERT_NE(VoxelPickHooks::HasStrokeBasePoints, nullptr);
    PBG.BasePoints.Clear();
    EXPECT_FALSE(VoxelPickHooks::HasStrokeBasePoints());
    PBG.BasePoints.Add(comms::cVec3(1, 2, 3));
    EXPECT_TRUE(VoxelPickHooks::HasStrokeBasePoints());
    PBG.BasePoints.Clear();
    EXPECT_FALSE(VoxelPickHooks::HasStrokeBasePoints());

    SurfaceModificatorState::LastNormal = SurfaceModificatorState::UpDir = SurfaceModificatorState::MovDir = comms::cVec3::Zero;
    SurfaceFrameHooks::LastNormal = SurfaceFrameHooks::UpDir = SurfaceFrameHooks::MovDir = nullptr;
    VoxelPickHooks::HasStrokeBasePoints = nullptr;
}
