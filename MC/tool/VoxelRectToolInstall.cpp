#include "MC/tool/VoxelRectToolInstall.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/tool/PickAcceptor.h"
#include "MC/tool/RectParams.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/ToolHooks.h"

void InstallVoxelRectHooks() {
    VoxelToolOptionHooks::SupportRectSurfDistortion = VoxelSculptTool::SupportRectSurfDistortion;
    ToolRegistryHooks::ServePickAcceptor = ServePickAcceptor;
    FrameStepHooks::PickAcceptorCaption = PickAcceptorCaption;
    // Another pick waits for the next click: a parameter's acceptor, a point of the rectangle
    // parameters, or the open rectangle-parameter box itself.
    VoxelPickHooks::PickBusy = [] { return GlobalPickAcceptor != nullptr || PickingStage >= 0 || pRP != nullptr; };
}
