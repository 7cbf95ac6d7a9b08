#include "MC/tool/VoxSculptToolInstall.h"

#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/LayerTreeHooks.h"

void InstallVoxSculptTool() {
    static VoxelSculptTool tool;
    BasicTool::InstallTool(&tool, "VOX_SCULPT_TOOL");
    VoxelSculptTool::Instance = &tool;
    LayerTreeHooks::NumMerges = &VoxelSculptTool::NumMerges;
    LayerTreeHooks::ResetApplySurfaceStage = [] { VoxelSculptTool::ApplySurfaceStage = 0; };
    if (VoxToolInstallHooks::InstallCurvSaver) VoxToolInstallHooks::InstallCurvSaver();
}
