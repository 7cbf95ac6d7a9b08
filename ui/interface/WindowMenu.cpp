// The Windows menu of the top bar: the pop-up windows and the seven pen-parameter slider
// windows, one line per step command of the pen parameters (so that each can carry a hotkey),
// and the dock layouts of the interface pages. Tools add their own lines through their hooks.
#include "ui/interface/FileCommands.h"
#include "ui/interface/MenuBuilders.h"
#include "ui/interface/PenInterface.h"

#include "paint/brush/GeneralPen.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/TextManager.h"

namespace {

using UI = PenInterface;

constexpr int kSpace = 32;
constexpr float kTwoPi = 6.2831855f, kDegreesPerRadian = 57.295776f;

// The tool hooks around a section: the active tool's lines first, every tool's lines last.
void AddActiveToolLines(TextMenu* menu, const char* section) {
    BasicTool::ActiveTool()->CreateToolSpecificWindows(menu, section);
}

void AddEveryToolsLines(TextMenu* menu, const char* section) {
    for (int i = 0; i < BasicTool::Tools.NValues; ++i) BasicTool::Tools[i]->CreateToolSpecificPermanentWindow(menu, section);
}

bool OpenColorPicker() {
    UI::instance()->ChooseColor();
    return true;
}

struct WindowLine {
    const char* id;
    const char* hint;
    long long window;
    int key;
};

// Window numbers of `ShowSomeMenu`, in the order of the menu.
const WindowLine kWindows[] = {
    {"SHOW_NAVY", "SHOW_NAVY_HINT", 0, 0},
    {"SHOW_PRESETS", "SHOW_PRESETS_HINT", 1, 0},
    {"SHOW_LAYERS_LIST", "SHOW_LAYERS_LIST_HINT", 2, 'L'},
    {"SHOW_LAYER_BLENDING_LIST", "SHOW_LAYER_BLENDING_LIST_HINT", 24, 0},
    // Space over the view opens the space menu through this line's hotkey.
    {"SHOW_TOOLS_PALETTE", "SHOW_TOOLS_PALETTE_HINT", 3, kSpace},
    {"SHOW_SUBOBJ", "SHOW_SUBOBJ_HINT", 5, 0},
    {"SHOW_MATERIALS", "SHOW_MATERIALS_HINT", 4, 0},
    {"ID_BUMP_HDR", "", 6, 'D'},
    {"ID_COLOR_HDR", "", 7, 'C'},
    {"ID_SPECULAR_HDR", "", 8, 'R'},
    {"ID_PENSLIST", "", 9, 'T'},
    {"ID_PENOPTLIST", "", 25, 0},
    {"ID_STRIPSLIST", "", 10, 0},
    {"ID_MASKSLIST", "", 11, 0},
    {"ID_MTLSLIST", "", 12, 'M'},
    {"ID_PENOPS", "", 13, 'E'},
    {"QuickPanel", "", 21, 'T'},
    {"SYMMETRY", "PEN_SYMMETRY_HINT", 22, 'S'},
};

struct SliderWindow {
    const char* name;
    float* value;
    float min, max;
    BaseWidget** kept;
};

// Windows 14 to 20 of `ShowSomeMenu`, one per pen parameter.
void AddSliderWindows(TextMenu* menu) {
    const SliderWindow sliders[] = {
        {"PEN_DEPTH", &GeneralPen::DeepDegree, 0, 1, &UI::DepthSlider},
        {"PEN_RADIUS", &GeneralPen::PenRadius, 0, 50, &UI::RadiusSlider},
        {"PEN_ROTSN", &GeneralPen::PenRotation, 0, kTwoPi, &UI::AngleSlider},
        {"SMOOTH_DEG", &GeneralPen::SmoothDegree, 0, 1, &UI::SmoothSlider},
        {"PEN_MASK", &GeneralPen::ColorOpacity, 0, 2, &UI::OpacitySlider},
        {"PEN_SPEC", &GeneralPen::SpecularDegree, 0, 1, &UI::SpecularSlider},
        {"PEN_SPEC_OPC", &GeneralPen::SpecularOpacity, 0, 1, &UI::SpecOpcSlider},
    };
    long long window = 14;
    for (const SliderWindow& s : sliders) {
        // The radius shows in scene units, the angle in degrees.
        const float scale = s.kept == &UI::RadiusSlider  ? GeneralPen::MeasureScale
                            : s.kept == &UI::AngleSlider ? kDegreesPerRadian
                                                         : 1.0f;
        *s.kept = UI::instance()->CreateSeparateSlider(s.name, s.value, s.min, s.max, scale);
        BaseWidget::AddImportantWidget(s.kept);
    }
    for (const SliderWindow& s : sliders) {
        // The last one's hint is its id.
        const std::string hint = s.kept == &UI::SpecOpcSlider ? std::string(s.name) : HintOf(s.name);
        AddMenuLine(menu, s.name, hint.c_str(), UiCall(&UI::ShowSomeMenu, window++));
    }
}

void AddPopups(TextMenu* bar) {
    TextMenu* menu = bar->AddSubmenu(bar->AddLine("Popups", ""), "");
    AddActiveToolLines(menu, "Popups");
    AddMenuLine(menu, "PICKER", "PICKER_HINT", FreeCall(&OpenColorPicker), MenuKey{'B'});
    AddMenuLine(menu, "SHOW_PALETTE", "SHOW_PALETTE_HINT", UiCall(&UI::ChoosePalette));
    for (const WindowLine& w : kWindows) AddMenuLine(menu, w.id, w.hint, UiCall(&UI::ShowSomeMenu, w.window), MenuKey{w.key});
    AddSliderWindows(menu);
    AddEveryToolsLines(menu, "Popups");
}

// Step n of the pen parameters; the interface builder gives these names their hotkeys.
const char* const kSteps[] = {"DEC_OPACITY",    "INC_OPACITY",      "DEC_ANGLE",        "INC_ANGLE",
                              "DEC_RADIUS",     "INC_RADIUS",       "DEC_DEGREE",       "INC_DEGREE",
                              "DEC_SM_DEGREE",  "INC_SM_DEGREE",    "DEC_SPEC_OPACITY", "INC_SPEC_OPACITY",
                              "DEC_SPEC_DEGREE", "INC_SPEC_DEGREE"};

void AddSliders(TextMenu* bar) {
    TextMenu* menu = bar->AddSubmenu(bar->AddLine(TextManager::GetText("Sliders"), ""), "");
    AddActiveToolLines(menu, "Sliders");
    long long step = 0;
    for (const char* id : kSteps) {
        TextWidget* line = menu->AddLine(id, id);
        line->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::VarParam, line, step++), true);
    }
    AddMenuLine(menu, "SWAP_COLORS", "SWAP_COLORS", UiCall(&UI::SwapColors));
    AddEveryToolsLines(menu, "Sliders");
}

void AddLayouts(TextMenu* menu) {
    AddActiveToolLines(menu, "Windows");
    const char* const ids[] = {"ResetThisPageToDefault", "ResetAllPagesToDefault", "StoreThisPageLayout",
                               "RestoreThisPageLayout",  "StoreAllPagesLayout",    "RestoreAllPagesLayout"};
    for (long long n = 0; n < 6; ++n) {
        // The last line's hint is spelt with a small "a".
        const std::string hint = n == 5 ? "RestoreallPagesLayout_HINT" : HintOf(ids[n]);
        AddFileCommandLine(menu, ids[n], hint.c_str(), &FileCommands::WindowCmd, n);
    }
    AddEveryToolsLines(menu, "Windows");
}

} // namespace

void PenInterface::CreateWindowMenu() {
    TextMenu* menu = AddTopMenu("Windows", "", "Windows");
    if (menu == nullptr) return;
    AddPopups(menu);
    AddSliders(menu);
    AddLayouts(menu);
}
