#include "MC/sculpt/SculptInstall.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/WholeVolumeHooks.h"
#include "ui/tools/ModificatorState.h"

void InstallSculptHooks() {
    WholeVolumeHooks::MakeHull = [](VolumeObject& volume, int thickness) { volume.MakeHull(thickness); };
    SurfaceHooks::TotalSmooth = [](VolumeObject& volume, int passes) { volume.TotalSmooth(passes); };
    SurfaceFrameHooks::InvB = &SurfaceModificatorState::InvB;
    SurfaceFrameHooks::SymmMul = &SurfaceModificatorState::SymmMul;
    VoxelPickHooks::PickSS = PickSS;
    WholeVolumeHooks::GetScreenModulator = [](const comms::cVec3& p) { return GetScreenModulator(p, nullptr, false); };
}
