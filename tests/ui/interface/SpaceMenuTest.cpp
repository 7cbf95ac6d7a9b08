// The space menu at the mouse (its guard, the circle of tools, the rectangle of modes and its
// closing and rebuilding), the Window menu's slots, and hotkeys set from the control under the
// mouse with End and Backspace.
#include "tests/ui/options/OptionsFixture.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/widgets/DockSpace.h"
#include "ui/widgets/DrawTexRect.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A tool whose page, modes, activity and list hash the tests set directly. The circle test leaves
// its tools inactive, while the tests of the mode rectangle switch theirs on.
class MenuTool : public BasicTool {
public:
    MenuTool(int page, std::vector<const char*> modes = {}) {
        PageIndex = page;
        for (const char* id : modes) Modes.Add(id);
    }
    bool IsActive() override { return Active; }
    // A tool without modes returns null rather than an empty list.
    Enumerator* GetSubModesEnum() override { return Modes.GetAmount() ? &Modes : nullptr; }
    // The menu compares this number to notice a changed tool list. Raising it from 1 to 2 is
    // enough to make the open rectangle rebuild.
    int GetToolsListHash() override { return Hash; }
    bool Active = false;
    int Hash = 1;
    Enumerator Modes;
};

int& Now() {
    static int now = 0;
    return now;
}

// Puts the root at screen x 1240 and the mouse at (600, 400), with a settable clock. Menus become
// children of the root, so their X is the screen position less 1240.
class SpaceMenuTest : public OptionsFixture {
protected:
    void SetUp() override {
        OptionsFixture::SetUp();
        BasicTool::Tools.Clear();
        BasicTool::CurrentPage = 0;
        Now() = 500000;
        WidgetInputHooks::ClockMs = [] { return Now(); };
        // Reset together with the clock, so that an opening in an earlier test cannot make the
        // first request look too early.
        LastOpenRM = -1;
        root = std::make_unique<BaseWidget>();
        root->ScreenX = 1240;
        root->ScreenY = 0;
        PenInterface::Root = root.get();
        Widgets::MouseX = 600;
        Widgets::MouseY = 400;
        dock.Height = 800;
        DockSpace::EmptyDock = &dock;
    }
    // The global pointers are cleared first, so nothing reaches the root after it is freed. The
    // tool list is emptied while the tools still exist, since it holds plain pointers to them.
    void TearDown() override {
        PenInterface::Root = nullptr;
        PenInterface::RadiusSlider = nullptr;
        root.reset();
        GlobalProcessWidgets();
        BasicTool::Tools.Clear();
        WidgetInputHooks::ClockMs = nullptr;
        DockSpace::EmptyDock = nullptr;
        Widgets::lastKey = 0;
        WasRead = false;
        OptionsFixture::TearDown();
    }
    // The vector owns the tool and BasicTool::Tools gets only the plain pointer, which stays valid
    // when the vector grows because the tool itself does not move.
    MenuTool* Add(int page, std::vector<const char*> modes = {}) {
        tools.push_back(std::make_unique<MenuTool>(page, modes));
        BasicTool::Tools.Add(tools.back().get());
        return tools.back().get();
    }
    // A closed menu is only marked Dead and may still be in the child list, so the plain number of
    // children would be too high.
    int LiveChildren() const {
        int n = 0;
        for (int i = 0; i < root->SubWidgets.NValues; i++) n += !root->SubWidgets[i]->Dead;
        return n;
    }
    // DestroyRect takes no argument and decides about the current widget. The menu is made current
    // just for the call, as when it is drawn.
    static bool Draw(BaseWidget* menu) {
        BaseWidget::CurrentWidget = menu;
        const bool r = PenInterface::instance()->DestroyRect();
        BaseWidget::CurrentWidget = nullptr;
        return r;
    }

    DockSpace dock;
    std::unique_ptr<BaseWidget> root;
    std::vector<std::unique_ptr<MenuTool>> tools;
};

