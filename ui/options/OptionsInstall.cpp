/*
 * Hands the options to the layers below by filling those layers' static hooks with callbacks and
 * variable addresses. `InstallOptionsHooks` does the assigning and finishes with
 * `InstallLowerLayerHooks`; the other functions are callback bodies that translate between option
 * records and the plain values or structs the hooks use. No option value is copied while
 * installing: a callback reads the option when it is called and an address leads to the variable
 * itself, so later changes are seen without installing again.
 */
#include "ui/options/OptionsInstall.h"

#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "MC/render/RenderRoomHooks.h"
#include "framework/core/EdgeFill.h"
#include "framework/core/Threader.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Mouse3D.h"
#include "framework/render/CursorPos.h"
#include "framework/render/RenderSystemHooks.h"
#include "paint/brush/PenHooks.h"
#include "paint/mesh/PickHooks.h"
#include "ui/options/AppOptions.h"
#include "ui/options/DockLayout.h"
#include "ui/options/InterfaceStates.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/SceneFileHooks.h"
#include "ui/tools/ToolHooks.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/WidgetHooks.h"

namespace {

using A = AppOptions;

// Without a record the result is false and `out` keeps what the caller put there, so defaults set
// beforehand survive.
bool GetWindowPlacement(const char* name, WindowPlacement& out) {
    const WindowPos* record = AppOpt.getPos(name);
    if (record == nullptr) return false;
    out.Pinned = record->EnableTopmost;
    out.Floating = record->EnablePopup;
    out.Resizable = record->EnableSize;
    out.X = static_cast<float>(record->x);
    out.Y = static_cast<float>(record->y);
    out.FloatX = static_cast<float>(record->tpX);
    out.FloatY = static_cast<float>(record->tpY);
    out.Width = record->Width;
    out.Height = record->Height;
    return true;
}

// The reverse copy; a null record is ignored. The casts drop fractions toward zero, so an X of
// 10.7 is kept as 10 and -3.5 as -3, and a position read back can differ slightly from the one
// set. The function itself does not save; that is left to the `Write` hook.
void SetWindowPlacement(const char* name, const WindowPlacement& placement) {
    WindowPos* record = AppOpt.getPos(name);
    if (record == nullptr) return;
    record->EnableTopmost = placement.Pinned;
    record->EnablePopup = placement.Floating;
    record->EnableSize = placement.Resizable;
    record->x = static_cast<int>(placement.X);
    record->y = static_cast<int>(placement.Y);
    record->tpX = static_cast<int>(placement.FloatX);
    record->tpY = static_cast<int>(placement.FloatY);
    record->Width = placement.Width;
    record->Height = placement.Height;
}

// The last entry counts as the newest, index 2 of three. Null stands for an empty list or an empty
// slot.
const char* NewestRecentFile() {
    const int count = A::RecentFiles.NValues;
    return count > 0 && A::RecentFiles[count - 1] != nullptr ? A::RecentFiles[count - 1]->GetText() : nullptr;
}

const RenderHotKey* CommandKey(const char* id) {
    // One static object serves all calls: the returned pointer stays valid, but the next
    // successful lookup overwrites its values, so a caller comparing two keys must copy the first.
    static RenderHotKey key;
    const OneHotKey* hotkey = AppOpt.GetHotKey(id);
    if (hotkey == nullptr) return nullptr;
    key.Code = hotkey->Code;
    key.Ctrl = hotkey->Ctrl;
    key.Shift = hotkey->Shift;
    key.Alt = hotkey->Alt;
    return &key;
}

int ActiveNaviAction() {
    const NaviSystem& navi = A::Navi;
    const int active = navi.ActiveEvent;
    // `ActiveEvent` is an index and is checked before use: with four events, 4 gives -1, the
    // answer for no active action.
    if (active < 0 || active >= navi.Events.NValues || navi.Events[active] == nullptr) return -1;
    return navi.Events[active]->ActionType;
}

void InstallLowerLayerHooks() {
    RenderSystemHooks& r = RenderSystemHooks::s_Hooks;
    r.DebugShadersMode = [] { return A::DebugShadersMode; };
    r.LowShadersQuality = [] { return A::LowShadersQuality; };
    r.ControlsIn3D = [] { return A::ControlsIn3D; };
    r.ControlsWithGradient = [] { return A::ControlsWithGradient; };
    r.EditAreaBorderColor = [] { return A::EditAreaBorderColor; };
    // Here the layer gets the variable's address rather than a callback; the option's static
    // storage keeps that pointer valid for the whole run.
    MT_ChunksWriter::UseMulticoreForSaving = &A::UseMulticoreForSaving;
    Threader::NumProcessors = [] { return A::NumProcessors; };
    EdgeFillHooks::BorderEdgesWidth = [] { return A::BorderEdgesWidth; };
    EdgeFillHooks::FillBordersMode = [] { return A::FillBordersMode; };
    Mouse3DHooks::ActivationKey = &A::M3D_ActivationKey;
    CursorHooks::SnapGrid2D = [] { return A::SnapGrid2D; };
    CursorHooks::ShowGrid2D = [] { return A::ShowGrid2D; };
    CursorHooks::SnapOriginalVerts = [] { return A::SnapOriginalVerts; };
}

} // namespace

void InstallOptionsHooks() {
    FrameStepHooks::WriteOptions = [](bool layout) { AppOpt.Write(layout); };
    FrameStepHooks::AutosaveDue = [] { return AppOpt.CheckAutosave(); };
    FrameStepHooks::TestLayoutStoring = TestLayoutStoring;
    ToolRegistryHooks::StoreToolPreset = [](const char* name) { AppOpt.StoreToolPreset(name); };
    ToolRegistryHooks::ActivateToolPreset = [](const char* name) { AppOpt.ActivateToolPreset(name); };
    ToolRegistryHooks::RefreshHotkeysAssignment = RefreshHotkeysAssignment;
    FileDialogHooks::RememFolderState = [](const char* key, const char* initial) {
        return AppOpt.RememFolderState(key, initial);
    };
    FileDialogHooks::MemFolderState = [](const char* key, const char* folder) { AppOpt.MemFolderState(key, folder); };
    SceneFileHooks::NewestRecentFile = NewestRecentFile;
    WidgetOptionsHooks::GetPos = GetWindowPlacement;
    WidgetOptionsHooks::SetPos = SetWindowPlacement;
    WidgetOptionsHooks::AddWidget = AddWidget;
    WidgetOptionsHooks::Write = [](bool layout) { AppOpt.Write(layout); };
    WidgetOptionsHooks::CommandHotkey = CommandHotkeyText;
    PenHooks::LoadPresets = [](const char* file, bool replace) { PrManager.LoadPresets(file, replace); };
    PenHooks::MessagesColor = [] { return A::MessagesColor; };
    // The brush and the key state share one callback, so both see the same active action.
    PenHooks::NaviPresetAction = ActiveNaviAction;
    KeyStateHooks::ActiveNaviAction = ActiveNaviAction;
    WidgetOptionsHooks::NaviProcess = [](unsigned code) { return A::Navi.Process(static_cast<int>(code)); };
    RenderRoomHooks::GetHotKey = CommandKey;
    RenderRoomHooks::DisplayNaviZone = &A::Navi.DisplayNaviZone;
    RenderRoomHooks::ShowGrid = &A::ShowGrid;
    RenderRoomHooks::ShowAxis = &A::ShowAxis;
    PaintPickHooks::Snap3DGrid = &A::Snap3DGrid;
    InstallLowerLayerHooks();
}
