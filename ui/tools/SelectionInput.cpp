// The common selection-outline handlers of `BasicTool` and their per-frame step.
#include "framework/platform/KeyState.h"
#include "framework/platform/cLog.h"
#include "framework/render/CursorPos.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/SelectionDraw.h"
#include "ui/tools/SelectionPoints.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <cstdlib>

namespace {

using S = PenSelectionState;

// Button state kept between calls: the first pair belongs to `btOnMMove`, the second to the lasso
// timeout of the frame step. The `Seen` flags mark whether a value has been taken yet.
bool PrevMoveHeld = false;
bool PrevMoveSeen = false;
int LastHeldMs = 0;
bool LastHeldSeen = false;

comms::cVec2 Cursor() {
    comms::cVec2 p;
    GetCursorPos2S(p);
    return p;
}

float SquaredDistance(const OneSelPoint& point, float x, float y) {
    const float dx = point.x - x, dy = point.y - y;
    return dx * dx + dy * dy;
}

void DropUndo() {
    if (ToolSelectionHooks::SelCurveUndoDrop) ToolSelectionHooks::SelCurveUndoDrop();
}

void ReplaceBySpline() {
    if (ToolSelectionHooks::SelPointsToSpline) ToolSelectionHooks::SelPointsToSpline(S::SelPoints);
}

// The index of the point nearest to the pointer among those closer than `limit` pixels (the
// first of equal distances); -1 when there is none.
int NearestPoint(float limit) {
    int best = -1;
    // Squares are compared, so a limit of 20 becomes 400, and a point 12 across and 16 down (144 +
    // 256 = 400) is already too far.
    float bestDistance = limit * limit;
    for (int i = 0; i < S::SelPoints.NValues; i++) {
        const float d = SquaredDistance(S::SelPoints[i], float(Widgets::MouseX), float(Widgets::MouseY));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

// Without a render device (headless tools) there is nothing to draw the batch on.
void FlushOutline() {
    // With a renderer present, the outline lines batched so far are flushed here.
    if (comms::cRender::GetInstance() != nullptr) rsFlush(true, true, true, true);
}

// One frame of the outline: draws it, starts a rectangle or ellipse on a press, keeps the box of a
// point outline current, and closes a polygon or spline when its first point is pressed.
// `HaveRectSelection` means that an outline is in progress.
void SelectionStep(BasicTool* tool) {
    (void)tool;
    const comms::cVec2 p = Cursor();
    bool pressed = Widgets::lPressed;
    const bool held = _KEY(1);
    const int now = Widgets::ClockMs();
    if (held || !LastHeldSeen) {
        LastHeldMs = now;
        LastHeldSeen = true;
    }
    float ux, uy, uw, uh;
    // Over the UV preview the button being held counts as the press, instead of the `lPressed`
    // flag.
    if (ToolSelectionHooks::UvPreviewRect && ToolSelectionHooks::UvPreviewRect(ux, uy, uw, uh) &&
        Widgets::MouseX >= ux && Widgets::MouseX <= ux + uw && Widgets::MouseY >= uy && Widgets::MouseY <= uy + uh)
        pressed = held;
    // Comes before the distance tests because it also reprojects the glued points, so those tests
    // use this frame's screen positions.
    DrawSelMode(nullptr, 0x8000FF00);
    if (_NAVY()) return;
    const int mode = S::SelectionMode;
    if (mode == 1 && !S::HaveRectSelection && pressed) {
        S::HaveRectSelection = true;
        S::RectSelection = Rct{p.x, p.y, 0, 0};
    }
    if (mode == 4 && pressed && !S::HaveRectSelection) {
        S::HaveRectSelection = true;
        S::Center[0] = p.x;
        S::Center[1] = p.y;
        S::RadiusX = S::RadiusY = 0;
    }
    if (mode == 2 || mode == 3 || mode == 5) {
        // A lasso left with the button up for more than 500 ms is dropped: last held at 1000, it
        // survives at 1500 and is cleared at 1501.
        if (mode == 3 && !held && now - LastHeldMs > 500) {
            S::HaveRectSelection = false;
            S::SelPoints.Clear();
        }
        if (S::HaveRectSelection) {
            float box[4];
            EmptyBox(box);
            // The pointer is in the list only while the box is measured, so the box covers the
            // outline as drawn to the cursor. `count` still includes it after the removal.
            S::SelPoints.Add(CursorSurfacePoint());
            GrowBox(box);
            SetRectFromBox(box);
            const int count = S::SelPoints.NValues;
            S::SelPoints.Del(count - 1, 1);
            // A count of 3 means two stored points and the pointer, so the press that set the
            // first point cannot close the outline. Closing needs the pointer less than 3 pixels
            // from the first point (squared, 9).
            if (count >= 3 && (mode != 5 || BasicTool::splAddMode) && SquaredDistance(S::SelPoints[0], p.x, p.y) < 9) {
                DrawSelectionMarker(p);
                // A lasso only shows the marker here; its hand-over comes with the button release.
                if (pressed && mode != 3) {
                    if (mode == 5) {
                        ReplaceBySpline();
                        // The spline has replaced the control points, so the box is grown again to
                        // take in the new ones.
                        GrowBox(box);
                        SetRectFromBox(box);
                    }
                    S::HaveRectSelection = false;
                    InitUVRefOfRect();
                    NormaliseRect();
                    // The outline of this frame is drawn before the tool takes the points.
                    FlushOutline();
                    FinishHandOver();
                    return;
                }
            }
        }
    }
    FlushOutline();
}

} // namespace

// The per-frame entry. The selection step runs only when the tool allows an outline, does not
// ignore it and a mode is chosen; otherwise the hook is told that no spline is being edited.
void BasicTool::ProcessTools() {
    BasicTool* tool = ActiveTool();
    // Starts the lasso clock at the first frame, even if no selection step runs in it.
    if (!LastHeldSeen) {
        LastHeldMs = Widgets::ClockMs();
        LastHeldSeen = true;
    }
    // A tool without outline selection resets the shared mode, so the choice is not kept for the
    // next tool.
    if (!tool->AllowRectSelection()) S::SelectionMode = 0;
    if (tool->AllowRectSelection() && !tool->IgnoreRectSelection() && S::SelectionMode != 0)
        SelectionStep(tool);
    else if (ToolSelectionHooks::SetupSMTmb)
        ToolSelectionHooks::SetupSMTmb(false);
    RestoreChosenData();
}

// Adds a point for lasso, polygon and spline, or picks what a spline drag will act on. Rectangle
// and ellipse are not started here but in the frame step. It returns false on every path, so it
// never claims the press.
bool BasicTool::btOnLMB_Down() {
    if (MovingRoot != nullptr || ReszRoot != nullptr || _NAVY()) return false;
    const comms::cVec2 p = Cursor();
    const int mode = S::SelectionMode;
    const bool ignore = ActiveTool()->IgnoreRectSelection();
    if (!ignore && mode == 3) {
        // A press at a squared distance of 6 or less (about 2.4 pixels) from the last point adds
        // nothing.
        if (S::SelPoints.NValues > 0 && SquaredDistance(*S::SelPoints.End(), p.x, p.y) <= 6) return false;
        S::SelPoints.Add(CursorPlainPoint());
        S::HaveRectSelection = true;
    }
    if (mode != 2 && mode != 5) return false;
    if (mode == 5 && splTrnMode) {
        // -1 means that no transform mode is under the choice; otherwise it becomes the current
        // one for the drag.
        if (splTrnSelModeIndex != -1) {
            splTrnCurModeIndex = splTrnSelModeIndex;
            DropUndo();
        }
        return false;
    }
    if (mode == 5 && splEditMode) {
        for (int i = 0; i < S::SelPoints.NValues; i++) {
            const OneSelPoint& q = S::SelPoints[i];
            // The hit box reaches 2 pixels below and 3 above the point's coordinates: for x = 100,
            // `MouseX` from 98 to 103 hits. The first matching point wins.
            if (q.x - 2 <= Widgets::MouseX && Widgets::MouseX <= q.x + 3 && q.y - 2 <= Widgets::MouseY &&
                Widgets::MouseY <= q.y + 3) {
                SelCurvePoint = i;
                DropUndo();
                return false;
            }
        }
        if (S::SelPoints.NValues > 0 && ToolSelectionHooks::FindSplineInsPoint) {
            comms::cVec2 mouse{float(Widgets::MouseX), float(Widgets::MouseY)};
            const int i = ToolSelectionHooks::FindSplineInsPoint(mouse, 3);
            if (i != -1) {
                // The new point goes after the one found: index 2 puts it at 3, between the old
                // points 2 and 3.
                S::SelPoints.Insert(i + 1, CursorSurfacePoint());
                S::HaveRectSelection = true;
            }
        }
        return false;
    }
    // Presses within 2 pixels of the last point are dropped, so repeated clicks on one spot do not
    // stack points.
    if (S::SelPoints.NValues > 0 && SquaredDistance(*S::SelPoints.End(), p.x, p.y) <= 4) return false;
    if (mode == 5) DropUndo();
    S::SelPoints.Add(CursorSurfacePoint());
    S::HaveRectSelection = true;
    return false;
}

bool BasicTool::btOnMMove() {
    // Moving or resizing a widget ends the outline in progress, so the drag does not also stretch
    // a selection.
    if (MovingRoot != nullptr || ReszRoot != nullptr) {
        S::HaveRectSelection = false;
        return false;
    }
    const comms::cVec2 p = Cursor();
    const bool held = _KEY(1);
    // The first move has no earlier state, so it takes the current one as both.
    if (!PrevMoveSeen) {
        PrevMoveHeld = held;
        PrevMoveSeen = true;
    }
    const int mode = S::SelectionMode;
    if (mode == 1 && S::HaveRectSelection) {
        if (held) {
            // The size is signed: dragging left or up gives negative values, which stay until
            // `NormaliseRect` at the hand-over.
            S::RectSelection.width = p.x - S::RectSelection.x;
            S::RectSelection.height = p.y - S::RectSelection.y;
        } else if (!PrevMoveHeld) {
            // Dropping the rectangle takes two moves in a row with the button up; on the first one
            // after a drag `PrevMoveHeld` is still true.
            S::HaveRectSelection = false;
            S::RectSelection.x = p.x;
            S::RectSelection.y = p.y;
        }
    }
    if (mode == 4) {
        if (held && S::HaveRectSelection) {
            S::RadiusX = std::abs(p.x - S::Center[0]);
            S::RadiusY = std::abs(p.y - S::Center[1]);
        } else if (!held && !PrevMoveHeld) {
            S::HaveRectSelection = false;
            S::Center[0] = p.x;
            S::Center[1] = p.y;
        }
    }
    // While dragging, the lasso grows only when the pointer is more than about 2.4 pixels from its
    // last point, which limits the number of points.
    if (held && !ActiveTool()->IgnoreRectSelection() && !_NAVY() && mode == 3 && S::SelPoints.NValues > 0 &&
        SquaredDistance(*S::SelPoints.End(), p.x, p.y) > 6) {
        S::SelPoints.Add(CursorPlainPoint());
        S::HaveRectSelection = true;
    }
    // Must come last, since the tests above compare with the state of the previous move.
    PrevMoveHeld = held;
    return false;
}

bool BasicTool::btOnLMB_Up() {
    const comms::cVec2 p = Cursor();
    const int mode = S::SelectionMode;
    bool handOver = false;
    if (mode == 4 && S::HaveRectSelection) {
        S::HaveRectSelection = false;
        // The ellipse is handed over as its bounding box: centre (100, 80) with radii 30 and 20
        // gives x 70, y 60, width 60, height 40.
        S::RectSelection = Rct{S::Center[0] - S::RadiusX, S::Center[1] - S::RadiusY, 2 * S::RadiusX, 2 * S::RadiusY};
        handOver = true;
    } else if (mode == 1 && S::HaveRectSelection) {
        S::HaveRectSelection = false;
        handOver = true;
    } else if (mode == 3 && S::SelPoints.NValues >= 2) {
        S::HaveRectSelection = false;  // the box is the one the frame step kept up to date
        handOver = true;
    }
    if (!handOver) return false;
    InitUVRefOfRect();
    // A tool that ignores the outline gets no hand-over, but the UV reference is set and the
    // rectangle reset all the same.
    if (!ActiveTool()->IgnoreRectSelection()) {
        NormaliseRect();
        FinishHandOver();
    }
    S::HaveRectSelection = false;
    // Moves the corner to the pointer only after the hand-over, which still needs the finished
    // rectangle.
    S::RectSelection.x = p.x;
    S::RectSelection.y = p.y;
    return false;
}

bool BasicTool::btOnDBL() {
    const int mode = S::SelectionMode;
    if (mode != 2 && !(mode == 5 && splAddMode)) return false;
    if (S::SelPoints.NValues < 2 || !S::HaveRectSelection) return false;
    // Copied by value, so the point stays valid even if `Add` moves the list's storage. Added at
    // the end, it closes the contour.
    const OneSelPoint first = S::SelPoints[0];
    S::SelPoints.Add(first);
    float box[4];
    EmptyBox(box);
    GrowBox(box);
    if (mode == 5) {
        ReplaceBySpline();
        // The box now covers both the control points and the spline that replaced them.
        GrowBox(box);
    }
    SetRectFromBox(box);
    S::HaveRectSelection = false;
    InitUVRefOfRect();
    NormaliseRect();
    DropUndo();
    FinishHandOver();
    return false;
}

bool BasicTool::btOnRMB_Down() {
    if (S::SelectionMode != 5) return false;
    // Toggles the sharpness of the nearest spline point less than 60 pixels from the pointer.
    const int i = NearestPoint(60);
    if (i < 0) return false;
    S::SelPoints[i].Sharp = !S::SelPoints[i].Sharp;
    S::SelPoints[i].BSpline = S::BSpilnes;
    // Clears the press, so code that reads the flag later does not act on it again.
    Widgets::rPressed = false;
    return true;
}

bool BasicTool::btOnRMB_Up() { return false; }

bool BasicTool::btOnKey(char key) {
    // Keys matter only while an outline is in progress.
    if (!S::HaveRectSelection) return false;
    const int mode = S::SelectionMode;
    if (!_CTRL() && !_ALT() && !_SHIFT()) {
        if (key == 27) {
            if (mode != 5) {
                S::SelPoints.Clear();
                S::HaveRectSelection = false;
            } else if (splAddMode) {
                // Escape in spline mode works in two steps: the first ends adding and starts
                // editing, the next clears the points.
                splAddMode = false;
                splEditMode = true;
                splTrnMode = false;
            } else {
                DropUndo();
                S::SelPoints.Clear();
                S::HaveRectSelection = false;
            }
        } else if (key == 8 && S::SelPoints.NValues > 0) {
            // The undo hook is called before the deletion, while the list still holds the last
            // point.
            DropUndo();
            S::SelPoints.Del(S::SelPoints.NValues - 1, 1);
        }
    }
    if (mode != 5) return false;
    if (key == 13) {
        comms::cLog::Message("%d ApplySpline", Widgets::ClockMs());
        if (ToolSelectionHooks::ApplySpline) ToolSelectionHooks::ApplySpline();
        // The key is used up, so later readers of `lastKey` do not see it.
        Widgets::lastKey = 0;
        return true;
    }
    if (key == 46) {
        // Deletes the nearest spline point less than 20 pixels from the pointer; with none in
        // reach the key stays unclaimed.
        const int i = NearestPoint(20);
        if (i < 0) return false;
        DropUndo();
        S::SelPoints.Del(i, 1);
        return true;
    }
    return false;
}
