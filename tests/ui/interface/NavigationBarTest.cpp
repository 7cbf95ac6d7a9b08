// The navigation bar of the header strip: its eleven icons with their cells, hints and commands,
// the readouts of the light and field-of-view drags, the hotkeys it proposes, and the view
// combo box with its sub-menus and the navigation presets found on disk.
#include "tests/ui/interface/InterfaceFixture.h"

#include "framework/render/IRenderSystem.h"
#include "ui/interface/NavigationState.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/TextWidget.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// Returns the callback registered first for the event, or null. It differs from LastCallback only
// when a widget holds several callbacks for one event.
const WBaseCallback* FirstCallback(BaseWidget* w, unsigned event) {
    for (int i = 0; i < w->Callbacks.NValues; ++i)
        if (w->Callbacks[i]->EventID == event) return w->Callbacks[i];
    return nullptr;
}

// Walks backwards to the callback added last, for widgets where earlier callbacks for the same
// event may come before the command under test.
const WBaseCallback* LastCallback(BaseWidget* w, unsigned event) {
    for (int i = w->Callbacks.NValues - 1; i >= 0; --i)
        if (w->Callbacks[i]->EventID == event) return w->Callbacks[i];
    return nullptr;
}

// Looks at direct children only and keeps their order, which the tests use as icon and readout
// numbers. The cast also accepts types derived from T.
template <class T>
std::vector<T*> ChildrenOf(BaseWidget* parent) {
    std::vector<T*> out;
    for (int i = 0; i < parent->SubWidgets.NValues; ++i)
        if (auto* w = dynamic_cast<T*>(parent->SubWidgets[i])) out.push_back(w);
    return out;
}

// The id must match exactly. Null means that no key was proposed, which some lines of the view box
// expect; the entry still belongs to the HotKeys list.
const OneHotKey* HotkeyOf(const char* id) {
    for (int i = 0; i < AppOptions::HotKeys.NValues; ++i)
        if (std::strcmp(AppOptions::HotKeys[i]->ID.GetText(), id) == 0) return AppOptions::HotKeys[i];
    return nullptr;
}

// The line of `menu` (or of any sub-menu below it) whose name is "$" + id.
TextWidget* LineOf(BaseWidget* menu, const char* id) {
    // A missing line and a widget of another type both give null, because dynamic_cast passes null
    // through.
    return dynamic_cast<TextWidget*>(menu->Find((std::string("$") + id).c_str(), true));
}

// All positions in these tests follow from the two numbers set here: the parent's width of 1000
// and the toolset height of 24.
class NavigationBar : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        parent = new BaseWidget;
        parent->Width = 1000;
        UI::ToolsetHeight = 24;
    }
    void TearDown() override {
        delete parent;
        InterfaceFixture::TearDown();
    }
    BaseWidget* parent = nullptr;
};

