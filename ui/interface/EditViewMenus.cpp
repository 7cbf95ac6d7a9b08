// The Edit ("COMMANDS") and View ("VIEW") menus of the bar: undo and redo, the commands tools
// publish, projection and hotkey files, options; the shading modes, guides, grids, snapping and
// the orthographic camera.
#include "ui/interface/FileCommands.h"
#include "ui/interface/MenuBuilders.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/ScreenGrid.h"

#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OneHotKey.h"
#include "ui/options/OptForm.h"

#include <utility>

namespace {

// Builds two top menus whose lines are bound, while the menu is made, to a method call, a file
// command slot or a bool that a check line switches. Each builder gives up when AddTopMenu returns
// null. CreateEditMenu reads isNew, which CreateFileMenu works out from the scene, so the File
// menu has to be built first for the two to agree. Conditions such as DetectDP() are likewise
// tested during building, so a change shows only after a rebuild.
constexpr int kToolCommandsCategory = 17;
constexpr int kGridRadioGroup = 7;

// The id serves as label and hint alike. The type is stored in the callback, and a line without a
// key passes the empty MenuKey.
TextWidget* AddViewType(TextMenu* menu, const char* id, int type, MenuKey key = {}) {
    return AddMenuLine(menu, id, id, UiCall(&PenInterface::SelectViewType, type), key);
}

// Answers true, the usual sign that a click was handled.
bool SetupCustomGridCommand() {
    SetupCustomGrid();
    return true;
}

} // namespace

void PenInterface::CreateEditMenu() {
    TextMenu* menu = AddTopMenu("COMMANDS", "", "COMMANDSMENU");
    if (menu == nullptr) return;
    // An empty scene keeps only the hotkey and options lines below this block.
    if (!isNew) {
        AddMenuLine(menu, "UNDO", "", UiCall(&PenInterface::DoComm, 0, 0, 255), CtrlKey('Z'));
        AddMenuLine(menu, "REDO", "", UiCall(&PenInterface::DoComm, 1, 0, 255), CtrlKey('Y'));
        menu->AddSeparator();
        AddToolsToMenu(kToolCommandsCategory, menu);
        menu->AddSeparator();
        AddToolsToMenu(0, menu);
        AddCheckLine(menu, "ProjectThrough", "ProjectThrough_HINT", &AppOptions::ProjectionThrough);
        menu->AddSeparator();
    }
    AddFileCommandLine(menu, "LoadHotkeys", "LoadHotkeys_HINT", &FileCommands::WindowCmd, 31);
    AddFileCommandLine(menu, "SaveHotkeys", "SaveHotkeys_HINT", &FileCommands::WindowCmd, 21);
    AddMenuLine(menu, "OPTIONS", "OPTIONS_HINT", UiCall(&PenInterface::ShowOptions));
}

// The leading :: in the body picks the free function; without it the method would call itself
// without end.
bool PenInterface::ShowOptions() {
    ::ShowOptions();
    return true;
}

void PenInterface::CreateViewMenu() {
    TextMenu* menu = AddTopMenu("VIEW", "", "VIEWMENU");
    if (menu == nullptr) return;
    // Keys and type numbers are unrelated: key 1 selects type 8, key 5 selects type 3.
    AddViewType(menu, "VIEW_RELIEF_ONLY", 8, {'1'});
    AddViewType(menu, "VIEW_NON_SHADED", 6, {'2'});
    AddViewType(menu, "VIEW_SPECULAR_ONLY", 7, {'3'});
    menu->AddSeparator();
    AddCheckLine(menu, "VIEW_TEXTURE_FILTERING", "VIEW_TEXTURE_FILTERING_HINT",
                 reinterpret_cast<bool*>(&TextureFiltering));
    if (DetectDP()) AddCheckLine(menu, "VIEW_DISP", "VIEW_DISP_HINT", &DisplaceObject);
    AddCheckLine(menu, "VIEW_WIREFRAME", "VIEW_WIREFRAME", &DrawWireframe, {'4'});
    // The check flips the lowest byte of the int, so the line switches it between 0 and 1.
    AddCheckLine(menu, "VIEW_LOWPOLY", "VIEW_LOPOLY_HINT", reinterpret_cast<bool*>(&GeneralPen::ViewLoPoly), {'6'});
    AddViewType(menu, "VIEW_SHADED", 3, {'5'});
    AddViewType(menu, "VIEW_LOW_SHADED", 5, {'7'});
    AddViewType(menu, "VIEW_SKY_SHADED", 4);
    menu->AddSeparator();
    AddCheckLine(menu, "SHOW_GRID_3D", "", &AppOptions::ShowGrid);
    TextMenu* grid = menu->AddSubmenu(menu->AddLine("GRID_DENSITY", ""), "GRID_PROP");
    // Only the first entry names std::pair. It fixes the element type, and the other three brace
    // pairs are converted to it.
    for (const auto& [id, value] : {std::pair{"RARE_GRID", &AppOptions::RareGrid}, {"NORMAL_GRID", &AppOptions::NormalGrid},
                                    {"DENSE_GRID", &AppOptions::DenseGrid}, {"CUSTOM_GRID", &AppOptions::CustomGrid}})
        AddCheckLine(grid, id, "", value)->RadioGroup = kGridRadioGroup;
    AddMenuLine(grid, "CUSTOMIZE_GRID", "CUSTOMIZE_GRID_HINT", FreeCall(&SetupCustomGridCommand));
    menu->AddSeparator();
    AddCheckLine(menu, "SHOW_AXIS", "SHOW_AXIS_HINT", &AppOptions::ShowAxis);
    // This line drives ShowGrid2D, while SHOW_GRID_3D above drives ShowGrid; the ids alone do not
    // tell them apart.
    AddCheckLine(menu, "SHOW_GRID", "SHOW_GRID_HINT", &AppOptions::ShowGrid2D, CtrlKey(222));
    AddCheckLine(menu, "SNAP_TO_GRID", "SNAP_TO_GRID_HINT", &AppOptions::SnapGrid2D);
    AddCheckLine(menu, "SNAP_TO_ORIG_VERTS", "SNAP_TO_ORIG_VERTS_HINT", &AppOptions::SnapOriginalVerts);
    menu->AddSeparator();
    AddCheckLine(menu, "VIEW_ORTHO", "VIEW_ORTHO_HINT", &isOrthoCamera, {101});
    menu->AddSeparator();
    AddFileCommandLine(menu, "AdjustSubpatching", "AdjustSubpatching_HINT", &FileCommands::SetupSubpatches);
}
