// The voxel tool's mouse-button handlers and its per-frame pick: the straight handle, the placer,
// the current primitive and the cloth offered the click, curve points grabbed, added and joined,
// the transpose stroke, the layer under the cursor made current, the surface moves written back
// on release, the base point of the background surface grabbed with the right button, and the
// points of the spline strokes.
#include "MC/tool/VoxelInputHandling.h"
#include "MC/tool/VoxelSculptTool.h"

#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/PickedPool.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/ext/VoxelExtension.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "MC/primitives/BasePrim.h"
#include "MC/primitives/WidgetsScheme.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/PenSelection.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/Widgets.h"

int GlobalHNAdd = 0;

namespace {

using S = VoxelSculptToolState;

comms::cVec2 Mouse() { return comms::cVec2(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY)); }

bool PickValid() { return VoxelFrameStepHooks::PickValid != nullptr && VoxelFrameStepHooks::PickValid(); }

comms::cVec3 PickPoint() { return VoxelPickHooks::PickPoint != nullptr ? *VoxelPickHooks::PickPoint : comms::cVec3(0, 0, 0); }

comms::cVec3 ViewDirection() {
    const comms::cViewer* viewer = GetViewer();
    return viewer != nullptr ? viewer->Forward : comms::cVec3(0, 0, 1);
}

int SelectedPoints(const VolumeObject& v) { return v.PickPool != nullptr ? v.PickPool->Links.NValues : 0; }

bool HasPoint(const SplineBox& box, int point) { return point >= 0 && static_cast<size_t>(point) < box.SharedPoints.size(); }

// The current point's position as the start of its drag.
void StoreDragStart(SplineBox& box) {
    if (HasPoint(box, box.CurrPoint)) box.DragStart = box.SharedPoints[static_cast<size_t>(box.CurrPoint)].Pos;
}

// A hit segment becomes the grab: its nearer end the current point, its far end the second.
void GrabSegment(SplineBox& box, const CurvPickResult& hit) {
    box.DragState = 1;
    box.JaggedLine = S::JaggedLineByDefault;
    box.CurrPoint = hit.Point2;
    box.SecondPoint = hit.Point;
    box.DownMouse = Mouse();
    StoreDragStart(box);
}

// The scale sub-mode's radius drag, measured against the mouse's screen distance to the point.
void StartRadiusDrag(SplineBox& box) {
    box.RadiusScaling = true;
    box.AccumScaling = 0;
    box.ScaleMouse = Mouse();
    float distance = 0;
    if (HasPoint(box, box.CurrPoint) && ToolSelectionHooks::WorldToScreenSpace != nullptr) {
        comms::cVec3 p = box.SharedPoints[static_cast<size_t>(box.CurrPoint)].Pos;
        ToolSelectionHooks::WorldToScreenSpace(p);
        distance = (comms::cVec2(p.x, p.y) - Mouse()).Length();
    }
    box.ScaleRefDistance = distance > 0 ? distance : 1.0f;
}

// The curve modes' left click: add a point, or grab the segment under the cursor.
bool CurveClick(SplineBox& box) {
    Volume_Undo::Drop(nullptr, nullptr);
    box.SecondPoint = -1;
    CurvPickResult hit;
    if (!S::cmRotateMode && _SHIFT() == S::CurvInvertShiftAction) {
        if (box.CurrPoint != -1 && box.DragState == 0 && !box.Pick(hit, Mouse(), -1)) return true;
        box.JaggedLine = S::JaggedLineByDefault;
        box.AddScreenPoint(PenFrameState::PenRadius, false, nullptr);
        if (S::cmScaleMode) StartRadiusDrag(box);
        if (box.DragState != 3) box.DragState = 1;
        box.DownMouse = Mouse();
        StoreDragStart(box);
        return true;
    }
    if (box.Pick(hit, Mouse(), -1) && hit.Segment) GrabSegment(box, hit);
    return true;
}

