// The preview rectangle's draw handler: takes the view's size and place, sets the texture window
// the rectangle shows, draws the UV wireframe, the unit-square outline, the pen's marks, the 2D
// grid and the material preview, then lets the tools draw and run once from inside the preview.
#include "ui/interface/TexPreview.h"
#include "ui/interface/TexPreviewMapping.h"
#include "ui/interface/TexPreviewWires.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/modificator/UVReference.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/ScreenGrid.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameStep.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/Widgets.h"

namespace {

constexpr unsigned kUnitSquareColour = 0x40FFFF00u;

void DrawUnitSquare() {
    comms::cVec2 corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (comms::cVec2& c : corners) UVToS(c);
    for (int i = 0; i < 4; ++i) {
        const comms::cVec2 &a = corners[i], &b = corners[(i + 1) % 4];
        rsLine(a.x, a.y, b.x, b.y, 0, kUnitSquareColour);
    }
    rsFlush(false, false, true, false);
}

} // namespace

bool PenInterface::DrawWires() {
    auto* view = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget);
    if (view == nullptr || CurViewRT < 0 || CurViewRT >= PMS.RenderTargets.NValues) return false;
    const Rct saved = IRS->GetViewPort();
    const MRenderTarget* rt = PMS.RenderTargets[CurViewRT];
    GlobalRTX = static_cast<float>(rt->rtSizeX);
    GlobalRTY = static_cast<float>(rt->rtSizeY);
    TexPreviewL = view->Width;
    TexPreviewH = view->Height;
    BaseUVX = view->ScreenX;
    BaseUVY = view->ScreenY;
    const comms::cVec2 a = CalcPV_UV(0, 0), b = CalcPV_UV(TexPreviewL, TexPreviewH);
    view->uv = {a.x, 1 - a.y, b.x - a.x, a.y - b.y};
    Rct rect{view->ScreenX, view->ScreenY, view->Width, view->Height};
    IRS->SetViewPort(rect);
    if (DrawWF != 0) DrawUVWires();
    DrawUnitSquare();
    if (IsInTexPreview(Widgets::MouseX, Widgets::MouseY) && PMS.LastPick.Hit) {
        SurfaceModificator::DrawCubicCurvePreviewUV(PMS.LastPick.Pos);
        GeneralPen::RenderOnPenUV();
    }
    if (AppOptions::ShowGrid2D && AppOptions::Grid2DSize != 0 && AppOptions::Grid2DSub >= 0) DrawGrid();
    GeneralPen::RenderMtlPreview(&rect);
    IRS->SetViewPort(saved);
    if (BasicTool* tool = BasicTool::ActiveTool()) tool->Draw();
    BasicTool::ProcessTools();
    DrawToolDone = true;
    return false;
}
