/// Crop rectangle: outline and handles over the picture widget, grabbing and dragging a corner.
#include "framework/render/CropRect.h"

#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/RenderSystemHooks.h"

#include <algorithm>

Rct GlobalRC = {0, 0, 0, 0};
int GRC_capture = -1;
float GRC_CapPoint[2] = {0, 0};

namespace {

constexpr unsigned kYellow = 0xFFFFFF00u;

// Moves the held corner to (cx, cy), keeping the opposite corner.
void MoveCorner(Rct& r, int corner, float cx, float cy) {
    // The far edges are taken before r changes, because the corner opposite the held one must stay
    // put. With x 10 and width 100, dragging a left corner to 30 keeps the edge at 110 and leaves
    // width 80.
    const float right = r.x + r.width, bottom = r.y + r.height;
    if (corner == 0 || corner == 2) r.x = cx, r.width = right - cx;
    else r.width = cx - r.x;
    if (corner == 0 || corner == 1) r.y = cy, r.height = bottom - cy;
    else r.height = cy - r.y;
    if (r.width < 0) r.width = 1;
    if (r.height < 0) r.height = 1;
}

// Cuts the rectangle to the window viewport.
void KeepInside(Rct& r) {
    // The far edges are measured from the position before clamping, so pushing the left side in
    // shortens the rectangle instead of sliding it. With the viewport at 0, x -20 and width 100
    // become x 0 and width 80.
    const float oldX = r.x, oldY = r.y;
    if (r.x < int(InitVP.x)) r.x = InitVP.x;
    if (r.y < int(InitVP.y)) r.y = InitVP.y;
    r.width = float(std::min(int(oldX + r.width), int(InitVP.x + InitVP.width))) - r.x;
    r.height = float(std::min(int(oldY + r.height), int(InitVP.y + InitVP.height))) - r.y;
    if (r.width < 0) r.width = 0;
    if (r.height < 0) r.height = 0;
}

} // namespace

void DrawGRC() {
    Rct w;
    const auto widget = RenderSystemHooks::s_Hooks.CurrentWidgetRect;
    const float vw = InitVP.width, vh = InitVP.height;
    // The sizes are divisors further down, so an empty widget or viewport ends the call here.
    if (!widget || !widget(&w) || vw <= 0 || vh <= 0 || w.width <= 0 || w.height <= 0) return;
    // Viewport pixels are scaled to the widget: with a viewport 800 wide and a widget 400 wide, x
    // 200 lands 100 pixels from the widget's left side.
    const Rct d{w.x + w.width * GlobalRC.x / vw, w.y + w.height * GlobalRC.y / vh, w.width * GlobalRC.width / vw,
                w.height * GlobalRC.height / vh};
    rsFrame(d, 0, kYellow);

    // Without a mouse hook the position stays far from the handles, so none is grabbed.
    int mx = -100000, my = -100000;
    if (RenderSystemHooks::s_Hooks.MousePosition) RenderSystemHooks::s_Hooks.MousePosition(&mx, &my);
    const float cx = (mx - w.x) * vw / w.width, cy = (my - w.y) * vh / w.height;
    const bool down = _KEY(1);

    const float corners[4][2] = {
        {d.x, d.y}, {d.x + d.width, d.y}, {d.x, d.y + d.height}, {d.x + d.width, d.y + d.height}};
    int grabbed = -1;
    // The limit shrinks to the best distance so far, so the nearest handle wins.
    float best = 24;
    for (int k = 0; k < 4; ++k) {
        rsRect(corners[k][0], corners[k][1], 6, kYellow);
        if (GRC_capture != -1 || !down) continue;
        const float dx = corners[k][0] - mx, dy = corners[k][1] - my, d2 = dx * dx + dy * dy;
        if (d2 < best) best = d2, grabbed = k;
    }
    if (grabbed != -1) GRC_capture = grabbed;
    if (GRC_capture != -1) {
        GRC_CapPoint[0] = float(mx), GRC_CapPoint[1] = float(my);
        // The frame has been drawn already, so the moved corner shows on the next call.
        MoveCorner(GlobalRC, GRC_capture, cx, cy);
        KeepInside(GlobalRC);
    }
    if (!down) GRC_capture = -1;
    rsFlush(true, true, true, true);
}
