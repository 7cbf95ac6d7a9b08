// The sculpt engine's start-up entries: the centred tetrahedron of new volumes, the layer
// command's hull, the mirror and stroke state that the brush frame reads, and the base points of
// the background surface.
#include "SculptFixture.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/GlobalTetra.h"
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

// Every new volume centres the global tetrahedron on the origin and keeps its shape.
TEST(SculptInstall, ANewVolumeCentresTheGlobalTetrahedron) {
    InstallSculptHooks();
    ASSERT_EQ(VolumeHooks::PrepareTetra, &PrepareTetra);
    const comms::cVec3 corners[4] = {comms::cVec3(10, 0, 0), comms::cVec3(12, 0, 0), comms::cVec3(10, 3, 0),
                                     comms::cVec3(10, 0, 5)};
    for (int i = 0; i < 4; ++i) GlobalTetra[i] = corners[i];
    VolumeObject v;
    comms::cVec3 sum = comms::cVec3::Zero;
    for (const comms::cVec3& p : GlobalTetra) sum += p;
    EXPECT_NEAR(sum.Length(), 0, 1e-5f) << "the corners' average is the origin";
    for (int i = 1; i < 4; ++i) {
        const comms::cVec3 edge = GlobalTetra[i] - GlobalTetra[0], given = corners[i] - corners[0];
        EXPECT_NEAR(comms::cVec3::Distance(edge, given), 0, 1e-5f) << "edge " << i << " keeps its length and direction";
    }
    const comms::cVec3 centred = GlobalTetra[3];
    VolumeObject second;
    EXPECT_NEAR(comms::cVec3::Distance(GlobalTetra[3], centred), 0, 1e-5f) << "a centred tetrahedron stays where it is";
    VolumeHooks::PrepareTetra = nullptr;
}