// If the refused request at 199 ms had restarted the wait, the one at 200 ms would come only 1 ms
// later and be refused too.
TEST_F(SpaceMenuTest, ASecondRequestWithin199MsOpensNothing) {
    PenInterface* ui = PenInterface::instance();
    EXPECT_NE(ui->ShowSpaceMenuEx(), nullptr);
    Now() += 199;
    EXPECT_EQ(ui->ShowSpaceMenuEx(), nullptr);
    Now() += 1;
    EXPECT_NE(ui->ShowSpaceMenuEx(), nullptr) << "200 ms after the first; the refused one did not count";
    // The second opening leaves the first menu alive.
    EXPECT_EQ(LiveChildren(), 2);
}

TEST_F(SpaceMenuTest, PageZeroGivesACircleOfItsPanelTools) {
    for (int i = 0; i < 4; i++) Add(0);
    Add(1);  // another page's tool is not in the circle
    BaseWidget* menu = PenInterface::instance()->ShowSpaceMenuEx();
    ASSERT_NE(menu, nullptr);
    // The side is twice the radius plus 12, so half of it is 28, the distance from the mouse to
    // the menu's left and top edges.
    EXPECT_EQ(menu->Width, 56);  // r = 22
    EXPECT_EQ(menu->Height, 56);
    EXPECT_EQ(menu->ScreenX, 600 - 28);
    EXPECT_EQ(menu->X, 600 - 28 - 1240);
    EXPECT_EQ(menu->Y, 400 - 28);
    EXPECT_TRUE(menu->Pinned);
    EXPECT_TRUE(menu->Topmost);
    // Four tools stand a quarter turn apart, starting at the right. The first is at 28 + 22 - 16 =
    // 34 across and 28 - 16 = 12 down, so half an icon is 16.
    std::vector<std::pair<float, float>> icons;
    for (int i = 0; i < menu->SubWidgets.NValues; i++)
        if (dynamic_cast<DrawTexRect*>(menu->SubWidgets[i])) icons.push_back({menu->SubWidgets[i]->X, menu->SubWidgets[i]->Y});
    // Around (28, 28) at r = 22, less half an icon; a cosine a hair under 0 truncates down.
    EXPECT_EQ(icons, (std::vector<std::pair<float, float>>{{34, 12}, {11, 34}, {-10, 11}, {12, -10}}));
}

TEST_F(SpaceMenuTest, OtherPagesGiveColumnsOfTheModes) {
    BasicTool::CurrentPage = 1;
    // The entry with a star becomes a header on a line of its own, and the items below it fill
    // three columns. A1 to A3 take one line and A4 starts the next.
    MenuTool* tool = Add(1, {"*HEAD", "A1", "A2", "A3", "A4", "-"});
    tool->Active = true;
    BaseWidget* menu = PenInterface::instance()->ShowSpaceMenuEx();
    ASSERT_NE(menu, nullptr);
    // Three columns of the toolset width and a margin of 3 on both sides.
    const int w = PenInterfaceFrameState::LeftToolsetWidth, W = 3 * w + 6;
    EXPECT_EQ(menu->Width, W);
    // Header line at y 3, three items at y 19, one at y 35: the last line is used.
    EXPECT_EQ(menu->Height, 35 + 19);
    EXPECT_EQ(menu->ScreenX, int(600 - W / 2 - 3));
    // The last line starts at 35 and is 16 high, so half the content is 51 / 2 = 25 in whole
    // numbers. The top is then 400 - 25 - 2 = 373.
    EXPECT_EQ(menu->ScreenY, 400 - (35 + 16) / 2 - 2);
    ASSERT_EQ(menu->SubWidgets.NValues >= 5, true);
    // Child 0 is the header, so child 4 is A4, at the left margin of the second item line, and
    // child 3 is A3 in the third column.
    EXPECT_EQ(menu->SubWidgets[4]->X, 3);
    EXPECT_EQ(menu->SubWidgets[4]->Y, 35);
    EXPECT_EQ(menu->SubWidgets[3]->X, 3 + 2 * w);
    // Opening records the page and the tool's hash, both 1 here.
    EXPECT_EQ(InitialSpPage, 1);
    EXPECT_EQ(InitialSpHash, 1);
}

