// The navigation bar in the header strip over the 3D view: eleven icons that start a camera or
// light drag or run a camera command, the three value readouts of the drags, and the view
// combo box (navigation presets, background, axis views, camera presets, rotation centre).
#include "ui/interface/InterfaceWidgets.h"
#include "ui/interface/MenuBuilders.h"
#include "ui/interface/NavigationState.h"

#include "framework/platform/FileLists.h"
#include "framework/render/IRenderSystem.h"
#include "ui/options/AppOptions.h"
#include "ui/options/OneHotKey.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextWidget.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

using UI = PenInterface;

// One row describes a whole icon. The cell counts in a 4 x 4 atlas, and the command goes to
// OnNavyClick unless it is negative.
struct BarIcon {
    int cell;
    const char* hint;
    long long command; // -1: the orthographic switch
    long long readout; // 0: none
    const char* name;  // the hotkey command name, or null
    int key;           // its default hotkey with Shift
};

// The order is the order on screen, and the first seven rows must remain the drag icons, as
// CreateNavigationControls gives the drag cursor by position. A readout code is its command plus
// 100: light command 6 has readout 106, which OnNavyClick fills while CurNavyMode is 7, the
// command plus 1.
constexpr BarIcon kBarIcons[11] = {
    {6, "LIGHT_AMBIENT_HINT", 6, 106, nullptr, 0},  {5, "LIGHT_BRIGHTNESS_HINT", 5, 105, nullptr, 0},
    {4, "MOVE_LIGHT_HINT", 4, 0, nullptr, 0},       {1, "NAVY_RORATE_HINT", 0, 0, nullptr, 0},
    {2, "NAVY_MOVE_HINT", 1, 0, nullptr, 0},        {3, "NAVY_SCALE_HINT", 2, 0, nullptr, 0},
    {10, "NAVY_FOV_HINT", 7, 107, nullptr, 0},      {12, "NAVG_FRAME_HINT", 34, 0, "$NAVIFRAME", 'A'},
    {13, "NAVY_FRAME2_HINT", 35, 0, "$NAVIFRAME2", 'Z'}, {0, "NAVY_CENTER_HINT", 3, 0, nullptr, 0},
    {7, "VIEW_ORTHO_HINT", -1, 0, nullptr, 0},
};

// A null id stands for a separator, though only AddBackgroundLines tests for it. The code is what
// SelView receives, and a key code of 0 means no hotkey.
struct ViewLine {
    const char* id;
    long long code;
    bool hint;
    MenuKey key;
};

void AddViewLine(ComboBox* box, TextMenu* menu, const ViewLine& l) {
    const std::string hint = l.hint ? HintOf(l.id) : std::string();
    // The box's own lines take their index from it; a sub-menu's lines are plain menu lines.
    TextWidget* line = menu == box ? box->AddLine(l.id, hint.c_str()) : menu->AddLine(l.id, hint.c_str());
    line->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::SelView, l.code), true);
    if (l.key.Code != 0) CheckHotKeyRegistration(line, l.key.Code, l.key.Shift, l.key.Ctrl, l.key.Alt);
}

// Every ".navigation" and "NavigationPresets/" removed, letters compared without regard to case.
std::string PresetLineText(const char* path) {
    // The path "NavigationPresets/My.Navigation" first loses its ending, then its folder, and
    // comes out as "#My".
    std::string text = path;
    for (const std::string& cut : {std::string(".navigation"), std::string("NavigationPresets/")}) {
        // The search starts again from the beginning after each cut, so it also finds a match that
        // the cut itself has just joined together. It ends because each cut shortens the text.
        for (;;) {
            auto it = std::search(text.begin(), text.end(), cut.begin(), cut.end(), [](char a, char b) {
                return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
            });
            if (it == text.end()) break;
            text.erase(it, it + static_cast<std::ptrdiff_t>(cut.size()));
        }
    }
    return "#" + text;
}

