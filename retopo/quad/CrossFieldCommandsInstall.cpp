// The cross-field remesher's entries into the voxel code's hooks.
#include "retopo/quad/CrossFieldCommandsInstall.h"

#include "MC/surface/QuadWizard.h"
#include "MC/surface/VoxelFrame.h"
#include "retopo/quad/CrossFieldCommands.h"
#include "retopo/quad/CrossFieldTrace.h"

void InstallCrossFieldHooks() {
    QuadWizardHooks::MakeQuads2 = MakeQuads2;
    VoxelFrameHooks::QuadFrameTest = testQu2;
}