TEST_F(NavigationBar, ElevenIconsInOrderWithTheirCommands) {
    UI::instance()->CreateNavigationControls(parent);
    const std::vector<DrawTexRect*> icons = ChildrenOf<DrawTexRect>(parent);
    ASSERT_EQ(icons.size(), 11u);
    struct Icon {
        const char* hint;
        long long command;
    };
    // The order is the order on screen from left to right. The -1 of the last entry means that its
    // command is not compared, though the icon must still answer a press.
    const Icon expected[11] = {{"LIGHT_AMBIENT_HINT", 6}, {"LIGHT_BRIGHTNESS_HINT", 5}, {"MOVE_LIGHT_HINT", 4},
                               {"NAVY_RORATE_HINT", 0},   {"NAVY_MOVE_HINT", 1},        {"NAVY_SCALE_HINT", 2},
                               {"NAVY_FOV_HINT", 7},      {"NAVG_FRAME_HINT", 34},      {"NAVY_FRAME2_HINT", 35},
                               {"NAVY_CENTER_HINT", 3},   {"VIEW_ORTHO_HINT", -1}};
    // s = 24 - 3 = 21 pixels an icon; the bar ends 4 icons before the parent's right edge.
    const float x0 = 1000 - 15 * 21;
    // x0 is 1000 - 315 = 685, so icon i starts at 685 + 21 * i. The last one ends at 916, leaving
    // 84 pixels, the width of four icons.
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        DrawTexRect* icon = icons[size_t(i)];
        EXPECT_EQ(icon->X, x0 + 21 * i);
        EXPECT_EQ(icon->Y, -2);
        EXPECT_EQ(icon->Width, 21);
        EXPECT_EQ(icon->Height, 24);
        EXPECT_TRUE(icon->Square);
        // Only the first seven icons must have cursor 1. For the others the value is compared with
        // itself, so the line sets no condition.
        EXPECT_EQ(icon->Cursor, i < 7 ? 1 : icon->Cursor);
        EXPECT_STREQ(icon->Hint.GetText(), TextManager::GetText(expected[i].hint));
        const WBaseCallback* press = FirstCallback(icon, EV_LBUTTONDOWN);
        ASSERT_NE(press, nullptr);
        if (expected[i].command >= 0) {
            EXPECT_EQ(press->Arguments[0], expected[i].command);
            // The second argument is the receiver of the drag; 0 means no 2D receiver, so these
            // icons act on the camera or the light.
            EXPECT_EQ(press->Arguments[1], 0);
        }
    }
    const WBaseCallback* right = FirstCallback(icons[6], EV_RBUTTONDOWN);
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->Arguments[0], 32) << "the right button sets 50 degrees";
    // The icon's name is "$" followed by the id under which its hotkey is listed, which is how the
    // two are matched below.
    EXPECT_STREQ(icons[7]->Name.GetText(), "$NAVIFRAME");
    EXPECT_STREQ(icons[8]->Name.GetText(), "$NAVIFRAME2");
    const OneHotKey* frame = HotkeyOf("NAVIFRAME");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Code, 'A');
    EXPECT_TRUE(frame->Shift);
    const OneHotKey* frame2 = HotkeyOf("NAVIFRAME2");
    ASSERT_NE(frame2, nullptr);
    EXPECT_EQ(frame2->Code, 'Z');

    // The ortho icon shows the camera kind.
    BaseWidget::CurrentWidget = icons[10];
    for (bool ortho : {true, false}) {
        UI::isOrthoCamera = ortho;
        UI::instance()->ShowOrtho();
        // ShowOrtho picks a cell of a 4 by 4 texture by its uv corner, so multiplying by 4 gives
        // column and row. Cell 11 is row 2, column 3 and cell 7 is row 1, column 3, counted from
        // 0.
        const float cellX = icons[10]->uv.x * 4, cellY = icons[10]->uv.y * 4;
        EXPECT_EQ(int(cellY) * 4 + int(cellX), ortho ? 11 : 7);
    }
    // The icon is deleted with its parent in TearDown, so it must not stay the current widget.
    BaseWidget::CurrentWidget = nullptr;
}

TEST_F(NavigationBar, ReadoutsSitLeftOfTheBar) {
    UI::instance()->CreateNavigationControls(parent);
    const std::vector<TextWidget*> texts = ChildrenOf<TextWidget>(parent);
    ASSERT_EQ(texts.size(), 3u);
    // The codes belong to ambient light, brightness and field of view, in that order. All three
    // texts share one place, which works because each stays empty unless its own drag is running.
    const long long codes[3] = {106, 105, 107};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // 1000 - 315 - 48 = 637. The width of 84 is that of four icons.
        EXPECT_EQ(texts[size_t(i)]->X, int(1000 - 15 * 21 - 48));
        EXPECT_EQ(texts[size_t(i)]->Width, 84);
        EXPECT_EQ(texts[size_t(i)]->Height, 24);
        const WBaseCallback* draw = LastCallback(texts[size_t(i)], EV_DRAW);
        ASSERT_NE(draw, nullptr);
        EXPECT_EQ(draw->Arguments[0], codes[i]);
    }
}

