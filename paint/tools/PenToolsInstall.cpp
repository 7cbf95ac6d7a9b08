#include "paint/tools/PenToolsInstall.h"

#include "MC/tool/VoxelFrameStepHooks.h"
#include "paint/brush/points/PaintPointHooks.h"
#include "paint/tools/Dependence.h"
#include "paint/tools/FillModificator.h"
#include "paint/tools/MeasureTool.h"
#include "paint/tools/PickTool.h"
#include "paint/tools/StdPenTool.h"
#include "ui/tools/FrameHooks.h"

void InstallPenToolServices() {
    PaintPointHooks::OperateDependence = [](float& f, ModPointInfo& p) { OperateDependence(f, p); };
    PaintPointHooks::OperateDependencePL = [](float& f, ModPointInfoPL& p) { OperateDependence(f, p); };
    FrameStepHooks::ClearDepHash = ClearDepHash;
    VoxelFrameStepHooks::ProcessStampMode = ProcessStampMode;
    VoxelFrameStepHooks::OnStampModeDraw = OnStampModeDraw;
    // The V, G and H picks whatever tool is active, and the cursor read-out of the status line.
    FrameStepHooks::DoPick = PickTool::DoPick;
    FrameStepHooks::DoPickDepth = PickTool::DoPickDepth;
    FrameStepHooks::DoPickLayer = PickTool::DoPickLayer;
    FrameStepHooks::PointPositionText = PointPositionText;
    // The fill tool's pattern as the pen routines' global modificator (null while none is on).
    PaintPointHooks::GlobalModificator = []() -> const GlobalPointModifier* { return GLMOD; };
}
