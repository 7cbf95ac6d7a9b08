// The masks panel ("MASK"): entry 0 stands for no mask, the others are the masks of the current
// mask folder; the commands that choose, delete and drop the mask.
#include "ui/interface/PenLibraryScheme.h"

#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/PenShapeImport.h"

#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <string>

namespace {

using UI = PenInterface;

// Gives null for an index outside the list, and an entry inside it may be null as well, so callers
// test the result before using it.
TextureMask* MaskAt(int index) {
    const DynArray<TextureMask*, 15>& masks = GeneralPen::Patterns;
    return index >= 0 && index < masks.NValues ? masks[index] : nullptr;
}

// The pointer itself is left as it was, so each caller sets the current index and pointer
// afterwards.
void DeactivateCurrentMask() {
    if (GeneralPen::CurrentPatternPtr != nullptr) GeneralPen::CurrentPatternPtr->DeActivate();
}

void BuildMaskWindowMenu(BaseWidget* window) {
    FrameWidget* menu = window->AssignDockPropPanel();
    if (menu == nullptr) return;
    AddFolderAddLines(menu, 3);
    AddFolderEditLines(menu, 3, "RENAME_FOLDER", "DELETE_FOLDER");
    AddFolderSubmenu(menu, 3, "STRIP_SHAPE_FOLDER_HINT");
    AddIconSizeLines(menu, 2);
}

} // namespace

// Runs with the palette's window as the current widget and fills it only when the hash differs
// from the last one. A new selection needs no refill for its mark, since PenMaskTextureMenu
// compares with the current index on each draw.
bool PenInterface::DrawPenMaskSubmenu() {
    BaseWidget* window = BaseWidget::CurrentWidget;
    if (window == nullptr) return false;
    const int count = GeneralPen::Patterns.NValues;
    const int hash = LibraryPanelHash(GeneralPen::CurrentStrip, count, window->Width, window->Height, AppOptions::MaskIconSize);
    if (LibraryPanelUnchanged(PrevMaskHash, hash)) return false;
    LibraryPanelBuild build(window, count, AppOptions::MaskIconSize, 16);
    BuildMaskWindowMenu(window);
    build.Container()->AddCallback(EV_DROP_FILE, UiCall(&UI::OnDropMask), false);
    for (int i = 0; i < count; ++i) {
        TextureMask* mask = MaskAt(i);
        DrawTexRect* icon = build.AddItem(i, i == 0 ? 0u : 0xE0000000u);
        icon->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectPenMask, i), false);
        // Entry 0 gets only a click and a fixed hint: no preview callback and no menu, as there is
        // no mask to show, delete or move.
        if (i == 0) {
            icon->SetIcon(0, 0, 0, 0);
            icon->Color = 0x80FFFFFFu;
            icon->SetHint("SELECT_NO_MASK_HINT");
            continue;
        }
        const std::string hint = LibraryItemName(mask != nullptr ? mask->FileName.GetText() : "") + "\n" +
                                 TextManager::GetText("SELECT_MASK_HINT");
        icon->Hint.Assign(hint.c_str());
        icon->AddCallback(EV_DRAW, UiCall(&UI::PenMaskTextureMenu, i), false);
        DrawWidgetOnce(icon);
        // A null entry keeps its icon and click, but gets no menu: DeleteMask would turn it down
        // anyway.
        if (mask == nullptr) continue;
        FrameWidget* menu = icon->AssignPropPanel(true);
        AddLibraryLine(menu, "DELETE_MASK", "DELETE_MASK_HINT", UiCall(&UI::DeleteMask, i));
        AddMoveToFolderLines(menu, 3, i, "COPY_PEN");
    }
    build.AddButton("ADD_NEW_PEN_MASK_HINT", UiCall(&UI::AddPenMask));
    build.Finish("MTLS");
    return false;
}

// The draw callback of one mask's icon. The index was bound when the palette was filled and the
// list may have shrunk since, so it is checked again. The preview texture is fetched anew on each
// draw, so the icon follows a changed preview.
bool PenInterface::PenMaskTextureMenu(long long index) {
    if (index < 0 || index >= GeneralPen::Patterns.NValues) return false;
    static const int shader = IRS->GetScreenShader("hud_smooth");
    if (auto* icon = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget)) {
        icon->Shader = shader;
        if (TextureMask* mask = MaskAt(static_cast<int>(index))) icon->Textures[0] = mask->PreviewTexture;
    }
    if (index == GeneralPen::CurrentPattern) DrawSelection(BaseWidget::CurrentWidget);
    return false;
}

// The old mask is deactivated while the pointer still refers to it; then index and pointer move
// together and the new mask, if there is one, is activated.
bool PenInterface::SelectPenMask(long long index) {
    if (index < 0 || index >= GeneralPen::Patterns.NValues) return false;
    DeactivateCurrentMask();
    GeneralPen::CurrentPattern = static_cast<int>(index);
    GeneralPen::CurrentPatternPtr = MaskAt(GeneralPen::CurrentPattern);
    if (GeneralPen::CurrentPatternPtr != nullptr) GeneralPen::CurrentPatternPtr->Activate();
    // Choosing a real mask sets this to 1; choosing entry 0 leaves it as it was.
    if (index != 0) MtlNavyType = 1;
    return false;
}

// The sign of the index says whether to ask: 5 asks before deleting mask 5, while -5 deletes it at
// once.
bool PenInterface::DeleteMask(long long index) {
    const int count = GeneralPen::Patterns.NValues;
    if (count == 0) return true;
    const long long at = index < 0 ? -index : index;
    // Entry 0 is no mask: there is nothing to delete.
    if (at < 1 || at >= count || MaskAt(static_cast<int>(at)) == nullptr) return true;
    if (index >= 0 && !Ask("ARE_YOU_SURE_DELETE_MASK", "DELETING_MASK")) return true;
    // This must come before the removal, because the current mask may be the very one that goes.
    DeactivateCurrentMask();
    // The current index stays where it was, clamped to the shorter list.
    const int before = GeneralPen::CurrentPattern;
    GeneralPen::MskFolder.RemoveItem(static_cast<int>(at));
    // With five entries and the last one, 4, current, removing one leaves `last` at 3 and the
    // current index becomes 3. An emptied list gives -1, which becomes 0.
    const int last = GeneralPen::Patterns.NValues - 1;
    GeneralPen::CurrentPattern = before > last ? (last < 0 ? 0 : last) : before;
    // The pointer is looked up again because the removal may have put another mask, or none, at
    // this index.
    GeneralPen::CurrentPatternPtr = MaskAt(GeneralPen::CurrentPattern);
    if (GeneralPen::CurrentPatternPtr != nullptr) GeneralPen::CurrentPatternPtr->Activate();
    return true;
}

// Unlike SelectPenMask(0), which returns early on an empty list, this needs no entry 0: it sets
// the pointer to null without looking in the list.
bool PenInterface::DisableMask() {
    DeactivateCurrentMask();
    GeneralPen::CurrentPattern = 0;
    GeneralPen::CurrentPatternPtr = nullptr;
    return true;
}