// Ctrl on release in the extrude sub-mode joins the extruded end to the point under the cursor:
// a two-point curve ending in the last point then ends in the picked point instead.
void JoinExtrudedEnd(SplineBox& box) {
    const int last = static_cast<int>(box.SharedPoints.size()) - 1;
    CurvPickResult hit;
    if (last < 0 || !box.Pick(hit, Mouse(), last) || hit.Segment || !HasPoint(box, hit.Point) || hit.Point == last)
        return;
    if (box.CurrCurve < 0 || static_cast<size_t>(box.CurrCurve) >= box.Curves.size()) return;
    SplineCurve& curve = box.Curves[static_cast<size_t>(box.CurrCurve)];
    if (curve.Refs.size() != 2 || curve.Refs[1].Index != last) return;
    curve.Refs[1].Index = static_cast<unsigned short>(hit.Point);
    ++box.SharedPoints[static_cast<size_t>(hit.Point)].UseCount;
    curve.Changed = true;
    // The last point goes with its record, unless another curve still holds it.
    if (--box.SharedPoints[static_cast<size_t>(last)].UseCount > 0) return;
    box.SharedPoints.pop_back();
    if (box.CurrPoint == last) box.CurrPoint = -1;
    if (box.SecondPoint == last) box.SecondPoint = -1;
}

// The transpose stroke ends: select along it and, for a new selection, place the handle on it.
void EndTransposeStroke(VoxelSculptTool& tool, VolumeObject& v) {
    if (v.PickPool == nullptr) return;
    PickedPool& pool = *v.PickPool;
    const bool ctrl = _CTRL(), shift = _SHIFT();
    if (!ctrl && !shift) {
        if (v.PendingSurfChanges) {
            if (!v.SurfMode) {
                v.ApplyMeshChange(false);
                v.UpdateMesh(false);
            }
            tool.SHandler.InitTransform();
        }
        S::TRN_Changed = false;
        v.ClearSegSelection(pool, false);
    }
    const int before = SelectedPoints(v);
    S::TransposePt2 = PickPoint();
    const comms::cVec3 view = ViewDirection();
    comms::cVec3 centre = v.CreateSegSelectionSymm(S::TransposePt1, S::TransposePt2, view, pool, S::CurrLsp,
                                                   S::TRN_MODE, (ctrl ? 1 : 0) + (shift ? 2 : 0));
    v.TransformPt(centre);
    S::TRN_Center = centre;
    // A new selection gets the handle along the stroke as seen on screen.
    if (before == 0) {
        const comms::cVec3 along = comms::cVec3::Cross(comms::cVec3::Cross(view, S::TransposePt2 - S::TransposePt1), view);
        tool.SHandler.SetEnds(centre, along, 40);
    }
    S::CurrAngle = comms::cAngles(0, 0, 0);
    ++GlobalHNAdd;
    S::CurrScale = comms::cVec3(1, 1, 1);
    S::BindPoint = centre;
}

bool BlockedByNavigation() { return _ALT() || _NAVY(); }

bool DepthFollowsPressure() {
    return VoxelFrameStepHooks::AllowDepthVariation == nullptr || VoxelFrameStepHooks::AllowDepthVariation();
}

// A hit on the cloth is the frame's pick, with the cloth's normal as the pen's.
void StoreClothPick(const comms::cVec3& point, const comms::cVec3& normal) {
    SurfaceModificatorState::LastNormal = normal;
    if (VoxelPickHooks::PickPoint != nullptr) *VoxelPickHooks::PickPoint = point;
    if (VoxelPickHooks::PickedFace != nullptr) *VoxelPickHooks::PickedFace = -1;
    if (VoxelPickHooks::Picked != nullptr) *VoxelPickHooks::Picked = true;
}

// The button is up: the stroke's ends dive into the surface, its tubes become volume and the
// box starts empty (with no stroke drawn the box is empty and nothing changes).
void EndSplineStroke(SplineBox& box, int mode, bool inverted) {
    VolumeObject* v = CurVObj;
    SplineCurve* first = box.Curves.empty() ? nullptr : &box.Curves.front();
    if (mode == 34 && first != nullptr) {
        SplineCurve::PushInside(first, &box, v, false, true);
        box.Update();
    }
    if (mode == 33 && first != nullptr && S::DiveEndsIntoSurface) {
        SplineCurve::PushInside(first, &box, v, false, !inverted);
        SplineCurve::PushInside(first, &box, v, true, !inverted);
        box.Update();
    }
    box.ToBody(v, inverted);
    box.Clear();
}

