/*
 * Wires the single voxel tool object into the hook tables that the layer tree, surface, sculpt and
 * frame code call through. Registration publishes the tool and its `Instance` pointer first and
 * installs the hooks last. Most hooks are captureless functions that look at the tool, the current
 * mode or the current extension when they are called, so they answer with live state rather than
 * with values from start-up. Hooks that ask the extension give a neutral answer while none is
 * current.
 */
#include "MC/tool/VoxSculptToolInstall.h"

#include "MC/sculpt/SculptHooks.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/surface/VoxelFrame.h"
#include "MC/tool/ClothPanelInstall.h"
#include "MC/tool/CurvesSaver.h"
#include "MC/tool/VoxelCurveInstall.h"
#include "MC/tool/RandPoss.h"
#include "MC/tool/RawMeshInstall.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/StrokeStepInstall.h"
#include "MC/tool/SurfaceSmoothingModifier.h"
#include "MC/tool/VoxelFrameStepHooks.h"
#include "MC/tool/VoxelRectToolInstall.h"
#include "MC/tool/VoxelInputHandling.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/tool/VoxelToolModeHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/tool/ext/VoxelExtension.h"
#include "MC/volume/LayerCommandParams.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/render/cMoveTool.h"
#include "framework/render/cRotateTool.h"
#include "framework/render/cScaleTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/widgets/Widgets.h"

namespace {

// Reads the static mode at the moment of the call; the layer tree and the surface hooks both get
// this same function, so they agree on the mode.
int CurrentMode() { return VoxelSculptTool::CurrentMode; }

// Undo replays a record in the mode it was recorded in, with one tool step to settle it.
void SwitchMode(int mode) {
    // The mode has to be set before the step, since `Process` runs under whatever mode is current.
    VoxelSculptTool::SetCurrentMode(mode, false);
    m_VoxelSculptTool.Process();
}

} // namespace

void InstallVoxSculptTool() {
    CubesUsed = true;
    BasicTool::InstallTool(&m_VoxelSculptTool, "VOX_SCULPT_TOOL");
    VoxelSculptTool::Instance = &m_VoxelSculptTool;
    InstallCurvSaver();
    m_VoxelSculptTool.Placer.Enabled = false;
    InstallVoxSculptToolHooks();
}

