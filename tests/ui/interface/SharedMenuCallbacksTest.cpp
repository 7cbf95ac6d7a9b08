// The hover sub-menu, timed hiding and click-to-close callbacks that menus and panels share:
// the held button, the enabled opener, the rest time, pinning, placement and Ctrl or Shift.
#include "framework/core/KeyCodes.h"
#include "framework/platform/KeyState.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// The clock in milliseconds that the ClockMs hook reads. It sits in a function-local static, so
// the captureless lambda can reach it and a test can move time by assigning to the returned
// reference.
int& Now() {
    static int now = 0;
    return now;
}
// The virtual key codes that count as held down. The tests put in 1 for the left mouse button, 16
// for Shift and 17 for Ctrl.
std::set<int>& Held() {
    static std::set<int> held;
    return held;
}

// The callbacks take widgets as plain integers, so a pointer is passed as its numeric value.
long long Word(BaseWidget* w) { return reinterpret_cast<long long>(w); }

// Builds a root with an opener, a named sibling and a hidden sub-menu. ShowSubmenu is given only
// the sub-menu and finds its opener through BaseWidget::CurrentWidget, which is why SetUp points
// that global at the opener.
class SharedMenuCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starting high keeps times in the past, such as Now() - 1000, positive.
        Now() = 500000;
        Held().clear();
        WidgetInputHooks::ClockMs = [] { return Now(); };
        // The hook is asked with the program's own key code. Translating it with GetVKByCode lets
        // Held() store plain virtual key codes.
        KeyStateHooks::IsDown = [](int code) { return Held().count(GetVKByCode(code)) != 0; };
        root = std::make_unique<BaseWidget>();
        Widgets::AddActiveWidget(root.get());
        opener = Child(0, 0, 40, 20);
        sibling = Child(0, 40, 40, 20);
        sibling->Name.Assign("NAMED");
        sub = Child(0, 0, 100, 100);
        sub->Visible = false;
        BaseWidget::CurrentWidget = opener;
    }
    // The two globals that point into the widget tree are cleared before the root is freed. The
    // clock and key hooks go last, so whatever runs during the cleanup still reads the test's
    // values.
    void TearDown() override {
        BaseWidget::CurrentWidget = nullptr;
        Widgets::ActiveWidgets.Clear();
        root.reset();
        GlobalProcessWidgets();
        WidgetInputHooks::ClockMs = nullptr;
        KeyStateHooks::IsDown = nullptr;
    }
    // Adds a widget of the given place and size as the last child of the root. The tests never
    // delete it themselves.
    BaseWidget* Child(float x, float y, float w, float h) {
        auto* c = new BaseWidget;
        c->X = x;
        c->Y = y;
        c->Width = w;
        c->Height = h;
        root->AddSubWidget(c);
        return c;
    }
    bool Show(long long x, long long y) { return PenInterface::instance()->ShowSubmenu(Word(sub), x, y); }
    std::unique_ptr<BaseWidget> root;
    BaseWidget *opener = nullptr, *sibling = nullptr, *sub = nullptr;
};

// The rest time is Now() minus the opener's LastOutTime and must be greater than 150 ms: 151
// opens, 150 does not. The callback returns false whether or not it opens, so only Visible tells
// the outcome.
TEST_F(SharedMenuCallbacksTest, AHoverSubmenuOpensOnlyOnAnEnabledOpenerRestedOnLongEnough) {
    struct Case {
        const char* what;
        int rested;
        bool enabled, leftHeld;
        // An x of -1000000 is a mark rather than a position: it lifts the check of the left button
        // but not the rest time, as the last two cases show.
        long long x;
        bool opens;
    } cases[] = {
        {"rested more than the show time", 151, true, false, 10, true},
        {"rested exactly the show time", 150, true, false, 10, false},
        {"a disabled line", 500, false, false, 10, false},
        {"the left button held", 500, true, true, 10, false},
        {"the left button held, opening forced", 500, true, true, -1000000, true},
        {"opening forced still waits the rest", 100, true, true, -1000000, false},
    };
    for (const Case& c : cases) {
        // An earlier case may have left the sub-menu open, which would hide a failure to open in
        // this one.
        sub->Visible = false;
        opener->Flag1 = c.enabled;
        opener->LastOutTime = Now() - c.rested;
        Held().clear();
        if (c.leftHeld) Held().insert(1);
        EXPECT_FALSE(Show(c.x, 30)) << c.what;
        EXPECT_EQ(bool(sub->Visible), c.opens) << c.what;
    }
}

