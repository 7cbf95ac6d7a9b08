// The shared parts of the library panels: hash, grid, cells, add button and folder menu lines.
#include "ui/interface/PenLibraryScheme.h"

#include "ui/interface/InterfaceWidgets.h"

#include "framework/core/cStr.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "framework/render/ImmediateBatches.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/TextMenu.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

using UI = PenInterface;

// Wrapping 32-bit arithmetic without the undefined overflow of signed ints.
int WrapInt(long long value) { return static_cast<int>(static_cast<std::uint32_t>(value)); }

} // namespace

// The result is compared only for equality, so a change in any input should move it. Key 1 with 3
// items, a 200 by 100 window and icon size 1 sums to 305 and gives 183456 + 305 = 183761.
int LibraryPanelHash(int key, int count, float width, float height, int iconSize) {
    const float sum = static_cast<float>(count) + 1.0f + width + height + static_cast<float>(iconSize);
    // The product is taken in 64 bits, where an int key times 183456 always fits; it is cut to 32
    // bits only at the end by WrapInt.
    const long long product = static_cast<long long>(key) * 183456LL;
    return WrapInt(product + static_cast<long long>(static_cast<int>(sum)));
}

// The new hash is stored before the panel is rebuilt, so a change is reported once: a caller that
// gets false must rebuild then, since the next call with the same hash answers true.
bool LibraryPanelUnchanged(int& stored, int hash) {
    if (hash == stored) return true;
    stored = hash;
    return false;
}

// The pointers lead to static lists of GeneralPen, so callers must not delete them, and they must
// test for null.
ItemsFolder* LibraryFolder(long long kind) {
    switch (kind) {
    case 0: return &GeneralPen::PFolder;
    case 1: return &GeneralPen::SFolder;
    case 2: return &GeneralPen::MFolder;
    case 3: return &GeneralPen::MskFolder;
    case 4: return &GeneralPen::ObjFolder;
    case 5: return &GeneralPen::SplFolder;
    default: return nullptr;
    }
}

ItemsFolder& LibraryFolderOrMasks(long long kind) {
    ItemsFolder* list = LibraryFolder(kind);
    return list != nullptr ? *list : GeneralPen::MskFolder;
}

// The smallest cell decides how many columns fit, then the cell grows to share out the rest. Width
// 216, icon size 3 and unit 16 leave 200 pixels inside; 200 / 64 gives 3 columns, and 200 / 3
// widens each cell to 66.
LibraryGrid::LibraryGrid(float width, int iconSize, int unit, int count) {
    const float inner = width - 16.0f;
    // At least one column is kept even for a narrow window or the zero width of a missing one,
    // because the lines below and CellX and CellY divide by Columns.
    Columns = std::max(1, static_cast<int>(inner / static_cast<float>(unit * iconSize + unit)));
    Cell = std::max(1, static_cast<int>(inner / static_cast<float>(Columns)));
    // This is count + 1 divided by Columns, rounded up, the extra one being the add button: with 3
    // columns, 5 items need 2 rows and 6 items need 3.
    Rows = (Columns + std::max(0, count)) / Columns;
}

// With 3 columns of 66 pixels, cell 0 starts at x = 132, cell 2 at 0, and cell 3 is back at 132 in
// the next row.
float LibraryGrid::CellX(int i) const { return static_cast<float>((Columns - 1 - i % Columns) * Cell); }

// The division must come first, as it drops the remainder: cell 4 of 3 columns gives 1 * 66 = 66,
// while multiplying first would give 88.
float LibraryGrid::CellY(int i) const { return static_cast<float>(i / Columns * Cell); }

// With a null window the container stays null, and AddItem, AddButton and Finish then do nothing
// to any widget.
LibraryPanelBuild::LibraryPanelBuild(BaseWidget* window, int count, int iconSize, int unit)
    : m_Window(window), m_Grid(window != nullptr ? window->Width : 0.0f, iconSize, unit, count), m_Count(count) {
    if (window == nullptr) return;
    // The old contents go before the new container is added; in the other order the container
    // would be removed with them.
    window->DestroySubWidgets();
    m_Container = AddPlain(window, 0, 0, window->Width, window->Height - 2);
    m_Container->ClipChildren = true;
}

