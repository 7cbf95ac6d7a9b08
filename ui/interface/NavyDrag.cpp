// The per-frame run of a navigation drag: the cursor's movement since the last frame turns the
// light, changes brightness, ambient or field of view, moves a 2D receiver or the camera; the
// mouse cursor is held on the pressed icon meanwhile. Also the camera targets and the pick
// record kept still while the navigation system adjusts the pen.
#include "ui/interface/LightsBackground.h"
#include "ui/interface/NavigationState.h"
#include "ui/interface/PenInterface.h"

#include "MC/render/RenderGlobals.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cInput.h"
#include "framework/platform/cLinuxMain.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/NavyAcceptor.h"
#include "ui/widgets/Widgets.h"

#include <algorithm>
#include <cstring>

namespace {

bool ShownWithAncestors(BaseWidget* w) {
    if (w == nullptr) return false;
    for (; w != nullptr; w = w->GetParentWidget())
        if (!w->Visible) return false;
    return true;
}

void DragReceiver(NavyAcceptor& r, int mode, float dx, float dy) {
    const float cx = InitVP.width / 2, cy = InitVP.height / 2;
    switch (mode) {
        case 1: r.tex_rotate(cx, cy, dx / 100); break;
        case 2: r.tex_translate(-dx, dy); break;
        case 3: {
            const float f = dx / 100 + 1;
            r.tex_scale(cx, cy, f, f);
            break;
        }
        case 9: r.tex_scale(cx, cy, 1 - dx / 100, 1 + dx / 100); break;
        default: break;
    }
}

// Puts the cursor back on the press point and tells the input queue so, without movement: the
// next frame then measures only what moved since this one.
void HoldCursor(int x, int y) {
    if (x == NavyClickX && y == NavyClickY) return;
    comms::cInput::WarpCursor(NavyClickX, NavyClickY, true);
    auto* move = new comms::cInput::Event;
    move->Type = comms::cInput::Event::Move;
    move->Pos = comms::cVec2(static_cast<float>(NavyClickX), InitVP.height - static_cast<float>(NavyClickY));
    comms::cInput::AddEvent(move, false);
}

} // namespace

void ProcessNavy() {
    if (!ShownWithAncestors(PenInterface::ColorTexturePreview)) std::fill(std::begin(PMS.LastPick.UVWindow), std::end(PMS.LastPick.UVWindow), 0.0f);
    if (!_KEY(1)) {
        CurNavyMode = 0;
        return;
    }
    if (CurNavyMode == 0) return;
    Widgets::lPressed = false;
    const int x = Widgets::MouseX, y = Widgets::MouseY;
    float k = PenPressed ? 2.0f : 1.0f;
    if (SlowMode) k /= 2;
    const int dx = x - NavyClickX, dy = y - NavyClickY;
    switch (CurNavyMode) {
        case 5: MoveLight(GlobalLightList[0], dx, dy); break;
        case 6: MoveLightBright(GlobalLightList[0], dx, dy); break;
        case 7: MoveLightAmbient(dx, dy); break;
        case 8: ChangeFov(dx, dy); break;
        case 1:
        case 2:
        case 3:
        case 9: {
            const float fx = static_cast<float>(dx) * k, fy = static_cast<float>(dy) * k;
            if (TP_Global != nullptr)
                DragReceiver(*TP_Global, CurNavyMode, fx, fy);
            else
                MoveCamera(fx, fy, CurNavyMode - 1);
            break;
        }
        default: break;
    }
    if (PenPressed) {
        NavyClickX = x;
        NavyClickY = y;
    } else {
        HoldCursor(x, y);
    }
}

void MoveCamera(float dx, float dy, int kind) {
    comms::cFreeViewer* viewer = GetFreeViewer();
    if (viewer == nullptr) return;
    const comms::cVec2 d(dx, -dy);
    switch (kind) {
        case 0: viewer->Tumble(d); break;
        case 1: viewer->Track(d); break;
        case 2: viewer->Dolly(d); break;
        default: break;
    }
}

void ChangeFov(int dx, int) {
    comms::cFreeViewer* viewer = GetFreeViewer();
    if (viewer == nullptr) return;
    const double fov = static_cast<double>(viewer->FovDeg) - dx * 0.3333;
    viewer->FovDeg = static_cast<float>(std::clamp(fov, 1.0, 179.0));
    viewer->cViewer::Update();
}

void ProcessRChange() {
    if (_PENTWEAK()) std::memcpy(&PMS.LastPick, AppOptions::Navi.SavedPick, sizeof(MeshPick));
}