// The frame's point of the spline stroke. The pen shape's own depth is not reachable from the
// tool, so the tube's depth is that of a shape of depth 1.
void AddStrokePoint(SplineBox& box, int mode, float maxPress) {
    const float pressure = SurfaceModificatorState::Pressure;
    if (mode == 35) {
        if (!PickValid()) return;
        const float d = DepthFollowsPressure() ? pressure : 1.0f;
        box.AddScreenPoint2(PickPoint(), SurfaceModificatorState::Radius, d * PenFrameState::DeepDegree,
                            SurfaceModificatorState::LastNormal);
        return;
    }
    if (mode == 36) {
        box.SetMesh(nullptr);
        box.AddScreenPoint(SurfaceModificatorState::Radius, false, &SurfaceModificatorState::LastNormal);
        if (box.Curves.empty()) return;
        const float f = (DepthFollowsPressure() ? maxPress : 1.0f) * PenFrameState::DeepDegree;
        SplineCurve& curve = box.Curves.front();
        curve.OverallScale = f > 0 && 0.5f / f >= 1 ? 0.5f / f : 1.0f;
        for (SplinePointAtrib& r : curve.Refs) {
            r.Scale[0] = r.Scale[1] = 1.0f;
            r.Scale[2] = f;
        }
        curve.MeshName.clear();
        return;
    }
    box.AddScreenPoint(SurfaceModificatorState::Radius, mode == 34, nullptr);
}

// The profile and smoothing of the stroke's curve in the tube, muscle and spline-stroke modes.
void ShapeStrokeCurve(SplineBox& box, SplineCurve& curve, int mode) {
    const int profile = mode == 36 ? S::MuscleType + 9 : S::ProfileType;
    box.Profile = profile;
    curve.ProfileKind = profile;
    box.SingleSegment = mode == 33 ? S::OnlyOneSegment : true;
    const float speed = mode == 33 ? S::SnakeSmoothSpeed2 : mode == 35 ? S::SnakeSmoothSpeed3 : S::SnakeSmoothSpeed4;
    SplineCurve::Smooth(&curve, &box, speed * 0.1f, mode != 33 && S::StickToGround);
}

}  // namespace

float FollowPeakPressure(float peak, float pressure) {
    return pressure > peak ? pressure : (63 * peak + pressure) / 64;
}

int ASIGN2() { return _CTRL() ? (_SHIFT() ? 2 : 1) : 0; }

int InvertedOperation() {
    const int mode = S::CurrentMode;
    const bool byDefault = mode >= 0 && mode < S::kNumInvertibleModes && S::InvertAtoolAction[mode];
    if (_CTRL() == byDefault) return 0;
    return _SHIFT() ? 2 : 1;
}

bool VoxelSculptTool::OnLMB_Down() {
    if (VoxelExtension::Current != nullptr && VoxelExtension::Current->OnLMB_Down()) return true;
    if (BaseClass::InvisibleMode) return false;
    if (SHandler.OnClick()) {
        Widgets::lPressed = false;
        return true;
    }
    if (Placer.Enabled) Placer.OnLMB();
    const int mode = CurrentMode;
    if (mode == 32 || mode == 38) return CurveClick(mode == 38 ? TextBox : CurvesBox);
    if (mode == 16 && PickValid()) {
        TransposeStage = 1;
        TransposePt1 = PickPoint();
    }
    if ((mode == 21 || mode == 22) && Widgets::lPressed && LastPickBranch != nullptr) {
        for (int i = 0; i < VORenderQueue::LastVisTree.NValues; ++i) {
            if (VORenderQueue::LastVisTree[i].Layer != LastPickBranch) continue;
            VolumeObject::SetCur(LastPickBranch);
            ++VolumeObject::RenderStamp;
            LastPickBranch = nullptr;
            break;
        }
    }
    if (PrimParam != nullptr) {
        WidgetsScheme* scheme = PrimParam->GetScheme();
        if (scheme != nullptr) scheme->OnLMB();
    }
    if (mode == 39) OnStartDragCloth();
    return false;
}

