#include "tools/curves/CurveToolInstall.h"

#include "ui/tools/PlacedTool.h"

void InstallCurveTool() {
    PlacedTool::Place(7, "CurveTool");
}

void InstallTextTool() {
    PlacedTool::Place(7.5f, "TextTool");
}
