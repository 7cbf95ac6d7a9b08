// The voxel tool's answers to the tool framework, the stroke engine and the renderer: hints,
// icon, hashes and the per-mode yes/no questions.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/sculpt/RadiusRMBControl.h"
#include "MC/tool/ModeSets.h"

#include "MC/tool/VoxelToolHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/tool/ext/VoxelExtension.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/widgets/Widgets.h"

#include <cstdio>

namespace {

// Answers questions about navigation, selection, snapping and rendering from the current mode
// number, the current volume and the state of the curves, handle and placer. A current extension
// replaces the mode rules for rectangle selection, free-space drawing and middle and right button
// navigation. Some answers build on others: both AllowPutOnSurfaceInLinesMode and
// NeedSnapMidPoints depend on CanDrawInFreeSpace, so a change there reaches them too.
int Mode() { return VoxelSculptTool::CurrentMode; }

VoxelExtension* Ext() { return VoxelExtension::Current; }

// The curve set of the curves (32) and text (38) modes; null in every other mode.
SplineBox* ModeCurves(VoxelSculptTool& tool) {
    if (Mode() == 32) return &tool.CurvesBox;
    if (Mode() == 38) return &tool.TextBox;
    return nullptr;
}

// Only the yes or no of the pick at the mouse position is used; the details in the result are
// dropped.
bool PickCurve(SplineBox& box) {
    CurvPickResult result;
    return box.Pick(result, comms::cVec2(static_cast<float>(Widgets::MouseX), static_cast<float>(Widgets::MouseY)), -1);
}

} // namespace

// The progress text lives in one static buffer, so the next call during a conversion overwrites
// it. The percentage is cut to a whole number, not rounded.
const char* VoxelSculptTool::GetWorkHint() {
    static char buffer[128];
    if (ApplySurfaceStage > 0) {
        std::snprintf(buffer, sizeof buffer, "#Surface->voxels: %d%%", static_cast<int>(ApplySurfaceStage));
        return buffer;
    }
    return Mode() == 37 ? "VOX_PRIM_WORKHINT" : " ";
}

IconInfo VoxelSculptTool::GetIconInfo() {
    IconInfo info;
    info.Index = 28;
    return info;
}

int VoxelSculptTool::GetToolsetHash() { return PenFrameState::SelectionMode; }

int VoxelSculptTool::GetToolsListHash() { return CurVObj != nullptr && CurVObj->SurfMode ? 1 : 0; }

bool VoxelSculptTool::DisableRadiusVariation() { return IsOneOf(Mode(), {45, 52, 53, 54}); }

bool VoxelSculptTool::NeedPutPointOnSurfaceInSoftStrokeMode() { return IsOneOf(Mode(), {0, 4, 5, 6, 40, 45, 49, 52}); }

bool VoxelSculptTool::AllowSoftStroke() { return !IsOneOf(Mode(), {11, 16, 21, 22, 24, 29, 43}); }

bool VoxelSculptTool::AllowRectSelection() {
    if (Ext() != nullptr) return Ext()->AllowRectSelection();
    const int m = Mode();
    // Modes 27 to 30 fall between the two ranges and so still allow the selection.
    return !((m >= 21 && m <= 26) || (m >= 31 && m <= 34) || m == 38 || m == 39);
}

bool VoxelSculptTool::AllowPutOnSurfaceInLinesMode() { return !CanDrawInFreeSpace() && Mode() != 9; }

bool VoxelSculptTool::AllowRadisRMBControl() { return VoxelToolAllowRadisRMBControl(); }

// A chain of vetoes: one objection from a hook, a key, a tool, a setting or the mode turns
// incremental rendering off. The final test refuses it while a period is reported; without that
// hook there is none.
bool VoxelSculptTool::AllowIncrementalRender() {
    if (VoxelToolHooks::DiasableIncRenderEx != nullptr && VoxelToolHooks::DiasableIncRenderEx()) return false;
    if (!_PENTWEAK() && _NAVY()) return false;
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) {
        if (BasicTool::Tools[i]->DisableIncrementalRender()) return false;
    }
    if (!IsActive() || !IncrementalRender || CastShadows) return false;
    if (IsOneOf(Mode(), {21, 22, 23, 24, 32, 37, 38, 39})) return false;
    if (_KEY('W')) return false;
    comms::cVec3 period;
    return LayerTreeHooks::Period == nullptr || !LayerTreeHooks::Period(period);
}

bool VoxelSculptTool::CanDrawInFreeSpace() {
    if (Ext() != nullptr) return Ext()->CanDrawInFreeSpace();
    if (Mode() == 42) return true;
    if (SplineBox* box = ModeCurves(*this)) {
        // A curve mode that fails this test is not refused yet: a hot handle or a highlighted
        // placer below can still allow drawing.
        if (!cmRotateMode || PickCurve(*box)) return true;
    }
    if (SHandler.HandleActive && SHandler.HotPart != 0) return true;
    return Placer.Enabled && Placer.CheckHighlight();
}

bool VoxelSculptTool::NeedSnapMidPoints() {
    if (IsOneOf(Mode(), {5, 7, 48, 49, 50, 52, 53})) return true;
    // Outside the modes listed above, pressure types 4 and 5 snap under the same condition as
    // AllowPutOnSurfaceInLinesMode.
    if (PenFrameState::PenPressureType == 4 || PenFrameState::PenPressureType == 5)
        return !CanDrawInFreeSpace() && Mode() != 9;
    return false;
}

bool VoxelSculptTool::AllowMMBNavigation() {
    if (Ext() != nullptr) return Ext()->AllowMMBNavigation();
    SplineBox* box = ModeCurves(*this);
    if (box == nullptr) return true;
    // The middle button is also withheld while RmbScaling is nonzero, which the right button's
    // rule does not check.
    return box->RmbScaling == 0 && !PickCurve(*box);
}

bool VoxelSculptTool::AllowRMBNavigation() {
    if (Ext() != nullptr) return Ext()->AllowRMBNavigation();
    SplineBox* box = ModeCurves(*this);
    return box == nullptr || !PickCurve(*box);
}

bool VoxelSculptTool::IgnoreRectSelection() { return SHandler.Transforming || Placer.Captured(); }

bool VoxelSculptTool::SupportsSharpShape() {
    // Trajectory kind 2 is accepted here, while SupportStrokeExtrusion at the end accepts kind 1
    // or mode 7 without its device path.
    if (VoxelExtension::Current != nullptr && VoxelExtension::Current->NeedTrajectory() == 2) return true;
    if (Mode() >= 47 && Mode() <= 50 && VoxelToolOptionHooks::PenShapeSharp != nullptr &&
        VoxelToolOptionHooks::PenShapeSharp())
        return true;
    return SupportStrokeExtrusion();
}
