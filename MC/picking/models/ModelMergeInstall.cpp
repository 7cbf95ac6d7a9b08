#include "MC/picking/models/ModelMerge.h"

#include "MC/picking/models/Voxelization.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/volume/LayerPanelState.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"

void InstallModelMergeHooks() {
    VoxelToolHooks::RawMeshPolygons = [](comms::cMeshConatainer* mesh) { return mesh != nullptr ? mesh->GetPolyCount() : 0; };
    VoxelToolHooks::MergeRawMesh = [](VolumeObject& volume, int op) {
        volume.MergeModelSymm(VoxelSculptTool::CurrRawMesh, VoxelSculptTool::LastDrawTM, op, false, false, 0, -1);
    };
    LayerPanelHooks::AskAboutVoxelization = AskAboutVoxelization;
}
