#include "MC/render/RenderRoomInstall.h"

#include "MC/render/IncrementalRenderVeto.h"
#include "MC/tool/VoxelToolHooks.h"

void InstallRenderRoomHooks() { VoxelToolHooks::DiasableIncRenderEx = DiasableIncRenderEx; }
