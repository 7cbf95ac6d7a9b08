// The voxel layer tree and the raw-mesh commands reach the quad remeshing through these hooks.
#include "retopo/quad/QuadInstall.h"

#include "MC/surface/QuadWizard.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/volume/LayerCommandHooks.h"
#include "retopo/quad/CloseHolesInMesh.h"
#include "retopo/quad/ClusterRemesh.h"
#include "retopo/quad/CrossFieldCommands.h"
#include "retopo/quad/CrossFieldTrace.h"

void InstallQuadHooks() {
    LayerCommandHooks::MakeQuads = MakeQuads;
    LayerCommandHooks::CloseHolesInMesh = [](comms::cMeshConatainer& mesh) { CloseHolesInMesh(&mesh, true); };
    QuadWizardHooks::MakeQuads2 = MakeQuads2;
    VoxelFrameHooks::QuadFrameTest = testQu2;
}