TEST_F(NavigationBar, ViewBoxRunsTheViewCommandsAndProposesTheirKeys) {
    UI::instance()->CreateNavigationControls(parent);
    const std::vector<ComboBox*> boxes = ChildrenOf<ComboBox>(parent);
    ASSERT_EQ(boxes.size(), 1u);
    ComboBox* box = boxes[0];
    // 685 + 231 = 916, directly after the eleventh icon; the width of 105 is that of five icons.
    EXPECT_EQ(box->X, 1000 - 15 * 21 + 11 * 21);
    EXPECT_EQ(box->Y, -1);
    EXPECT_EQ(box->Width, 105);
    EXPECT_EQ(box->Height, 20);
    EXPECT_EQ(box->MaxMenuHeight, 500);
    EXPECT_EQ(LineOf(box, "Custom_scheme"), nullptr) << "no presets, no line";
    EXPECT_EQ(CountCallbacks(box, EV_DROP_FILE), 1);
    struct Line {
        const char* id;
        long long code;
        int key;
        bool ctrl;
    };
    // A key of 0 marks lines that run their command from the menu but propose no hotkey, so
    // HotkeyOf must find nothing for them.
    const Line lines[] = {{"edit_navi", 16, 0, false},         {"GradientBackground", 257, 0, false},
                          {"ChoosePanoramaImage", 263, 0, false}, {"EditRefImagesPlacement", 303, 0, false},
                          {"VIEW_FRONT", 1, 98, false},        {"VIEW_BOTTOM", 6, 97, false},
                          {"ADD_CAM_PRESET", 7, 38, true},     {"NEXT_CAM_PRESET", 10, 39, true},
                          {"rotate_around_custom_point", 15, 0, false}};
    for (const Line& l : lines) {
        SCOPED_TRACE(l.id);
        TextWidget* line = LineOf(box, l.id);
        ASSERT_NE(line, nullptr);
        const WBaseCallback* press = LastCallback(line, EV_LBUTTONDOWN);
        ASSERT_NE(press, nullptr);
        EXPECT_EQ(press->Arguments[0], l.code);
        const OneHotKey* key = HotkeyOf(l.id);
        if (l.key == 0) {
            EXPECT_EQ(key, nullptr);
            continue;
        }
        ASSERT_NE(key, nullptr);
        EXPECT_EQ(key->Code, l.key);
        EXPECT_EQ(key->Ctrl, l.ctrl);
    }
}

TEST_F(NavigationBar, PresetFilesBecomeCustomSchemeLines) {
    // The preset files must exist before CreateNavigationControls runs, because the menu lines are
    // made during that call.
    const std::filesystem::path presets = std::filesystem::path(root / "user") / "NavigationPresets";
    std::filesystem::create_directories(presets);
    std::ofstream(presets / "Zeta.navigation") << "<NaviSystem/>";
    // The capital N is deliberate test input: the extension is matched regardless of case, and it
    // is dropped from the line's name, giving "#Alpha".
    std::ofstream(presets / "Alpha.Navigation") << "<NaviSystem/>";
    std::ofstream(presets / "notes.txt") << "x";
    UI::instance()->CreateNavigationControls(parent);
    ComboBox* box = ChildrenOf<ComboBox>(parent).at(0);
    ASSERT_NE(LineOf(box, "Custom_scheme"), nullptr);
    for (const char* name : {"#Alpha", "#Zeta"}) {
        SCOPED_TRACE(name);
        TextWidget* line = LineOf(box, name);
        ASSERT_NE(line, nullptr);
        // Both preset lines carry the same command 255, so the command alone does not tell them
        // apart.
        EXPECT_EQ(LastCallback(line, EV_LBUTTONDOWN)->Arguments[0], 255);
    }
    EXPECT_EQ(LineOf(box, "#notes.txt"), nullptr);
}

TEST_F(NavigationBar, WithoutAParentTheBarJoinsTheToolsetRow) {
    // Called with no parent and before the test has made a Toolset: the call has to return without
    // building on a null widget.
    UI::instance()->CreateNavigationControls(nullptr);
    UI::Toolset = new BaseWidget;
    UI::MenuHeight = 48;
    // Without a parent the viewport supplies the width, so the first icon starts at 1200 - 315 =
    // 885.
    InitVP = Rct{0, 0, 1200, 800};
    UI::instance()->CreateNavigationControls(nullptr);
    const std::vector<DrawTexRect*> icons = ChildrenOf<DrawTexRect>(UI::Toolset);
    ASSERT_EQ(icons.size(), 11u);
    EXPECT_EQ(icons[0]->X, 1200 - 15 * 21);
    EXPECT_EQ(icons[0]->Y, 24 - 48);
    // Toolset and InitVP outlive the test, so the widget is deleted, the pointer cleared and the
    // viewport emptied for the tests that follow.
    delete UI::Toolset;
    UI::Toolset = nullptr;
    InitVP = Rct{0, 0, 0, 0};
}

} // namespace