// The index is not checked against the count; index m_Count would land on the add button's cell.
DrawTexRect* LibraryPanelBuild::AddItem(int index, unsigned panelColour) {
    if (m_Container == nullptr) return nullptr;
    // One pixel less than the cell leaves a gap between neighbours: a cell of 66 holds a square of
    // 65.
    const float side = static_cast<float>(m_Grid.Cell - 1);
    auto* panel = new PanelWidget;
    panel->X = m_Grid.CellX(index);
    panel->Y = m_Grid.CellY(index);
    panel->Width = panel->Height = side;
    panel->Color = panelColour;
    m_Container->AddSubWidget(panel);
    auto* icon = new DrawTexRect;
    icon->X = icon->Y = 0;
    icon->Width = icon->Height = side;
    icon->Color = 0xFFFFFFFFu;
    panel->AddSubWidget(icon);
    return icon;
}

// Takes over `press` in every case: the button receives it, or it is deleted here when there is no
// container.
DrawTexRect* LibraryPanelBuild::AddButton(const char* hint, WBaseCallback* press) {
    if (m_Container == nullptr) {
        delete press;
        return nullptr;
    }
    auto* button = new DrawTexRect(UI::IconsName, 2, 4, 16);
    // Items fill cells 0 to m_Count - 1, so m_Count is the first free one. It is the count given
    // to the constructor, not the number of AddItem calls.
    button->X = m_Grid.CellX(m_Count);
    button->Y = m_Grid.CellY(m_Count);
    button->Width = button->Height = static_cast<float>(m_Grid.Cell - 1);
    button->Color = 0xFFFFFFFFu;
    button->SetHint(hint);
    button->AddCallback(EV_LBUTTONDOWN, press, false);
    m_Container->AddSubWidget(button);
    return button;
}

// Call this last, after every item and the button, so that sizing and positioning take in all
// cells.
void LibraryPanelBuild::Finish(const char* scrollName) {
    if (m_Window == nullptr) return;
    AutoSize(m_Window);
    if (m_Container != nullptr) m_Container->AssignScroller(scrollName);
    m_Window->_setup_positions();
}

// The cast has no run-time check, so CurrentShapePtr must hold a BasicPenShape or null.
BasicPenShape* CurrentPenShape() { return static_cast<BasicPenShape*>(GeneralPen::CurrentShapePtr); }

void DrawSelection(BaseWidget* widget) {
    if (widget == nullptr) return;
    const Rct r{widget->ScreenX, widget->ScreenY, widget->Width, widget->Height};
    rsFrame(r, 0, 0xFFFFFFFFu);
    // The fill starts one pixel in and is two pixels smaller each way, so it does not cover the
    // frame: a 65-pixel icon gets a 63-pixel fill.
    rsRect(Rct{r.x + 1, r.y + 1, r.width - 2, r.height - 2}, 0, 0x80FFFFFFu);
}

std::string LibraryItemName(const char* path) {
    comms::cStr name(path != nullptr ? path : "");
    name.RemoveFilePath();
    name.RemoveFileExtension();
    // The text is returned as a std::string because `name` dies here, and a null pointer is
    // replaced since std::string cannot be built from one.
    return name.ToCharPtr() != nullptr ? name.ToCharPtr() : "";
}

void DrawWidgetOnce(BaseWidget* widget) {
    if (widget == nullptr) return;
    // Drawing callbacks such as PenShapeTextureMenu find their icon through CurrentWidget, so the
    // push must come before the call and be matched by the pop.
    widget->PushCurrentWidget();
    widget->CallCallbacks(EV_DRAW);
    BaseWidget::PopCurrentWidget();
}

// Owns `press` from the call on and deletes it when no line is made. A null `press` gives a line
// without a command, for callers whose command needs the line itself.
FrameWidget* AddLibraryLine(FrameWidget* menu, const char* id, const char* hint, WBaseCallback* press) {
    FrameWidget* line = menu != nullptr ? menu->AddLine(id, hint, false) : nullptr;
    if (line == nullptr) {
        delete press;
        return nullptr;
    }
    if (press != nullptr) line->AddCallback(EV_LBUTTONDOWN, press, false);
    return line;
}

FrameWidget* AddElementLine(FrameWidget* menu, const char* id, const char* hint,
                            bool (PenInterface::*command)(long long, long long), long long kind) {
    FrameWidget* line = AddLibraryLine(menu, id, hint, nullptr);
    // The command takes the line as its second argument, so the callback can only be built once
    // the line exists.
    if (line != nullptr) line->AddCallback(EV_LBUTTONDOWN, UiCall(command, kind, line), false);
    return line;
}