// The position is applied unless both coordinates are 0 or the sub-menu is pinned. In all four
// cases it still opens, so placing and opening are separate decisions.
TEST_F(SharedMenuCallbacksTest, AnOpenedSubmenuIsPlacedUnlessPinnedOrAskedAtTheOrigin) {
    struct Case {
        const char* what;
        bool pinned;
        long long x, y;
        float atX, atY;
    } cases[] = {
        {"placed", false, 70, 30, 70, 30},
        {"y alone is enough", false, 0, 30, 0, 30},
        {"(0, 0) leaves it where it is", false, 0, 0, 5, 6},
        {"a pinned one stays", true, 70, 30, 5, 6},
    };
    opener->LastOutTime = Now() - 1000;
    for (const Case& c : cases) {
        // The start position (5, 6) differs from the requested ones, so a sub-menu that was not
        // moved can be told from one that was.
        sub->X = 5;
        sub->Y = 6;
        sub->Visible = false;
        sub->Pinned = c.pinned;
        Show(c.x, c.y);
        EXPECT_TRUE(sub->Visible) << c.what;
        EXPECT_EQ(sub->X, c.atX) << c.what;
        EXPECT_EQ(sub->Y, c.atY) << c.what;
    }
}

// A hidden sub-menu comes on top of its named siblings when it opens; an open one keeps its place.
TEST_F(SharedMenuCallbacksTest, AHiddenSubmenuIsBroughtOnTopWhenItOpens) {
    opener->LastOutTime = Now() - 1000;
    // Moves the sub-menu from the end of the child list to index 0, below the opener and the
    // sibling. The list is edited directly, so the parent is set again afterwards.
    root->SubWidgets.Del(root->SubWidgets.find(sub), 1);
    root->SubWidgets.Insert(0, sub);
    sub->SetParent(&root->SubWidgets);
    sub->Visible = true;
    Show(10, 10);
    EXPECT_EQ(root->SubWidgets.find(sub), 0) << "an open sub-menu moved";
    sub->Visible = false;
    // The same call as before, but from the hidden state: now the sub-menu has to leave index 0
    // and end up behind the opener in the list.
    Show(10, 10);
    EXPECT_GT(root->SubWidgets.find(sub), root->SubWidgets.find(opener));
}

// CloseOnClick takes no argument and works on the current widget. It returns true even when Ctrl,
// Shift or pinning keeps the menu open, so the result does not say whether it closed.
TEST_F(SharedMenuCallbacksTest, AClickClosesTheMenuUnlessCtrlOrShiftIsHeld) {
    struct Case {
        const char* what;
        int key;
        bool pinned, closes;
    } cases[] = {
        {"a plain click", 0, false, true},
        {"Ctrl held", 17, false, false},
        {"Shift held", 16, false, false},
        {"a pinned menu", 0, true, false},
    };
    for (const Case& c : cases) {
        Held().clear();
        if (c.key != 0) Held().insert(c.key);
        sub->Visible = sub->MouseOver = true;
        sub->Pinned = c.pinned;
        BaseWidget::CurrentWidget = sub;
        EXPECT_TRUE(PenInterface::instance()->CloseOnClick()) << c.what;
        EXPECT_EQ(!sub->Visible, c.closes) << c.what;
    }
}

// The timed hiding acts on the current widget: it goes once the pointer left it and its opener
// long enough, and not while the opener is still hovered.
TEST_F(SharedMenuCallbacksTest, HidingWaitsUntilThePointerLeftTheSubmenuAndItsOpener) {
    // The point (900, 900) lies outside both the opener and the sub-menu.
    Widgets::MouseX = Widgets::MouseY = 900;
    sub->Visible = true;
    BaseWidget::CurrentWidget = sub;
    sub->LastOverTime = opener->LastOverTime = Now() - 100;
    // The roles are the reverse of ShowSubmenu: here the sub-menu is the current widget and the
    // opener is the argument. After 100 ms away from both, it is too early to hide.
    PenInterface::instance()->HideSubmenu(Word(opener));
    EXPECT_TRUE(sub->Visible);
    // 1000 ms is long enough, as the last step proves, so here only the hovered opener keeps the
    // sub-menu open.
    opener->MouseOver = true;
    sub->LastOverTime = opener->LastOverTime = Now() - 1000;
    PenInterface::instance()->HideSubmenu(Word(opener));
    EXPECT_TRUE(sub->Visible);
    opener->MouseOver = false;
    PenInterface::instance()->HideSubmenu(Word(opener));
    EXPECT_FALSE(sub->Visible);
}

} // namespace
