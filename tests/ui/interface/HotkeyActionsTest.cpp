// Running commands by their hotkeys: which of the widgets that carry a key a press clicks, how
// repeated presses cycle through them across the two searched trees, and the key event that
// reaches the handler through the widget system.
#include "InterfaceFixture.h"

#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "ui/interface/HotkeyActions.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using UI = PenInterface;

// The widgets that the clicks reached, by name, in order.
std::vector<std::string>& Fired() {
    static std::vector<std::string> fired;
    return fired;
}

std::set<int>& Held() {
    static std::set<int> held;
    return held;
}

// What the records call a widget: its label when it has one, else its name.
std::map<const BaseWidget*, std::string>& Labels() {
    static std::map<const BaseWidget*, std::string> labels;
    return labels;
}
std::string LabelOf(const BaseWidget* w) {
    auto found = Labels().find(w);
    return found != Labels().end() ? found->second : std::string(w->Name.GetText());
}

// Records a press (and, separately, a release) of the current widget.
bool RecordPress() {
    Fired().push_back(LabelOf(BaseWidget::CurrentWidget));
    return false;
}
bool RecordRelease() {
    Fired().push_back(LabelOf(BaseWidget::CurrentWidget) + " up");
    return false;
}

class HotkeyActions : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        Fired().clear();
        Held().clear();
        Labels().clear();
        InitWinCodes();
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) != 0; };
        UI::WholeScreen = new BaseWidget;
        UI::Root = new BaseWidget;
        Widgets::AddActiveWidget(UI::WholeScreen);
        Widgets::AddActiveWidget(UI::Root);
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        Widgets::lastKey = 0;
        InterfaceFixture::TearDown();
    }
    // A widget named `name` carrying the key, appended to `parent`.
    static BaseWidget* Carrier(BaseWidget* parent, const char* name, int key, bool ctrl = false, bool shift = false,
                               bool alt = false) {
        auto* w = new BaseWidget;
        w->Name.Assign(name);
        w->Hotkey = static_cast<unsigned>(key);
        w->HotkeyCtrl = ctrl;
        w->HotkeyShift = shift;
        w->HotkeyAlt = alt;
        w->AddCallback(EV_LBUTTONDOWN, new wpcallback<PenInterface>(UI::instance(), &RecordPress), true);
        parent->AddSubWidget(w);
        return w;
    }
    // Presses the key with the held modifiers through the interface's handler.
    static bool Press(int key) {
        Widgets::lastKey = key;
        return UI::instance()->OnHotkey();
    }
    static std::vector<std::string> PressTimes(int key, int times) {
        Fired().clear();
        for (int i = 0; i < times; ++i) Press(key);
        return Fired();
    }
};

