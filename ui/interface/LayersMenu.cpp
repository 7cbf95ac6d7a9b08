// The Layers menu of the top bar: the layer lists, adding, deleting and merging layers, their
// blending and masks, clearing and filling, the mirror operations and the layer files. Its
// lines only bind the layer commands and the file commands' slots.
#include "ui/interface/FileCommands.h"
#include "ui/interface/MenuBuilders.h"
#include "ui/interface/PenInterface.h"

#include "paint/texels/ContentDialogs.h"
#include "ui/widgets/TextManager.h"

namespace {

using UI = PenInterface;

// Virtual-key codes of the default hotkeys.
constexpr int kKeyD = 'D', kKeyE = 'E', kKeyL = 'L', kKeyN = 'N', kKeyDelete = 46, kKeyInsert = 45;
// What a line's drawing callback passes: the rule of most lines, the merge-down line's and the
// blending line's.
constexpr long long kActivity = 0, kMergeDownActivity = 1, kBlendingActivity = -2;

bool OpenCopyChannels() {
    CopyChannelsDialog();
    return true;
}

bool OpenClampDepth() {
    ClampDepthDialog();
    return true;
}

void Dims(TextWidget* line, long long kind) { line->AddCallback(EV_DRAW, UiCall(&UI::ControlItemActivity, kind), false); }

TextWidget* Command(TextMenu* menu, const char* id, WBaseCallback* click, MenuKey key = {}) {
    return AddMenuLine(menu, id, HintOf(id).c_str(), click, key);
}

// The submenus of this menu have no names.
TextMenu* Submenu(TextMenu* menu, const char* id) { return menu->AddSubmenu(menu->AddLine(id, ""), ""); }

void AddSymmetryLines(TextMenu* menu) {
    TextMenu* sub = Submenu(menu, "SYMM_OP");
    const char* const ids[] = {"DUPLICATE_WITH_FLIP", "FLIP_LAYER", "COPY_BLUE_TO_RED", "COPY_RED_TO_BLUE"};
    for (long long kind = 0; kind < 4; ++kind) Dims(Command(sub, ids[kind], UiCall(&UI::OperateSymm, -1, kind)), kActivity);
}

void AddFileLines(TextMenu* menu) {
    TextMenu* in = Submenu(menu, "Import");
    AddFileCommandLine(in, "IMPORT_LAYERS_FROM_FILE", "IMPORT_LAYERS_FROM_FILE_HINT", &FileCommands::LoadLayers);
    AddFileCommandLine(in, "IMPORT_SPECULAR_FROM_FILE", "IMPORT_SPECULAR_FROM_FILE_HINT", &FileCommands::LoadSpecular);
    Dims(AddFileCommandLine(in, "IMPORT_DEPTH_FROM_FILE", "IMPORT_DEPTH_FROM_FILE_HINT", &FileCommands::LoadLayerDispMap),
         kActivity);
    TextMenu* out = Submenu(menu, "Export");
    AddFileCommandLine(out, "EXPORT_IMAGE_TO_FILE", "EXPORT_IMAGE_TO_FILE_HINT", &FileCommands::SaveLayer);
    AddFileCommandLine(out, "EXPORT_LAYERS_TO_FILE", "EXPORT_LAYERS_TO_FILE_HINT", &FileCommands::SaveAllLayers);
    AddFileCommandLine(out, "EXPORT_SPECULAR_TO_FILE", "EXPORT_SPECULAR_TO_FILE_HINT", &FileCommands::SaveSpecl);
    Dims(AddFileCommandLine(out, "EXPORT_DEPTH_TO_FILE", "EXPORT_DEPTH_TO_FILE_HINT",
                            &FileCommands::SaveCurLayerDispMap),
         kActivity);
}

} // namespace

void PenInterface::CreateLayerMenu() {
    TextMenu* menu = AddTopMenu("LAYERS", "", "LAYERSMENU");
    if (menu == nullptr) return;
    Command(menu, "SHOW_LAYERS_LIST", UiCall(&UI::ShowSomeMenu, 2), MenuKey{kKeyL});
    Command(menu, "SHOW_LAYER_BLENDING_LIST", UiCall(&UI::ShowSomeMenu, 24));
    menu->AddSeparator();
    Command(menu, "ADD_NEW_LAYER", UiCall(&UI::SelectCurrentLayer, -65536), CtrlShiftKey(kKeyN));
    AddFileCommandLine(menu, "ADD_LAYER_WITH_NM", "ADD_LAYER_WITH_NM_HINT", &FileCommands::LoadLoPolyTang);
    Dims(AddMenuLine(menu, "DUPLICATE_LAYER", "DUPLICATE_LAYER", UiCall(&UI::DuplicateLayer, -1), CtrlShiftKey(kKeyD)),
         kActivity);
    Dims(Command(menu, "DELETE_LAYER", UiCall(&UI::DeleteLayer, -1), CtrlShiftKey(kKeyDelete)), kActivity);
    menu->AddSeparator();
    Command(menu, "MERGE_VISIBLE", UiCall(&UI::MergeVisible), CtrlShiftKey(kKeyE));
    Dims(Command(menu, "MERGE_DOWN", UiCall(&UI::MergeDown, -1), CtrlKey(kKeyE)), kMergeDownActivity);
    Dims(Command(menu, "MERGE_UP", UiCall(&UI::MergeUp, -1)), kActivity);
    menu->AddSeparator();
    Command(menu, "Copy_channels", FreeCall(&OpenCopyChannels));
    // The line's id is the translated text, so it shows that text and keeps its hotkey under it.
    Dims(AddMenuLine(menu, TextManager::GetText("ApplyBlending"), "ApplyBlending_HINT", UiCall(&UI::ApplyBlending, -1)),
         kBlendingActivity);
    Command(menu, "APPLY_LMASK", UiCall(&UI::ApplyLMask, -1))
        ->AddCallback(EV_DRAW, UiCall(&UI::ControlLMask, -1), false);
    Command(menu, "DEL_UNFROZEN_PARTS", UiCall(&UI::DeleteLayerContence, -1), MenuKey{kKeyDelete});
    Command(menu, "FILLLAYER", UiCall(&UI::FillByColor, -1), MenuKey{kKeyInsert});
    AddMenuLine(menu, "FILLLAYERTR", "FILLLAYERTRR_HINT", UiCall(&UI::FillByColorNonTransparent, -1),
                CtrlKey(kKeyInsert));
    Command(menu, "Clamp_layer_depth", FreeCall(&OpenClampDepth));
    menu->AddSeparator();
    AddSymmetryLines(menu);
    menu->AddSeparator();
    AddFileLines(menu);
}
