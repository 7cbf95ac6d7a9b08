/*
 * Draws the outline of the current selection mode from the state in `PenSelectionState`.
 * Rectangle, polygon, lasso and ellipse are cut into straight lines that go through `trLine`,
 * which applies the optional transform before choosing between the hook and the screen batch; the
 * spline is left to its own hook. Drawing also changes shared state: points glued to the model are
 * reprojected first, and an empty outline resets the spline editing flags.
 */
#include "ui/tools/SelectionDraw.h"

#include "framework/core/cColor.h"
#include "framework/platform/KeyState.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/SelectionPoints.h"
#include "ui/tools/ToolHooks.h"

#include <cmath>

namespace {

// Splits 0xAARRGGBB into shares of 1: 0x8000FF00 gives red 0, green 1, blue 0 and alpha 128/255,
// about 0.5.
comms::cColor Unpack(unsigned c) {
    return comms::cColor(((c >> 16) & 0xFF) / 255.0f, ((c >> 8) & 0xFF) / 255.0f, (c & 0xFF) / 255.0f,
                         ((c >> 24) & 0xFF) / 255.0f);
}

} // namespace

void trLine(void (*transform)(comms::cVec2&), comms::cVec2 a, comms::cVec2 b, unsigned colour) {
    // The ends are copies, so the transform leaves the caller's points alone; the hook receives
    // them already moved.
    if (transform) {
        transform(a);
        transform(b);
    }
    if (ToolDrawHooks::Line) {
        ToolDrawHooks::Line(a, b, colour);
        return;
    }
    // Selection points are window pixels, y downward: the screen batch turns them upward.
    rsLine(a.x, a.y, b.x, b.y, 0, colour);
}

void DrawSelectionMarker(const comms::cVec2& centre) {
    if (ToolDrawHooks::Circle) {
        ToolDrawHooks::Circle(centre, 4, 16, 0x8000FF00, 0xFF00FF00);
        return;
    }
    if (comms::cRender::GetInstance() == nullptr) return;
    // The renderer's circles take y upward from the bottom of the screen.
    const comms::cVec2 up(centre.x, comms::rsScreenHeight() - centre.y);
    comms::cRender::FillCircleSolid(up, 4, Unpack(0x8000FF00), 0, 360, 16);
    comms::cRender::DrawCircle(up, 4, 0, 360, Unpack(0xFF00FF00), 16);
}

void DrawSelMode(void (*transform)(comms::cVec2&), unsigned colour) {
    using S = PenSelectionState;
    if (ToolSelectionHooks::SetupSMTmb) ToolSelectionHooks::SetupSMTmb(S::SelectionMode == 5);
    ReprojectSurfacePoints();
    if (S::SelPoints.NValues == 0) {
        // With no points there is nothing to edit or transform, so the spline goes back to adding
        // points.
        BasicTool::splAddMode = true;
        BasicTool::splEditMode = BasicTool::splTrnMode = false;
    }
    const Rct& r = S::RectSelection;
    switch (S::SelectionMode) {
    case 1:
        if (!S::HaveRectSelection) break;
        // While dragging, width and height may be negative; the four sides still join the same
        // corners.
        trLine(transform, {r.x, r.y}, {r.x + r.width, r.y}, colour);
        trLine(transform, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, colour);
        trLine(transform, {r.x, r.y}, {r.x, r.y + r.height}, colour);
        trLine(transform, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, colour);
        break;
    case 2:
    case 3:
        if (!S::HaveRectSelection || _NAVY()) break;
        // The pointer joins the list as a temporary last point, so the outline reaches the cursor.
        // It must be removed again after the loop, or every frame would leave a point behind.
        S::SelPoints.Add(CursorSurfacePoint());
        for (int i = 0; i + 1 < S::SelPoints.NValues; i++) {
            const OneSelPoint& p = S::SelPoints[i];
            // A contour's last point starts no line, which keeps separate contours apart.
            if (p.LastPoint) continue;
            trLine(transform, {p.x, p.y}, {S::SelPoints[i + 1].x, S::SelPoints[i + 1].y}, colour);
        }
        S::SelPoints.Del(S::SelPoints.NValues - 1, 1);
        break;
    case 4:
        if (!S::HaveRectSelection) break;
        for (int k = 0; k < 32; k++) {
            // The step is a full turn divided by 32, so the last chord ends where the first began.
            const float a0 = k * 0.19634955f, a1 = (k + 1) * 0.19634955f;
            trLine(transform, {S::Center[0] + std::cos(a0) * S::RadiusX, S::Center[1] + std::sin(a0) * S::RadiusY},
                   {S::Center[0] + std::cos(a1) * S::RadiusX, S::Center[1] + std::sin(a1) * S::RadiusY}, colour);
        }
        break;
    case 5:
        if (ToolSelectionHooks::DrawSpline) ToolSelectionHooks::DrawSpline(transform, colour);
        break;
    default:
        break;
    }
}
