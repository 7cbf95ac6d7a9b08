// The strips panel ("STRIPS"): entry 0 stands for no strip, the others are the strips of the
// current strip folder; the commands that choose, delete, refresh and add strips.
#include "ui/interface/PenLibraryScheme.h"

#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/PenShapeImport.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/MessageBoxes.h"

#include <string>

namespace {

using UI = PenInterface;

// Gives null for an index outside the list, so callers test the pointer instead of the range.
BasicPenShape* StripAt(int index) {
    const DynArray<BasicPenShape*, 15>& strips = GeneralPen::Strips;
    return index >= 0 && index < strips.NValues ? strips[index] : nullptr;
}

void DeactivateCurrentStrip() {
    if (GeneralPen::CurrentStripPtr != nullptr) GeneralPen::CurrentStripPtr->DeActivate();
}

void BuildStripWindowMenu(BaseWidget* window) {
    FrameWidget* menu = window->AssignDockPropPanel();
    if (menu == nullptr) return;
    AddLibraryLine(menu, "RefreshStripsPreview", "", UiCall(&UI::RefreshStripsPreviews));
    AddFolderAddLines(menu, 1);
    AddFolderEditLines(menu, 1, "RENAME_FOLDER", "DELETE_FOLDER");
    AddFolderSubmenu(menu, 1, "STRIP_SHAPE_FOLDER_HINT");
    AddIconSizeLines(menu, 1);
}

void BuildStripItemMenu(DrawTexRect* icon, int index, BasicPenShape* strip) {
    FrameWidget* menu = icon->AssignPropPanel(true);
    AddLibraryLine(menu, "DELETE_STRIP", "DELETE_STRIP_HINT", UiCall(&UI::DeleteStrip, index));
    AddPatternExchangeLines(menu, strip);
    AddMoveToFolderLines(menu, 1, index, "COPY_PEN");
}

} // namespace

// Rebuilds the panel only when its hash changes; the hash covers the current strip, the strip
// count, the window's size and the icon size. Otherwise it returns before touching a widget.
bool PenInterface::DrawPenStripSubmenu() {
    BaseWidget* window = BaseWidget::CurrentWidget;
    if (window == nullptr) return false;
    const int count = GeneralPen::Strips.NValues;
    const int hash = LibraryPanelHash(GeneralPen::CurrentStrip, count, window->Width, window->Height, AppOptions::StripIconSize);
    if (LibraryPanelUnchanged(PrevStripHash, hash)) return false;
    LibraryPanelBuild build(window, count, AppOptions::StripIconSize, 16);
    BuildStripWindowMenu(window);
    build.Container()->AddCallback(EV_DROP_FILE, UiCall(&UI::OnDropPen, 1), false);
    for (int i = 0; i < count; ++i) {
        DrawTexRect* icon = build.AddItem(i, i == 0 ? 0u : 0xE0000000u);
        icon->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectPenStrip, i), false);
        if (i == 0) {
            // Entry 0 gets a fixed icon and skips the rest of the loop, so it has no preview
            // callback, no selection mark from PenStripTextureMenu and no item menu.
            icon->SetIcon(0, 0, 0, 0);
            icon->Color = 0x80FFFFFFu;
            icon->SetHint("SELECT_NO_STRIP_HINT");
            continue;
        }
        // The tip text is a code: "@@@STR3" makes HandleSpecificHints draw the full thumbnail of
        // strip 3. It holds a list index, so it is valid only while the order of the strips stays
        // the same.
        icon->Hint.Assign(("@@@STR" + std::to_string(i)).c_str());
        icon->AddCallback(EV_DRAW, UiCall(&UI::PenStripTextureMenu, i), false);
        DrawWidgetOnce(icon);
        // The item menu offers pattern exchange, so a null entry or a strip that is not a
        // PatternPen gets none.
        if (dynamic_cast<PatternPen*>(StripAt(i)) != nullptr) BuildStripItemMenu(icon, i, StripAt(i));
    }
    build.AddButton("ADD_NEW_PEN_STRIP_HINT", UiCall(&UI::AddPenStrip));
    build.Finish("STRIPS");
    return false;
}

// Runs at each draw of a strip's icon: it fetches the preview texture again and marks the icon if
// its strip is the current one. The index is checked anew because the list can have become shorter
// since the panel was built.
bool PenInterface::PenStripTextureMenu(long long index) {
    BasicPenShape* strip = StripAt(static_cast<int>(index));
    if (strip == nullptr) return false;
    if (auto* icon = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget)) icon->Textures[0] = strip->GetPreviewTextureBW();
    if (index == GeneralPen::CurrentStrip) DrawSelection(BaseWidget::CurrentWidget);
    return false;
}

// Deactivates the old strip before the pointer moves on, then activates the new one. Index 0 goes
// through DisableStrip, which points at entry 0 without activating it.
bool PenInterface::SelectPenStrip(long long index) {
    if (index < 0 || index >= GeneralPen::Strips.NValues) return false;
    DeactivateCurrentStrip();
    GeneralPen::CurrentStrip = static_cast<int>(index);
    if (index == 0) {
        DisableStrip();
        return false;
    }
    GeneralPen::CurrentStripPtr = StripAt(GeneralPen::CurrentStrip);
    if (GeneralPen::CurrentStripPtr != nullptr) GeneralPen::CurrentStripPtr->Activate();
    return false;
}

// Does not deactivate the strip in use; SelectPenStrip has done that before it calls this.
bool PenInterface::DisableStrip() {
    GeneralPen::CurrentStrip = 0;
    GeneralPen::CurrentStripPtr = StripAt(0);
    return true;
}

bool PenInterface::DeleteStrip(long long index) {
    DynArray<BasicPenShape*, 15>& strips = GeneralPen::Strips;
    if (strips.NValues == 0) return true;
    // A negative index deletes without asking: -3 removes strip 3 at once, while 3 shows the
    // question first.
    const long long at = index < 0 ? -index : index;
    // Entry 0 is no strip: there is nothing to delete.
    if (at < 1 || at >= strips.NValues) return true;
    if (index >= 0 && !Ask("ARE_YOU_SURE_DELETE_STRIP", "DELETING_STRIP")) return true;
    // The current strip may be the one about to be freed, so it is deactivated while it still
    // exists; whichever strip is current afterwards is activated at the end.
    DeactivateCurrentStrip();
    BasicPenShape* strip = strips[static_cast<int>(at)];
    if (strip != nullptr) {
        strip->DeleteTexture();
        delete strip;
    }
    // Closes the gap, so the strips behind it move down by one index.
    strips.Del(static_cast<int>(at), 1);
    // Deleting the last of 5 entries while it is current leaves 4, and the current index goes from
    // 4 to 3.
    if (GeneralPen::CurrentStrip > strips.NValues - 1) GeneralPen::CurrentStrip = strips.NValues - 1;
    // Read again from the list because the old pointer may name the deleted strip.
    GeneralPen::CurrentStripPtr = StripAt(GeneralPen::CurrentStrip);
    if (GeneralPen::CurrentStripPtr != nullptr) GeneralPen::CurrentStripPtr->Activate();
    return true;
}

bool PenInterface::RefreshStripsPreviews() {
    RefreshPatternPreviews(GeneralPen::Strips);
    return false;
}

bool PenInterface::AddPenStrip() {
    char path[512];
    if (!AskPenShapeFile(path, kPenShapeFiles)) return false;
    // The folder is remembered before the import, so it is kept even if the file turns out to hold
    // no usable strip.
    RememberPenShapeFolder(path);
    AddNewPenStrip(path);
    return false;
}
