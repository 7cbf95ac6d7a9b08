// The models and curves library panels of the voxel room, after the library panel scheme with
// cells twice as large: the panel builder, the item previews and the choice of an item.
#include "ui/interface/DropHandlers.h"
#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/PenLibraryScheme.h"

#include "MC/tool/CurveProfileImport.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/ItemsFolder.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"

#include <cstdint>
#include <string>

namespace {

using UI = PenInterface;

// Panel p (0 models, 1 curves) shows library kind p + 4.
long long KindOf(long long panel) { return panel == 0 ? 4 : 5; }

// The result is null when the library has no folder of this kind or it is not a ModelsFolder, so
// callers test it before use.
ModelsFolder* FolderOf(long long panel) { return dynamic_cast<ModelsFolder*>(LibraryFolder(KindOf(panel))); }

// The item's name and, with a preview image, the markup that shows it in the hint.
std::string ItemHint(const ModelItem& item) {
    std::string hint = std::string(item.FileName.GetText()) + "\n";
    // A texture of -1 means that the item has no preview; the hint is then the file name and a
    // line break alone.
    if (item.PreviewTexture != -1) {
        const char* preview = IRS->GetTextureName(item.PreviewTexture);
        if (preview != nullptr) hint += std::string("{img ") + preview + "}\n";
    }
    return hint;
}

// Builds the window's own menu: adding, renaming and deleting folders, then one line for each
// folder, then the icon sizes. The folder lines carry the index i, so they match the folder list
// only as it was when the panel was built.
void AddPanelMenu(BaseWidget* window, long long kind, const ModelsFolder& folder) {
    FrameWidget* menu = window->AssignDockPropPanel();
    if (menu == nullptr) return;
    // The line is made with no callback because AddPenFolder takes the line itself as an argument,
    // and that pointer exists only once the line does.
    if (FrameWidget* add = AddLibraryLine(menu, "ADD_MFOLDER", "ADD_MFOLDER_HINT", nullptr))
        add->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::AddPenFolder, kind, add), false);
    AddFolderEditLines(menu, kind, "RENAME_MFOLDER", "DELETE_MFOLDER");
    menu->AddPropPanelElement("", "", false);
    ModelsFolder& list = const_cast<ModelsFolder&>(folder);
    for (int i = 0; i < list.Folders.NValues; ++i)
        menu->AddPropPanelElement(list.GetFolderShortName(i), "", false)
            ->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectPenFolder, kind, i), false);
    // The models' entry in the numbering of the icon size command.
    AddIconSizeLines(menu, 4);
}

// The delete, rename and move commands are bound to the item's index, not to the item, so the menu
// fits only the list from which the panel was built.
void AddItemMenu(BaseWidget* icon, long long kind, int index) {
    FrameWidget* menu = icon->AssignPropPanel(true);
    if (menu == nullptr) return;
    AddLibraryLine(menu, "DELETE_MODEL", "DELETE_MODEL_HINT", UiCall(&UI::DeleteSetItem, index, kind));
    AddLibraryLine(menu, "RENAME_MODEL", "RENAME_MODEL_HINT", UiCall(&UI::RenameSetItem, index, kind));
    menu->AddPropPanelElement("", "", false);
    AddMoveToFolderLines(menu, kind, index, "MOVE_MODEL");
}

} // namespace

