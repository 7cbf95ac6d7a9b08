#include "MC/render/RenderToolInstall.h"

#include "ui/tools/PlacedTool.h"

void InstallRenderTool() {
    PlacedTool::Place(100000, "RenderTool");
}
