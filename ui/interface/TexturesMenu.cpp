// The Textures menu of the top bar: texture map imports and exports (colour, specular, normals,
// displacement, whole layer stacks, Ptex channels), the normal-map export switches, whole-layer
// adjustments, the UV layout in and out, and the UV set manager. Its lines bind the file
// commands' slots and the layer commands.
#include "ui/interface/FileCommands.h"
#include "ui/interface/MenuBuilders.h"
#include "ui/interface/PenInterface.h"

#include "paint/mesh/PolyMesh.h"
#include "ui/options/AppOptions.h"

namespace {

using UI = PenInterface;
using FC = FileCommands;

// Builds the Textures menu from top to bottom, so the order of the calls is the order of the
// lines. `CreateTexturesMenu` reads the scene's kind once and hands it to the import and export
// builders, which leave out or add lines by it. Small helpers look up the hint for a text id and
// bind the line to a file command slot, an interface callback or a switch. Tools registered under
// two categories are appended to the Adjust submenu and to the end of the menu itself.
constexpr int kLayerToolsCategory = 3, kTextureToolsCategory = 2;
// The specular and the displacement stored with the normal map exclude each other.
constexpr int kNormalMapExtrasGroup = 1;
// Stands in for a layer number, because the argument is bound when the menu is built while the
// current layer can change before the click.
constexpr long long kCurrentLayer = -1;

// What the lines depend on, read when the menu is built.
struct Scene {
    // When set, the VDISP layer lines, the layer 0 and mid-poly normal map exports and the UV set
    // manager are left out.
    bool perPixel;
    // When set, both the import and the export submenu end with a Ptex block.
    bool ptex;
};

// Takes the address of the command's function pointer rather than the handler itself, so callers
// pass `&FC::Name`.
TextWidget* File(TextMenu* menu, const char* id, bool (**slot)()) {
    return AddFileCommandLine(menu, id, HintOf(id).c_str(), slot);
}

// The form for commands whose handler takes a number; the argument is fixed here, when the line is
// made.
TextWidget* File(TextMenu* menu, const char* id, bool (**slot)(long long), long long argument) {
    return AddFileCommandLine(menu, id, HintOf(id).c_str(), slot, argument);
}

TextWidget* Command(TextMenu* menu, const char* id, WBaseCallback* click) {
    return AddMenuLine(menu, id, HintOf(id).c_str(), click);
}

TextWidget* Check(TextMenu* menu, const char* id, bool* value) { return AddCheckLine(menu, id, HintOf(id).c_str(), value); }

// A submenu hangs on an ordinary line, so the line is added first; the returned menu is the one to
// fill. `id` is the text of the line and `name` the name of the submenu.
TextMenu* Submenu(TextMenu* menu, const char* id, const char* name) { return menu->AddSubmenu(menu->AddLine(id, ""), name); }

// One channel's text id and the slot its line runs.
struct PtexLine {
    const char* id;
    bool (**slot)();
};

// The Ptex block of a submenu: the quad flip switch (the same option in both submenus), then
// one line per channel.
void AddPtexBlock(TextMenu* menu, const PtexLine (&lines)[5]) {
    // The array size is part of the parameter's type. A sixth entry does not compile, but a list
    // of four does and leaves the last line with a null id and slot, so change the 5 together with
    // both callers' lists.
    menu->AddSeparator();
    Check(menu, "FlipPtexQuads", &AppOptions::FlipPtexQuads);
    for (const PtexLine& line : lines) File(menu, line.id, line.slot);
}

void AddImports(TextMenu* menu, const Scene& scene) {
    TextMenu* sub = Submenu(menu, "Import", "TEXMENU_IMPORT");
    File(sub, "LOADTEX", &FC::LoadTexture);
    File(sub, "IMPORT_LAYERS_FROM_FILE", &FC::LoadLayers);
    sub->AddSeparator();
    File(sub, "LOADSPEC", &FC::LoadSpecular);
    File(sub, "IMPORT_SPEC_LAYERS_FROM_FILE", &FC::LoadLayersSpec);
    sub->AddSeparator();
    File(sub, "LOADLOPOLYTANG", &FC::LoadLoPolyTang);
    sub->AddSeparator();
    File(sub, "LOAD_LAYER_DISP", &FC::LoadLayerDispMap);
    // The trailing 0 picks the `File` overload with an argument, which this slot's type needs.
    if (!scene.perPixel) File(sub, "LOAD_LAYER_VDISP", &FC::LoadLayerVDispMap, 0);
    File(sub, "IMPORT_DEPTH_LAYERS_FROM_FILE", &FC::LoadLayersExr);
    sub->AddSeparator();
    File(sub, "IMPORT_ALL_LAYERS_FROM_FILES", &FC::LoadLayersExrPsd);
    if (scene.ptex) {
        AddPtexBlock(sub, {{"IMPORT_PTEX_COLOR", &FC::LoadPtexColor},
                           {"IMPORT_PTEX_SPECULAR", &FC::LoadPtexSpecular},
                           {"IMPORT_PTEX_DISP", &FC::LoadPtexDisp},
                           {"IMPORT_PTEX_VDISP", &FC::LoadPtexVDisp},
                           {"IMPORT_PTEX_ABSPOS", &FC::LoadPtexAbsPos}});
    }
}

void AddExports(TextMenu* menu, const Scene& scene) {
    TextMenu* sub = Submenu(menu, "Export", "TEXMENU_EXPORT");
    File(sub, "SAVETEX", &FC::SaveTex);
    File(sub, "EXPORT_LAYERS_TO_FILE", &FC::SaveAllLayers);
    sub->AddSeparator();
    File(sub, "SAVESPECL", &FC::SaveSpecl);
    File(sub, "EXPORT_SPEC_LAYERS_TO_FILE", &FC::SaveAllLayersSpec);
    sub->AddSeparator();
    File(sub, "SAVENM", &FC::SaveNmap);
    File(sub, "SAVELOPOLYTANG", &FC::SaveLoPolyTang);
    // These two exports depend on the same flag as the VDISP line below, so a scene with
    // `perPixel` set keeps just the two normal map lines above.
    if (!scene.perPixel) {
        File(sub, "SAVELOPOLYTANGLAYER0", &FC::SaveLoPolyTangLayer0);
        File(sub, "SAVEMIDPOLYTANG", &FC::SaveMidPolyTang);
    }
    sub->AddSeparator();
    File(sub, "SAVE_LAYER_DISP", &FC::SaveCurLayerDispMap);
    File(sub, "SAVE_LAYERS_DISP", &FC::SaveLayersDispMap);
    File(sub, "EXPORT_DEPTH_LAYERS_TO_FILE", &FC::SaveAllLayersExr);
    if (!scene.perPixel) File(sub, "SAVE_LAYERS_VDISP", &FC::SaveLayersVDispMap, 0);
    sub->AddSeparator();
    File(sub, "EXPORT_ALL_LAYERS_TO_FILES", &FC::SaveAllLayersExrPsd);
    if (scene.ptex) {
        AddPtexBlock(sub, {{"EXPORT_PTEX_COLOR_TO_FILE", &FC::SavePtexColor},
                           {"EXPORT_PTEX_SPECULAR_TO_FILE", &FC::SavePtexSpecular},
                           {"EXPORT_PTEX_DISP_TO_FILE", &FC::SavePtexDisp},
                           {"EXPORT_PTEX_VDISP_TO_FILE", &FC::SavePtexVDisp},
                           {"EXPORT_PTEX_ABSPOS_TO_FILE", &FC::SavePtexAbsPos}});
    }
}

void AddAdjustments(TextMenu* menu) {
    TextMenu* sub = Submenu(menu, "Adjust", "TEXMENU_ADJUST");
    Command(sub, "COLOR2SPECULAR", UiCall(&UI::CopyColorToSpecular, kCurrentLayer));
    Command(sub, "INVERTCOLOR", UiCall(&UI::InvertColor, kCurrentLayer));
    Command(sub, "INVERTSPECULAR", UiCall(&UI::InvertSpecular, kCurrentLayer));
    sub->AddSeparator();
    // `Command` returns the new line, so a second callback can be hung on it. This one runs on the
    // draw event and not on a click.
    Command(sub, "SETZEROHEIGHT", UiCall(&UI::SetZeroHeight, kCurrentLayer))
        ->AddCallback(EV_DRAW, UiCall(&UI::ControlItemActivity, 0), false);
    Command(sub, "SETZEROCOLOR", UiCall(&UI::SetZeroColor, kCurrentLayer));
    Command(sub, "SETZEROSPECULAR", UiCall(&UI::SetZeroSpecular, kCurrentLayer));
    sub->AddSeparator();
    // This is a free function, so it reaches the member through the interface instance;
    // `CreateTexturesMenu` calls the same member directly.
    UI::instance()->AddToolsToMenu(kLayerToolsCategory, sub);
}

} // namespace

