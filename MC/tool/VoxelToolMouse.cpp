// The voxel tool's mouse-button handlers and its per-frame pick: curve points grabbed and added,
// the transpose stroke, the layer under the cursor made current, the surface moves written back
// on release, and the base point of the background surface grabbed with the right button.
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
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenSelection.h"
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

// A hit segment becomes the grab: its nearer end the current point, its far end the second.
void GrabSegment(SplineBox& box, const CurvPickResult& hit) {
    box.DragState = 1;
    box.JaggedLine = S::JaggedLineByDefault;
    box.CurPoint = hit.Point2;
    box.SecondPoint = hit.Point;
    box.DownMouse = Mouse();
    // SplineBox::DragStart (the grabbed point's position) is kept by the curve engine once it
    // holds points.
}

// The curve modes' left click: add a point, or grab the segment under the cursor.
bool CurveClick(SplineBox& box) {
    Volume_Undo::Drop(nullptr, nullptr);
    box.SecondPoint = -1;
    CurvPickResult hit;
    if (!S::cmRotateMode && _SHIFT() == S::CurvInvertShiftAction) {
        if (box.CurPoint != -1 && box.DragState == 0 && !box.Pick(hit, Mouse(), -1)) return true;
        box.JaggedLine = S::JaggedLineByDefault;
        // SplineBox::AddScreenPoint(PenRadius, false, nullptr) and the radius drag of the scale
        // sub-mode belong to the curve engine.
        if (box.DragState != 3) box.DragState = 1;
        box.DownMouse = Mouse();
        return true;
    }
    if (box.Pick(hit, Mouse(), -1) && hit.Segment) GrabSegment(box, hit);
    return true;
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
    // StrightHandlers::OnClick and WidgetsScheme::OnLMB of the shown placer take the click first
    // once the handles can be dragged.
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
    // The current primitive's scheme (BasePrim::GetScheme, WidgetsScheme::OnLMB) and the cloth
    // drag (OnStartDragCloth) take the click here once they are built.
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
    // Joining an extruded end to an existing point with Ctrl (mode 32) needs the curve engine's
    // point references.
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
    }
    // A control point alone starts its radius drag (SplineBox::OnRmb).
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
    // SplineBox::AddScreenPoint(PenRadius, false, nullptr) adds the point at the cursor.
    box.DragState = 1;
    box.DownMouse = Mouse();
    if (hit.Segment) {
        box.CurPoint = hit.Point2;
        box.SecondPoint = hit.Point;
    }
    return false;
}

void VoxelSculptTool::OnPick(float x, float y) {
    static float MaxPress = 0;
    if (!Activated) return;
    // The cloth mode picks its cloth (PickCloth) before the volume once the cloth is built.
    comms::cVec3 p(x, y, 0);
    if (CurVObj != nullptr) VolumeObject::Pick(p);
    const int mode = CurrentMode;
    if (!IsActive() || mode < 33 || mode > 36 || _NAVY() || _SHIFT()) return;
    SplineBox& box = SplineStrokeBox;
    if (!_KEY(1)) {
        // The stroke has ended: its tubes become volume (SplineCurve::PushInside and
        // SplineBox::ToBody of the curve engine), and the box starts empty.
        box.Clear();
        MaxPress = 0;
        return;
    }
    MaxPress = FollowPeakPressure(MaxPress, SurfaceModificatorState::Pressure);
    // The frame's point (SplineBox::AddScreenPoint2 / AddScreenPoint), the spike and smoothing of
    // the first curve and the box's profile are the curve engine's; the box keeps no point yet.
    box.CurPoint = -1;
}