// Without tools only the two margins of 3 are left, and a menu is still returned rather than null.
TEST_F(SpaceMenuTest, AnEmptyPageGivesASixPixelMenu) {
    BasicTool::CurrentPage = 2;
    BaseWidget* menu = PenInterface::instance()->ShowSpaceMenuEx();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->Height, 6);
    EXPECT_EQ(menu->ScreenY, 400 - 1 - 2);
}

// DestroyRect is called by hand for three situations: the mouse leaving, a page change and a
// changed tool list. Pinning protects only against the first.
TEST_F(SpaceMenuTest, TheRectangleClosesWhenLeftOrThePageChangesAndFollowsTheToolList) {
    BasicTool::CurrentPage = 1;
    MenuTool* tool = Add(1, {"A1", "A2"});
    tool->Active = true;
    PenInterface* ui = PenInterface::instance();

    // The mouse inside keeps it; outside, unpinned, it closes.
    BaseWidget* menu = ui->ShowSpaceMenuEx();
    Draw(menu);
    EXPECT_FALSE(menu->Dead);
    Widgets::MouseX = 10;
    Draw(menu);
    EXPECT_TRUE(menu->Dead);

    // A page change closes even a pinned menu.
    Widgets::MouseX = 600;
    // Moves well past the 200 ms guard, or the next request would return null.
    Now() += 1000;
    menu = ui->ShowSpaceMenuEx();
    menu->Pinned = true;
    BasicTool::CurrentPage = 2;
    Draw(menu);
    EXPECT_TRUE(menu->Dead);
    EXPECT_TRUE(ShouldDestroyRM);

    // A changed tool list rebuilds it where it first opened, keeping its pinned state.
    BasicTool::CurrentPage = 1;
    Now() += 1000;
    menu = ui->ShowSpaceMenuEx();
    menu->Pinned = true;
    const float x = menu->ScreenX;
    // The mouse moves by 100 before the rebuild, so a menu placed at the mouse again would not
    // keep the old x.
    Widgets::MouseX = 700;
    tool->Hash = 2;
    Draw(menu);
    EXPECT_TRUE(menu->Dead);
    // The rebuilt menu is added last. The old one is dead but can still be in the list.
    BaseWidget* fresh = root->SubWidgets[root->SubWidgets.NValues - 1];
    EXPECT_FALSE(fresh->Dead);
    EXPECT_TRUE(fresh->Pinned);
    EXPECT_EQ(fresh->ScreenX, x);
    // The rebuild uses the old place without leaving the mouse position changed.
    EXPECT_EQ(Widgets::MouseX, 700);
}

TEST_F(SpaceMenuTest, WindowSlotsBringTheirWindowsForward) {
    // The window lives on the stack and is not a child of the root, so it does not count in
    // LiveChildren.
    BaseWidget slider;
    slider.Visible = false;
    PenInterface::RadiusSlider = &slider;
    PenInterface* ui = PenInterface::instance();
    EXPECT_FALSE(ui->ShowSomeMenu(15));
    EXPECT_TRUE(slider.Visible);
    EXPECT_TRUE(slider.Floating) << "a floating window is placed by its screen position";
    EXPECT_EQ(slider.ScreenX, 600);
    EXPECT_FALSE(ui->ShowSomeMenu(26));
    EXPECT_FALSE(ui->ShowSomeMenu(-1));
    EXPECT_FALSE(ui->ShowSomeMenu(0)) << "a missing window does nothing";
    // The slots tried before added no child to the root, so the one counted below is the space
    // menu.
    ui->ShowSomeMenu(3);
    EXPECT_EQ(LiveChildren(), 1) << "slot 3 opens the space menu";
}