void AddPresetLines(ComboBox* box) {
    ClassArray<_str> presets;
    CreateSortedFileList("NavigationPresets/", "*.Navigation", presets, false);
    // Without preset files the sub-menu and its opening line are left out altogether.
    if (presets.NValues == 0) return;
    TextMenu* sub = box->AddSubmenu(box->AddLine("Custom_scheme", ""), "Custom_scheme");
    // The text of each line is a temporary string that lives until the AddViewLine call is over,
    // so its pointer must not be kept in a ViewLine beyond that. All presets share the code 255,
    // so the code alone does not tell them apart.
    for (int i = 0; i < presets.NValues; ++i)
        AddViewLine(box, sub, {PresetLineText(presets[i]->GetText()).c_str(), 255, false, {}});
}

void AddBackgroundLines(ComboBox* box) {
    TextMenu* sub = box->AddSubmenu(box->AddLine("Background", "Background_HINT"), "Background");
    const ViewLine lines[] = {
        {"GradientBackground", 257, true, {}},    {"ImageBackground", 258, true, {}},
        {"PanoramaBackground", 259, true, {}},    {nullptr, 0, false, {}},
        {"ChooseTopColor", 260, true, {}},        {"ChooseBottomColor", 261, true, {}},
        {"ChooseBackgrImage", 262, true, {}},     {"ChoosePanoramaImage", 263, true, {}},
        {nullptr, 0, false, {}},                  {"ChooseXRefImage", 300, true, {}},
        {"ChooseYRefImage", 301, true, {}},       {"ChooseZRefImage", 302, true, {}},
        {"EditRefImagesPlacement", 303, true, {}},
    };
    for (const ViewLine& l : lines) {
        if (l.id == nullptr)
            sub->AddSeparator();
        else
            AddViewLine(box, sub, l);
    }
}

// Fills the box from top to bottom in the order of the calls. Lines added straight to the box take
// their index from it, so inserting one shifts the index of those after it; the codes given to
// SelView do not change.
void AddViewBox(BaseWidget* parent, float x, int s) {
    auto* box = new ComboBox;
    box->X = x;
    box->Y = -1;
    box->Width = box->Field->Width = static_cast<float>(5 * s);
    box->Height = box->Field->Height = 20;
    box->MaxMenuHeight = 500;
    box->AddLine("SELECT_VIEW", "");
    box->AddCallback(EV_DROP_FILE, UiCall(&UI::OnDropRef), true);
    parent->AddSubWidget(box);

    AddPresetLines(box);
    AddViewLine(box, box, {"edit_navi", 16, true, {}});
    AddBackgroundLines(box);
    box->AddSeparator();
    const ViewLine views[] = {
        {"VIEW_FRONT", 1, false, {98}}, {"VIEW_BACK", 2, false, {104}},  {"VIEW_LEFT", 3, false, {100}},
        {"VIEW_RIGHT", 4, false, {102}}, {"VIEW_TOP", 5, false, {103}}, {"VIEW_BOTTOM", 6, false, {97}},
    };
    for (const ViewLine& l : views) AddViewLine(box, box, l);
    box->AddSeparator();
    const ViewLine presets[] = {
        {"ADD_CAM_PRESET", 7, true, CtrlKey(38)},
        {"DEL_CAM_PRESET", 8, true, CtrlKey(40)},
        {"PREV_CAM_PRESET", 9, true, CtrlKey(37)},
        {"NEXT_CAM_PRESET", 10, true, CtrlKey(39)},
    };
    for (const ViewLine& l : presets) AddViewLine(box, box, l);
    box->AddSeparator();
    const ViewLine pivots[] = {
        {"rotate_around_curr_pick_point", 11, true, {}},  {"rotate_around_world_center", 12, true, {}},
        {"rotate_around_last_draw_point", 13, true, {}},  {"rotate_around_bound_box_center", 14, true, {}},
        {"rotate_around_custom_point", 15, true, {}},
    };
    for (const ViewLine& l : pivots) AddViewLine(box, box, l);
    // Runs last, when the lines with their hotkeys are all in the box.
    RefreshHotkeysAssignment(box);
}

