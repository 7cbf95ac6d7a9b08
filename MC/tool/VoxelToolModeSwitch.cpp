// Switching the voxel tool's mode: what leaving the old mode finishes, the pen presets of both
// modes, the rectangle modes' selection type, the extension of the new mode, the panels the new
// mode needs, the questions about work left unapplied, and the gizmo centre.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/tool/ModeSets.h"
#include "MC/tool/PickOptionsState.h"
#include "MC/tool/ShowSurfHintClass.h"

#include "MC/curves/VoxelExts.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/tool/VoxelToolModeHooks.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>

namespace {

bool IsRectMode(int m) { return m >= 27 && m <= 29; }

// A surface tool that the volume's voxel mode cannot show without the hint: an extension's or
// one of 40 to 54.
bool IsPureSurfaceTool(int m) { return VoxelSculptTool::IsSurfaceToolMode(m) && !IsOneOf(m, {14, 15, 16, 17}); }

void ToolPreset(int mode, void (*preset)(const char*)) {
    if (preset == nullptr) return;
    char name[32];
    std::snprintf(name, sizeof name, "VOXTOOL_#%02d", mode);
    preset(name);
}

// True when the user agrees to apply the work, or at once in silent mode.
bool ConfirmApply(const char* text) {
    if (VoxelSculptTool::SilentMode) return true;
    return ShowModalMessageBox(TextManager::GetText(text), " ", YesNo, 0, nullptr, nullptr, nullptr) == 1;
}

// The merge mode's mesh that was placed but never merged. The action is inverted when Ctrl
// differs from the merge mode's own invert flag: the new mode is already current here, and its
// flag says nothing about the merge.
void MergeLeftMesh() {
    if (VoxelSculptTool::TransformMode != 1 || VoxelSculptTool::SomethingMerged) return;
    if (VoxelSculptTool::CurrRawMesh == nullptr || VoxelToolHooks::RawMeshPolygons == nullptr ||
        VoxelToolHooks::MergeRawMesh == nullptr || VoxelToolHooks::RawMeshPolygons(VoxelSculptTool::CurrRawMesh) < 1)
        return;
    if (!ConfirmApply("NOTHING_MERGED_HINT")) return;
    const bool inverted = _CTRL() != VoxelSculptTool::InvertAtoolAction[30];
    VoxelToolHooks::MergeRawMesh(*CurVObj, inverted ? (_SHIFT() ? 2 : 1) : 0);
}

using ModeHooks = VoxelToolModeHooks;

void ClearSegSelection(VolumeObject& v) {
    if (ModeHooks::ClearSegSelection != nullptr) ModeHooks::ClearSegSelection(v);
}

void ActivateRefImages(bool on) {
    if (ModeHooks::ActivateRefImages != nullptr) ModeHooks::ActivateRefImages(on);
}

void StopRunningCloth() {
    const bool runs = VoxelToolOptionHooks::ClothSimulationRuns != nullptr && VoxelToolOptionHooks::ClothSimulationRuns();
    if (runs && ModeHooks::StopClothSimulation != nullptr) ModeHooks::StopClothSimulation();
}

// Creates the models (kind 0) or splines panel into its slot, which is cleared when the panel dies.
void CreatePanel(int kind, BaseWidget*& slot, bool show) {
    if (ModeHooks::CreateDockableModelsPanel == nullptr) return;
    slot = ModeHooks::CreateDockableModelsPanel(kind, show);
    if (slot != nullptr) BaseWidget::AddImportantWidget(&slot);
}

void ShowPanel(int kind, BaseWidget*& slot) {
    if (slot == nullptr) {
        CreatePanel(kind, slot, true);
    } else if (ModeHooks::BringForward != nullptr) {
        ModeHooks::BringForward(slot);
    }
}

// The dock's models and splines panels are filled once they exist; the merge mode shows the
// models and the curve modes the splines.
void UpdateDockPanels(int mode, int old) {
    using S = VoxelSculptToolState;
    if (ModeHooks::DockHasPanel != nullptr) {
        if (S::ModelsMenu == nullptr && ModeHooks::DockHasPanel("Models")) CreatePanel(0, S::ModelsMenu, false);
        if (S::SplinesMenu == nullptr && ModeHooks::DockHasPanel("Splines")) CreatePanel(1, S::SplinesMenu, false);
    }
    if (mode == 30) ShowPanel(0, S::ModelsMenu);
    if (NeedSplineMenu(mode) && !NeedSplineMenu(old)) ShowPanel(1, S::SplinesMenu);
}

// What leaving the merge or axial mode would lose: the user is asked to apply it.
void ApplyLeftWork(VolumeObject& v, int old) {
    if (old == 30) MergeLeftMesh();
    if (VoxelSculptTool::SomethingMerged) return;
    if (old == 24 && ConfirmApply("NOTHING_APPLIED_HINT") && ModeHooks::ApplyAxial != nullptr) ModeHooks::ApplyAxial(&v);
}

// Leaving the wrap mode: the bent or twisted preview is voxelized when the user agrees, before
// the preview is discarded (afterwards there would be nothing left to apply).
void LeaveWrap(VoxelSculptTool& tool, VolumeObject& v, bool interactive) {
    const bool ask = interactive && !BaseClass::InvisibleMode && !VoxelSculptTool::SomethingMerged;
    if (ask && ConfirmApply("NOTHING_APPLIED_HINT")) tool.WrapParams.ApplyWrap(&v);
    tool.WrapParams.DiscardWrap(&v);
}

} // namespace

