// The voxel tool's gizmos: the move, rotate and scale gizmos of the curve editor made, remade
// and freed as the mode and the current point ask, the undo step at the start of a gizmo or
// placer drag, and which of the placer and the straight handle the mode shows.
#include "MC/tool/VoxelInputHandling.h"
#include "MC/tool/VoxelSculptTool.h"

#include "MC/sculpt/PickedPool.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/cMath.h"
#include "framework/platform/KeyState.h"
#include "framework/render/GizmoUse.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cMoveTool.h"
#include "framework/render/cRotateTool.h"
#include "framework/render/cScaleTool.h"
#include "framework/render/cWidgets.h"

#include <cmath>

namespace {

using S = VoxelSculptToolState;

// Keeps the gizmos in step with the mode and the chosen curve point. ProcessHandlers compares this
// call with the last one, drops undo steps, frees outdated gizmos, makes the wanted ones and
// reports their changes through HandlerStateChanged. The gizmos are bound to the shared position,
// angle and scale in the tool state, and the matching Prev values are what changes are measured
// against.
bool Hot() {
    return (S::MoveTool != nullptr && S::MoveTool->IsHot(false)) || (S::RotTool != nullptr && S::RotTool->IsHot(false)) ||
           (S::ScaleTool != nullptr && S::ScaleTool->IsHot(false));
}

bool PlacerShown(int mode) {
    if (mode == 21 || mode == 22) return true;
    if (mode == 30) return S::TransformMode > 0;
    // Without the hook the simulation counts as stopped, so the placer is shown.
    if (mode == 39) return VoxelToolOptionHooks::ClothSimulationRuns == nullptr || !VoxelToolOptionHooks::ClothSimulationRuns();
    return false;
}

bool HandleActive(int mode) {
    if (mode == 23 || mode == 24 || mode == 25) return true;
    // In mode 16 holding Ctrl or Shift withdraws the handle, and at least one picked link is
    // needed for it to appear.
    if (mode != 16 || _CTRL() || _SHIFT()) return false;
    const VolumeObject* v = CurVObj;
    return v != nullptr && v->PickPool != nullptr && v->PickPool->Links.NValues > 0;
}

void MakeMoveTool() {
    S::MoveTool = m_IRS.AddMoveTool();
    S::MoveTool->m_HollowCenter = true;
    S::StartMPos = S::BindPoint;
    // Current and previous position start equal, so a new gizmo is not taken for a moved one in
    // ProcessHandlers.
    S::CurrPos = S::PrevCurrPos = S::StartMPos;
    S::MoveTool->Bind(&S::CurrPos);
}

void MakeRotateTool(bool local) {
    S::RotTool = m_IRS.AddRotateTool();
    S::RotTool->m_HollowCenter = true;
    S::RotTool->SetSpace(local ? comms::cSpace::Local : comms::cSpace::World);
    S::StartMPos = S::BindPoint;
    S::CurrPos = S::StartMPos;
    // The angle reached so far is kept and becomes the reference, so making the gizmo reports no
    // rotation.
    S::PrevAngle = S::CurrAngle;
    S::RotTool->Bind(&S::CurrAngle, &S::CurrPos, comms::cSpace::World);
}

void MakeScaleTool() {
    // Scale restarts at 1 with each new gizmo, so it is measured from the moment of making.
    S::CurrScale = S::PrevScale = comms::cVec3(1, 1, 1);
    S::ScaleTool = m_IRS.AddScaleTool();
    S::ScaleTool->OtherAxes = true;
    S::CurrPos = S::StartMPos = S::BindPoint;
    S::ScaleTool->Bind(&S::CurrScale, &S::CurrAngle, &S::CurrPos);
}

// The gizmos bound in the current selection's local frame.
void BindLocal() {
    // Static because Bind is given its address, which must stay valid after this function returns.
    // It is refilled from CurrPos on each call.
    static comms::cVec3 CP1;
    comms::cMat4 inverse = comms::cMat4::Identity;
    comms::cMat4::Invert(S::CurrLsp, &inverse);
    CP1 = S::CurrPos;
    CP1.TransformCoordinate(inverse);
    if (S::RotTool != nullptr) {
        S::RotTool->SetParent(S::CurrLsp, inverse);
        S::RotTool->Bind(&S::CurrAngle, &CP1, comms::cSpace::Local);
    }
    if (S::ScaleTool != nullptr) {
        S::ScaleTool->SetParent(S::CurrLsp);
        S::ScaleTool->Bind(&S::CurrScale, &S::CurrAngle, &CP1);
    }
}

}  // namespace

