/*
 * Hands each paint tool's global object to the tool framework under a string name, through one
 * free function per tool. Tools that name point callbacks here first pass each one to RegisterPLFN
 * together with its PL counterpart, which does the same work on texel points instead of vertex
 * points. Callers can then start a pass with the first callback of a pair alone, as the pick
 * tool's samplings do, so a new callback pair belongs here, ahead of the InstallTool call.
 */
#include "paint/tools/PaintToolInstall.h"

#include "paint/brush/surface/PlaneTool.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "paint/tools/AirbrushTool.h"
#include "paint/tools/ChangeColorTool.h"
#include "paint/tools/ChangeHeightTool.h"
#include "paint/tools/CloneTool.h"
#include "paint/tools/CutFace.h"
#include "paint/tools/EraserTool.h"
#include "paint/tools/FillTool.h"
#include "paint/tools/FreezeTool.h"
#include "paint/tools/MeasureTool.h"
#include "paint/tools/PickTool.h"
#include "paint/tools/PictTool.h"
#include "paint/tools/SmudgeTool.h"
#include "paint/tools/StdPenTool.h"
#include "paint/tools/TopoSymmTool.h"

void InstallAirbrushTool() { BasicTool::InstallTool(&m_Airbrush, "Airbrush"); }

void InstallChangeColorTool() {
    RegisterPLFN(ChangeColorTool::ModifyPoint, ChangeColorTool::ModifyPointPL);
    BasicTool::InstallTool(&m_ChangeColor, "ChangeColor");
}

void InstallChangeHeightTool() {
    RegisterPLFN(ChangeHeightTool::ModifyPoint, ChangeHeightTool::ModifyPointPL);
    BasicTool::InstallTool(&m_ChHeight, "ChangeHeight");
}

void InstallCloneTool() {
    RegisterPLFN(CloneTool::ModifyPoint, CloneTool::ModifyPointPL);
    BasicTool::InstallTool(&m_CloneTool, "CloneTool");
}

void InstallPictTool() { BasicTool::InstallTool(&m_PictTool, "PictTool"); }

void InstallCutFace() { BasicTool::InstallTool(&m_CutFace, "CutFace"); }

void InstallEraserTool() {
    // The inverse stroke has its own callback, so it needs a pair of its own beside the normal
    // one.
    RegisterPLFN(EraserTool::ModifyPoint, EraserTool::ModifyPointPL);
    RegisterPLFN(EraserTool::ModifyPointInv, EraserTool::ModifyPointInvPL);
    BasicTool::InstallTool(&m_EraserTool, "EraserTool");
}

void InstallFillTool() {
    RegisterPLFN(FillTool::ModifyPointFill, FillTool::ModifyPointFillPL);
    RegisterPLFN(FillTool::ModifyFreeze, FillTool::ModifyFreezePL);
    BasicTool::InstallTool(&m_FillTool, "FillTool");
}

void InstallFreezeTool() {
    RegisterPLFN(FreezeTool::ModifyPoint, FreezeTool::ModifyPointPL);
    RegisterPLFN(FreezeTool::ModifyPointSmooth, FreezeTool::ModifyPointSmoothPL);
    BasicTool::InstallTool(&m_FreezeTool, "FreezeTool");
}

void InstallMeasureTool() {
    // The measure tool has no callback pairs; its metrics are filled before the framework learns
    // of the tool.
    MeasureTool::FillMetrics();
    BasicTool::InstallTool(&m_MeasureTool, "MeasureTool");
}

void InstallPickTool() {
    // One pair for each sampling of the tool: ModifyPoint serves the colour picks, ModifyPointD
    // the depth pick and ModifyPointL the layer pick.
    RegisterPLFN(PickTool::ModifyPoint, PickTool::ModifyPointPL);
    RegisterPLFN(PickTool::ModifyPointD, PickTool::ModifyPointDPL);
    RegisterPLFN(PickTool::ModifyPointL, PickTool::ModifyPointLPL);
    BasicTool::InstallTool(&m_PickTool, "PickTool");
}

void InstallPlaneTool() {
    RegisterPLFN(PlaneTool::ModifyPoint, PlaneTool::ModifyPointPL);
    RegisterPLFN(PlaneTool::ModifyPoint1, PlaneTool::ModifyPoint1PL);
    RegisterPLFN(PlaneTool::ModifyPoint2, PlaneTool::ModifyPoint2PL);
    BasicTool::InstallTool(&m_PlaneTool, "PlaneTool");
}

void InstallSmudgeTool() {
    RegisterPLFN(SmudgeTool::ModifyPoint, SmudgeTool::ModifyPointPL);
    BasicTool::InstallTool(&m_SmudgeTool, "SmudgeTool");
}

void InstallStdPenTool() {
    // No pairs are listed for the pen; InitPLFN stands in their place and likewise runs before
    // InstallTool.
    InitPLFN();
    BasicTool::InstallTool(&m_Stdpen, "StdPen");
}

void InstallTopoSymmTool() {
    BasicTool::InstallTool(&m_TopoSymmTool, "TopoSymmTool");
}
