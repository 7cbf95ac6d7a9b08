#include "retopo/tools/RetopoToolInstall.h"

#include "MC/tool/ClothHooks.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/tools/RetopoTool.h"
#include "retopo/tools/UVUndo.h"
#include "ui/tools/PlacedTool.h"

void InstallUV_map_Tool() { BasicTool::InstallTool(&m_uv_map_Tool, "uv_mapper_tool"); }

void InstallRetopoTool() { BasicTool::InstallTool(&m_RetopoTool, "RetopoTool"); }

// The baking tool's own subsystem is not built yet: it keeps its place in the registry.
void InstallBakeTextureTool() { PlacedTool::Place(100000, "BakeTexture"); }

void InstallUVToolHooks() {
    RetopoMeshHooks::uvtool = []() -> RetopoToolState* { return uvtool(); };
    RetopoMeshHooks::ExpandClusters = [] { uvtool()->ExpandClusters(); };
    RetopoMeshHooks::DropUndo = UV_Undo::Drop;
    ClothHooks::DropRetopoUndo = [] { UV_Undo::Drop(false); };
}
