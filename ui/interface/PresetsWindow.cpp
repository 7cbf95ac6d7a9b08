// The presets window: a dock menu that stores, restores, adds and clears pen presets and chooses
// what a preset stores, over the list of the stored presets.
#include "ui/interface/InterfaceWidgets.h"

#include "paint/mesh/MeshMaterials.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OptionRegistration.h"
#include "ui/widgets/PanelWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <string>

namespace {

using UI = PenInterface;

// One menu line: the text and hint it is given, and the `PenInterface` method run on a left press.
struct Command {
    const char* Text;
    const char* Hint;
    bool (UI::*Call)();
};

// The flag is a pointer to member, not an address, so the table names a field of `PresetsSettings`
// and the object is chosen where the table is used.
struct Setting {
    const char* Name;
    bool PresetsSettings::*Flag;
};

} // namespace

void PenInterface::CreatePresets() {
    // Dockable and not collapsible, so `CreatePopUpWindow2` takes its docked path and the window
    // becomes a page of a header.
    BaseWidget* window = CreatePopUpWindow("PRESETS", "Presets", Rct{-300, static_cast<float>(MenuHeight + 16), 91, 169},
                                           true, 80, 240, 80, 2500, false, false, true);
    Presets = window;
    // The address of the `Presets` pointer is registered, not the widget, so the pointer must be
    // set through this same member.
    BaseWidget::AddImportantWidget(&Presets);

    FrameWidget* menu = window->AssignDockPropPanel();
    const Command commands[] = {{"STORE_PRESETS", "", &UI::StorePresets},
                                {"RESTORE_PRESETS", "", &UI::ReStorePresets},
                                {"ADD_PRESET", "ADD_PRESET_HINT", &UI::AddPresetItem},
                                {"CLEAR_PRESETS", "", &UI::ClearAllPresets}};
    for (const Command& c : commands) menu->AddLine(c.Text, c.Hint, false)->AddCallback(EV_LBUTTONDOWN, UiCall(c.Call), true);
    TextMenu* store = menu->AddPropPanelSubmenu(menu->AddLine("What_to_store", "", false));
    using S = PresetsSettings;
    const Setting settings[] = {{"StorePenShape", &S::StorePenShape},       {"StoreStrip", &S::StoreStrip},
                                {"StoreDepth", &S::StoreDepth},             {"StoreFocal", &S::StoreFocal},
                                {"StoreSmooth", &S::StoreSmooth},           {"StoreColors", &S::StoreColors},
                                {"StoreOpacity", &S::StoreOpacity},         {"StoreSpecular", &S::StoreSpecular},
                                {"StoreSpeclOpacity", &S::StoreSpeclOpacity}, {"StoreMaterial", &S::StoreMaterial},
                                {"StoreFillPattern", &S::StoreFillPattern}};
    for (const Setting& s : settings) {
        // The hint key is derived from the flag's name: "StoreStrip" gives "StoreStrip_HINT". A
        // new entry in the table therefore needs a text under that key.
        const std::string hint = std::string(s.Name) + "_HINT";
        // The line works directly on the flag in the shared `AppOptions::PresSets`, so a choice
        // needs no separate step to apply it.
        store->AddLine(s.Name, hint.c_str())->CheckTarget = &(AppOptions::PresSets.*s.Flag);
    }

    auto* panel = new PanelWidget;
    panel->Color = 0x80000000;
    panel->X = panel->Y = 1;
    window->AddSubWidget(panel);
    // The frame starts with no size; the draw callbacks added to the window below give it and the
    // backing panel their extent.
    FrameWidget* list = AddFrame(window, 1, 1, 0, 0, 0);
    list->NoFrameTexture = true;
    for (BaseWidget* part : {static_cast<BaseWidget*>(panel), static_cast<BaseWidget*>(list)}) {
        window->AddCallback(EV_DRAW, UiCall(&UI::AssignSizeX, part, -1), false);
        window->AddCallback(EV_DRAW, UiCall(&UI::AssignSizeY, part, 32766), false);
    }
    // The list fills itself from its own draw. `ControlPresetsList` takes the widget's first child
    // for its container, so no other child should be added to `list` here.
    list->AddCallback(EV_DRAW, UiCall(&UI::ControlPresetsList), true);

    RegisterWithTemporary<OneSubObject>();
    RegisterWithTemporary<OneMaterial>();
}
