// The texture preview's mouse and navigation handlers: its hit rectangle, clicks forwarded to a
// waiting point pick or to the active tool, panning and zooming (with the locked material
// placements following), and the material controls' show and hide switch.
#include "ui/interface/TexPreview.h"
#include "ui/interface/TexPreviewMapping.h"

#include "MC/tool/PickAcceptor.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/UVReference.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/SceneWidget.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <cmath>

// Keeps the preview's hit rectangle up to date, passes clicks in the preview on, and turns drags
// into changes of the shared pan and zoom. The rectangle is copied from the current widget, and
// hit tests compare against that copy, so they follow the last call. A click goes to a waiting
// point pick first and to the active tool otherwise. Panning and zooming write `ShiftU`, `ShiftV`
// and `ScaleUV`, which the mapping functions read, and move the material and mask placements along
// while `LockTexScale` is set.
bool PenInterface::MoveTexPreview() {
    const BaseWidget* w = BaseWidget::CurrentWidget;
    if (w == nullptr) return false;
    TexPreviewRect[0] = w->ScreenX;
    TexPreviewRect[1] = w->ScreenY;
    TexPreviewRect[2] = w->Width;
    TexPreviewRect[3] = w->Height;
    return false;
}

bool PenInterface::IsInTexPreview(int x, int y) {
    const float* r = TexPreviewRect;
    // Both edges count as inside: with x 100 and width 200, pixels 100 to 300 pass.
    return x >= r[0] && x <= r[0] + r[2] && y >= r[1] && y <= r[1] + r[3];
}

bool PenInterface::ActivateTexPrv() {
    Widgets::DontKillLP = true;
    return true;
}

bool PenInterface::OnLMB_TexView() { return BasicTool::btOnLMB_Down(); }

bool PenInterface::TPOnLMB() {
    AcceptFirstClick();
    if (GlobalPickAcceptor != nullptr) {
        PickAcceptor* request = GlobalPickAcceptor;
        // Cleared first, so that an acceptor that asks again from `OnPick` keeps waiting.
        GlobalPickAcceptor = nullptr;
        // The result is filled in before `OnPick` runs, so the acceptor can read it there.
        request->Picked = true;
        request->PickedPoint = PMS.LastPick.Pos;
        request->OnPick();
        return true;
    }
    if (BasicTool* tool = BasicTool::ActiveTool()) tool->OnLMB_Down();
    return false;
}

void PenInterface::MoveTexPreview(comms::cVec2 d) {
    // Subtracting the mapped origin cancels pan and centre, leaving the drag in texture units: 10
    // pixels at `ScaleUV` 2 on a 2048 wide target lower `ShiftU` by about 0.0098, which moves the
    // picture 10 pixels right.
    const comms::cVec2 moved = CalcPV_UV(d.x, -d.y), origin = CalcPV_UV(0, 0);
    ShiftU -= moved.x - origin.x;
    ShiftV -= moved.y - origin.y;
    if (GeneralPen::LockTexScale) {
        TransMtl.tex_translate(-d.x, -d.y);
        TransMask.tex_translate(-d.x, -d.y);
    }
}

void PenInterface::ScaleTexPreview(comms::cVec2 d) {
    // The exponential keeps the factor positive and makes drags add up: two of 50 pixels zoom as
    // much as one of 100. Dragging 100 to the right gives about 0.61, so fewer texels per pixel
    // and a larger picture.
    const double f = std::exp((static_cast<double>(d.y) - d.x) / 200);
    ScaleUV = static_cast<float>(ScaleUV * f);
    if (GeneralPen::LockTexScale) {
        // This point maps to half the preview width on both axes whatever `ScaleUV` is. It is the
        // spot the zoom leaves in place, so the placements must scale around it too.
        comms::cVec2 centre(0.5f + ShiftU, 0.5f - ShiftV);
        UVToS(centre);
        const auto s = static_cast<float>(f);
        TransMtl.tex_scale(centre.x, centre.y, s, s);
        TransMask.tex_scale(centre.x, centre.y, s, s);
    }
}

bool PenInterface::ToggleTexPreview(long long mode) {
    if (mode == 2) {
        ExtendedMtlOp = !ExtendedMtlOp;
        if (ExtendedMtlOp) MtlNavyType = 0;
        return true;
    }
    if (mode == 0 || (Widgets::lastKey == 72 && _CTRL())) {
        // Steps through three states, 0, 1, 2 and back to 0.
        GeneralPen::HideTexPreview = (GeneralPen::HideTexPreview + 1) % 3;
        return true;
    }
    return false;
}
