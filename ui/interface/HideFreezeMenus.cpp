// The Hide and Freeze menus: the switch to the hiding or freezing tool, the way frozen areas are
// shown, and the commands that tools publish for hiding and freezing.
#include "ui/interface/MenuBuilders.h"
#include "ui/interface/PenInterface.h"

#include "ui/tools/OptionsState.h"

namespace {

constexpr int kHideCommands = 5;
constexpr int kFreezeCommands = 4;
constexpr int kFreezeViewModes = 6;

} // namespace

void PenInterface::CreateHideMenu() {
    TextMenu* menu = AddTopMenu("Hide", "", "HIDEMENU");
    if (menu == nullptr) return;
    AddMenuLine(menu, "SWITCH_HIDE_TOOL", "SWITCH_HIDE_TOOL_HINT", UiCall(&PenInterface::SwitchTool, 1));
    AddToolsToMenu(kHideCommands, menu);
}

void PenInterface::CreateFreezeMenu() {
    TextMenu* menu = AddTopMenu("Freeze", "", "FREEZEMENU");
    if (menu == nullptr) return;
    AddMenuLine(menu, "SWITCH_FREEZE_TOOL", "SWITCH_FREEZE_TOOL_HINT", UiCall(&PenInterface::SwitchTool, 0));
    AddMenuLine(menu, "TOGGLE_FREEZE_PATTERN", "TOGGLE_FREEZE_PATTERN_HINT",
                UiCall(&PenInterface::ToggleFreezeVievType), {'F', false, false, true});
    AddToolsToMenu(kFreezeCommands, menu);
}

bool PenInterface::ToggleFreezeVievType() {
    int& mode = AppOptionsFrameState::FreezeViewMode;
    mode = (mode + 1) % kFreezeViewModes;
    return false;
}
