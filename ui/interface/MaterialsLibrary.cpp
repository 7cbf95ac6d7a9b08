// The materials library window: a grid of material previews filled from the right with folder
// commands in its dock menu, the per-frame cell previews, and choosing or dropping a material.
#include "ui/interface/MaterialsLibrary.h"

#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/PenLibraryScheme.h"

#include "framework/platform/FileLists.h"
#include "framework/render/IRenderSystem.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetIcons.h"

#include <cstdint>
#include <string>

namespace {

using UI = PenInterface;
// The kind word that tells the shared folder commands to work on materials. The icon size command
// numbers the libraries separately, so the two constants cannot stand in for each other.
constexpr long long kMaterials = 2;
// The materials' entry in the numbering of the icon size command.
constexpr long long kMaterialsIconSize = 3;

// Callback arguments travel as integer words, so a widget is passed as its address. The word must
// hold a `BaseWidget` address of a live widget, because `dynamic_cast` reads the object; a zero
// word or a widget of another type gives null.
template <class W>
W* WidgetAt(long long word) {
    return dynamic_cast<W*>(reinterpret_cast<BaseWidget*>(static_cast<std::intptr_t>(word)));
}

void AddDockMenu(BaseWidget* window) {
    FrameWidget* menu = window->AssignDockPropPanel();
    if (menu == nullptr) return;
    // The line is made without a callback first, because its callback takes the line itself as an
    // argument.
    if (FrameWidget* add = AddLibraryLine(menu, "ADD_FOLDER", "ADD_FOLDER_HINT", nullptr))
        add->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::AddPenFolder, kMaterials, add), false);
    if (FrameWidget* exist = AddLibraryLine(menu, "ADD_EXIST_FOLDER", "ADD_EXIST_MTL_FOLDER", nullptr))
        exist->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::AddExistMtlFolder, kMaterials, exist), false);
    AddFolderEditLines(menu, kMaterials, "RENAME_FOLDER", "DELETE_FOLDER");
    AddFolderSubmenu(menu, kMaterials, "SELECT_MTL_SHAPE_FOLDER_HINT");
    AddIconSizeLines(menu, kMaterialsIconSize);
}

// The hint of a material's cell: its first texture among colour, depth and specular as a plain
// file name, then the choice line.
std::string CellHint(const OnePenStyle& pen) {
    // Without a texture name the hint stays empty and the result begins with the line break.
    std::string hint;
    for (int slot : {1, 0, 3}) {
        if (pen.TextureNames[slot].GetLength() == 0) continue;
        _str name(pen.TextureNames[slot].GetText());
        ConvToFileName(name);
        hint = name.GetText();
        break;
    }
    return hint + "\n" + TextManager::GetText("SELECT_MTL_HINT");
}

// The commands keep the index the material had when the grid was built, so the grid has to be
// rebuilt once the list's positions change.
void AddCellMenu(BaseWidget* icon, int index) {
    FrameWidget* menu = icon->AssignPropPanel(true);
    if (menu == nullptr) return;
    AddLibraryLine(menu, "DELETE_MTL", "", UiCall(&UI::DeleteMtl, index));
    AddLibraryLine(menu, "EDIT_MTL", "", UiCall(&UI::EditMaterialProperties, index));
    AddMoveToFolderLines(menu, kMaterials, index, "COPY_PEN");
}

// Shows which channels an incomplete material has, packed from the cell's left edge. With colour
// and specular only, icon 58 is drawn at `ScreenX` and icon 59 at `ScreenX` + 12. A material with
// all three channels gets no icons.
void DrawChannelIcons(DrawTexRect* cell, const OnePenStyle& pen) {
    const bool set[3] = {pen.TextureNames[0].GetLength() > 0, pen.TextureNames[1].GetLength() > 0,
                         pen.TextureNames[3].GetLength() > 0};
    if (set[0] && set[1] && set[2]) return;
    float x = cell->ScreenX;
    for (int k = 0; k < 3; ++k) {
        if (!set[k]) continue;
        DrawStdIcon(x, cell->ScreenY, 12, 12, 57 + k, 0xFFFFFFFF);
        x += 12;
    }
}

} // namespace

// With a 300 x 200 window, 10 materials, mask icons of 64, material icons of 48 and material 2
// active: 500 + 366912 + 575 + 48 = 368035.
int MaterialsGridSignature(float width, float height) {
    const int count = GeneralPen::Pens.NValues;
    const float sum = static_cast<float>(count) + 1 + width + height + static_cast<float>(AppOptions::MaskIconSize);
    // The product is taken in 64 bits, since from material 11706 on it would overflow an `int`;
    // the return then keeps the low 32 bits.
    const long long signature = static_cast<long long>(height + width) +
                                static_cast<long long>(GeneralPen::CurrentPen) * 183456LL +
                                static_cast<long long>(static_cast<int>(sum)) + AppOptions::MtlIconSize;
    return static_cast<int>(static_cast<std::uint32_t>(signature));
}

