// Text menus: lines, hover and click opening, placement by screen half, closing, tearing off
// and the scroller of a tall holder.
#include "DeviceTestSupport.h"

#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/VScroller.h"

using namespace wtest;

namespace {

// Drives TextMenu with a hand-set clock, pointer and key state and checks the flags, positions and
// child lists that result. Tests that need an opener take one from Opener, shift LastOutTime or
// Input::Clock to the wanted delay, and call ShowSubmenu or HideSubmenu themselves instead of
// waiting for frames. Tests of line texts and widths use a menu without a parent. TopMenuActive is
// shared by all menus, so SetUp puts it back before each test.
class TextMenuTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        TextMenu::TopMenuActive = false;
    }
    // A hover menu on an opener button at (x, y).
    TextMenu* Opener(float x, float y, int direction, const char* name = "") {
        BaseWidget* button = Box(x, y, 60, 20);
        auto* menu = new TextMenu(direction, 0, name);
        // ShowSubmenu leaves a click menu shut, so hover tests need this off; the click test turns
        // it on again.
        menu->OpenOnClick = false;
        button->AddSubWidget(menu);
        menu->OnDraw();  // fills its opener
        Layout();
        return menu;
    }
    static int Scrollers(BaseWidget* holder) {
        int n = 0;
        // A destroyed widget can still sit in the list with Dead set, so it must not count as a
        // second scroller.
        for (int i = 0; i < holder->SubWidgets.NValues; i++)
            n += dynamic_cast<VScroller*>(holder->SubWidgets[i]) != nullptr && !holder->SubWidgets[i]->Dead;
        return n;
    }
};

TEST_F(TextMenuTest, LineTextsFollowTheirIds) {
    TextMenu menu(1, 0, "");
    struct Case {
        const char* id;
        const char* shown;
    } cases[] = {{"#Literal text", "Literal text"}, {"2 items", "2 items"}, {"has blank", "has blank"}, {"#", ""}};
    // A leading # is not shown, so "#" alone gives an empty line. The name keeps the whole id
    // behind a $: "#Literal text" becomes "$#Literal text".
    for (const Case& c : cases) {
        TextWidget* line = menu.AddLine(c.id, "", nullptr);
        EXPECT_STREQ(line->Text.GetText(), c.shown) << c.id;
        EXPECT_STREQ(line->Name.GetText(), (std::string("$") + c.id).c_str());
        EXPECT_EQ(line->Height, 19);
    }
    EXPECT_TRUE(menu.Holder->HoverBarrier);
}

TEST_F(TextMenuTest, HoverOpensOnlyAfterMoreThan150Ms) {
    TextMenu* menu = Opener(100, 100, 1);
    menu->LastOutTime = Input::Clock;
    struct Step {
        int wait;
        bool leftDown;
        // Exactly 150 ms stays shut and 151 opens, but not while the left button (virtual key 1)
        // is held.
        bool open;
    } steps[] = {{100, false, false}, {150, false, false}, {151, true, false}, {151, false, true}};
    for (const Step& s : steps) {
        menu->Holder->Visible = false;
        Input::HeldVK.clear();
        if (s.leftDown) Input::HeldVK.insert(1);
        Input::Clock = menu->LastOutTime + s.wait;
        menu->ShowSubmenu(0);
        EXPECT_EQ(menu->Holder->Visible, s.open) << s.wait << " " << s.leftDown;
    }
}

TEST_F(TextMenuTest, AClickMenuIgnoresHoverAndTogglesOnClick) {
    TextMenu* menu = Opener(100, 100, 3);
    menu->OpenOnClick = true;
    menu->ShowSubmenu(0);
    EXPECT_FALSE(menu->Holder->Visible);
    // The point lies inside the 60 x 20 button at (100, 100). The menu uses up the press, which is
    // why lPressed is false afterwards.
    Send(EV_LBUTTONDOWN, 110, 110);
    EXPECT_TRUE(menu->Holder->Visible);
    EXPECT_FALSE(Widgets::lPressed);
    Send(EV_LBUTTONDOWN, 110, 110);
    EXPECT_FALSE(menu->Holder->Visible);
}

TEST_F(TextMenuTest, PlacementFollowsTheHalfOfTheScreen) {
    struct Case {
        float x, y;
        int direction;
        int direction_after;
        bool left, bottom;
    } cases[] = {{100, 100, 1, 1, false, false},
                 {800, 100, 1, 0, true, false},
                 {100, 600, 0, 1, false, true},
                 {800, 600, 1, 0, true, true}};
    for (const Case& c : cases) {
        ResetWidgets();
        TextMenu* menu = Opener(c.x, c.y, c.direction);
        menu->AddLine("#One", "");
        menu->AddLine("#Two", "");
        // A full second is well past the 150 ms hover wait, so only placement decides the result.
        menu->LastOutTime = Input::Clock - 1000;
        menu->ShowSubmenu(0);
        EXPECT_EQ(menu->Direction, c.direction_after);
        // Holder coordinates are relative to the menu: minus its own width sets it flush against
        // the left edge, the menu's width against the right edge.
        EXPECT_EQ(menu->Holder->X, c.left ? -menu->Holder->Width : menu->Width) << c.x;
        // In the lower half the bottom edges line up and the holder grows upwards; otherwise the
        // top edges line up.
        EXPECT_EQ(menu->Holder->Y, c.bottom ? menu->Height - menu->Holder->Height : 0) << c.y;
    }
}

