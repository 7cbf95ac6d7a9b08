// The camera shortcuts of the scene: adding the current view, deleting one, stepping through
// them, and emptying the list when the scene is cleared.
#include "paint/tools/StdPenTool.h"

#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/tools/PenToolHooks.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/TextManager.h"

#include <cstdio>

namespace {

// The text found under the id serves as the format string for the value. Without the warning hook
// nothing is shown.
void ShowMessage(const char* id, int value) {
    if (PenToolHooks::ShowFloatingWarning == nullptr) return;
    char text[512];
    std::snprintf(text, sizeof(text), TextManager::GetText(id), value);
    PenToolHooks::ShowFloatingWarning(text, 1000);
}

// Copies the viewer's camera block and the free viewer's orbit state into the shortcut.
void TakeView(CameraShortcut& s) {
    // Each viewer is read only when it exists; otherwise the shortcut keeps its defaults for that
    // part.
    if (comms::cViewer* viewer = GetViewer()) s.Camera = *viewer;
    if (comms::cFreeViewer* free = GetFreeViewer()) {
        s.m_ToEye = free->Distance;
        s.m_OrthoScale = free->Zoom;
        s.m_Center = free->Center;
        s.m_CenterShiftX = free->ShiftX;
        s.m_CenterShiftY = free->ShiftY;
        s.m_Persp = !free->IsOrtho;
    }
}

// Puts the shortcut's camera on the viewer, keeping the viewer's viewport and orthographic
// values, then its orbit state on the free viewer.
void RestoreView(CameraShortcut& s) {
    comms::cViewer* viewer = GetViewer();
    comms::cFreeViewer* free = GetFreeViewer();
    s.Camera.FixedAspect = 0;
    if (viewer != nullptr) {
        s.Camera.Viewport = viewer->Viewport;
        s.Camera.Ortho = viewer->Ortho;
        s.Camera.OrthoZoom = viewer->OrthoZoom;
        s.Camera.OrthoDepth = viewer->OrthoDepth;
    }
    // The two flags have opposite meanings, so they are equal exactly when the projections differ:
    // an orthographic viewer (true) with a perspective shortcut (true) needs the switch.
    if (free != nullptr && free->IsOrtho == s.m_Persp) {
        if (s.m_Persp) free->SetPerspProj();
        else free->SetOrthoProj(comms::cFreeViewer::OrthoView::None);
        PenInterfaceFrameState::isOrthoCamera = !s.m_Persp;
    }
    if (viewer != nullptr) {
        // Assigns only the state part of the viewer and leaves its other members alone; the update
        // has to follow the new values.
        static_cast<comms::cViewerState&>(*viewer) = s.Camera;
        viewer->Update();
    }
    if (free != nullptr) {
        free->Distance = s.m_ToEye;
        free->Zoom = s.m_OrthoScale;
        free->Center = s.m_Center;
        free->ShiftX = s.m_CenterShiftX;
        free->ShiftY = s.m_CenterShiftY;
        // The shortcut has no such flag, so it is derived from the two shifts.
        free->Shifted = s.m_CenterShiftX != 0 || s.m_CenterShiftY != 0;
        free->Update();
    }
}

}  // namespace