// Runs with the library window as the current widget. The signature is compared before anything is
// built, so an unchanged window costs only that check.
bool PenInterface::CreateMtlList() {
    BaseWidget* window = BaseWidget::CurrentWidget;
    if (window == nullptr) return false;
    if (LibraryPanelUnchanged(MTL_HASH, MaterialsGridSignature(window->Width, window->Height))) return false;
    const int count = GeneralPen::Pens.NValues;
    LibraryPanelBuild build(window, count, AppOptions::MtlIconSize, 16);
    AddDockMenu(window);
    build.Container()->AddCallback(EV_DROP_FILE, UiCall(&UI::OnDropMtl, -1), false);
    for (int i = 0; i < count; ++i) {
        DrawTexRect* icon = build.AddItem(i, 0xE0000000);
        if (icon == nullptr) continue;
        icon->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectCurrentMtl, i), false);
        const OnePenStyle* pen = GeneralPen::Pens[i];
        // Entry 0 is the empty material: it can be selected, but has no menu to delete, edit or
        // copy it and no draw callback, so the look set here stays.
        if (i == 0) {
            icon->Color = 0x80FFFFFF;
            icon->GetParentWidget()->Color = 0;
            icon->SetHint("ADD_NEW_MTL_HINT");
            continue;
        }
        if (pen != nullptr) {
            icon->Hint.Assign(CellHint(*pen).c_str());
            AddCellMenu(icon, i);
        }
        icon->AddCallback(EV_DRAW, UiCall(&UI::AssignMtlTexture, i, icon), false);
        DrawWidgetOnce(icon);
    }
    build.AddButton("ADD_NEW_MTL_HINT", UiCall(&UI::AddNewMtl));
    build.Finish("MTL2");
    return false;
}

// Sets up a cell just before it is drawn. Index -1 stands for the active material and is replaced
// before the range check, so an outdated `CurrentPen` is rejected as well.
bool PenInterface::AssignMtlTexture(long long index, long long widget) {
    auto* cell = WidgetAt<DrawTexRect>(widget);
    if (index == -1) index = GeneralPen::CurrentPen;
    if (cell == nullptr || index < 0 || index >= GeneralPen::Pens.NValues) return false;
    const OnePenStyle* pen = GeneralPen::Pens[static_cast<int>(index)];
    cell->Shader = StdShader;
    if (pen == nullptr) {
        cell->SetIcon(IRS->GetTextureID(IconsName, false), 4, 4, 16);
        return false;
    }
    if (index == 0) {
        cell->Textures[0] = -1;
        cell->Color = 0x60FFFFFF;
        return false;
    }
    DrawChannelIcons(cell, *pen);
    cell->Textures[0] = pen->PreviewTexture;
    cell->uv = {0, 0, 1, 1};
    // Without a preview the colour is 0 rather than white, so no white block is drawn in its
    // place.
    cell->Color = pen->PreviewTexture == -1 ? 0 : 0xFFFFFFFF;
    if (index == GeneralPen::CurrentPen) DrawSelection(cell);
    return false;
}

// An index out of range or a null entry is refused before the old material is deactivated, so a
// failed choice leaves the selection as it was.
bool PenInterface::SelectCurrentMtl(long long index) {
    if (index < 0 || index >= GeneralPen::Pens.NValues || GeneralPen::Pens[static_cast<int>(index)] == nullptr)
        return false;
    if (GeneralPen::CurrentPenPtr != nullptr) GeneralPen::CurrentPenPtr->DeActivate();
    // `CurrentPen` and `CurrentPenPtr` describe the same material and must change together.
    GeneralPen::CurrentPen = static_cast<int>(index);
    OnePenStyle* pen = GeneralPen::CurrentPenPtr = GeneralPen::Pens[static_cast<int>(index)];
    pen->Activate();
    if (index != 0) {
        // Choosing a real material points the navigation buttons at the material again instead of
        // the mask.
        PenInterfaceFrameState::MtlNavyType = 0;
    } else {
        // The empty material keeps no channel on.
        pen->ChannelEnabled[0] = pen->ChannelEnabled[1] = pen->ChannelEnabled[3] = false;
    }
    return false;
}

// Falls back to entry 0 without activating it; with an empty list the pointer becomes null, which
// the callers of `CurrentPenPtr` here check for.
bool PenInterface::DisableMtl() {
    if (GeneralPen::CurrentPenPtr != nullptr) GeneralPen::CurrentPenPtr->DeActivate();
    GeneralPen::CurrentPen = 0;
    GeneralPen::CurrentPenPtr = GeneralPen::Pens.NValues > 0 ? GeneralPen::Pens[0] : nullptr;
    return true;
}

bool PenInterface::CancelMats() {
    DisableMask();
    DisableMtl();
    return true;
}
