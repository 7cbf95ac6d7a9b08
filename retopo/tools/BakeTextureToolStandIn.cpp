// Stand-in until the texture baking tool lands: nothing is projected and no dialog is shown.
#include "retopo/tools/BakeTextureTool.h"

#include "framework/platform/cLog.h"

bool global_bf_hull = false;

void BakeTextureTool::ProjectMeshOnOtherMesh(PolyMesh*, PolyMesh*) {}

int BakeTextureTool::PerformTextureBaking(const char* meshFile) {
    comms::cLog::Message("Texture baking of \"%s\" is not available yet", meshFile != nullptr ? meshFile : "");
    return 1;
}
