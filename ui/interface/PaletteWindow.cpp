// The palette window: a grid of 12-pixel cells, one per palette colour, with an add button,
// the cells' colour and click, the editing commands and the swatch files of "Palette\".
#include "ui/interface/Palette.h"
#include "ui/interface/PaletteCommands.h"

#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/PenLibraryScheme.h"

#include "ClassEngine/reflection/_str.h"
#include "framework/platform/FileLists.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/Widgets.h"
#include "ui/widgets/WidgetsFolder.h"

#include <algorithm>

namespace {

using UI = PenInterface;

// Cell height, and the least cell width unless the window itself is narrower.
constexpr int kCell = 12;
// Inserting or deleting a single colour and choosing a swatch file write the palette to this name.
constexpr const char* kDefaultPalette = "default.aco";

// Callback arguments are whole numbers, so a window travels through them as its address.
BaseWidget* Widget(long long word) { return reinterpret_cast<BaseWidget*>(static_cast<std::intptr_t>(word)); }

unsigned PackedPenColour() {
    const comms::cVec4& c = GeneralPen::Color;
    auto byte = [](float v) { return static_cast<unsigned>(std::clamp(static_cast<int>(v * 255), 0, 255)); };
    return byte(c.w) << 24 | byte(c.z) << 16 | byte(c.y) << 8 | byte(c.x);
}

// The reverse of `PackedPenColour`: x comes from the lowest byte, alpha from the highest.
comms::cVec4 Unpacked(unsigned c) {
    auto part = [c](int shift) { return static_cast<float>((c >> shift) & 0xFF) * (1.0f / 255); };
    return comms::cVec4(part(0), part(8), part(16), part(24));
}

// Positions in `AcoList` are the arguments of the dock menu's lines, so a new listing has to be
// followed by new lines, as `BuildDockMenu` does.
void ListSwatchFiles() {
    ClassArray<_str> files;
    CreateSortedFileList("Palette\\", "*.aco", files, false);
    UI::AcoList.clear();
    for (int i = 0; i < files.NValues; ++i)
        if (files[i] != nullptr) UI::AcoList.emplace_back(files[i]->GetText());
}

} // namespace

void BuildGridMenu(BaseWidget* window) {
    FrameWidget* menu = window->AssignPropPanel(true);
    // -1 stands for the whole palette; the other lines pass the window, in which `FindPalIdx`
    // looks up the clicked cell.
    AddLibraryLine(menu, "DELALL_PELM", "DELALL_PELM_HINT", UiCall(&UI::DelPalColor, -1));
    AddLibraryLine(menu, "DEL_PELM", "DEL_PELM_HINT", UiCall(&UI::DelPalColor, window));
    AddLibraryLine(menu, "INS_PELM", "INS_PELM_HINT", UiCall(&UI::InsPalColor, window));
    AddLibraryLine(menu, "CHANGE_PELM", "CHANGE_PELM_HINT", UiCall(&UI::EditPalColor, window));
}

void BuildDockMenu(BaseWidget* window) {
    FrameWidget* menu = window->AssignDockPropPanel();
    if (menu == nullptr) return;
    AddLibraryLine(menu, "LOAD_PALETTE", "LOAD_PALETTE_HINT", UiCall(&UI::LoadPalette));
    AddLibraryLine(menu, "SAVE_PALETTE", "SAVE_PALETTE_HINT", UiCall(&UI::SavePalette));
    menu->AddPropPanelElement("", "", false);
    ListSwatchFiles();
    for (size_t i = 0; i < UI::AcoList.size(); ++i) {
        std::string name = UI::AcoList[i];
        // Only the label loses its folder: "Palette\a.aco" would show as "a.aco", while
        // `OnSelectPal2` loads the full entry by its index.
        const size_t slash = name.find_last_of("/\\");
        if (slash != std::string::npos) name.erase(0, slash + 1);
        AddLibraryLine(menu, ("#" + name).c_str(), "", UiCall(&UI::OnSelectPal2, static_cast<long long>(i)));
    }
}

bool PenInterface::SetupPalette() {
    BaseWidget* window = BaseWidget::CurrentWidget;
    if (window == nullptr) return false;
    const int count = GeneralPen::Palette.NValues;
    const int W = static_cast<int>(window->Width);
    // Stands for the state the grid was built from: 20 colours in a window of 120 x 100 give 241.
    // While it is unchanged the cells are kept and only laid out again; an empty window is filled
    // in either case.
    const int signature = count + W + static_cast<int>(window->Height) + 1;
    if (signature == PALH && window->SubWidgets.NValues > 0) {
        window->_setup_positions();
        return false;
    }
    PALH = signature;
    window->DestroySubWidgets();
    const int columns = std::max(1, W / kCell);
    int column = 0, y = 2;
    auto place = [&](BaseWidget* cell) {
        // Whole-number edges spread the leftover pixels over the row. A width of 125 makes 10
        // columns: the first cell spans 0 to 12, the second 12 to 25, and the last ends exactly at
        // 125, which is what the wrap test below relies on.
        const int x0 = W * column / columns, x1 = W * (column + 1) / columns;
        cell->X = static_cast<float>(x0);
        cell->Y = static_cast<float>(y);
        cell->Width = static_cast<float>(x1 - x0);
        cell->Height = kCell;
        window->AddSubWidget(cell);
        if (W <= x1) {
            column = 0;
            y += kCell;
        } else {
            ++column;
        }
    };
    for (int k = 0; k < count; ++k) {
        auto* cell = new PanelWidget;
        place(cell);
        // Cells keep an index, not a colour, so a changed entry shows at the next drawing without
        // a rebuild.
        cell->AddCallback(EV_DRAW, UiCall(&UI::OnPalItemDraw, k), false);
        DrawWidgetOnce(cell);
        // Cells built while `ReszMask` is not 0 draw their colour but take no clicks.
        if (ReszMask == 0) {
            cell->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::OnPalClick, k), false);
            cell->AddCallback(EV_RBUTTONDOWN, UiCall(&UI::OnPalClick, k), false);
        }
    }
    auto* add = new DrawTexRect;
    add->SetIcon(0, 58, 0, 0);
    add->Color = 0xFFFFFFFFu;
    add->SetHint("INS_PELM_HINT");
    add->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::AddPaletteItem), false);
    // Noted before the add button is placed, because `place` moves y down once a row is full. With
    // 25 colours at width 120 the button lies in the row at 26, and a docked window becomes 42
    // high.
    const int lastRow = y;
    place(add);
    // `place` gave the button its column's width, which can exceed 12; this makes it square again.
    add->Width = kCell;
    BuildGridMenu(window);
    // The signature was taken with the old height, so a changed height here leads to another
    // rebuild on the next call.
    if (window->CheckIfInDock()) window->Height = static_cast<float>(lastRow + 16);
    BuildDockMenu(window);
    window->_setup_positions();
    return false;
}

