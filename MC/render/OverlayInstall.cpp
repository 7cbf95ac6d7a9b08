#include "MC/render/OverlayInstall.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/render/CurveProfilePreview.h"
#include "MC/render/DebugOverlay.h"
#include "MC/render/GuideDrawing.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/tool/GuideDrawingHooks.h"
#include "MC/tool/VoxelInputHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/tools/FrameHooks.h"

void InstallOverlayHooks() {
    FrameStepHooks::DrawDbgPoints = DrawDbgPoints;
    VoxelInputHooks::DrawMeasLine = DrawMeasLine;
    GuideDrawingHooks::DrawPlane = DrawPlane;
    GuideDrawingHooks::DrawTempCurvMesh = DrawTempCurvMesh;
    // After the volume: its pick plane (only widening the dirty area while the frame is drawn
    // incrementally), the tablet's pending input, and the batches' own shader again.
    VoxelFrameHooks::AfterDraw = [] {
        if (CurVObj != nullptr) CurVObj->DrawPickPlane(VolumeObject::Incremental);
        if (VoxelPickHooks::ProcessTablet != nullptr) VoxelPickHooks::ProcessTablet();
        rsRestoreShader();
    };
}