// Captures the current settings by letting the preset manager add a preset, copying the one at the
// front into the shortcut and removing it from the list again. The shortcut therefore holds its
// own copy.
int StdPenTool::AddCamShortcut() {
    PrManager.AddPreset();
    if (PrManager.Presets.NValues == 0 || PrManager.Presets[0] == nullptr) return CamShortcuts.NValues - 1;
    auto* s = new CameraShortcut;
    OnePreset* preset = PrManager.Presets[0];
    preset->Copy(&s->MtlPreset, false);
    PrManager.Presets.DelElement(0);
    // Stepping to the shortcut applies its material (and the tool when the preset kept it).
    PresetsSettings& sets = s->MtlPreset.Sets;
    sets.StorePenShape = sets.StorePenSettings = sets.StoreStrip = sets.StoreRadius = sets.StoreDepth = false;
    sets.StoreFocal = sets.StoreSmooth = sets.StoreColors = sets.StoreOpacity = sets.StoreSpecular = false;
    sets.StoreSpeclOpacity = sets.StoreFillPattern = false;
    sets.StoreMaterial = true;
    TakeView(*s);
    // A new shortcut goes right after the active one and becomes active: with three shortcuts and
    // number 1 active, it lands at 2. An empty list has nothing to insert after, so it starts at
    // 0.
    if (CamShortcuts.NValues == 0) {
        CamShortcuts.Add(s);
        LastActiveCamShortcut = 0;
    } else {
        CamShortcuts.Insert(LastActiveCamShortcut + 1, s);
        ++LastActiveCamShortcut;
    }
    s->SetParent(&CamShortcuts);
    ShowMessage("ADD_CAM_SHORTCUT_MSG", LastActiveCamShortcut);
    return CamShortcuts.NValues - 1;
}

// An index of -1 means the active shortcut. The range check also covers an empty list, where the
// active index is still 0.
void StdPenTool::DelCamShortcut(int index) {
    if (index == -1) index = LastActiveCamShortcut;
    if (index < 0 || index >= CamShortcuts.NValues) return;
    ShowMessage("DEL_CAM_SHORTCUT_MSG", index);
    CamShortcuts.DelElement(index);
    // Deleting the last of three while it is active moves the active index from 2 to 1. Once the
    // list is empty the count gives -1, which the next line lifts to 0.
    if (LastActiveCamShortcut >= CamShortcuts.NValues) LastActiveCamShortcut = CamShortcuts.NValues - 1;
    if (LastActiveCamShortcut < 0) LastActiveCamShortcut = 0;
}

// Takes `step` as an offset from the active shortcut when `relative` is set, and otherwise as an
// index. The view is restored first, then the preset is activated.
void StdPenTool::ActivateCamShortcut(int step, bool relative) {
    const int count = CamShortcuts.NValues;
    if (count == 0) return;
    // Adding the count lets one step back from the first shortcut wrap: with four, (0 - 1 + 4) % 4
    // = 3. A larger step back can stay negative, as (0 - 6 + 4) % 4 = -2 does, and is refused
    // below.
    const int i = ((relative ? LastActiveCamShortcut + step : step) + count) % count;
    if (i < 0 || CamShortcuts[i] == nullptr) return;
    LastActiveCamShortcut = i;
    CameraShortcut& s = *CamShortcuts[i];
    RestoreView(s);
    // The presets list only borrows the shortcut's preset for the activation.
    auto& slots = static_cast<ClassArray<OnePreset>::Slots&>(PrManager.Presets);
    s.MtlPreset.SetParent(&PrManager.Presets);
    const int at = slots.Add(&s.MtlPreset);
    if (at >= 0) {
        PrManager.ActivatePreset(at);
        // The preset is a member of the shortcut, so only its slot may go; freeing the object here
        // would corrupt the shortcut.
        slots.Del(at, 1);
    }
    // Restores the parent even when no slot could be added.
    s.MtlPreset.SetParent(&s);
}

// Gives a shortcut's camera without touching the live viewers or the active index. The caller's
// viewport, aspect and clip plane survive, and a bad index leaves `out` as it was.
void StdPenTool::CamShortcutView(int index, comms::cViewerState& out) {
    if (index < 0 || index >= CamShortcuts.NValues || CamShortcuts[index] == nullptr) return;
    const comms::cViewerState kept = out;
    out = CamShortcuts[index]->Camera;
    out.Viewport = kept.Viewport;
    out.FixedAspect = kept.FixedAspect;
    out.ClipPlaneEnabled = kept.ClipPlaneEnabled;
    out.ClipPlane = kept.ClipPlane;
}

// Index 0 is also what the first added shortcut gets.
void StdPenTool::OnClear() {
    CamShortcuts.reset_class(&CamShortcuts);
    LastActiveCamShortcut = 0;
}
