// The curve sets each frame: their update before drawing, and the editing helpers drawn over the
// curves and text modes' set (the link being grabbed, the insertion marker, the marker of the
// next point and the symmetry snap).
#include "MC/tool/VoxelSculptTool.h"

#include "MC/primitives/RenderPrimitive.h"
#include "MC/tool/CurveSnapGuide.h"
#include "framework/platform/KeyState.h"
#include "framework/render/CoolSphere.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/cRender.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

namespace {

using S = VoxelSculptToolState;

// 32 is the curves mode and 38 the text mode, the two that edit the set given by `ModeCurveBox`.
bool CurveMode(int mode) { return mode == 32 || mode == 38; }

// Rejects -1, the mark for no point, before the cast to an unsigned type.
bool ValidPoint(const SplineBox& box, int p) { return p >= 0 && static_cast<size_t>(p) < box.SharedPoints.size(); }

}  // namespace

// The static remembers the last brush setting seen in a curve mode, so a toggle made in another
// mode is noticed on the next call in one.
void VoxelSculptTool::UpdateCurveSets() {
    static bool previousRunBrush = false;
    const int mode = CurrentMode;
    if (CurveMode(mode)) {
        SplineBox& box = ModeCurveBox();
        if (RunBrushAlongCurve != previousRunBrush) {
            previousRunBrush = RunBrushAlongCurve;
            // Invalidating comes before `Update`, so the new setting takes effect in the same
            // call.
            box.Invalidate();
        }
        box.Update();
    }
    // The stroke curve is updated in modes 33 to 36 and only while the tool is active; the curve
    // modes above have no such condition.
    if (IsActive() && mode >= 33 && mode <= 36) SplineStrokeBox.Update();
}

// Two selected points take precedence over the link under the mouse. `from` and `to` may be
// written even when the result is false, so use them only after true.
bool VoxelSculptTool::CurveLinkPreview(int& from, int& to) {
    SplineBox& box = ModeCurveBox();
    // With `CurvInvertShiftAction` false the preview needs Shift held; with it true, Shift
    // released. Rotate mode skips the test.
    if (!S::cmRotateMode && _SHIFT() == S::CurvInvertShiftAction) return false;
    if (box.CurrPoint != -1 && box.SecondPoint != -1) {
        from = box.CurrPoint;
        to = box.SecondPoint;
    } else {
        CurvPickResult hit;
        const comms::cVec2 mouse(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY));
        if (!box.Pick(hit, mouse, -1) || !hit.Segment) return false;
        // The pick gives the end nearer to the hit second.
        from = hit.Point2;
        // The order is swapped so that the cone points to the end nearer to the mouse.
        to = hit.Point;
    }
    return ValidPoint(box, from) && ValidPoint(box, to);
}

void VoxelSculptTool::RenderCurveHelpers() {
    if (!CurveMode(CurrentMode)) return;
    SplineBox& box = ModeCurveBox();
    box.Render(true);
    // The exact opposite of the early exit in `CurveLinkPreview`; change both together, or the
    // link and the insertion marker get out of step.
    const bool linkShown = S::cmRotateMode || _SHIFT() != S::CurvInvertShiftAction;
    comms::cRender::SetCullMode(comms::cCullMode::Back);
    if (linkShown) {
        int from = -1, to = -1;
        if (CurveLinkPreview(from, to)) {
            // The depth test is off so that the helper shows through the model, and must be turned
            // on again for later drawing.
            rsEnableZ(false);
            RenderPrimitive("ToolsPresets/Cone.obj", box.SharedPoints[from].Pos, box.SharedPoints[to].Pos,
                            2 * box.SharedPoints[from].Size.y, 0xFF00FF00);
            rsEnableZ(true);
        }
    } else if (box.CurrPoint == -1) {
        SplineInsertInfo insert;
        CurvPickResult hit;
        const comms::cVec2 mouse(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY));
        rsEnableZ(false);
        // An insertion point wins. Failing that, a spline under the mouse suppresses the marker,
        // and only over empty space is the next point shown.
        if (box.CheckInsertPossibility(insert, false)) {
            DrawCoolSphere(insert.Pos, insert.Radius, 0x4000FF00, false);
        } else if (!box.Pick(hit, mouse, -1)) {
            comms::cVec3 p = box.GetNextFreePickPoint();
            // Snapping comes before drawing, so the sphere sits at the snapped place; it is also
            // drawn more opaque, alpha 0x60 instead of 0x30.
            const bool snapped = box.SnapPointToSymmPlane(p);
            DrawCoolSphere(p, PenFrameState::PenRadius, snapped ? 0x6000FF00 : 0x3000FF00, false);
            if (snapped) DrawCurveSnapPlane(p);
        }
        rsEnableZ(true);
    }
    comms::cRender::SetCullMode(comms::cCullMode::None);
}
