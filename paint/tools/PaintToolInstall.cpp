#include "paint/tools/PaintToolInstall.h"

#include "ui/tools/PlacedTool.h"

void InstallAirbrushTool() {
    PlacedTool::Place(1, "Airbrush");
}

void InstallChangeColorTool() {
    PlacedTool::Place(2, "ChangeColor");
}

void InstallChangeHeightTool() {
    PlacedTool::Place(3, "ChangeHeight");
}

void InstallCloneTool() {
    PlacedTool::Place(5, "CloneTool");
}

void InstallPictTool() {
    PlacedTool::Place(7.6f, "PictTool");
}

void InstallCutFace() {
    PlacedTool::Place(9, "CutFace");
}

void InstallEraserTool() {
    PlacedTool::Place(8, "EraserTool");
}

void InstallFillTool() {
    PlacedTool::Place(11, "FillTool");
}

void InstallFreezeTool() {
    PlacedTool::Place(10, "FreezeTool");
}

void InstallMeasureTool() {
    PlacedTool::Place(17, "MeasureTool");
}

void InstallPickTool() {
    PlacedTool::Place(12, "PickTool");
}

void InstallPlaneTool() {
    PlacedTool::Place(13, "PlaneTool");
}

void InstallSmudgeTool() {
    PlacedTool::Place(3.1f, "SmudgeTool");
}

void InstallStdPenTool() {
    PlacedTool::Place(0, "StdPen");
}

void InstallTopoSymmTool() {
    PlacedTool::Place(15, "TopoSymmTool");
}
