#include "retopo/tools/RetopoToolInstall.h"

#include "ui/tools/PlacedTool.h"

// The retopology and UV tools belong to rooms of their own, not built yet: no paint-room button.

void InstallUV_map_Tool() {
    PlacedTool::Place(15, "uv_mapper_tool");
}

void InstallRetopoTool() {
    PlacedTool::Place(14.5f, "RetopoTool");
}

void InstallBakeTextureTool() {
    PlacedTool::Place(100000, "BakeTexture");
}
