/*
 * Keeps global lists of debug shapes with parallel colour lists, and draws them kind by kind. The
 * `AddDbg` functions append to a shape list and its colour list together, so the indices stay in
 * step. `DrawDbgPoints` sets the depth state for each kind, flushes the batch, and then lets a
 * held Escape empty that kind's lists.
 */
#include "MC/render/DebugOverlay.h"

#include "MC/picking/ScreenRects.h"
#include "MC/render/VolumeRenderHooks.h"
#include "framework/core/Rct.h"
#include "framework/platform/KeyState.h"
#include "framework/render/ImmediateBatches.h"

DynArray<comms::cVec3, 15> DbgPoints;
DynArray<unsigned, 15> DbgPointsColors;
DynArray<comms::cVec3, 15> DbgLines;
DynArray<unsigned, 15> DbgColor;
DynArray<AABoundBox, 15> DbgAABB2;
DynArray<unsigned, 15> DbgAABB2Color;

namespace {

constexpr unsigned kNoColour = 0xFFFF00FF;

// The lists are global and can be filled directly, so a colour list may be shorter than its shape
// list.
unsigned ColourAt(const DynArray<unsigned, 15>& colours, int i) { return i < colours.NValues ? colours[i] : kNoColour; }

// Squares of `size` pixels at the projected points in front of the eye.
void DrawPointSquares(float size) {
    for (int i = 0; i < DbgPoints.NValues; ++i) {
        // A copy, because the projection overwrites its argument with screen x, y and depth.
        comms::cVec3 p = DbgPoints[i];
        if (PickingHooks::WorldToScreenSpace != nullptr) PickingHooks::WorldToScreenSpace(p);
        // Written as a negated test so that a NaN depth is skipped too.
        if (!(p.z > 0)) continue;
        rsRect(Rct{p.x, p.y, size, size}, p.z, ColourAt(DbgPointsColors, i));
    }
    rsFlush(true, true, true, true);
}

template <class T>
void EmptyOnEscape(DynArray<T, 15>& list, DynArray<unsigned, 15>& colours) {
    if (!_KEY(27)) return;
    list.Clear();
    colours.Clear();
}

} // namespace

void AddDbgPoint(const comms::cVec3& p, unsigned colour) {
    DbgPoints.Add(p);
    DbgPointsColors.Add(colour);
}

void AddDbgLine(const comms::cVec3& p1, const comms::cVec3& p2, unsigned colour1, unsigned colour2) {
    DbgLines.Add(p1);
    DbgLines.Add(p2);
    // One colour per end keeps both lists aligned: segment i uses entries 2i and 2i + 1 of each.
    DbgColor.Add(colour1);
    DbgColor.Add(colour2);
}

void AddDbgAABB2(const AABoundBox& box, unsigned colour) {
    DbgAABB2.Add(box);
    DbgAABB2Color.Add(colour);
}

void DrawDbgPoints() {
    if (DbgPoints.NValues > 0) {
        rsRestoreShader();
        rsEnableZ(false);
        DrawPointSquares(5);
        DrawPointSquares(1);
        // Emptying comes after the flush, so the shapes are still shown in the frame in which
        // Escape is seen.
        EmptyOnEscape(DbgPoints, DbgPointsColors);
    }
    if (DbgAABB2.NValues > 0) {
        rsRestoreShader();
        rsEnableZ(true);
        if (VolumeRenderHooks::DrawAABB2 != nullptr)
            for (int i = 0; i < DbgAABB2.NValues; ++i) VolumeRenderHooks::DrawAABB2(DbgAABB2[i], ColourAt(DbgAABB2Color, i));
        // Flushed before the next kind is drawn, so the queued boxes don't mix with later state
        // changes.
        rsFlush(true, true, true, true);
        EmptyOnEscape(DbgAABB2, DbgAABB2Color);
    }
    if (DbgLines.NValues > 0) {
        rsRestoreShader();
        rsEnableZ(true);
        // Five stored points give segments 0-1 and 2-3; the fifth has no partner and is left out.
        for (int k = 0; k + 1 < DbgLines.NValues; k += 2)
            comms::rsLine(DbgLines[k], DbgLines[k + 1], ColourAt(DbgColor, k), ColourAt(DbgColor, k + 1));
        rsFlush(true, true, true, true);
        EmptyOnEscape(DbgLines, DbgColor);
    }
}

void ClearDbg() {
    DbgPoints.Clear();
    DbgPointsColors.Clear();
    DbgLines.Clear();
    DbgColor.Clear();
    DbgAABB2.Clear();
    DbgAABB2Color.Clear();
}