void VoxelSculptTool::SetCurrentMode(int mode, bool interactive) {
    VoxelSculptTool& tool = m_VoxelSculptTool;
    const int old = CurrentMode;
    VolumeObject* const v = CurVObj;
    if (mode == old || v == nullptr) return;
    const bool surface = v->SurfMode;
    const bool wasSurfaceTool = !surface && IsPureSurfaceTool(old);
    const bool oldEditsSurface = IsSurfaceToolMode(old) && old != 16;
    const bool redrawAll = IsOneOf(old, {9, 10, 26, 30, 32, 38});
    StopRunningCloth();
    if (old == 23) LeaveWrap(tool, *v, interactive);
    EnsureFinishedPVB();
    const bool oldRect = IsRectMode(old);
    ClearSegSelection(*v);
    ToolPreset(old, ToolRegistryHooks::StoreToolPreset);
    if (old == 16) {
        if (!surface) v->ApplyMeshChange(false);
        TRN_Changed = false;
        ClearSegSelection(*v);
    }
    if (mode == 31) ActivateRefImages(true);
    if (old == 31) ActivateRefImages(false);
    if (old == 24) tool.SHandler.InitTransform();
    const bool oldSurface = IsSurfaceToolMode(old);
    if (VoxelExtension::Current != nullptr) {
        VoxelExtension::Current->OnDeActivate();
        VoxelExtension::Current = nullptr;
    }
    CurrentMode = mode;
    if (mode > 182) {
        for (int i = 0; i < VoxelExts.NValues; ++i) {
            VoxelExtension* ext = VoxelExts[i];
            if (ext == nullptr || ext->ExtensionID != mode) continue;
            VoxelExtension::Current = ext;
            ext->OnActivate();
        }
    }
    if (oldSurface && !IsSurfaceToolMode(mode) && v->PendingSurfChanges) v->ApplyMeshChange(false);
    tool.StoreState();
    if (redrawAll) {
        ++VolumeObject::RenderStamp;
        VolumeObject::WholeDirty = true;
    }
    ClearSegSelection(*v);
    // The preset of the new mode carries pen settings; the smoothing degree is not one of them.
    const float smooth = PenFrameState::SmoothDegree;
    ToolPreset(mode, ToolRegistryHooks::ActivateToolPreset);
    VolumeObject::IgnoreDropUndo = false;
    PenFrameState::SmoothDegree = smooth;
    const bool newRect = IsRectMode(mode);
    if (newRect && !oldRect) {
        if (PenFrameState::SelectionMode == 0) PenFrameState::SelectionMode = DefRectSelectionType;
        DefPenSelectionType = PenFrameState::PenPressureType;
    } else if (oldRect && !newRect) {
        PenFrameState::SelectionMode = 0;
        PenFrameState::PenPressureType = DefPenSelectionType;
        DefPenSelectionType = 0;
    }
    if (mode == 39) {
        if (CurrRawMesh == nullptr) tool.OpenRawMesh("Samples/planeGridFall.obj");
        TransformMode = 1;
    }
    if (mode == 21 || mode == 22) {
        comms::cVec3 origin(0, 0, 0);
        v->TransformPt(origin);
        tool.Placer.Position = origin;
    }
    UpdateDockPanels(mode, old);
    if (interactive && !BaseClass::InvisibleMode) ApplyLeftWork(*v, old);
    if (mode == 23) ++tool.WrapParams.ParamsHash;
    const bool newEditsSurface = IsSurfaceToolMode(mode) && mode != 16;
    if (newEditsSurface != oldEditsSurface) ++VolumeObject::RenderStamp;
    if (oldEditsSurface && !newEditsSurface) v->UnfreezeSurf();
    if (!surface && mode != 17 && IsPureSurfaceTool(mode) && !wasSurfaceTool && interactive) ShowSurfHint();
    tool.CentrifyCGizmo();
}

void VoxelSculptTool::CentrifyCGizmo() {
    VolumeObject* v = CurVObj;
    if (v == nullptr || (CurrentMode != 21 && CurrentMode != 22)) return;
    VoxTreeBranch* layer = VoxTreeBranch::Current();
    if (layer != nullptr && layer->GizmoCenrtified) {
        Placer.Position = layer->GizmoCenter;
        return;
    }
    comms::cVec3 sum(0, 0, 0);
    int count = 0;
    ForEachCell(*v, [&](const tri_DWORD& key, const VolumeCell* cell) {
        if (!cell->HasFlags(VCF_INSIDE)) return;
        comms::cVec3 centre(static_cast<float>(8 * key.x + 4), static_cast<float>(8 * key.y + 4),
                            static_cast<float>(8 * key.z + 4));
        v->TransformPt(centre);
        sum += centre;
        ++count;
    });
    if (layer == nullptr) return;
    const comms::cVec3 average = count > 0 ? sum * (1.0f / static_cast<float>(count)) : comms::cVec3(0, 0, 0);
    Placer.Position = average;
    layer->GizmoCenter = average;
    layer->GizmoCenrtified = true;
}

namespace {
bool surfHintDue = true;
} // namespace

// Once per run, and never after the user ticked the box's check box.
void ShowSurfHint() {
    if (VoxelSculptTool::SilentMode || !surfHintDue || AppOptionsPickState::DontShowSurfaceHint) return;
    surfHintDue = false;
    ShowSurfHintClass checkBox;
    ShowModalMessageBox(TextManager::GetText("SURF_TOOLS_HINT"), " ", Ok, 0, &checkBox, nullptr, nullptr);
}

void RestartSurfHint() { surfHintDue = true; }
