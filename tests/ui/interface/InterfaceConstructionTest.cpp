// Building the main interface: the default hotkeys, the metrics, a rebuild that doubles nothing,
// the quick panel's sliders and a build without a top bar.
#include "InterfaceFixture.h"

#include "paint/brush/GeneralPen.h"
#include "ui/interface/DefaultHotkeys.h"
#include "ui/interface/InterfaceCall.h"
#include "ui/widgets/SimpleSlider.h"

#include <memory>
#include <vector>

namespace {

using UI = PenInterface;

// Keeps the panel's child order, so an index in the result is the slider's place among the
// sliders. The cast passes over the toggles and overlays that sit between them. Call it again
// after each Build, since the panel's children are made by the build.
std::vector<SimpleSlider*> QuickSliders() {
    std::vector<SimpleSlider*> sliders;
    for (int i = 0; i < UI::QuickPanel->SubWidgets.NValues; ++i) {
        if (auto* s = dynamic_cast<SimpleSlider*>(UI::QuickPanel->SubWidgets[i])) sliders.push_back(s);
    }
    return sliders;
}

class InterfaceConstruction : public InterfaceFixture {};

TEST_F(InterfaceConstruction, FirstBuildHoldsExactlyTheDefaultHotkeysInOrder) {
    Build();
    // The 23 defaults, then the one default hotkey the standard toolset row registers, then the
    // seven that the File and Help menus propose on an empty scene, the ten of the Windows menu,
    // and the nine of the View menu.
    ASSERT_EQ(AppOptions::HotKeys.NValues, 50);
    // Indices 0 to 22 belong to the defaults, so 23 is the first key registered by another part of
    // the build. The total is 23 + 1 + 7 + 10 + 9 = 50; a menu that proposes one more hotkey
    // changes it.
    EXPECT_STREQ(AppOptions::HotKeys[23]->ID.GetText(), "SMOOTH_STROKE");
    struct Case {
        int index;
        const char* id;
        int code;
        bool shift, ctrl, alt, firm;
    };
    // A sample with both ends of the default table, firm and loose keys, and Shift or Ctrl alone.
    // The flags stand in the order shift, ctrl, alt, firm.
    const Case cases[] = {
        {0, "UNDO", 90, false, true, false, true},         {1, "REDO", 89, false, true, false, true},
        {12, "DEC_SM_DEGREE", 189, true, false, false, true}, {19, "QuickPanel", 192, false, false, false, true},
        {22, "NAVIFRAME", 65, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const OneHotKey* key = AppOptions::HotKeys[c.index];
        EXPECT_STREQ(key->ID.GetText(), c.id);
        EXPECT_EQ(key->Code, c.code);
        EXPECT_EQ(key->Shift, c.shift);
        EXPECT_EQ(key->Ctrl, c.ctrl);
        EXPECT_EQ(key->Alt, c.alt);
        EXPECT_EQ(key->Firm, c.firm);
    }
    // The sample checks the key data of a few entries; this loop checks the order of all 23
    // against the table, so an inserted or swapped default is caught.
    for (int i = 0; i < 23; ++i) EXPECT_STREQ(AppOptions::HotKeys[i]->ID.GetText(), kDefaultHotkeys[i].Command);
}

TEST_F(InterfaceConstruction, StoredUndoKeepsItsKey) {
    StoreOptions([] {
        AppOptions::HotKeys.reset_class(&AppOptions::HotKeys);
        // The default UNDO is Ctrl with key 90. Shift is added here so that the stored binding can
        // be told from the default one after the build.
        AppOpt.AddHotKey("UNDO", 90, true, true, false, false, false);
    });
    Build();
    const OneHotKey* undo = AppOpt.GetHotKey("UNDO");
    ASSERT_NE(undo, nullptr);
    EXPECT_TRUE(undo->Shift);
    EXPECT_TRUE(undo->Ctrl);
    // The total stays at 50: the stored UNDO takes the place of the default instead of standing
    // beside it.
    EXPECT_EQ(AppOptions::HotKeys.NValues, 50);
}

TEST_F(InterfaceConstruction, RebuildDuplicatesNoCallbackOrPanel) {
    Build();
    // These pointers and counts come from the first build. The second one must keep the same two
    // root objects and fill them again, so the old pointers can be compared and used below.
    BaseWidget* root = UI::Root;
    BaseWidget* screen = UI::WholeScreen;
    const int children = root->SubWidgets.NValues;
    const int hotkeys = AppOptions::HotKeys.NValues;
    Build();
    EXPECT_EQ(UI::Root, root);
    EXPECT_EQ(UI::WholeScreen, screen);
    EXPECT_EQ(Widgets::ActiveWidgets.NValues, 3);
    EXPECT_EQ(CountCallbacks(screen, EV_DROP_FILE), 1);
    // The hotkey definition sees each key before the hotkey handler, once each after a rebuild.
    std::vector<WBaseCallback*> keys;
    for (int i = 0; i < root->Callbacks.NValues; ++i)
        if (root->Callbacks[i]->EventID == EV_KEYDOWN) keys.push_back(root->Callbacks[i]);
    ASSERT_EQ(keys.size(), 2u);
    // Both callbacks are made only to be compared, never added to a widget, so the test owns and
    // frees them. The definition's argument 0 is checked separately.
    std::unique_ptr<WBaseCallback> definition(UiCall(&UI::OnHotkeyDefinition, 0)), handler(UiCall(&UI::OnHotkey));
    EXPECT_TRUE(keys[0]->SameTarget(*definition));
    EXPECT_EQ(keys[0]->Arguments[0], 0u);
    EXPECT_TRUE(keys[1]->SameTarget(*handler));
    EXPECT_EQ(CountNamed(root, "QuickPanel"), 1);
    int live = 0;
    // Widgets that the rebuild destroyed may still be in the list, marked Dead, so only the living
    // ones are compared with the first build's count.
    for (int i = 0; i < root->SubWidgets.NValues; ++i) live += !root->SubWidgets[i]->Dead;
    EXPECT_EQ(live, children);
    EXPECT_EQ(AppOptions::HotKeys.NValues, hotkeys);
}

TEST_F(InterfaceConstruction, SmallInterfaceShrinksButtonsAndRoot) {
    struct Case {
        bool small;
        int size;
        float rootWidth, rootHeight;
    };
    for (const Case& c : {Case{false, 72, 72, 504}, Case{true, 40, 40, 360}}) {
        // The option has to be set before Build, which works out the metrics from it. Building
        // twice in one test also shows that the sizes are worked out anew.
        AppOptions::SmallInterface = c.small;
        Build();
        EXPECT_EQ(UI::width, c.size);
        EXPECT_EQ(UI::height, c.small ? 40 : 56);
        EXPECT_EQ(UI::Root->Width, c.rootWidth);
        EXPECT_EQ(UI::Root->Height, c.rootHeight);
        // The root is held against the right edge of a 1280 wide screen: X is 776 at width 504 and
        // 920 at width 360.
        EXPECT_EQ(UI::Root->X, 1280 - c.rootWidth);
    }
}

TEST_F(InterfaceConstruction, TopBarHoldsToolsetRowUnderMenuRow) {
    Build();
    ASSERT_NE(UI::Toolset, nullptr);
    ASSERT_NE(UI::TopMenuPanel, nullptr);
    // Both rows start at the screen's left edge.
    EXPECT_EQ(UI::Root->X + UI::Toolset->X, 0);
    // The rows stack without a gap: the menu row covers 0 to 24, the toolset starts at 24, and the
    // dock begins at 48. The dock's height is 1024 - 48 - 15 = 961, which leaves 15 free at the
    // bottom.
    EXPECT_EQ(UI::Toolset->Y, 24);
    EXPECT_EQ(UI::TopMenuPanel->Y, 0);
    EXPECT_EQ(UI::TopMenuPanel->Height, 24);
    EXPECT_GT(UI::TopMenuPanel->SubWidgets.NValues, 0);
    EXPECT_EQ(UI::RootDock->Y, 48);
    EXPECT_EQ(UI::RootDock->Height, 1024 - 48 - 15);
    EXPECT_EQ(Widgets::MoveLimitations.y, 48);
    // A child's X is relative to the root, so the root's X is added to get the screen position. A
    // panel at the left of the screen therefore has a negative X of its own.
    EXPECT_EQ(UI::Root->X + UI::ToolPanel->X, UI::LeftToolsetWidth);
}

TEST_F(InterfaceConstruction, MenuHeightZeroBuildsNoTopBar) {
    UI::MenuHeight = 0;
    // The limits are static and a build with a top bar changes them, so they are set to known
    // values first. The height still being 10000 afterwards shows that this build left them alone.
    Widgets::MoveLimitations = {0, 0, 10000, 10000};
    Build();
    EXPECT_EQ(UI::Toolset, nullptr);
    EXPECT_EQ(UI::TopMenuPanel, nullptr);
    EXPECT_EQ(Widgets::MoveLimitations.height, 10000);
    EXPECT_NE(UI::QuickPanel, nullptr);
    EXPECT_NE(UI::ToolPanel, nullptr);
    EXPECT_EQ(UI::RootDock->Y, 0);
}

TEST_F(InterfaceConstruction, QuickPanelSecondSliderFollowsFalloffOption) {
    struct Case {
        bool falloff;
        float* value;
        float min;
    };
    // The falloff runs from 0 to 1 and the focal shift from -1 to 1, so the lower limit must
    // change together with the target. The other sliders do not depend on the option.
    for (const Case& c : {Case{true, &GeneralPen::Falloff, 0}, Case{false, &GeneralPen::FocalShift, -1}}) {
        StoreOptions([&] { AppOptions::ShowFalloff = c.falloff; });
        Build();
        const std::vector<SimpleSlider*> sliders = QuickSliders();
        ASSERT_EQ(sliders.size(), 5u);
        EXPECT_EQ(sliders[0]->FloatTarget, &GeneralPen::PenRadius);
        EXPECT_EQ(sliders[1]->FloatTarget, c.value);
        EXPECT_EQ(sliders[1]->Min, c.min);
        EXPECT_EQ(sliders[1]->Max, 1);
        EXPECT_EQ(sliders[3]->Max, 2);
        // Rows are 22 apart starting at 4, so the fifth slider sits at 92.
        EXPECT_EQ(sliders[4]->Y, 4 + 22 * 4);
    }
    // The last case leaves the option off; storing it as on keeps that from reaching later tests.
    StoreOptions([] { AppOptions::ShowFalloff = true; });
}

TEST_F(InterfaceConstruction, ChannelToggleOverlayShowsWhileChannelIsOff) {
    // The channel is switched off before the build, so the overlay has to come up visible without
    // any toggle.
    StoreOptions([] { GeneralPen::EnableChannel[1] = false; });
    Build();
    // Toggle and overlay of each channel row come in pairs before its slider; row 3 is channel 1.
    BaseWidget* overlay = nullptr;
    for (int i = 0; i < UI::QuickPanel->SubWidgets.NValues; ++i) {
        BaseWidget* w = UI::QuickPanel->SubWidgets[i];
        // The overlay is recognised by its row (4 + 22 * 3 = 70), width and colour together,
        // because its toggle shares the row. A change to the panel's layout or to that colour must
        // be made here too.
        if (w->Y == 4 + 22 * 3 && w->Width == 22 && w->Color == 0x60FFFFFF) overlay = w;
    }
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->Visible);
    UI::instance()->ToggleChannel(1);
    EXPECT_TRUE(GeneralPen::EnableChannel[1]);
    // The toggle flips only the channel's flag here; the overlay is brought into line by this
    // call, which takes the widget's address as an integer. With channel 1 now on, it hides the
    // overlay.
    UI::instance()->ControlDisable(1, reinterpret_cast<long long>(overlay));
    EXPECT_FALSE(overlay->Visible);
    UI::instance()->ToggleChannel(7);  // no such channel: nothing flips
}

} // namespace
