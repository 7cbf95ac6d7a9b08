#include "MC/render/RenderRoomInstall.h"

#include "MC/render/IncrementalRenderVeto.h"
#include "MC/render/SmoothFloatField.h"
#include "MC/sculpt/SketchHooks.h"
#include "MC/tool/VoxelToolHooks.h"

void InstallRenderRoomHooks() {
    VoxelToolHooks::DiasableIncRenderEx = DiasableIncRenderEx;
    SketchHooks::SmoothFloatField = SmoothFloatField;
}
