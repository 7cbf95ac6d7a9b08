// The presets list's widgets and commands: the list is rebuilt when the number of presets
// changes or a preset moved; selecting, renaming, moving, deleting and clearing act on
// `PrManager` by the item's index.
#include "ui/interface/PresetsList.h"

#include "ui/interface/FileCommands.h"
#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/PenLibraryScheme.h"

#include "framework/core/cStr.h"
#include "ui/options/PenPresets.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/VScroller.h"
#include "ui/widgets/WidgetPaint.h"

#include <string>

namespace {

using UI = PenInterface;

constexpr int kItemHeight = 32;
constexpr const char* kPresetsFile = "Presets.xml";
// The limit is applied twice in `RenamePreset`: to the text offered for editing and to the text
// that comes back. Shorter names pass unchanged.
constexpr size_t kNameLength = 1031;

// Commands keep the index they were built with, while the number of presets can change before they
// run, so it is checked again at the time of use.
bool InList(long long index) { return index >= 0 && index < PrManager.Presets.NValues; }

// The commands every context menu of the list ends with.
void AddListLines(FrameWidget* menu) {
    AddLibraryLine(menu, "CLEAR_PRESETS", "", UiCall(&UI::ClearAllPresets));
    AddLibraryLine(menu, "STORE_PRESETS", "", UiCall(&UI::StorePresets));
    AddLibraryLine(menu, "RESTORE_PRESETS", "", UiCall(&UI::ReStorePresets));
}

// A fresh context menu of `widget`, replacing the one an earlier build gave it.
FrameWidget* FreshMenu(BaseWidget* widget) {
    // The list widget outlives each rebuild, unlike its items, so its previous menu has to be
    // removed before a new one is assigned.
    if (BaseWidget* old = widget->Find("PROPPANEL", false)) old->Destroy();
    return widget->AssignPropPanel(true);
}

} // namespace

// Runs as a draw callback and rebuilds the items only when `h_prs` differs from the preset count
// plus one. With 5 presets `h_prs` holds 6; an empty list holds 1.
bool PenInterface::ControlPresetsList() {
    BaseWidget* P = BaseWidget::CurrentWidget;
    const int n = PrManager.Presets.NValues;
    if (P == nullptr || n + 1 == h_prs) return false;
    BaseWidget* container = P->SubWidgets.NValues > 0 ? P->SubWidgets[0] : nullptr;
    // The container and scroller are made on the first build and then kept. The container must
    // stay the list's first child, because that is how later calls find it.
    if (container == nullptr) {
        container = new BaseWidget;
        P->AddSubWidget(container);
        VScroller* scroller = P->AssignScroller("");
        P->AddCallback(EV_DRAW, UiCall(&UI::AssignSizeY, static_cast<BaseWidget*>(scroller), 0), false);
    }
    h_prs = n + 1;
    // The old items go with the indices bound into their callbacks; new ones are made for the
    // present order.
    container->DestroySubWidgets();
    P->ClipChildren = true;
    container->X = container->Y = 0;
    container->Width = 500;
    container->Height = static_cast<float>(kItemHeight * n);
    AddListLines(FreshMenu(P));
    for (int k = 0; k < n; ++k) {
        auto* item = new BaseWidget;
        item->X = 0;
        item->Y = static_cast<float>(kItemHeight * k);
        item->Width = 400;
        item->Height = kItemHeight;
        container->AddSubWidget(item);
        item->AddCallback(EV_DRAW, UiCall(&UI::AssignSizeXI, P, -16), false);
        // An item holds only its index and `DrawPresetItem` looks the preset up on each draw, so a
        // rename shows without a rebuild.
        item->AddCallback(EV_DRAW, UiCall(&UI::DrawPresetItem, k), false);
        item->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelectPresetItem, k), false);
        FrameWidget* menu = item->AssignPropPanel(true);
        AddLibraryLine(menu, "RENAME_PRESET", "", UiCall(&UI::RenamePreset, k));
        AddLibraryLine(menu, "MOVE_TO_TOP", "", UiCall(&UI::MovePresetItemToTop, k));
        AddLibraryLine(menu, "DEL_PRESET", "", UiCall(&UI::DeletePresetItem, k));
        AddListLines(menu);
    }
    return false;
}

bool PenInterface::SelectPresetItem(long long index) {
    PrManager.ActivatePreset(static_cast<int>(index));
    return true;
}

// Nothing is rebuilt here: the larger count makes `ControlPresetsList` do it on its next run.
bool PenInterface::AddPresetItem() {
    PrManager.AddPreset();
    return true;
}

bool PenInterface::RenamePreset(long long index) {
    BaseWidget* item = BaseWidget::CurrentWidget;
    if (!InList(index) || PrManager.Presets[static_cast<int>(index)] == nullptr) return true;
    OnePreset& preset = *PrManager.Presets[static_cast<int>(index)];
    // The dialog edits a copy, and the preset takes the text only when `InputString` returns true.
    comms::cStr name(std::string(preset.Name.GetText()).substr(0, kNameLength).c_str());
    const float x = item != nullptr ? item->ScreenX + item->Width / 2 : 0;
    const float y = item != nullptr ? item->ScreenY + item->Height / 2 : 0;
    // Used to turn the y round: in a view 900 high, an item centred at y 200 is passed as 700.
    const int viewHeight = static_cast<int>(WidgetPaint::GetViewPort().height);
    // The entry takes its y from the bottom of the view.
    if (WidgetDialogHooks::InputString != nullptr &&
        WidgetDialogHooks::InputString(static_cast<int>(x), viewHeight - static_cast<int>(y), &name))
        preset.Name.Assign(std::string(name.ToCharPtr()).substr(0, kNameLength).c_str());
    return true;
}

bool PenInterface::MovePresetItemToTop(long long index) {
    // A move leaves the count unchanged, so the rebuild has to be forced: the count plus one is at
    // least 1 and can never equal -2.
    h_prs = -2;
    if (!InList(index)) return false;
    // The move works on the array's pointer slots, because the same preset object is put back
    // after `Del`. Moving index 2 of A, B, C gives C, A, B.
    auto& slots = static_cast<ClassArray<OnePreset>::Slots&>(PrManager.Presets);
    OnePreset* preset = slots[static_cast<int>(index)];
    slots.Del(static_cast<int>(index), 1);
    slots.Insert(0, preset);
    if (preset != nullptr) preset->SetParent(&PrManager);
    return false;
}

// The question comes first, and the index is checked only after the answer. The smaller count then
// makes the list rebuild itself.
bool PenInterface::DeletePresetItem(long long index) {
    if (!Ask("SURE_DELETE_PRESET", "")) return false;
    if (InList(index)) PrManager.Presets.DelElement(static_cast<int>(index));
    PrManager.SavePresets(kPresetsFile);
    return false;
}

bool PenInterface::ClearAllPresets() {
    if (!Ask("SURE_CLEAR_PRESET", "")) return false;
    PrManager.Presets.reset_class(&PrManager.Presets);
    PrManager.SavePresets(kPresetsFile);
    return false;
}

