/*
 * Turns the top-down mouse position from the hooks into bottom-up viewport coordinates and back.
 * GetCursorPos2 truncates the result to whole pixels, and GetCursorPos2S starts from that result
 * before it applies the optional snapping. Both directions share one viewport height, which is 0
 * without a viewer.
 */
#include "framework/render/CursorPos.h"

#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"

namespace {

bool Flag(bool (*hook)()) { return hook != nullptr && hook(); }

int ViewportHeight() {
    if (comms::cRender::s_Viewer == nullptr) return 0;
    const comms::cRect& v = comms::cRender::s_Viewer->Viewport;
    return static_cast<int>(v.bottom - v.top);
}

} // namespace

bool GetCursorPos2(POINT* point) {
    const comms::cVec2 mouse = CursorHooks::GetMousePosition ? CursorHooks::GetMousePosition() : comms::cVec2(0, 0);
    if (point != nullptr) {
        point->x = static_cast<int>(mouse.x);
        // In a viewport 600 high, a mouse y of 100 gives 500, and CursorToWindow turns 500 back
        // into 100.
        point->y = static_cast<int>(static_cast<float>(ViewportHeight()) - mouse.y);
    }
    return true;
}

bool GetCursorPos2A(POINT* point) { return GetCursorPos2(point); }

comms::cVec2 CursorToWindow(const comms::cVec2& cursor) {
    return comms::cVec2(cursor.x, static_cast<float>(ViewportHeight()) - cursor.y);
}

bool GetCursorPos2S(comms::cVec2& point) {
    POINT whole{0, 0};
    GetCursorPos2(&whole);
    point = comms::cVec2(static_cast<float>(whole.x), static_cast<float>(whole.y));
    // The grid attracts the point only while it is both enabled for snapping and shown; vertex
    // snapping then works on the point the grid left.
    if (Flag(CursorHooks::SnapGrid2D) && Flag(CursorHooks::ShowGrid2D) && CursorHooks::SnapToGrid != nullptr) {
        CursorHooks::SnapToGrid(point);
    }
    if (Flag(CursorHooks::SnapOriginalVerts) && CursorHooks::SnapToOrivVerts != nullptr) {
        CursorHooks::SnapToOrivVerts(point);
    }
    return true;
}