// Adds a widget named like a command and puts the mouse over it. The dollar sign marks the name as
// a command and is not part of the id.
class HotkeyDefinitionTest : public SpaceMenuTest {
protected:
    void SetUp() override {
        // The base SetUp has to run first, since it creates the root that the target is added to.
        SpaceMenuTest::SetUp();
        target = new BaseWidget;
        target->Name.Assign("$UNDO");
        root->AddSubWidget(target);
        // The position in the root matches the screen position: 1240 + 10 = 1250. The mouse at
        // (1255, 105) is inside the 20 by 20 target.
        target->X = 10;
        target->Y = 100;
        target->ScreenX = 1250;
        target->ScreenY = 100;
        target->Width = target->Height = 20;
        Widgets::MouseX = 1255;
        Widgets::MouseY = 105;
    }
    BaseWidget* target = nullptr;
};

TEST_F(HotkeyDefinitionTest, EndOverATargetPromptsForItsCommand) {
    // 35 is the End key. Once handled it is cleared to 0, so the same press is not used twice.
    Widgets::lastKey = 35;
    EXPECT_TRUE(PenInterface::instance()->OnHotkeyDefinition(0));
    EXPECT_STREQ(hk_id, "UNDO");
    EXPECT_EQ(Widgets::lastKey, 0);
    BaseWidget* prompt = root->SubWidgets[root->SubWidgets.NValues - 1];
    EXPECT_NE(prompt, target);
    EXPECT_EQ(prompt->X, 10);
    EXPECT_TRUE(prompt->Topmost);
}

// Nothing is consumed in these cases: the call returns false and the key stays in lastKey for
// other handlers.
TEST_F(HotkeyDefinitionTest, OtherKeysAndEmptySpotsGoOn) {
    struct Case {
        const char* what;
        int key, mouseX;
    } cases[] = {{"another key", 65, 1255}, {"End over no target", 35, 10}, {"Backspace over no target", 8, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Widgets::lastKey = c.key;
        Widgets::MouseX = c.mouseX;
        EXPECT_FALSE(PenInterface::instance()->OnHotkeyDefinition(0));
        EXPECT_EQ(Widgets::lastKey, c.key);
        // The only child is the target, so no prompt was opened.
        EXPECT_EQ(root->SubWidgets.NValues, 1);
    }
}

// The dollar sign goes first and the cut comes after it, so 127 characters of the command itself
// remain out of 200.
TEST_F(HotkeyDefinitionTest, ALongCommandNameIsCut) {
    const std::string name(200, 'K');
    target->Name.Assign(("$" + name).c_str());
    Widgets::lastKey = 35;
    EXPECT_TRUE(PenInterface::instance()->OnHotkeyDefinition(0));
    EXPECT_EQ(std::string(hk_id), name.substr(0, 127));
}

TEST_F(HotkeyDefinitionTest, BackspaceRemovesTheHotkeyAndSavesAtOnce) {
    WasRead = true;
    // Two hotkeys are set, so the saved file can show that only the one under the mouse was
    // removed.
    AppOpt.AddHotKey("UNDO", 90, false, true, false, true, true);
    AppOpt.AddHotKey("REDO", 89, false, true, false, true, true);
    // The widget carries its own copy of the hotkey, which has to be cleared along with the stored
    // one.
    target->Hotkey = 90;
    target->HotkeyCtrl = true;
    Widgets::lastKey = 8;
    EXPECT_TRUE(PenInterface::instance()->OnHotkeyDefinition(0));
    EXPECT_EQ(AppOpt.GetHotKey("UNDO"), nullptr);
    EXPECT_EQ(target->Hotkey, 0u);
    EXPECT_FALSE(target->HotkeyCtrl);
    // The file is read right after the call, so the save has to happen within it.
    const std::string written = Text("Options_Hotkeys.xml");
    EXPECT_EQ(written.find("UNDO"), std::string::npos);
    EXPECT_NE(written.find("REDO"), std::string::npos);
    // AppOpt is shared, so the remaining hotkey is taken out again for the tests that follow.
    AppOpt.DeleteHotKey("REDO");
}

}  // namespace
