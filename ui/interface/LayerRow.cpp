// One row of the layer list: the selectable, draggable panel named after the layer id, its name
// label, and for every layer but an unmovable base layer its eye icon, rename and menu.
#include "ui/interface/LayersPanel.h"

#include "ui/interface/InterfaceWidgets.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ContentDialogs.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/TextWidget.h"

#include <string>

namespace {

using UI = PenInterface;

// Also the side of the square eye icon. Row 3 of the list starts at y = 57.
constexpr int kRowHeight = 19;

// A menu line: a text id, its hint, the command on the layer and its second argument (-1: the
// command takes the layer alone). A line without a text is a separator.
struct MenuEntry {
    // Must point at a string even for a separator: `AddEntry` reads its first character without a
    // null check.
    const char* Text;
    const char* Hint;
    // A command line sets one of these two pointers; `AddEntry` tests this one first and uses the
    // other when it is null.
    bool (UI::*OnLayer)(long long);
    bool (UI::*OnLayerKind)(long long, long long);
    // Read only when `OnLayer` is null, so the 0 in entries that set `OnLayer` has no effect.
    long long Kind;
};
constexpr MenuEntry kSeparator{"", "", nullptr, nullptr, 0};

bool OpenCopyChannels() {
    CopyChannelsDialog();
    return true;
}

// The layer id is bound while the menu is built, so a line acts on its own row's layer even when
// another layer is current.
void AddEntry(FrameWidget* menu, const MenuEntry& e, long long layer) {
    if (*e.Text == 0) {
        menu->AddPropPanelElement("", "", false);
        return;
    }
    FrameWidget* line = menu->AddLine(e.Text, e.Hint, true);
    WBaseCallback* call = e.OnLayer != nullptr ? UiCall(e.OnLayer, layer) : UiCall(e.OnLayerKind, layer, e.Kind);
    line->AddCallback(EV_LBUTTONDOWN, call, false);
    // Only the mask line watches its layer while drawn: its text dims when the layer has no linked
    // layer.
    if (e.OnLayer == &UI::ApplyLMask) line->AddCallback(EV_DRAW, UiCall(&UI::ControlLMask, layer), false);
}

// Lines appear in the order they are added here. `index` is the stack position and only decides
// whether merging down is offered; the commands themselves receive the layer id, which stays right
// when the stack is reordered.
void BuildLayerMenu(BaseWidget* row, long long layer, int index) {
    FrameWidget* menu = row->AssignPropPanel(false);
    menu->AddLine("SHOW_LAYER_BLENDING_LIST", "SHOW_LAYER_BLENDING_LIST_HINT", true)
        ->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::ShowSomeMenu, 24), false);
    // For `OperateSymm` the last number picks the operation, 0 to 3, in the same order as the
    // symmetry submenu of the Layers menu.
    const MenuEntry head[] = {{"DUPLICATE_LAYER", "DUPLICATE_LAYER", &UI::DuplicateLayer, nullptr, 0},
                              {"DUPLICATE_WITH_FLIP", "DUPLICATE_WITH_FLIP_HINT", nullptr, &UI::OperateSymm, 0},
                              {"FLIP_LAYER", "FLIP_LAYER_HINT", nullptr, &UI::OperateSymm, 1},
                              {"COPY_BLUE_TO_RED", "COPY_BLUE_TO_RED_HINT", nullptr, &UI::OperateSymm, 2},
                              {"COPY_RED_TO_BLUE", "COPY_RED_TO_BLUE_HINT", nullptr, &UI::OperateSymm, 3}};
    for (const MenuEntry& e : head) AddEntry(menu, e, layer);
    FrameWidget* channels = menu->AddLine("Copy_channels", "Copy_channels_HINT", true);
    // Bound outside the tables because the dialog takes no layer, and both pointer types of
    // `MenuEntry` pass one.
    channels->AddCallback(EV_LBUTTONDOWN, new wpcallback<BaseWidget>(channels, &OpenCopyChannels), false);
    AddEntry(menu, kSeparator, layer);
    menu->AddLine("MERGE_VISIBLE", "MERGE_VISIBLE_HINT", true)->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::MergeVisible), false);
    // Merging down needs a layer under this one other than the base layer.
    if (index > 1) AddEntry(menu, {"MERGE_DOWN", "MERGE_DOWN_HINT", &UI::MergeDown, nullptr, 0}, layer);
    // For `FreezeTr` the last number is its inverted flag. Merging up is listed for the topmost
    // layer too, where `MergeUp` finds no layer above and returns without a change.
    const MenuEntry rest[] = {{"MERGE_UP", "MERGE_UP_HINT", &UI::MergeUp, nullptr, 0},
                              kSeparator,
                              {"FREEZE_TRANSP", "FREEZE_TRANSP_HINT", nullptr, &UI::FreezeTr, 0},
                              {"FREEZE_TRANSP_INV", "FREEZE_TRANSP_INV_HINT", nullptr, &UI::FreezeTr, 1},
                              {"APPLY_LMASK", "APPLY_LMASK_HINT", &UI::ApplyLMask, nullptr, 0},
                              {"ApplyBlending", "ApplyBlending_HINT", &UI::ApplyBlending, nullptr, 0},
                              kSeparator,
                              {"COLOR2SPECULAR", "COLOR2SPECULAR_HINT", &UI::CopyColorToSpecular, nullptr, 0},
                              {"INVERTCOLOR", "INVERTCOLOR_HINT", &UI::InvertColor, nullptr, 0},
                              {"INVERTSPECULAR", "INVERTSPECULAR_HINT", &UI::InvertSpecular, nullptr, 0},
                              kSeparator,
                              {"FILLLAYER", "FILLLAYER_HINT", &UI::FillByColor, nullptr, 0},
                              {"FILLLAYERTR", "FILLLAYERTRR_HINT", &UI::FillByColorNonTransparent, nullptr, 0},
                              kSeparator,
                              {"SETZEROHEIGHT", "SETZEROHEIGHT_HINT", &UI::SetZeroHeight, nullptr, 0},
                              {"SETZEROCOLOR", "SETZEROCOLOR_HINT", &UI::SetZeroColor, nullptr, 0},
                              {"SETZEROSPECULAR", "SETZEROSPECULAR_HINT", &UI::SetZeroSpecular, nullptr, 0}};
    for (const MenuEntry& e : rest) AddEntry(menu, e, layer);
}

} // namespace

