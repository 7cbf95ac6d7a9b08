#include "paint/tools/PaintToolInstall.h"

#include "paint/brush/surface/PlaneTool.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "paint/tools/FreezeTool.h"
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
    RegisterPLFN(FreezeTool::ModifyPoint, FreezeTool::ModifyPointPL);
    RegisterPLFN(FreezeTool::ModifyPointSmooth, FreezeTool::ModifyPointSmoothPL);
    BasicTool::InstallTool(&m_FreezeTool, "FreezeTool");
}

void InstallMeasureTool() {
    PlacedTool::Place(17, "MeasureTool");
}

void InstallPickTool() {
    PlacedTool::Place(12, "PickTool");
}

void InstallPlaneTool() {
    RegisterPLFN(PlaneTool::ModifyPoint, PlaneTool::ModifyPointPL);
    RegisterPLFN(PlaneTool::ModifyPoint1, PlaneTool::ModifyPoint1PL);
    RegisterPLFN(PlaneTool::ModifyPoint2, PlaneTool::ModifyPoint2PL);
    BasicTool::InstallTool(&m_PlaneTool, "PlaneTool");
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
