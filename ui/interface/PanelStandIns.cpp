// The least forms of the panels and handlers that later work builds in their place: each menu
// shows its title in the menu row (the Window menu with the one line that opens the space menu),
// the other builders add nothing yet.
#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/MenuBuilders.h"

#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

namespace {

// A title with an empty drop-down menu.
void AddMenuTitle(const char* id) { AddTopMenu(id, "", ""); }

} // namespace

void PenInterface::CreateTexturesMenu() { AddMenuTitle("TEXTURES_MENU"); }

void PenInterface::CreateWindowMenu() {
    TextMenu* menu = AddTopMenu("WINDOW_MENU", "", "Windows");
    if (menu == nullptr) return;
    TextMenu* popups = menu->AddSubmenu(menu->AddLine("Popups", ""), "");
    // Space over the view opens the space menu through this line's hotkey.
    AddMenuLine(popups, "SHOW_TOOLS_PALETTE", "SHOW_TOOLS_PALETTE_HINT", UiCall(&PenInterface::ShowSomeMenu, 3),
                MenuKey{32});
}