TEST_F(HotkeyActions, RepeatedPressesCycleThroughTheCarriersStartingWithTheSecond) {
    struct Case {
        const char* what;
        int carriers;
        std::vector<std::string> fired;  // for five presses
    } cases[] = {
        {"one carrier fires every time", 1, {"c0", "c0", "c0", "c0", "c0"}},
        {"two alternate, the later one first", 2, {"c1", "c0", "c1", "c0", "c1"}},
        {"three cycle from the second", 3, {"c1", "c2", "c0", "c1", "c2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI::Root->DestroySubWidgets();
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        AppOpt.AddHotKey("CMD", 'K', false, false, false, false, true);
        for (int i = 0; i < c.carriers; ++i) Carrier(UI::Root, ("c" + std::to_string(i)).c_str(), 'K');
        EXPECT_EQ(PressTimes('K', 5), c.fired);
        EXPECT_EQ(AppOpt.GetHotKey("CMD")->UseCount, 5);
    }
}

TEST_F(HotkeyActions, CarriersAreCountedDepthFirstWithTheParentBeforeItsChildren) {
    AppOpt.AddHotKey("CMD", 'K', false, false, false, false, true);
    BaseWidget* menu = Carrier(UI::Root, "menu", 'K');
    Carrier(menu, "menu line", 'K');
    Carrier(UI::Root, "after", 'K');
    EXPECT_EQ(PressTimes('K', 3), (std::vector<std::string>{"menu line", "after", "menu"}));
}

TEST_F(HotkeyActions, TwoMenuLinesOfOneCommandAlternateAndFirePressThenRelease) {
    // The same command in two menus: after the rebuild both lines carry its key.
    AppOpt.AddHotKey("SHOW_LAYERS_LIST", 'L', false, true, false, false, true);
    auto* layers = new TextMenu(3, 0, "");
    auto* windows = new TextMenu(3, 0, "");
    UI::Root->AddSubWidget(layers);
    UI::Root->AddSubWidget(windows);
    TextWidget* first = layers->AddLine("SHOW_LAYERS_LIST", "");
    TextWidget* second = windows->AddLine("SHOW_LAYERS_LIST", "");
    for (TextWidget* line : {first, second}) {
        line->AddCallback(EV_LBUTTONDOWN, new wpcallback<PenInterface>(UI::instance(), &RecordPress), true);
        line->AddCallback(EV_LBUTTONUP, new wpcallback<PenInterface>(UI::instance(), &RecordRelease), true);
    }
    RefreshHotkeysAssignment(UI::Root);
    ASSERT_EQ(first->Hotkey, static_cast<unsigned>('L'));
    ASSERT_EQ(second->Hotkey, static_cast<unsigned>('L'));
    ASSERT_FALSE(layers->Holder->Visible) << "closed menus still carry their keys";
    Labels()[first] = "Layers";
    Labels()[second] = "Windows";

    Held() = {17};
    EXPECT_EQ(PressTimes('L', 3),
              (std::vector<std::string>{"Windows", "Windows up", "Layers", "Layers up", "Windows", "Windows up"}));
    Held().clear();
    EXPECT_FALSE(Press('L')) << "without Ctrl the combination has no entry";
    EXPECT_EQ(Fired().size(), 6u);
}

TEST_F(HotkeyActions, UnknownKeysAndCommandsWithoutWidgetsDoNothing) {
    Carrier(UI::Root, "other", 'M');
    EXPECT_FALSE(Press('M')) << "a key with no entry is not a command";
    EXPECT_TRUE(Fired().empty());

    AppOpt.AddHotKey("NOWHERE", 'N', false, false, false, false, true);
    EXPECT_FALSE(Press('N'));
    EXPECT_FALSE(Press('N'));
    EXPECT_TRUE(Fired().empty());
    EXPECT_EQ(AppOpt.GetHotKey("NOWHERE")->UseCount, 2) << "only the press counter moves";
}

TEST_F(HotkeyActions, ModifiersMustMatchExactly) {
    AppOpt.AddHotKey("PLAIN", 'S', false, false, false, false, true);
    AppOpt.AddHotKey("SAVE", 'S', false, true, false, false, true);
    Carrier(UI::Root, "plain", 'S');
    Carrier(UI::Root, "save", 'S', true);
    Carrier(UI::Root, "save as", 'S', true, true);
    Held() = {17};
    EXPECT_EQ(PressTimes('S', 1), (std::vector<std::string>{"save"}));
    Held().clear();
    EXPECT_EQ(PressTimes('S', 1), (std::vector<std::string>{"plain"}));
}

TEST_F(HotkeyActions, DestroyedWidgetsNeitherCountNorFireButHiddenOnesDo) {
    AppOpt.AddHotKey("CMD", 'K', false, false, false, false, true);
    BaseWidget* gone = Carrier(UI::Root, "gone", 'K');
    Carrier(gone, "below gone", 'K');
    BaseWidget* hidden = Carrier(UI::Root, "hidden", 'K');
    hidden->Visible = false;
    Carrier(UI::Root, "shown", 'K');
    gone->Destroy();
    EXPECT_EQ(GetNumHotkeyActions(UI::Root, 'K', false, false, false), 2);
    EXPECT_EQ(PressTimes('K', 3), (std::vector<std::string>{"shown", "hidden", "shown"}));
}

TEST_F(HotkeyActions, TheCounterCarriesFromTheWholeScreenToTheRoot) {
    struct Case {
        const char* what;
        int screenCarriers, rootCarriers, pressCount;
        std::vector<std::string> fired;
    } cases[] = {
        // The screen pass moves the counter to 1 of 1 = 0: its carrier fires and leaves -1;
        // the root pass makes that 0 again, and the root's first carrier fires too.
        {"one on each tree: both fire", 1, 1, 0, {"s0", "r0"}},
        // Count 0 becomes 1 of 2: s1 fires, the counter ends at -1, the root's r0 fires.
        {"the last screen carrier fired: the root's first fires as well", 2, 1, 0, {"s1", "r0"}},
        // Count 1 becomes 0 of 2: s0 fires, one match follows: the counter is -2 and becomes
        // -1 in the root pass (truncating remainder), so nothing fires there.
        {"a screen carrier before the last: the root stays", 2, 2, 1, {"s0"}},
        // No screen match: the root sees the press count as it was.
        {"no screen carrier: the root cycles alone", 0, 2, 0, {"r1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI::Root->DestroySubWidgets();
        UI::WholeScreen->DestroySubWidgets();
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        AppOpt.AddHotKey("CMD", 'K', false, false, false, false, true);
        AppOpt.GetHotKey("CMD")->UseCount = c.pressCount;
        for (int i = 0; i < c.screenCarriers; ++i) Carrier(UI::WholeScreen, ("s" + std::to_string(i)).c_str(), 'K');
        for (int i = 0; i < c.rootCarriers; ++i) Carrier(UI::Root, ("r" + std::to_string(i)).c_str(), 'K');
        EXPECT_EQ(PressTimes('K', 1), c.fired);
    }
}

TEST_F(HotkeyActions, AKeyEventOfTheWidgetSystemRunsTheCommand) {
    // As the interface binds it: the root's key handler, the options' entry, the refreshed line.
    UI::Root->AddCallback(EV_KEYDOWN, UiCall(&UI::OnHotkey), true);
    AppOpt.AddHotKey("SWAP_COLORS", 'X', false, false, false, false, true);
    BaseWidget* line = Carrier(UI::Root, "$SWAP_COLORS", 0);
    RefreshHotkeysAssignment(UI::Root);
    tagMSG msg;
    msg.message = EV_KEYDOWN;
    msg.param = 'X';
    Widgets::ProcessWindowsMessages(&msg);
    EXPECT_EQ(Fired(), (std::vector<std::string>{"$SWAP_COLORS"}));
    EXPECT_EQ(line->Hotkey, static_cast<unsigned>('X'));
}

TEST_F(HotkeyActions, GetHKFindsTheVisibleCommandUnderThePointer) {
    BaseWidget* panel = Carrier(UI::Root, "panel", 0);
    BaseWidget* hiddenBox = Carrier(UI::Root, "box", 0);
    for (BaseWidget* w : {panel, hiddenBox}) {
        w->ScreenX = w->ScreenY = 0;
        w->Width = w->Height = 100;
    }
    hiddenBox->Visible = false;
    BaseWidget* under = Carrier(hiddenBox, "$UNDER_HIDDEN", 0);
    BaseWidget* command = Carrier(panel, "$COMMAND", 0);
    BaseWidget* plain = Carrier(panel, "not a command", 0);
    for (BaseWidget* w : {under, command, plain}) {
        w->ScreenX = w->ScreenY = 10;
        w->Width = w->Height = 20;
    }
    Widgets::MouseX = Widgets::MouseY = 15;
    EXPECT_EQ(GetHK(UI::Root), command);
    Widgets::MouseX = 50;
    EXPECT_EQ(GetHK(UI::Root), nullptr);
    Widgets::MouseX = 15;
    command->Visible = false;
    EXPECT_EQ(GetHK(UI::Root), nullptr) << "hidden widgets and what is below them are skipped";
}

} // namespace