void AddFolderAddLines(FrameWidget* menu, long long kind) {
    AddElementLine(menu, "ADD_FOLDER", "ADD_FOLDER_HINT", &UI::AddPenFolder, kind);
    AddElementLine(menu, "ADD_EXIST_FOLDER", "ADD_EXIST_FOLDER_HINT", &UI::AddExistPenFolder, kind);
}

// The commands are bound to the shape pointer, not to an index, so the shape must outlive these
// lines.
void AddPatternExchangeLines(FrameWidget* menu, BasicPenShape* shape) {
    AddLibraryLine(menu, "SAVE_TO_PSDTIF", "SAVE_TO_PSDTIF_HINT", UiCall(&UI::SavePenToPSD, shape));
    AddLibraryLine(menu, "READ_FROM_PSDTIF", "READ_FROM_PSDTIF_HINT", UiCall(&UI::LoadPenFromPSD, shape));
    AddLibraryLine(menu, "CONNECT_TO_PS", "CONNECT_TO_PS_HINT", UiCall(&UI::ConnectPenToPS, shape));
    AddLibraryLine(menu, "CONNECT_TO_PSTIF", "CONNECT_TO_PS_HINT", UiCall(&UI::ConnectPenToPSTIF, shape));
}

void AddFolderEditLines(FrameWidget* menu, long long kind, const char* renameId, const char* deleteId) {
    ItemsFolder* folder = LibraryFolder(kind);
    // Index 0 is the root, which can be neither renamed nor deleted from here.
    if (folder == nullptr || folder->CurrentFolder == 0) return;
    const std::string renameHint = std::string(renameId) + "_HINT", deleteHint = std::string(deleteId) + "_HINT";
    FrameWidget* rename = AddLibraryLine(menu, renameId, renameHint.c_str(), nullptr);
    if (rename != nullptr)
        rename->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::RenamePenFolder, kind, rename, folder->CurrentFolder), false);
    AddLibraryLine(menu, deleteId, deleteHint.c_str(), UiCall(&UI::RemovePenFolder, kind, folder->CurrentFolder));
}

void AddFolderSubmenu(FrameWidget* menu, long long kind, const char* hint) {
    ItemsFolder* folder = LibraryFolder(kind);
    FrameWidget* line = AddLibraryLine(menu, "Folder", hint, nullptr);
    TextMenu* sub = line != nullptr && folder != nullptr ? menu->AddPropPanelSubmenu(line) : nullptr;
    if (sub == nullptr) return;
    // The root and the current folder are listed too, and each entry passes its index in Folders.
    for (int i = 0; i < folder->Folders.NValues; ++i) {
        const std::string text = std::string("#") + folder->GetFolderShortName(i);
        TextWidget* entry = sub->AddLine(text.c_str(), "");
        if (entry != nullptr) entry->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectPenFolder, kind, i), false);
    }
}

void AddIconSizeLines(FrameWidget* menu, long long sizeKind) {
    static const char* const kSizes[4] = {"Tiny", "Normal", "Large", "Huge"};
    // AddLibraryLine copes with a null menu, but the separator below is added through the pointer
    // directly.
    if (menu == nullptr) return;
    menu->AddPropPanelElement("", "", false);
    // The position in kSizes is the size sent: "Large" sends 2.
    for (int s = 0; s < 4; ++s) AddLibraryLine(menu, kSizes[s], "", UiCall(&UI::AssignIconSize, sizeKind, s));
}

void AddMoveToFolderLines(FrameWidget* menu, long long kind, int item, const char* hint) {
    ItemsFolder* folder = LibraryFolder(kind);
    if (folder == nullptr) return;
    for (int i = 0; i < folder->Folders.NValues; ++i) {
        if (i == folder->CurrentFolder) continue;
        const std::string text = std::string("#--> ") + folder->GetFolderShortName(i);
        // The command gets the real folder index, not the line's position: with 3 folders and
        // folder 1 current, the two lines send 0 and 2.
        AddLibraryLine(menu, text.c_str(), hint, UiCall(&UI::MoveBrushTo, kind, item, i));
    }
}