void VoxelSculptTool::ProcessHandlers() {
    static int phash = -1;
    static bool pch = false, pch2 = false;
    const int mode = CurrentMode;
    const bool hot = Hot();
    // Only the change from not hot to hot drops an undo step, so one drag does not leave a step
    // per frame. The placer test below works the same way with pch2.
    if (mode != 16 && hot && !pch) Volume_Undo::Drop(nullptr, nullptr);
    pch = hot;
    const bool captured = Placer.Captured();
    if ((mode == 21 || mode == 22 || mode == 30) && captured && !pch2) Volume_Undo::Drop(nullptr, nullptr);
    pch2 = captured;

    const bool curveMode = mode == 32 || mode == 38;
    const bool local = mode == 16 || (curveMode && !ApplyToWholeCurve);
    const SplineBox& box = mode == 38 ? TextBox : CurvesBox;
    // A changed sum means the gizmos belong to an earlier situation. In mode 32 with the whole
    // curve, curve 1, point 3 and the other terms 0, it is 32 + 100 + 3 + 1 = 136; choosing point
    // 4 gives 137, and the gizmos are freed and made again at BindPoint in this same call.
    const int h = mode + (local ? 1 : 0) + GlobalHNAdd + 135 * TransformMode + 100 * (ApplyToWholeCurve ? 1 : 0) +
                  box.CurrPoint + box.CurrCurve;
    if (h != phash) {
        comms::FreeGizmo(MoveTool);
        comms::FreeGizmo(RotTool);
        comms::FreeGizmo(ScaleTool);
    }
    // An index of -1 means no curve or point is chosen. A drag inside the curve box also takes the
    // gizmos away.
    const bool wanted = curveMode && box.DragState == 0 && box.CurrCurve != -1 && box.CurrPoint != -1;
    if (!wanted) {
        comms::FreeGizmo(MoveTool);
        comms::FreeGizmo(ScaleTool);
    }
    // Rotation is offered only for a whole curve, so switching to single points removes this gizmo
    // alone.
    if (!wanted || !ApplyToWholeCurve) comms::FreeGizmo(RotTool);
    if (wanted) {
        if (MoveTool == nullptr) MakeMoveTool();
        if (ApplyToWholeCurve && RotTool == nullptr) MakeRotateTool(local);
        if (ScaleTool == nullptr) MakeScaleTool();
    }
    if (MoveTool != nullptr && comms::cVec3::Distance(CurrPos, PrevCurrPos) > 0) {
        // BindPoint follows the move so that gizmos made later start at the new place. Updating
        // PrevCurrPos below makes each move count once.
        BindPoint = CurrPos;
        MoveTool->Bind(&CurrPos);
        HandlerStateChanged = true;
        PrevCurrPos = CurrPos;
    }
    // Unlike the position, the previous angle and scale are not updated here, so the flag is set
    // again on each call while they differ.
    if (RotTool != nullptr && comms::GizmoValueDiffers(CurrAngle, PrevAngle)) HandlerStateChanged = true;
    if (ScaleTool != nullptr && (comms::GizmoValueDiffers(CurrAngle, PrevAngle) || comms::GizmoValueDiffers(CurrScale, PrevScale)))
        HandlerStateChanged = true;
    // Runs after the position check so that the local point is computed from the current CurrPos.
    if (local) BindLocal();

    const bool shown = PlacerShown(mode);
    // The comparison needs the old Enabled value, so it comes before the assignment. The transform
    // is reset on showing and on hiding alike, and the straight handle below follows the same
    // order.
    if (shown != Placer.Enabled) Placer.InitTransform();
    Placer.Enabled = shown;
    // While shown, the placer applies its handles' transform every frame.
    if (shown) Placer.TransformSwitch = true;
    const bool active = HandleActive(mode);
    if (active != SHandler.HandleActive) SHandler.InitTransform();
    SHandler.HandleActive = active;
    phash = h;
}

// The pointers must end up null, because ProcessHandlers makes a gizmo only where it finds a null
// pointer.
void VoxelSculptTool::FreeGizmos() {
    comms::FreeGizmo(MoveTool);
    comms::FreeGizmo(RotTool);
    comms::FreeGizmo(ScaleTool);
}

void VoxelSculptTool::ResetHandlers() {
    // The gizmos go first, as they are bound to the values reset below. Setting each Prev value
    // with its current one leaves no difference to report.
    FreeGizmos();
    CurrPos = PrevCurrPos = StartMPos = BindPoint = comms::cVec3(0, 0, 0);
    CurrAngle = PrevAngle = comms::cAngles(0, 0, 0);
    CurrScale = PrevScale = comms::cVec3(1, 1, 1);
    Placer.PlacerTransform = comms::cMat4::Identity;
}
