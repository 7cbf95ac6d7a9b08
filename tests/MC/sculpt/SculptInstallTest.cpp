// The sculpt engine's start-up entries: the layer command's hull and the mirror state that the
// brush frame reads.
#include "SculptFixture.h"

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
