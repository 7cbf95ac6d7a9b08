// The voxel tool's top menu "Voxels" and its lines in the window menu.
#include "MC/tool/VoxelSculptTool.h"

#include "MC/tool/VoxelInterfaceHooks.h"
#include "MC/tool/VoxelToolHooks.h"
#include "MC/volume/LayerCache.h"
#include "MC/volume/VoxelMenuCommands.h"
#include "MC/volume/VoxelRoomHelpers.h"
#include "ui/tools/OptionsState.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"
#include "ui/widgets/WidgetHooks.h"

#include <cstring>
#include <string>

namespace {

using H = VoxelInterfaceHooks;
using S = VoxelSculptToolState;

// Builds the "Voxels" header with its drop-down menu and adds the tool's lines to the "Popups"
// window menu. Each line is bound to a member command of the global tool, to a plain function, or
// to a static flag or option value that it shows and changes. Commands owned by other parts go
// through hooks, and an absent hook makes the click do nothing. Lines appear in the order they are
// added, so the sequence of calls is the layout of the menu.
void Run(void (*hook)()) {
    if (hook != nullptr) hook();
}

// These wrappers read the hook when the line is clicked, not when the menu is built, so an owner
// may install its entry after the menu exists.
void DefineUnits() { Run(H::DefineSceneUnits); }
void DefineScales() { Run(H::DefineScaleCorrespondence); }
void ShowLayers() { Run(H::ShowVTree); }
void ShowShadersWindow() { Run(H::ShowShaders); }
void ClearSceneCommand() { m_VoxelSculptTool.ClearScene(); }

// A line that runs the tool's command, or a plain command, on a click.
void Line(TextMenu* menu, const char* id, const char* hint, void (VoxelSculptTool::*command)()) {
    TextWidget* line = menu->AddLine(id, hint);
    // The command is bound to the global tool, whichever object builds the menu.
    line->AddCallback(EV_LBUTTONDOWN, new wpcallback<VoxelSculptTool>(&m_VoxelSculptTool, command), true);
}
void Line(TextMenu* menu, const char* id, const char* hint, void (*command)()) {
    TextWidget* line = menu->AddLine(id, hint);
    // A plain command has no object of its own, so the line itself serves as the callback's
    // target; the command receives nothing from it.
    line->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(line, command), true);
}
// The hint's ID is derived from the line's: "Multicore" looks up "Multicore_HINT". The line keeps
// the pointer to the flag, so the flag must outlive the menu; the callers pass static members.
void Check(TextMenu* menu, const char* id, bool* value) {
    TextWidget* line = menu->AddLine(id, (std::string(id) + "_HINT").c_str());
    line->CheckTarget = value;
}

}  // namespace

