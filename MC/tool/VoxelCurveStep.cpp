// The per-frame step of the curves (32) and text (38) modes: the symmetry bake when symmetry is
// switched off, the text outline, the current curve's profile, the gizmo editing of the current
// point or curve, the overall scale and rotation sliders and the mouse drags of points.
#include "MC/tool/VoxelCurveStep.h"

#include "MC/tool/VoxelCurveHooks.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeUndo.h"
#include "framework/core/cMat4.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <cmath>

// Compared with the current point to tell a fresh selection from one the gizmo already holds; -1
// matches no selected point.
int PrevPt = -1;
// Lets the panel values be loaded once per change of curve; loading them every frame would
// overwrite what the user sets there.
int PrevCCu = -1;

namespace {

using S = VoxelSculptToolState;

// Gives null for an index outside the box, -1 included, so callers test the pointer instead of the
// range.
SplineCurve* Curve(SplineBox& box, int index) {
    if (index < 0 || static_cast<size_t>(index) >= box.Curves.size()) return nullptr;
    return &box.Curves[static_cast<size_t>(index)];
}

void DropUndo() { Volume_Undo::Drop(nullptr, nullptr); }

comms::cVec2 Mouse() { return comms::cVec2(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY)); }

float Distance(comms::cVec2 a, comms::cVec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

comms::cVec3 OnGround(comms::cVec3 p, bool last) {
    return VoxelCurveHooks::PutPointOnSurface != nullptr ? VoxelCurveHooks::PutPointOnSurface(p, last) : p;
}

// Switching symmetry off offers to bake the mirrored copies into the curves first.
void SymmetrySwitchedOff(VoxelSculptTool& tool, int& psymm) {
    // Acts only when a remembered non-zero mask has become zero; clearing `psymm` at once keeps
    // one switch-off from asking twice.
    if (psymm == 0 || PenFrameState::SymmetryMask != 0) return;
    const int old = psymm;
    psymm = 0;
    if (tool.CurvesBox.Curves.empty()) return;
    if (ShowModalMessageBox(TextManager::GetText("SYMM_DISABLED"), " ", YesNo, 0, nullptr, nullptr, nullptr) != 1) return;
    // The bake needs the old mask in force, so it is put back just for that time: with `psymm` 5
    // the mask goes 0, 5, 0.
    PenFrameState::SymmetryMask = old;
    DropUndo();
    tool.CurvesBox.ApplySymm();
    PenFrameState::SymmetryMask = 0;
}

// Runs on every frame of the text mode. The mesh file is loaded when the text tool took the
// request, or while `SingleSegment` is still false; `CurveModeStep` sets that flag right
// afterwards, so later frames reload only on a taken request.
void TextOutline(SplineBox& text) {
    if (text.FlipSpline != S::FlipSpline) {
        text.FlipSpline = S::FlipSpline;
        text.Invalidate();
    }
    const bool consumed = VoxelCurveHooks::ProcessText3D != nullptr && VoxelCurveHooks::ProcessText3D(S::TextThickness);
    if (!text.SingleSegment || consumed) text.SetMesh(GetSafeFolder("Temp/text.obj"));
}

// Data flows both ways: on a change of current curve its values go to the panel state, and after
// that panel values that differ are written to the curve. Loading must come first, or a newly
// picked curve would receive the previous one's profile.
void CurrentCurveProfile(VoxelSculptTool& tool, SplineBox& box, int mode) {
    SplineCurve* curve = Curve(box, box.CurrCurve);
    if (box.CurrCurve != PrevCCu) {
        PrevCCu = box.CurrCurve;
        if (curve != nullptr) {
            S::ProfileType = curve->ProfileKind;
            S::ProfileParam = curve->ProfileValue;
            S::CurveFilledInside = curve->FilledInside;
        }
    }
    if (curve != nullptr) {
        // Text curves are held at profile kind 0, whatever the panel says.
        const int kind = mode == 38 ? 0 : S::ProfileType;
        if (curve->ProfileKind != kind) {
            DropUndo();
            curve->ProfileKind = kind;
            curve->Changed = true;
        }
        if (curve->ProfileValue != S::ProfileParam) {
            curve->ProfileValue = S::ProfileParam;
            curve->Changed = true;
        }
    }
    SplineCurve* main = Curve(tool.CurvesBox, tool.CurvesBox.CurrCurve);
    if (main != nullptr && main->FilledInside != S::CurveFilledInside) {
        main->FilledInside = S::CurveFilledInside;
        tool.CurvesBox.Invalidate();
    }
    box.DefaultProfile = S::ProfileType;
}

// The gizmos' frame of a point: its up vector, and its tangent and binormal turned by its twist.
comms::cMat4 PointFrame(const SplinePointAtrib& a) {
    // With a twist of 0 the rows are up, minus binormal, tangent; at 90 degrees they are up,
    // tangent, binormal. Up stays the first row because the twist turns about it.
    const comms::cVec3 t = a.Tangent, u = a.Up, b = comms::cVec3::Cross(t, u);
    const float angle = a.Angles.y * 3.14159265f / 180.0f, s = std::sin(angle), c = std::cos(angle);
    const comms::cVec3 rows[3] = {u, t * s - b * c, b * s + t * c};
    comms::cMat4 m = comms::cMat4::Identity;
    for (int r = 0; r < 3; ++r) {
        m.m[4 * r + 0] = rows[r].x;
        m.m[4 * r + 1] = rows[r].y;
        m.m[4 * r + 2] = rows[r].z;
        m.m[4 * r + 3] = 0;
    }
    return m;
}

// A scale component of zero (a gizmo never set) counts as no change rather than a division by it.
float Ratio(float now, float before) { return before != 0 ? now / before : 1.0f; }

// The first frame on a point only loads the gizmo from it; later frames write the gizmo's position
// back to the point, or move the whole curve. A mouse drag or a missing selection clears
// `PrevActiveH`, so the next active frame loads afresh instead of applying an outdated position.
void GizmoControl(SplineBox& box) {
    SplineCurve* curve = Curve(box, box.CurrCurve);
    if (curve == nullptr || box.CurrPoint == -1 || box.DragState != 0) {
        PrevActiveH = false;
        return;
    }
    SplinePointAtrib* a = box.GetCurrAtrib();
    const comms::cVec3 p0 = box.SharedPoints[static_cast<size_t>(box.CurrPoint)].Pos;
    if (!PrevActiveH || box.CurrPoint != PrevPt) {
        S::CurrPos = p0;
        if (a != nullptr) {
            S::CurrLsp = PointFrame(*a);
            S::CurrScale = S::ApplyToWholeCurve ? comms::cVec3(1, 1, 1) : a->Scale;
        }
    } else if (!S::ApplyToWholeCurve) {
        // Snapping to the symmetry plane comes before the drop onto the surface, so with both
        // active the surface has the last word.
        box.SnapPointToSymmPlane(S::CurrPos);
        if (S::StickCurveToGround) S::CurrPos = OnGround(S::CurrPos, true);
        box.SetPointPos(box.CurrPoint, S::CurrPos, true);
    } else {
        // Applies only this frame's change: the point goes to the origin, is scaled, has the
        // previous rotation undone and the current one applied, then lands at `CurrPos`. Scale is
        // a ratio, so a gizmo going from 2 to 3 scales the curve by 1.5. The previous values are
        // updated below, or the same change would repeat every frame.
        comms::cMat4 toOrigin, scale, from, to, place;
        toOrigin.Translation(-p0);
        scale.Scaling(Ratio(S::CurrScale.x, S::PrevScale.x), Ratio(S::CurrScale.y, S::PrevScale.y),
                      Ratio(S::CurrScale.z, S::PrevScale.z));
        comms::cMat4::Invert(S::PrevAngle.ToMat4(), &from);
        to = S::CurrAngle.ToMat4();
        place.Translation(S::CurrPos);
        box.TransformCurve(box.CurrCurve, toOrigin * scale * from * to * place);
        S::PrevScale = S::CurrScale;
        S::PrevAngle = S::CurrAngle;
    }
    if (a != nullptr && !S::ApplyToWholeCurve && !(S::CurrScale == a->Scale)) {
        a->Scale = S::CurrScale;
        curve->Changed = true;
    }
    PrevPt = box.CurrPoint;
    PrevActiveH = true;
}

// The sliders act relative to their value when the left button went down.
void Sliders(SplineBox& box, float& pScale, float& pAngle) {
    // Each frame applies the difference from the last one: a scale slider going 1, 1.2, 1.5
    // multiplies by 1.2 and then 1.25, and a rotation going 0, 10, 25 adds 10 and then 15. Point
    // -1 addresses the whole curve.
    SplineCurve* curve = Curve(box, box.CurrCurve);
    if (curve != nullptr) {
        const int point = S::ApplyToWholeCurve ? -1 : box.CurrPoint;
        if (S::SplOverallScale != pScale) {
            box.ScaleSpline(box.CurrCurve, point, S::SplOverallScale / pScale, false);
            pScale = S::SplOverallScale;
            curve->Changed = true;
            // The gizmo takes over the new scale; otherwise `GizmoControl` would write its old
            // value back to the point in the next frame.
            if (const SplinePointAtrib* a = box.GetCurrAtrib()) S::PrevScale = S::CurrScale = a->Scale;
        }
        if (S::SplOverallRotation != pAngle) {
            box.RotateSpline(box.CurrCurve, point, S::SplOverallRotation - pAngle, false);
            pAngle = S::SplOverallRotation;
            curve->Changed = true;
        }
    }
    // Releasing the left button returns both sliders and their remembered values to neutral
    // together, so the reset itself is not applied to the curve.
    if (!_KEY(1)) {
        pAngle = 0;
        pScale = 1;
        S::SplOverallRotation = 0;
        S::SplOverallScale = 1;
    }
}

// Ctrl snaps onto another point under the mouse; then onto the symmetry plane.
void PlacePoint(SplineBox& box, comms::cVec3 p) {
    CurvPickResult hit;
    if (_CTRL() && box.Pick(hit, Mouse(), box.CurrPoint) && hit.Point >= 0 &&
        static_cast<size_t>(hit.Point) < box.SharedPoints.size())
        p = box.SharedPoints[static_cast<size_t>(hit.Point)].Pos;
    box.SnapPointToSymmPlane(p);
    box.SetPointPos(box.CurrPoint, p, true);
}

// Drags the branch hanging on `SecondPoint` through a temporary link starting at the current
// point. The temporary fields are cleared before and after, so nothing carries over between
// frames.
void DependentBranch(SplineBox& box, bool middle, bool right, comms::cVec3 p, comms::cVec3 q, comms::cVec3 unprojected) {
    ClearSpTempFields();
    DepLink link;
    link.BranchPoints.push_back(box.CurrPoint);
    link.AnchorPoint = box.SecondPoint;
    link.StartPoint = box.CurrPoint;
    // Shift and the option cancel out: holding Shift while the option is set gives the plain
    // action.
    const bool inverted = _SHIFT() != S::CurvInvertShiftAction;
    if (inverted || S::cmRotateMode) box.ProcessDepLink(link, box.SecondPoint, box.CurrPoint);
    const comms::cVec3 at = box.SharedPoints[static_cast<size_t>(box.CurrPoint)].Pos;
    // The right button wins over the middle one, and both win over the chosen mode. Most cases
    // move from the point's present position to `p`; inverted rotation instead uses the mouse's
    // previous and current positions without surface projection.
    if (right)
        box.TransformWholeBranch(&link, at, p, false, false, true, false);
    else if (middle)
        box.TransformWholeBranch(&link, at, p, true, false, false, false);
    else if (!S::cmRotateMode)
        box.TransformWholeBranch(&link, at, p, S::cmMoveMode, S::cmExtrudeMode, S::cmScaleMode, false);
    else if (!inverted)
        box.TransformWholeBranch(&link, at, p, false, true, false, false);
    else
        box.TransformWholeBranch(&link, q, unprojected, false, false, false, true);
    ClearSpTempFields();
}

void MouseDrag(SplineBox& box) {
    const bool middle = _KEY(4), right = _KEY(2), left = _KEY(1);
    if (!middle && !right && !left) {
        // A release ends the drag. State 3 gives up its point even after a mere click; the others
        // keep it if the mouse ended less than 3 pixels from where it went down.
        if (box.DragState == 0) return;
        if (box.DragState == 3) box.CurrPoint = -1;
        box.DragState = 0;
        box.SecondPoint = -1;
        if (box.CurrPoint >= 0 && static_cast<size_t>(box.CurrPoint) < box.SharedPoints.size()) {
            S::StartMPos = S::CurrPos = S::BindPoint = box.SharedPoints[static_cast<size_t>(box.CurrPoint)].Pos;
            // A click keeps the point for the gizmos; a drag lets it go.
            if (Distance(Mouse(), box.DownMouse) >= 3) box.CurrPoint = -1;
        }
        return;
    }
    if (box.DragState == 0 || box.CurrPoint < 0 || static_cast<size_t>(box.CurrPoint) >= box.SharedPoints.size()) return;
    // Small movements count as a click; extruding needs 8 pixels, as it creates geometry. The
    // distance is taken from the press position, so coming back inside it also pauses the drag.
    if (Distance(Mouse(), box.DownMouse) < (S::cmExtrudeMode ? 8.0f : 3.0f)) return;
    const comms::cVec2 previous(static_cast<float>(Widgets::PMouseX), static_cast<float>(Widgets::PMouseY));
    // Measured from the start of the drag rather than added up per frame, so errors do not
    // accumulate.
    const comms::cVec3 unprojected = box.DragStart + VoxelSculptTool::Move(box.DragStart, box.DownMouse, Mouse());
    const comms::cVec3 q = box.DragStart + VoxelSculptTool::Move(box.DragStart, box.DownMouse, previous);
    const comms::cVec3 p = S::StickCurveToGround ? OnGround(unprojected, false) : unprojected;
    if (box.SecondPoint != -1) {
        DependentBranch(box, middle, right, p, q, unprojected);
        return;
    }
    if (S::cmExtrudeMode && !middle && !right) {
        // States 1 and 3 can start an extrusion; in state 2 the new point already exists and just
        // follows the mouse.
        if (box.DragState != 1 && box.DragState != 3) {
            if (box.DragState == 2) PlacePoint(box, p);
            return;
        }
        // Set before the point is made, so the following frames move it instead of extruding
        // another one each time.
        box.DragState = 2;
        const int grabbed = box.CurrPoint;
        const comms::cVec3 size = S::CurvExtrudeUniformly ? box.SharedPoints[static_cast<size_t>(grabbed)].Size
                                                          : comms::cVec3(PenFrameState::PenRadius, PenFrameState::PenRadius,
                                                                         PenFrameState::PenRadius);
        // The new curve begins at the grabbed point itself, shared by index, and ends at the new
        // point, which becomes current so that the rest of the drag moves it.
        const int c = box.AddCurve();
        box.AddPointToCurve(c, grabbed, nullptr);
        const int made = box.AddPoint(p, size);
        box.AddPointToCurve(c, made, nullptr);
        box.CurrCurve = c;
        box.CurrPoint = made;
        return;
    }
    if (box.RmbScaling) return;
    if (S::cmMoveMode || middle) PlacePoint(box, p);
}

}  // namespace

// The order matters: the selection is validated before the steps that index with it, and the mouse
// drag comes last, so a point clicked now reaches the gizmo in the next frame.
void CurveModeStep(VoxelSculptTool& tool, int mode) {
    static int psymm = 0;
    static float pScale = 1, pAngle = 0;
    if (mode != 32 && mode != 38) {
        PrevActiveH = false;
        return;
    }
    SplineBox& box = mode == 38 ? tool.TextBox : tool.CurvesBox;
    if (mode == 32) SymmetrySwitchedOff(tool, psymm);
    // Also recorded in text mode, so symmetry switched off there raises no question on return to
    // the curves; switched off in another mode, it still does.
    psymm = PenFrameState::SymmetryMask;
    if (mode == 38) TextOutline(tool.TextBox);
    tool.TextBox.SingleSegment = true;
    // An outdated curve index drops the point as well, which keeps the gizmo and drag steps from
    // using a selection without a curve.
    if (box.CurrCurve < 0 || static_cast<size_t>(box.CurrCurve) >= box.Curves.size()) box.CurrCurve = box.CurrPoint = -1;
    CurrentCurveProfile(tool, box, mode);
    GizmoControl(box);
    Sliders(box, pScale, pAngle);
    MouseDrag(box);
}