bool VoxelSculptTool::OnLMB_Up() {
    if (VoxelExtension::Current != nullptr && VoxelExtension::Current->OnLMB_Up()) return true;
    const int mode = CurrentMode;
    VolumeObject* v = CurVObj;
    if (v != nullptr && mode == 17 && !v->SurfMode && v->PendingSurfChanges) {
        AllowMergeProgress = false;
        v->ApplyMeshChange(false);
        AllowMergeProgress = true;
        Widgets::lPressed = false;
    }
    if (v != nullptr && mode == 16 && PickValid() && (TransposeStage == 1 || _CTRL() || _SHIFT()) && TRN_MODE != 3 &&
        PenSelectionState::SelectionMode == 0)
        EndTransposeStroke(*this, *v);
    if (mode == 32 && cmExtrudeMode && _CTRL()) JoinExtrudedEnd(CurvesBox);
    TransposeStage = 0;
    return false;
}

bool VoxelSculptTool::OnRMB_Down() {
    if (VoxelExtension::Current != nullptr && VoxelExtension::Current->OnRMB_Down()) return true;
    if (BaseClass::InvisibleMode || BlockedByNavigation()) return false;
    if (PBG.UseSurface) {
        const int point = PBG.GetHighlightIndex();
        if (point != -1) {
            PBG.DraggedPoint = point;
            return true;
        }
    }
    const int mode = CurrentMode;
    if (mode != 32 && mode != 38) return false;
    SplineBox& box = mode == 38 ? TextBox : CurvesBox;
    CurvPickResult hit;
    if (!box.Pick(hit, Mouse(), -1)) return false;
    if (hit.Segment) {
        Volume_Undo::Drop(nullptr, nullptr);
        GrabSegment(box, hit);
    } else {
        box.OnRmb();
    }
    return true;
}

bool VoxelSculptTool::OnMMB_Down() {
    if (VoxelExtension::Current != nullptr && VoxelExtension::Current->OnMMB_Down()) return true;
    const int mode = CurrentMode;
    if (BlockedByNavigation() || (mode != 32 && mode != 38)) return false;
    SplineBox& box = mode == 38 ? TextBox : CurvesBox;
    CurvPickResult hit;
    if (!box.Pick(hit, Mouse(), -1)) return false;
    Volume_Undo::Drop(nullptr, nullptr);
    box.SecondPoint = -1;
    box.JaggedLine = S::JaggedLineByDefault;
    box.AddScreenPoint(PenFrameState::PenRadius, false, nullptr);
    box.DragState = 1;
    box.DownMouse = Mouse();
    if (hit.Segment) {
        box.CurrPoint = hit.Point2;
        box.SecondPoint = hit.Point;
    }
    StoreDragStart(box);
    return false;
}

void VoxelSculptTool::OnPick(float x, float y) {
    static float MaxPress = 0;
    if (!Activated) return;
    const int mode = CurrentMode;
    if (mode == 39 && CurrRawMesh != nullptr && IsActive()) {
        comms::cVec3 point, normal;
        if (PickCloth(point, normal, CurrRawMesh)) StoreClothPick(point, normal);
        return;
    }
    comms::cVec3 p(x, y, 0);
    if (CurVObj != nullptr) VolumeObject::Pick(p);
    if (!IsActive() || mode < 33 || mode > 36 || _NAVY() || _SHIFT()) return;
    SplineBox& box = SplineStrokeBox;
    const bool inverted = InvertedOperation() != 0;
    if (!_KEY(1)) {
        EndSplineStroke(box, mode, inverted);
        MaxPress = 0;
        return;
    }
    MaxPress = FollowPeakPressure(MaxPress, SurfaceModificatorState::Pressure);
    box.RebuildBeforeMerge = mode != 35;
    box.MinSpacing = PenFrameState::PenRadius * (SurfaceModificatorState::Pressure + 0.001f);
    AddStrokePoint(box, mode, MaxPress);
    box.CurrPoint = -1;
    box.Profile = 0;
    SplineCurve* first = box.Curves.empty() ? nullptr : &box.Curves.front();
    if (mode == 34 && first != nullptr) {
        SplineCurve::CreateSpike(first, &box);
        SplineCurve::Smooth(first, &box, SnakeSmoothSpeed1 * 0.05f, false);
    }
    if (mode != 34 && first != nullptr) ShapeStrokeCurve(box, *first, mode);
}
