// What reaches the tool through the UV preview window: the left press (a transform handle, or
// the mesh's press in UV space) and the middle and right double clicks.
#include "retopo/tools/UV_map_Tool.h"

#include "retopo/tools/UVUndo.h"
#include "retopo/tools/UVView.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

namespace {

/// Added to the transform handle's part while that part is dragged.
constexpr int kDraggedHandle = 100;

bool PointerInside(const UVRect& r) {
    const float x = float(Widgets::MouseX), y = float(Widgets::MouseY);
    return x >= r.x && x <= r.x + r.w && y >= r.y && y <= r.y + r.h;
}

comms::cVec2 PointerUV() { return Scr2UV(comms::cVec2(float(Widgets::MouseX), float(Widgets::MouseY))); }

} // namespace

bool UV_map_Tool::UV_LMB() {
    if (UV_WorkMode >= 3 || UvPreview == nullptr) return false;
    ClusteredMesh& m = Mesh;
    if (m.UvHandleState != -1) {
        UV_Undo::Drop(false);
        m.UvHandleState += kDraggedHandle;
        m.UvHandleLastX = Widgets::MouseX;
        m.UvHandleLastY = Widgets::MouseY;
        return KeepPressHeld();
    }
    const BaseWidget& w = *UvPreview;
    if (!PointerInside(UVRect{w.ScreenX, w.ScreenY, w.Width, w.Height})) return false;
    const comms::cVec2 uv = PointerUV();
    m.OnUV_LMB(uv.x, uv.y);
    return KeepPressHeld();
}

bool UV_map_Tool::KeepPressHeld() {
    // The drag runs in the frame steps until the release, so the button stays held although a
    // widget used the press; the navigation must not take that drag for a pan of the view.
    Widgets::DontKillLP = true;
    UvPressHeld = true;
    return true;
}

bool UV_map_Tool::CanDrawInFreeSpace() { return OverMRSHandler() || (UvPressHeld && Widgets::lPressed); }

bool UV_map_Tool::OnMDBL() {
    if (UV_WorkMode >= 3) return false;
    InitUV_rect();
    if (!PointerInside(UV_rect)) return false;
    const comms::cVec2 uv = PointerUV();
    Mesh.OnMMB_DBL(uv.x, uv.y);
    return true;
}