// `index` is the layer's position in the stack and must be in range, as it is used unchecked;
// `row` is the line of the list it is shown on. Most callbacks hold the layer id, but the name
// label and the rename hold `index`, so after a change of the stack order the rows have to be
// built again or they would show and rename a different layer.
void AddLayerRow(BaseWidget* list, PolyMesh& mesh, int index, int row, int width, bool perTexel) {
    const OneLayerInfo* info = mesh.Layers[index];
    if (info == nullptr) return;
    const long long id = info->LayerID;
    const float y = static_cast<float>(kRowHeight * row);
    // An unmovable base layer also gets no drop callback, so a row released on it does not reach
    // `PlaceLayer`.
    const bool movable = index > 0 || perTexel;

    auto* panel = new PanelWidget;
    panel->X = 0;
    panel->Y = y;
    // Leaves 19 units free at the right: a list width of 200 gives a row of 181.
    panel->Width = static_cast<float>(width - 19);
    panel->Height = kRowHeight;
    // Layer 7 becomes "layer7". `PlaceLayer` reads the id from the sixth character on and
    // `TrashLayer` searches for the word, so the prefix has to change in all three places
    // together.
    panel->Name.Assign(("layer" + std::to_string(id)).c_str());
    panel->SetHint("SELECT_LAYER_HINT");
    list->AddSubWidget(panel);
    panel->AddCallback(EV_DRAW, UiCall(&UI::ControlLayerBackground, id), false);
    // A drag replaces the row's press callbacks, so the selection goes in front afterwards.
    if (movable) {
        panel->AllowMotion(panel, true);
        // The start stores the row's position and the end puts it back; the stack itself changes
        // only through the drop callback of the row underneath.
        panel->AddCallback(EV_MOVE_START, UiCall(&UI::LayerStartMove), false);
        panel->AddCallback(EV_MOVE_END, UiCall(&UI::LayerEndMove), false);
        panel->AddCallback(EV_DROP_WIDGET, UiCall(&UI::PlaceLayer), false);
    }
    panel->AddFirstCallback(EV_LBUTTONDOWN, UiCall(&UI::ClickOnLayer, id), false);

    // A sibling of the row panel, not its child, hence the list's `y`. It spans x = 26 to width -
    // 22 and receives the double click that renames; on an unmovable base layer it stays without
    // callbacks.
    BaseWidget* nameArea = AddPlain(list, 26, y, static_cast<float>(width - 48), kRowHeight);
    if (movable) {
        BuildLayerMenu(panel, id, index);
        auto* eye = new DrawTexRect;
        eye->X = 10;
        eye->Y = y;
        eye->Width = eye->Height = kRowHeight;
        eye->Color = 0xFFFFFFFF;
        eye->SetHint("TOGGLE_LAYER_VISIBILITY_HINT");
        list->AddSubWidget(eye);
        eye->AddCallback(EV_DRAW, UiCall(&UI::ControlVisibleLayer, id), false);
        // Runs the draw callback once by hand so the icon is chosen before the first real draw.
        // `ControlVisibleLayer` finds the eye through `CurrentWidget`, so it must be pushed first,
        // and the pop has to follow to restore the previous one.
        eye->PushCurrentWidget();
        eye->CallCallbacks(EV_DRAW);
        BaseWidget::PopCurrentWidget();
        eye->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::ToggleLayerVisibility, id), false);
        nameArea->AddCallback(EV_LBUTTONDBLCLK, UiCall(&UI::RenameLayer, index), false);
    }

    auto* label = new TextWidget;
    label->X = 33;
    // Relative to the row panel, unlike the eye and the name area, which are placed in the list.
    label->Y = 0;
    label->Width = static_cast<float>(width - 37);
    label->Height = kRowHeight;
    label->TextSize = 12;
    label->TextColor = 0xFFFFFFFF;
    label->Text.Assign(info->Name.GetText());
    // `ControlLayerName` reaches the row through the label's parent to adjust its colour, so the
    // label has to be a child of the panel.
    label->AddCallback(EV_DRAW, UiCall(&UI::ControlLayerName, index), false);
    panel->AddSubWidget(label);
}
