/*
 * Manages the outline points of the selection input, the rectangle around them and the hand-over
 * to the active tool. A box is emptied, grown over the points and turned into `RectSelection`,
 * which then gets its UV reference, is normalised and is handed over. The steps share the static
 * state of `PenSelectionState`, so order matters: `FinishHandOver` comes last because it clears
 * the points. Picking and projection go through hooks that may be null.
 */
#include "ui/tools/SelectionPoints.h"

#include "framework/render/CursorPos.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/ToolHooks.h"

namespace {

comms::cVec2 Cursor() {
    comms::cVec2 p;
    GetCursorPos2S(p);
    return p;
}

} // namespace

OneSelPoint CursorSurfacePoint() {
    OneSelPoint point = CursorPlainPoint();
    comms::cVec3 pick(0, 0, 0);
    const bool hit = ToolSelectionHooks::PickPoint && ToolSelectionHooks::PickPoint(pick);
    point.sx = pick.x;
    point.sy = pick.y;
    point.sz = pick.z;
    // A hit in the UV view does not glue the point, so `ReprojectSurfacePoints` later leaves its
    // screen position alone.
    point.OnSurface = hit && !(ToolSelectionHooks::PickInUV && ToolSelectionHooks::PickInUV());
    return point;
}

OneSelPoint CursorPlainPoint() {
    OneSelPoint point;
    const comms::cVec2 p = Cursor();
    point.x = p.x;
    point.y = p.y;
    return point;
}

void ReprojectSurfacePoints() {
    if (ToolSelectionHooks::WorldToScreenSpace == nullptr) return;
    DynArray<OneSelPoint, 15>& points = PenSelectionState::SelPoints;
    for (int i = 0; i < points.NValues; i++) {
        OneSelPoint& p = points[i];
        if (!p.OnSurface) continue;
        comms::cVec3 v(p.sx, p.sy, p.sz);
        // The hook converts `v` in place; working on a copy keeps the stored world point for the
        // next re-projection.
        ToolSelectionHooks::WorldToScreenSpace(v);
        p.x = v.x;
        p.y = v.y;
    }
}

void EmptyBox(float box[4]) {
    box[0] = box[1] = 100000;
    box[2] = box[3] = -100000;
}

void GrowBox(float box[4]) {
    const DynArray<OneSelPoint, 15>& points = PenSelectionState::SelPoints;
    for (int i = 0; i < points.NValues; i++) {
        const OneSelPoint& p = points[i];
        if (p.x < box[0]) box[0] = p.x;
        if (p.y < box[1]) box[1] = p.y;
        if (p.x > box[2]) box[2] = p.x;
        if (p.y > box[3]) box[3] = p.y;
    }
}

// A box from (10, 20) to (110, 70) gives x 10, y 20, width 100, height 50. A box that nothing has
// grown gives a width and height of -200000.
void SetRectFromBox(const float box[4]) {
    PenSelectionState::RectSelection = Rct{box[0], box[1], box[2] - box[0], box[3] - box[1]};
}

void InitUVRefOfRect() {
    const Rct& r = PenSelectionState::RectSelection;
    if (ToolSelectionHooks::InitUVRef) ToolSelectionHooks::InitUVRef(r.x + 0.5f * r.width, r.y + 0.5f * r.height, 1);
}

void NormaliseRect() {
    Rct& r = PenSelectionState::RectSelection;
    if (r.width < 0) {
        // The origin must move before the sign changes: x 100, width -30 becomes x 70, width 30.
        r.x += r.width;
        r.width = -r.width;
    }
    if (r.height < 0) {
        r.y += r.height;
        r.height = -r.height;
    }
}

void FinishHandOver() {
    comms::cVec3 pick(0, 0, 0);
    if (ToolSelectionHooks::PickPoint) ToolSelectionHooks::PickPoint(pick);
    if (ToolSelectionHooks::WorldToScreenSpaceZ) ToolSelectionHooks::WorldToScreenSpaceZ(pick);
    PenSelectionState::BasicFarPlane = pick.z + PenSelectionState::FarPlaneLimit;
    BasicTool::ActiveTool()->OnRectSelectionEnd(PenSelectionState::RectSelection);
    // The points go only after the tool's callback, which can therefore still read them.
    PenSelectionState::SelPoints.Clear();
}
