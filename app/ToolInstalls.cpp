/*
 * Hands the tool framework the addresses of the tools' install functions by copying them into the
 * static pointers of `ToolInstallHooks`. No tool is created here; the framework calls the pointers
 * later. `InstallToolHooks` in the start-up code runs this, so the pointers are filled before the
 * platform's main loop begins.
 */
#include "app/ToolInstalls.h"

#include "MC/render/RenderToolInstall.h"
#include "MC/tool/VoxSculptToolInstall.h"
#include "paint/aux/AuxToolInstall.h"
#include "paint/layers/LayerToolInstall.h"
#include "paint/tools/PaintToolInstall.h"
#include "retopo/polysculpt/SculptToolInstall.h"
#include "retopo/tools/RetopoToolInstall.h"
#include "tools/curves/CurveToolInstall.h"
#include "ui/tools/ToolHooks.h"

void InstallToolInstallHooks() {
    using H = ToolInstallHooks;
    // On the left stands the hook's static member, on the right the free function of the same name
    // from the included headers. The order of these lines has no effect on the order in which the
    // tools are installed. A new tool needs its pointer in `ToolInstallHooks` and a line here.
    H::InstallAirbrushTool = InstallAirbrushTool;
    H::InstallBakeTextureTool = InstallBakeTextureTool;
    H::InstallChangeColorTool = InstallChangeColorTool;
    H::InstallChangeHeightTool = InstallChangeHeightTool;
    H::InstallCloneTool = InstallCloneTool;
    H::InstallCopyPaste = InstallCopyPaste;
    H::InstallPictTool = InstallPictTool;
    H::InstallCurveTool = InstallCurveTool;
    H::InstallCutFace = InstallCutFace;
    H::InstallEraserTool = InstallEraserTool;
    H::InstallFillTool = InstallFillTool;
    H::InstallFreezeTool = InstallFreezeTool;
    H::InstallLayerOps = InstallLayerOps;
    H::InstallMeasureTool = InstallMeasureTool;
    H::InstallOcclusionTool = InstallOcclusionTool;
    H::InstallResizeTool = InstallResizeTool;
    H::InstallPickTool = InstallPickTool;
    H::InstallPlaneTool = InstallPlaneTool;
    H::InstallSculptTool = InstallSculptTool;
    H::InstallSmudgeTool = InstallSmudgeTool;
    H::InstallStdPenTool = InstallStdPenTool;
    H::InstallTextTool = InstallTextTool;
    H::InstallTopoSymmTool = InstallTopoSymmTool;
    H::InstallRectTransformTool = InstallRectTransformTool;
    H::InstallUV_map_Tool = InstallUV_map_Tool;
    H::InstallRetopoTool = InstallRetopoTool;
    H::InstallVoxSculptTool = InstallVoxSculptTool;
    H::InstallRenderTool = InstallRenderTool;
    H::InstallStillImageTool = InstallStillImageTool;
    H::InstallPtexSaver = InstallPtexSaver;
}
