#include "tools/curves/CurveToolInstall.h"

#include "ui/tools/PlacedTool.h"

void InstallCurveTool() {
    PlacedTool::Place(7, "CurveTool", 18, "CURVE_TOOL_HINT");
}

void InstallTextTool() {
    PlacedTool::Place(7.5f, "TextTool", 5, "TEXT_TOOL_HINT");
}
