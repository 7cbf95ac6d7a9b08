// The voxel layer tree and the raw-mesh commands reach the quad remeshing through these hooks.
#include "retopo/quad/QuadInstall.h"

#include "MC/volume/LayerCommandHooks.h"
#include "retopo/quad/CloseHolesInMesh.h"
#include "retopo/quad/ClusterRemesh.h"

void InstallQuadHooks() {
    LayerCommandHooks::MakeQuads = MakeQuads;
    LayerCommandHooks::CloseHolesInMesh = [](comms::cMeshConatainer& mesh) { CloseHolesInMesh(&mesh, true); };
}