// Plain assignments to static function pointers: a later assignment to the same hook replaces the
// earlier one, so the order matters wherever two installers touch one entry.
void InstallVoxSculptToolHooks() {
    InstallVoxelRectHooks();
    InstallRawMeshHooks();
    InstallVoxelCurveHooks();
    // The full mesh type is included here, so `delete` runs its destructor; a null mesh is
    // harmless by the language rules.
    VoxelToolHooks::DeleteRawMesh = [](comms::cMeshConatainer* mesh) { delete mesh; };
    LayerTreeHooks::CurrentMode = CurrentMode;
    LayerTreeHooks::SwitchMode = SwitchMode;
    LayerTreeHooks::SetCurrentMode = VoxelSculptTool::SetCurrentMode;
    // The address is handed over, not the count, so the layer tree sees the same counter that the
    // tool uses.
    LayerTreeHooks::NumMerges = &VoxelSculptTool::NumMerges;
    LayerTreeHooks::ResetApplySurfaceStage = [] { VoxelSculptTool::ApplySurfaceStage = 0; };
    LayerTreeHooks::GizmoCenter = [] { return m_VoxelSculptTool.Placer.Position; };
    LayerTreeHooks::CentrifyCGizmo = [] { m_VoxelSculptTool.CentrifyCGizmo(); };
    // Puts the placer matrix and the handle transform back first, then lets each gizmo that exists
    // recompute its frame. A gizmo pointer may be null, hence the separate tests.
    LayerTreeHooks::ResetGizmoFrames = [] {
        using S = VoxelSculptToolState;
        m_VoxelSculptTool.Placer.M0 = comms::cMat4::Identity;
        m_VoxelSculptTool.SHandler.InitTransform();
        if (S::MoveTool != nullptr) S::MoveTool->CalcFrame();
        if (S::RotTool != nullptr) S::RotTool->CalcFrame();
        if (S::ScaleTool != nullptr) S::ScaleTool->CalcFrame();
    };
    // Leaving a mode drops the volume's temporary surface selection (and redraws its cells).
    VoxelToolModeHooks::ClearSegSelection = [](VolumeObject& v) {
        // Without a `PickPool` there is no pool to pass by reference, so the selection is left
        // alone.
        if (v.PickPool != nullptr) v.ClearSegSelection(*v.PickPool, false);
    };
    // The axial copies: the axis is the straight handle, the sample offsets are the tool's.
    LayerTreeHooks::AxialTransforms = [](DynArray<comms::cMat4, 15>& out) { VoxelSculptTool::CollectAxialTransforms(out, false); };
    VoxelToolModeHooks::ApplyAxial = VoxelSculptTool::APPLY_AXIAL;
    // The two ends are returned through the reference parameters and are read from the handle on
    // each call, so moving the handle moves the axis.
    SculptHooks::AxialAxis = [](comms::cVec3& start, comms::cVec3& end) {
        start = m_VoxelSculptTool.SHandler.Pivot1;
        end = m_VoxelSculptTool.SHandler.Pivot2;
    };
    SculptHooks::RandPoss = RandPoss;
    SculptHooks::ExtensionDrawOnPlane = [] {
        // Three answers: -1 when no extension is current, 0 when the current one does not draw on
        // the plane, 1 when it does. A caller must not treat the result as a plain boolean,
        // because -1 would count as true.
        return VoxelExtension::Current == nullptr ? -1 : (VoxelExtension::Current->DrawOnPlane() ? 1 : 0);
    };
    // The curves and text modes keep the right button for their splines while one is under the mouse.
    SculptHooks::SplineUnderMouse = [] {
        // Mode 38 looks in the text splines and every other mode in the curves set, the same
        // choice that `ModeCurveBox` makes. The details in `pick` are dropped; just the hit or
        // miss is returned.
        SplineBox& box = VoxelSculptTool::CurrentMode == 38 ? m_VoxelSculptTool.TextBox : m_VoxelSculptTool.CurvesBox;
        CurvPickResult pick;
        return box.Pick(pick, comms::cVec2(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY)), -1);
    };
    InstallClothAndLayerPanelHooks();
    LayerTreeHooks::InActiveList = [](VolumeObject* v) { return m_VoxelSculptTool.WrapParams.IsActive(v); };
    // The writer and the reader below form a pair over one stream: a field added to one must be
    // added to the other at the same place, or the rest of an undo record is read out of step.
    LayerTreeHooks::WriteToolState = [](BinStream& s) { m_VoxelSculptTool.WriteToolState(s); };
    LayerTreeHooks::ReadToolState = [](BinStream& s) { m_VoxelSculptTool.ReadToolState(s); };
    LayerTreeHooks::ExtensionInSurfaceTools = [] {
        return VoxelExtension::Current != nullptr && VoxelExtension::Current->PresentInSurfaceTools();
    };
    // Afterwards the previous scale and angle equal the current ones, so a difference between them
    // counts only what changes from here on.
    LayerTreeHooks::KeepReadScaleAngle = [] {
        VoxelSculptTool::PrevScale = VoxelSculptTool::CurrScale;
        VoxelSculptTool::PrevAngle = VoxelSculptTool::CurrAngle;
    };
    // Shares the flag itself by address, so a later change of the setting is seen without
    // installing the hooks again.
    SurfaceHooks::UseCUDA = &VoxelSculptTool::UseCUDA;
    SurfaceHooks::CurrentMode = CurrentMode;
    SurfaceHooks::ToolActive = [] { return m_VoxelSculptTool.IsActive(); };
    InstallVoxelToolPickHooks();
    InstallVoxelInputHooks();
    SurfaceHooks::IncrementalAllowed = [] { return m_VoxelSculptTool.AllowIncrementalRender(); };
    VolumeHooks::RestoreInSurfaceMode = [] { return VoxelSculptTool::IsSurfaceToolMode(VoxelSculptTool::CurrentMode); };
    VoxelToolHooks::ExtensionOnClear = [] {
        if (VoxelExtension::Current != nullptr) VoxelExtension::Current->OnClear();
    };
    // The null test comes first and short-circuits: with no extension the answer is false and no
    // call is made. The other boolean extension hooks follow the same pattern.
    VoxelToolHooks::ExtensionOnRMB_Up = [] { return VoxelExtension::Current != nullptr && VoxelExtension::Current->OnRMB_Up(); };
    VoxelToolHooks::ExtensionOnMMB_Up = [] { return VoxelExtension::Current != nullptr && VoxelExtension::Current->OnMMB_Up(); };
    VoxelFrameStepHooks::ExtensionNeedGlobalIndexing = [] {
        return VoxelExtension::Current != nullptr && VoxelExtension::Current->NeedGlobalIndexing();
    };
    VoxelFrameStepHooks::ExtensionProcess = [] {
        if (VoxelExtension::Current != nullptr) VoxelExtension::Current->Process();
    };
    VoxelFrameStepHooks::ExtensionOnDraw = [] {
        if (VoxelExtension::Current != nullptr) VoxelExtension::Current->OnDraw();
    };
    VoxelFrameStepHooks::SurfaceSmoothing = SmoothSurfaceUnderPen;
    InstallStrokeStepHooks();
    // The result is passed on as the extension gives it, with 0 standing in when none is current.
    VoxelToolOptionHooks::ExtensionNeedTrajectory = [] {
        return VoxelExtension::Current != nullptr ? VoxelExtension::Current->NeedTrajectory() : 0;
    };
    // Returns false and leaves `period` untouched while periodicity is off, so the caller may use
    // the vector only after a true result.
    LayerTreeHooks::Period = [](comms::cVec3& period) {
        if (!CPeriod.Active) return false;
        period = comms::cVec3(CPeriod.PeriodX, CPeriod.PeriodY, CPeriod.PeriodZ);
        return true;
    };
    // Edits made while a gizmo or handle holds the mouse become one step when it lets go.
    VoxelFrameHooks::UndoHeld = [] {
        using S = VoxelSculptToolState;
        // A gizmo that does not exist counts as not hot.
        const bool hot = (S::MoveTool != nullptr && S::MoveTool->IsHot(false)) ||
                         (S::RotTool != nullptr && S::RotTool->IsHot(false)) ||
                         (S::ScaleTool != nullptr && S::ScaleTool->IsHot(false));
        // One holder is enough to keep the undo step open: any of the three gizmos, the handle
        // being transformed, or the placer holding the mouse.
        return hot || m_VoxelSculptTool.SHandler.Transforming || m_VoxelSculptTool.Placer.Captured();
    };
}
