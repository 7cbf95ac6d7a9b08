/*
 * Checks that widgets and the services around them reach each other through hooks: text lookup and
 * reloading, key state, the theme colour and the selection tools. Cases that need widgets build
 * them with Box on a system ResetWidgets has emptied, then set flags or call callbacks directly
 * instead of sending window messages. Hooks and colours that ResetWidgets leaves alone are put
 * back by the test that changes them.
 */
#include "WidgetTestSupport.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/Languages.h"
#include "framework/render/cWidgets.h"
#include "ui/widgets/IntfWidget.h"
#include "ui/widgets/TextManager.h"

using namespace wtest;

namespace {

class ServicesTest : public WidgetTest {};

TEST_F(ServicesTest, BridgesJoinTheirLayersAndTheTextHooksAreInstalled) {
    RegisterInterfaceWidget();
    ASSERT_NE(IntfW1, nullptr);
    EXPECT_EQ(comms::cWidgets::GetWidgetLayer(IntfW1), 1);
    EXPECT_EQ(comms::cWidgets::GetWidgetLayer(IntfW2), 4);
    IntfWidget1* first = IntfW1;
    RegisterInterfaceWidget();  // once per run
    EXPECT_EQ(IntfW1, first);
    EXPECT_EQ(comms::cCoreHooks::Text, &TextManager::GetText);
    // The leading # is dropped and the rest comes back as it stands.
    EXPECT_STREQ(comms::cCoreHooks::Localised("#Shown as is"), "Shown as is");
    EXPECT_EQ(LanguageHooks::ReloadTexts, &TextManager::Reload);
    EXPECT_EQ(KeyStateHooks::LeftPressed(), Widgets::lPressed);
}

TEST_F(ServicesTest, HintsAreStoredLocalised) {
    BaseWidget* w = Box(0, 0, 10, 10);
    w->SetHint("#Press here");
    EXPECT_STREQ(w->Hint.GetText(), "Press here");
    w->SetHint(nullptr);
    EXPECT_STREQ(w->Hint.GetText(), "");
}

TEST_F(ServicesTest, WidgetHotkeysReachTheHotkeyTexts) {
    BaseWidget* w = Box(0, 0, 10, 10);
    w->Hotkey = 'S';
    w->HotkeyCtrl = true;
    w->HotkeyShift = true;
    EXPECT_STREQ(GetHotKeyHelper(w), "[CTRL+SHIFT+S]");
    w->Hotkey = 0;
    EXPECT_STREQ(GetHotKeyHelper(w), "");
}

TEST_F(ServicesTest, DarkThemeFollowsTheFirstColourComponent) {
    // ResetWidgets does not touch FontColor, so the old value has to be put back by hand for later
    // tests.
    const unsigned saved = WidgetOptionsHooks::FontColor;
    // The first component is the low byte: 0x7F is still dark, 0x80 no longer is, and the other
    // bytes are set to argue for the opposite answer.
    const struct {
        unsigned colour;
        bool dark;
    } cases[] = {{0xFFFFFF7F, true}, {0xFF000080, false}, {0x00FFFF00, true}};
    for (const auto& c : cases) {
        WidgetOptionsHooks::FontColor = c.colour;
        EXPECT_EQ(IsDark(), c.dark) << std::hex << c.colour;
    }
    WidgetOptionsHooks::FontColor = saved;
}

TEST_F(ServicesTest, MouseOverCountsVisibleCountedDescendants) {
    BaseWidget* w = Box(0, 0, 10, 10);
    BaseWidget* child = Box(0, 0, 5, 5, w);
    BaseWidget* grandchild = Box(0, 0, 5, 5, child);
    EXPECT_FALSE(CheckMouseOver(w));
    grandchild->MouseOver = true;
    EXPECT_TRUE(CheckMouseOver(w));
    // The grandchild's flag stays set throughout; a child that is not counted or not visible cuts
    // off the whole branch below it.
    child->NotCounted = true;
    EXPECT_FALSE(CheckMouseOver(w));
    child->NotCounted = false;
    child->Visible = false;
    EXPECT_FALSE(CheckMouseOver(w));
    child->Visible = true;
    Widgets::ClearMouseOver(nullptr);
    EXPECT_FALSE(grandchild->MouseOver);
}

TEST_F(ServicesTest, SkipMouseClicksKeepsClicksFromTheTools) {
    BaseWidget* w = Box(0, 0, 10, 10);
    w->SkipMouseClicks();
    w->SkipMouseClicks();  // registered once
    EXPECT_EQ(w->Callbacks.NValues, 2);
    // Lambdas without captures can become plain function pointers, and those reach only static
    // variables.
    static int cleared = 0;
    static int mode = 0;
    cleared = 0;
    WidgetToolHooks::ClearRectSelection = [] { cleared++; };
    WidgetToolHooks::SelectionMode = [] { return mode; };
    for (int m : {0, 2, 5, 1}) {
        mode = m;
        Widgets::lPressed = true;
        EXPECT_TRUE(w->CallCallbacks(EV_LBUTTONDOWN));
        EXPECT_FALSE(Widgets::lPressed);
    }
    EXPECT_EQ(cleared, 2);  // polygon and spline selections keep their outline
    Widgets::rPressed = true;
    EXPECT_TRUE(w->CallCallbacks(EV_RBUTTONUP));
    EXPECT_FALSE(Widgets::rPressed);
    WidgetToolHooks::ClearRectSelection = nullptr;
    WidgetToolHooks::SelectionMode = nullptr;
}

} // namespace