// The readout has no handler for presses. Its draw callback calls OnNavyClick with a code above
// 99, which only fills in the text and returns before any drag can start.
void AddReadout(BaseWidget* parent, float x, float y, int h, long long code) {
    auto* text = new TextWidget;
    text->TextSize = 12;
    text->X = x;
    text->Y = y;
    text->Width = static_cast<float>(h + 60);
    text->Height = static_cast<float>(h);
    text->AddCallback(EV_DRAW, UiCall(&UI::OnNavyClick, code, 0), true);
    parent->AddSubWidget(text);
}

} // namespace

// With a parent the bar sits in that widget, measured from its right edge. Without one it goes
// into Toolset and takes its place from the viewport width; if Toolset is missing too, nothing is
// made.
void PenInterface::CreateNavigationControls(BaseWidget* parent) {
    const int h = ToolsetHeight;
    // The step between icons is 3 less than the strip height. A ToolsetHeight of 24 gives s = 21,
    // so the bar starts 15 * 21 = 315 to the left of the right edge.
    const int s = h - 3;
    float y = -2;
    float x0 = 0;
    if (parent != nullptr) {
        x0 = parent->Width - static_cast<float>(15 * s);
    } else {
        parent = Toolset;
        if (parent == nullptr) return;
        y = static_cast<float>(h - MenuHeight);
        x0 = InitVP.width - static_cast<float>(15 * s);
    }
    const unsigned font = AppOptions::FontColor;
    // The inner cast drops the fraction so that the text starts on a whole pixel: x0 = 500.5 with
    // h = 24 gives 452. All three readouts share this place, which works because CurNavyMode lets
    // at most one of them show a value at a time.
    const float readoutX = static_cast<float>(static_cast<int>(x0 - static_cast<float>(2 * h)));
    for (int i = 0; i < 11; ++i) {
        const BarIcon& b = kBarIcons[i];
        auto* icon = new DrawTexRect;
        icon->SetIcon(GetNaviIcons(), b.cell, 4, 4);
        icon->X = x0 + static_cast<float>(i * s);
        icon->Y = y;
        icon->Width = static_cast<float>(s);
        icon->Height = static_cast<float>(h);
        icon->Square = true;
        icon->SetHint(b.hint);
        icon->Color = font;
        if (i < 7) icon->Cursor = 1;
        // The second colour is the font colour with its top byte masked by 0xA0, so 0xFF202020
        // becomes 0xA0202020: the same colour, partly transparent.
        icon->AddCallback(EV_DRAW, UiCall(&UI::ShowMouseOver, font, font & 0xA0FFFFFFu), true);
        if (b.command >= 0) {
            icon->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::OnNavyClick, b.command, 0), true);
        } else {
            // The orthographic switch has no OnNavyClick command. It gets a second draw callback
            // beside ShowMouseOver, and its own press handler.
            icon->AddCallback(EV_DRAW, UiCall(&UI::ShowOrtho), true);
            icon->AddCallback(EV_LBUTTONDOWN, UiCall(&UI::ToggleOrthoCamera), true);
        }
        // A right press on the field of view icon sends command 32, which sets the angle back to
        // 50 degrees, while a left press starts the drag.
        if (b.command == 7) icon->AddCallback(EV_RBUTTONDOWN, UiCall(&UI::OnNavyClick, 32, 0), true);
        if (b.name != nullptr) {
            // The hotkey command goes by the widget's name, so the name is set before the
            // registration.
            icon->Name.Assign(b.name);
            CheckHotKeyRegistration(icon, b.key, true, false, false);
        }
        parent->AddSubWidget(icon);
        if (b.readout != 0) AddReadout(parent, readoutX, y, h, b.readout);
    }
    // The box takes the slot straight after the eleven icons; with s = 21 it starts 231 to the
    // right of x0.
    AddViewBox(parent, x0 + static_cast<float>(11 * s), s);
}