// The index is checked because the palette may have shrunk since the cells were built. Alpha is
// forced to opaque for display only; the palette entry keeps its own.
bool PenInterface::OnPalItemDraw(long long index) {
    if (index >= 0 && index < GeneralPen::Palette.NValues && BaseWidget::CurrentWidget != nullptr)
        BaseWidget::CurrentWidget->Color = GeneralPen::Palette[static_cast<int>(index)] | 0xFF000000u;
    return true;
}

// Serves both buttons: the right one sets colour 1, the left one colour 0, and the right one wins
// if both are down. Both flags are cleared so that later code does not see the same press again.
bool PenInterface::OnPalClick(long long index) {
    if (_NAVY() || index < 0 || index >= GeneralPen::Palette.NValues) return true;
    int target;
    if (Widgets::rPressed) target = 1;
    else if (Widgets::lPressed) target = 0;
    else return true;
    Widgets::lPressed = Widgets::rPressed = false;
    GeneralPen::SetColor(target, Unpacked(GeneralPen::Palette[static_cast<int>(index)]));
    // A palette shown as a pop-up closes after a pick.
    for (BaseWidget* w = BaseWidget::CurrentWidget; w != nullptr; w = w->GetParentWidget()) {
        auto* folder = dynamic_cast<WidgetsFolder*>(w);
        // Docked folders and other parents are passed over; just the nearest floating folder is
        // closed.
        if (folder == nullptr || !folder->Floating) continue;
        folder->SetState(false);
        break;
    }
    return true;
}

// The larger count changes the signature in `SetupPalette`, which then builds a cell for the new
// colour.
bool PenInterface::AddPaletteItem() {
    GeneralPen::Palette.Add(PackedPenColour());
    return true;
}

bool PenInterface::InsPalColor(long long container) {
    const int k = FindPalIdx(Widget(container));
    if (k < 0) return false;
    GeneralPen::Palette.Insert(k, PackedPenColour());
    GeneralPen::SavePalette(kDefaultPalette);
    return false;
}

bool PenInterface::DelPalColor(long long container) {
    // Tested first, since -1 is no window address. Clearing returns before the save, so
    // "default.aco" keeps its colours.
    if (container == -1) {
        GeneralPen::Palette.Clear();
        return false;
    }
    const int k = FindPalIdx(Widget(container));
    if (k < 0) return false;
    GeneralPen::Palette.Del(k, 1);
    GeneralPen::SavePalette(kDefaultPalette);
    return false;
}

bool PenInterface::EditPalColor(long long container) {
    const int k = FindPalIdx(Widget(container));
    if (k >= 0) ShowColorPickerDialog(GeneralPen::Palette[k]);
    return false;
}

bool PenInterface::OnSelectPal2(long long index) {
    if (index < 0 || index >= static_cast<long long>(AcoList.size())) return true;
    // A file that cannot be read leaves the palette in use, and "default.aco", as they were.
    if (GeneralPen::LoadPalette(AcoList[size_t(index)].c_str())) GeneralPen::SavePalette(kDefaultPalette);
    return true;
}

// `Palette` here is the window, not the pen's colour list. `AutoShift2` opens it at its own place
// within 200 ms of a left click, otherwise centred under the cursor.
bool PenInterface::ChoosePalette() {
    if (Palette != nullptr) AutoShift2(Palette);
    return false;
}

bool PenInterface::LoadPalette() { return PaletteCommands::LoadPalette != nullptr && PaletteCommands::LoadPalette(); }

bool PenInterface::SavePalette() { return PaletteCommands::SavePalette != nullptr && PaletteCommands::SavePalette(); }

// Menu commands run after the right-click, when the mouse has moved on to the menu, so the
// remembered position is used. Only `PanelWidget` children are counted, which keeps k equal to the
// palette index as long as the cells are added in palette order. On a shared edge the earlier cell
// wins.
int FindPalIdx(BaseWidget* container) {
    if (container == nullptr) return -1;
    int k = 0;
    for (int i = 0; i < container->SubWidgets.NValues; ++i) {
        auto* cell = dynamic_cast<PanelWidget*>(container->SubWidgets[i]);
        if (cell == nullptr) continue;
        const float x = static_cast<float>(Widgets::LastRmbX), y = static_cast<float>(Widgets::LastRmbY);
        const bool inside = x >= cell->ScreenX && x <= cell->ScreenX + cell->Width && y >= cell->ScreenY &&
                            y <= cell->ScreenY + cell->Height;
        if (inside) return k < GeneralPen::Palette.NValues ? k : -1;
        ++k;
    }
    return -1;
}