void PenInterface::CreateTexturesMenu() {
    TextMenu* menu = AddTopMenu("Textures", "", "TEXMENU");
    // Without a top menu there is nothing to hang lines on, and the helpers use the pointer
    // unchecked.
    if (menu == nullptr) return;
    // `DetectPtex` runs only when `AllowPtex` is set. The answers hold for this build of the menu,
    // so a change of scene shows in the lines only after the menu is built again.
    const Scene scene{DetectDP(), AllowPtex && DetectPtex()};
    AddImports(menu, scene);
    AddExports(menu, scene);
    Check(menu, "UV_SOURCE", &PolyMesh::UseOriginalUVforExport);
    // Both switches need the same group number to exclude each other; the UV source switch above
    // has none and toggles by itself.
    Check(menu, "SAVESPECINNM", &SaveSpecInNM)->RadioGroup = kNormalMapExtrasGroup;
    Check(menu, "SAVEDISPINNM", &SaveDispInNM)->RadioGroup = kNormalMapExtrasGroup;
    menu->AddSeparator();
    AddAdjustments(menu);
    File(menu, "IMPORTUV", &FC::OpenUV);
    File(menu, "EXPORTUV", &FC::SaveUV);
    File(menu, "SAVE_SL_PAINTMAP", &FC::ExportPaintMap);
    menu->AddSeparator();
    Command(menu, "VIEWEDIT_TEXTURES", UiCall(&UI::SelectViewType, 0));
    if (!scene.perPixel) Command(menu, "UVSET_MANAGER", UiCall(&UI::ShowSomeMenu, 23));
    menu->AddSeparator();
    // Appended last, so registered tools follow the fixed lines.
    AddToolsToMenu(kTextureToolsCategory, menu);
}