TEST_F(TextMenuTest, ADropDownNearTheBottomFlipsAbove) {
    TextMenu* menu = Opener(100, 760, 3);
    for (int i = 0; i < 5; i++) menu->AddLine("#Line", "");
    // The height check works from the holder's screen position, set by hand here. Five lines of 19
    // pixels from 780 reach at least 875, so direction 3 (below) turns into 2 (above).
    menu->Holder->ScreenY = 780;
    menu->LastOutTime = Input::Clock - 1000;
    menu->ShowSubmenu(0);
    EXPECT_EQ(menu->Direction, 2);
    EXPECT_EQ(menu->Holder->Y, -menu->Holder->Height);

    TextMenu* high = Opener(100, 100, 3);
    high->AddLine("#Line", "");
    high->Holder->ScreenY = 120;
    high->LastOutTime = Input::Clock - 1000;
    high->ShowSubmenu(0);
    EXPECT_EQ(high->Direction, 3);
    EXPECT_EQ(high->Holder->Y, high->Height);
}

TEST_F(TextMenuTest, OpeningHidesOtherMenusOfTheLevelButNotTornOffOnes) {
    TextMenu* a = Opener(100, 100, 1);
    TextMenu* b = Opener(100, 200, 1);
    TextMenu* c = Opener(100, 300, 1);
    b->Holder->Visible = true;
    // Pinned marks a torn-off menu, which must survive the opening of a sibling, while b is merely
    // visible and gets hidden.
    c->Holder->Visible = c->Holder->Pinned = true;
    a->LastOutTime = Input::Clock - 1000;
    a->ShowSubmenu(0);
    EXPECT_TRUE(a->Holder->Visible);
    EXPECT_FALSE(b->Holder->Visible);
    EXPECT_TRUE(c->Holder->Visible);
}

TEST_F(TextMenuTest, TallHolderIsCappedAt1000WithOneScroller) {
    TextMenu* menu = Opener(100, 100, 1);
    for (int i = 0; i < 60; i++) menu->AddLine("#Line", "");  // 60 x 19 > 1000
    EXPECT_EQ(menu->Holder->Height, 1000);
    EXPECT_TRUE(menu->HasScroller);
    EXPECT_TRUE(menu->Holder->ClipChildren);
    EXPECT_EQ(Scrollers(menu->Holder), 1);
    for (int i = 0; i < 10; i++) menu->AddLine("#More", "");
    EXPECT_EQ(Scrollers(menu->Holder), 1);
    // 50 of the 70 lines go, leaving 20 x 19 = 380 pixels of content.
    for (int i = 0; i < 50; i++) menu->DelLine(0);
    menu->SetupPositions();
    EXPECT_EQ(menu->Holder->Height, 1000);  // stays, also when the content would fit
    EXPECT_EQ(Scrollers(menu->Holder), 1);
}

TEST_F(TextMenuTest, HolderClosesAWhileAfterThePointerLeft) {
    TextMenu* menu = Opener(100, 100, 1);
    menu->AddLine("#Line", "");
    menu->Holder->Visible = true;
    // Both stamps start at the same moment, because the holder and the menu each have their own
    // delay and both must run out.
    menu->LastOverTime = menu->Holder->LastOverTime = Input::Clock;
    Input::Clock += 300;  // more than 220 for the holder, not more than 440 for the menu
    menu->HideSubmenu(menu);
    EXPECT_TRUE(menu->Holder->Visible);
    // Now 500 ms have passed, more than both 220 and 440.
    Input::Clock += 200;
    menu->HideSubmenu(menu);
    EXPECT_FALSE(menu->Holder->Visible);
}

TEST_F(TextMenuTest, TornOffMenuStaysOpenUntilItsCloseButton) {
    TextMenu* menu = Opener(100, 100, 1, "Tools");
    menu->AddLine("#Line", "");
    // The name given to the constructor ends up on the holder; the menu itself stays unnamed.
    EXPECT_STREQ(menu->Holder->Name.GetText(), "Tools");
    EXPECT_STREQ(menu->Name.GetText(), "");
    menu->Holder->Visible = menu->Holder->Pinned = true;
    // Laying out a pinned holder gives it the HOLDER tab that is looked up next.
    menu->SetupPositions();
    BaseWidget* tab = menu->Holder->Find("HOLDER", false);
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->Y, -4);
    ASSERT_EQ(tab->SubWidgets.NValues, 1);  // the close button
    Input::Clock += 10000;
    menu->HideSubmenu(menu);
    EXPECT_TRUE(menu->Holder->Visible);
    // Closing must clear Pinned as well as Visible, since a pinned holder is exempt from the timed
    // closing tried above.
    menu->CloseMenu(menu->Holder);
    EXPECT_FALSE(menu->Holder->Visible);
    EXPECT_FALSE(menu->Holder->Pinned);
}

TEST_F(TextMenuTest, LinesShareTheWidestWidth) {
    TextMenu menu(1, 0, "");
    TextWidget* s = menu.AddLine("#a", "");
    TextWidget* l = menu.AddLine("#a much longer line", "");
    EXPECT_EQ(s->Width, l->Width);
    EXPECT_EQ(l->Y, s->Y + s->Height);
    EXPECT_EQ(menu.Holder->Width, s->Width + 8 + 4 + 4);
}

TEST_F(TextMenuTest, SubmenuOpensToTheRightOneLevelDeeper) {
    TextMenu menu(1, 0, "Main");
    TextWidget* line = menu.AddLine("#Open", "");
    TextMenu* sub = menu.AddSubmenu(line, "");
    EXPECT_EQ(sub->Level, 1);
    EXPECT_FALSE(sub->OpenOnClick);
    EXPECT_TRUE(sub->HighlightOnHover);
    // The sub-menu's holder is named after the parent's: "SUB_" in front of "Main".
    EXPECT_STREQ(sub->Holder->Name.GetText(), "SUB_Main");
    EXPECT_EQ(line->SubWidgets.NValues, 2);  // the sub-menu and its arrow
}

} // namespace
