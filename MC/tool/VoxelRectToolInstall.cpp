#include "MC/tool/VoxelRectToolInstall.h"

#include "MC/tool/PickAcceptor.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ToolHooks.h"

void InstallVoxelRectHooks() {
    VoxelToolOptionHooks::SupportRectSurfDistortion = VoxelSculptTool::SupportRectSurfDistortion;
    ToolRegistryHooks::ServePickAcceptor = ServePickAcceptor;
    FrameStepHooks::PickAcceptorCaption = PickAcceptorCaption;
}