// x is the left edge of the header, and the result is the room it takes up, so that the caller can
// place whatever follows it.
int VoxelSculptTool::CreateCustomMenu(BaseWidget* parent, int x) {
    auto* header = new TextWidget;
    header->Text.Assign(TextManager::GetText("Voxels"));
    header->X = static_cast<float>(x);
    header->Y = 0;
    // The toolset's height is taken off the menu height, or nothing when the hook is absent: 30
    // and 10 leave 20.
    header->Height = static_cast<float>(WidgetInterfaceHooks::MenuHeight - (H::ToolsetHeight != nullptr ? H::ToolsetHeight() : 0));
    header->TextSize = 12;
    // The width is measured from the text, so the text and its size have to be set before this
    // line.
    header->Width = header->GetRealWidth() + 8;
    parent->AddSubWidget(header);
    if (H::EnableTMHL != nullptr) H::EnableTMHL(header);
    auto* menu = new TextMenu(3, 1, "VOXMENU");
    menu->IsTopMenu = true;
    header->AddSubWidget(menu);

    Line(menu, "DefineUnits", "DefineUnits_HINT", DefineUnits);
    Line(menu, "DefineScaleCorrespondence", "DefineScaleCorrespondence_HINT", DefineScales);
    // The overload of Line follows from how the command is declared: a non-static member gives a
    // member pointer and runs on the tool, a static one gives a plain function pointer.
    Line(menu, "IncreaseResolution", "IncreaseResolution_HINT", &VoxelSculptTool::IncreaseResolution);
    Line(menu, "Resample", "Resample_HINT", &VoxelSculptTool::ResampleScene);
    Line(menu, "MakeSymm", "MakeSymm_HINT", &VoxelSculptTool::MakeSymm);
    Line(menu, "ClearScene", "ClearScene_HINT", ClearSceneCommand);
    Line(menu, "SmoothObject", "SmoothObject_HINT", &VoxelSculptTool::SmoothObject);
    Line(menu, "UnhideAll", "UnhideAll_HINT", &VoxelSculptTool::UnhideAll);
    Line(menu, "InvertHide", "InvertHide_HINT", &VoxelSculptToolState::InvertHide);
    Line(menu, "DeleteHidden", "DeleteHidden_HINT", &VoxelSculptToolState::DeleteHidden);
    Line(menu, "SeparateHidden", "SeparateHidden_HINT", &VoxelSculptTool::SeparateHidden);
    Line(menu, "HideButCurrent", "HideButCurrent_HINT", &VoxelSculptTool::HideButThis);
    menu->AddSeparator();
    Line(menu, "ToggleCachingVolume", "ToggleCachingVolume_HINT", CacheLayer);
    Line(menu, "UnCacheVisible", "UnCacheVisible_HINT", UnCacheVis);
    Line(menu, "CacheVisible", "CacheVisible_HINT", CacheVis);
    Line(menu, "ClearAllCache", "ClearAllCache_HINT", ClearAllCache);
    // The line just added becomes the parent of the submenu, whose entries then form one radio
    // group.
    TextMenu* caching = menu->AddSubmenu(menu->AddLine("CacheVisualisation", "CacheVisualisation_HINT"), "CacheVisualisation");
    // The position in this array is the value kept in CachingMethod: "Reduce4X" is 2. Reordering
    // the names would change what a stored setting means.
    const char* const ways[] = {"DontShowCache", "Reduce2X", "Reduce4X", "Reduce8X"};
    for (int i = 0; i < 4; ++i) {
        TextWidget* line = caching->AddLine(ways[i], (std::string(ways[i]) + "_HINT").c_str());
        line->RadioTarget = &AppOptionsFrameState::CachingMethod;
        line->RadioValue = i;
    }
    AddCustomMenu(menu, "Voxels", nullptr, nullptr, nullptr, true);
    menu->AddSeparator();
    Check(menu, "CastShadows", &S::CastShadows);
    Check(menu, "Multicore", &S::Multicore);
    Check(menu, "IncrementalRender", &S::IncrementalRender);
    Check(menu, "SkipRendering", &S::SkipRendering);
    // Only the device program has a device path to switch; it alone installs the release of the
    // device buffers.
    if (VoxelToolHooks::ClearCudaArrays != nullptr) Check(menu, "UseCUDA", &S::UseCUDA);
    Check(menu, "Highlight", &S::Highlight);
    Check(menu, "AccurateSmoothing", &S::AccurateSmoothing);
    Check(menu, "MoveBasedGrowth", &S::MoveBasedGrowth);
    // Four units of gap are added to the header's width, which already has 8 of padding: a text 50
    // wide gives a header of 58 and a result of 62.
    return static_cast<int>(header->Width + 4);
}

// Menus with another name are left untouched, as are calls with a null menu or name.
void VoxelSculptTool::CreateToolSpecificWindows(TextMenu* menu, const char* name) {
    if (menu == nullptr || name == nullptr || std::strcmp(name, "Popups") != 0) return;
    Line(menu, "VoxTree", "", ShowLayers);
    Line(menu, "ShadersMenu", "ShadersMenu_HINT", ShowShadersWindow);
    // The panel is created only while its slot is empty. Registering the slot's address lets it be
    // cleared when the panel dies, so a later call can create a new one instead of using a dead
    // pointer.
    if (ShadersMenu == nullptr && H::CreateDockableShadersPanel != nullptr) {
        ShadersMenu = H::CreateDockableShadersPanel();
        BaseWidget::AddImportantWidget(&ShadersMenu);
    }
}