// Runs as the draw callback of the panel window and once directly from CreateDockableModelsPanel,
// which pushes the window as current widget first. Without a current widget or a folder it leaves
// everything as it was, the stored hash included.
bool PenInterface::DrawModelsSubmenu(long long panel) {
    BaseWidget* window = BaseWidget::CurrentWidget;
    // Any value but 1 falls back to the models panel, so p is a valid index into PrevModHash.
    const long long p = panel == 1 ? 1 : 0;
    ModelsFolder* folder = FolderOf(p);
    if (window == nullptr || folder == nullptr) return false;
    const int count = folder->Items.NValues;
    // The hash takes in the item count, the window size and the icon size. The names and previews
    // of the items are not among its inputs.
    const int hash = LibraryPanelHash(0, count, window->Width, window->Height, AppOptions::ModelsIconSize);
    // This early return keeps the per-frame call cheap: the icons, menus and callbacks below are
    // made again only when the hash has changed.
    if (LibraryPanelUnchanged(PrevModHash[p], hash)) return false;
    const long long kind = KindOf(p);
    LibraryPanelBuild build(window, count, AppOptions::ModelsIconSize, 32);
    window->AddCallback(EV_DROP_WIDGET, new wpcallback<PenInterface>(PenInterface::instance(), &DropVox, p), false);
    window->AddCallback(EV_DROP_FILE, new wpcallback<PenInterface>(PenInterface::instance(), &DropFile, p), false);
    AddPanelMenu(window, kind, *folder);
    for (int i = 0; i < count; ++i) {
        DrawTexRect* icon = build.AddItem(i, 0xE0000000);
        // A null item still takes up its cell, but gets no hint, callbacks or menu. Cell i thus
        // always belongs to item i, and the indices bound below stay right.
        if (icon == nullptr || folder->Items[i] == nullptr) continue;
        icon->Hint.Assign(ItemHint(*folder->Items[i]).c_str());
        icon->AddCallback(EV_DRAW, UiCall(&UI::DrawModelPreview, i, p), false);
        icon->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectModel, i, p), false);
        AddItemMenu(icon, kind, i);
    }
    if (p == 0) build.AddButton("ADD_NEW_MODEL_HINT", UiCall(&UI::ImportMergeProfileDialog));
    else build.AddButton("ADD_NEW_CURVE_HINT", UiCall(&UI::ImportCurveProfileDialog));
    // Comes after the items and the add button, since it closes the build that they were added to.
    build.Finish("MTLS");
    return false;
}

// Runs at each draw of an icon and finds the item again by its index. The range check matters
// because the list may have become shorter since the icon was made. The shader and the fallback
// texture are looked up once, on the first call.
bool PenInterface::DrawModelPreview(long long index, long long panel) {
    static const int shader = IRS->GetScreenShader("hud_smooth");
    static const int snow = IRS->GetTextureID("Textures\\snow.dds", false);
    auto* icon = dynamic_cast<DrawTexRect*>(BaseWidget::CurrentWidget);
    const ModelsFolder* folder = FolderOf(panel == 1 ? 1 : 0);
    if (icon == nullptr || folder == nullptr || index < 0 || index >= folder->Items.NValues) return false;
    const ModelItem* item = folder->Items[static_cast<int>(index)];
    icon->Shader = shader;
    icon->Textures[0] = item != nullptr && item->PreviewTexture != -1 ? item->PreviewTexture : snow;
    return false;
}

// Selecting an item also brings up a fitting tool: the models panel needs mode 30, while the
// curves panel keeps the current mode if NeedSplineMenu accepts it and goes to mode 32 otherwise.
// The switch comes before the index is checked, so it happens even when no item is found.
bool PenInterface::SelectModel(long long index, long long panel) {
    const int mode = VoxelSculptToolState::CurrentMode;
    if (panel == 0) {
        if (mode != 30) VoxelSculptTool::SetCurrentMode(30, true);
    } else if (!NeedSplineMenu(mode)) {
        VoxelSculptTool::SetCurrentMode(32, true);
    }
    // Here any panel but 0 means curves, while DrawModelPreview takes any panel but 1 as models.
    // The callbacks pass only 0 or 1, for which both agree.
    ModelsFolder* folder = FolderOf(panel == 0 ? 0 : 1);
    if (folder != nullptr && index >= 0 && index < folder->Items.NValues && folder->Items[static_cast<int>(index)]) {
        // The choice is handed on as a file name, so it does not depend on the item's place in the
        // list.
        folder->PendingItem.Assign(folder->Items[static_cast<int>(index)]->FileName.GetText());
        return true;
    }
    if (CurVObj != nullptr) VolumeObject::WholeDirty = true;
    return false;
}

// The leading colons in the call pick the free function of the same name; without them the method
// would call itself without end.
bool PenInterface::ImportMergeProfileDialog() {
    ::ImportMergeProfileDialog();
    return true;
}

bool PenInterface::ImportCurveProfileDialog() {
    ::ImportCurveProfileDialog();
    return true;
}
