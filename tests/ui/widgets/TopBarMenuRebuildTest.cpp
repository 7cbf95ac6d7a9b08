// A top-bar menu opened by a click, then the bar rebuilt under it (as a menu command that
// recreates the interface does): the new bar's menus open by the next click again, not by a
// rest of the pointer on their title.
#include "DeviceTestSupport.h"

#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"

using namespace wtest;

namespace {

class TopBarMenuRebuildTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        TextMenu::TopMenuActive = false;
    }
    // A bar with one title at the top left and its drop-down.
    TextMenu* Bar() {
        bar = Box(0, 0, 300, 24);
        BaseWidget* title = Box(0, 0, 40, 24, bar);
        auto* menu = new TextMenu(3, 0, "FILEMENU");
        menu->IsTopMenu = true;
        title->AddSubWidget(menu);
        menu->AddLine("#New", "");
        menu->OnDraw();
        Layout();
        return menu;
    }
    // The pointer rests on the title longer than a hover needs, then the title's menu is asked
    // to open by hover, as its drawing does every frame.
    void RestOn(TextMenu* menu) {
        Input::X = 20;
        Input::Y = 12;
        menu->LastOutTime = Input::Clock;
        Input::Clock += Widgets::ShowSubmTime + 50;
        menu->ShowSubmenu(0);
    }
    BaseWidget* bar = nullptr;
};

TEST_F(TopBarMenuRebuildTest, AMenuOpenWhenItsBarIsRebuiltLeavesTheNextMenuToOpenByClick) {
    TextMenu* first = Bar();
    first->ShowOnClick();
    ASSERT_TRUE(first->Holder->Visible);
    ASSERT_TRUE(TextMenu::TopMenuActive);

    // The command of a line rebuilds the bar: the old one and its open menu go.
    bar->Destroy();
    GlobalProcessWidgets();
    EXPECT_FALSE(TextMenu::TopMenuActive);

    TextMenu* second = Bar();
    RestOn(second);
    EXPECT_FALSE(second->Holder->Visible) << "a rest on the new title opened its menu";
    second->ShowOnClick();
    EXPECT_TRUE(second->Holder->Visible) << "the click meant to open the menu closed it";
}

// While a top-bar menu is open, a rest on another title of the same bar still opens that one.
TEST_F(TopBarMenuRebuildTest, AnOpenTopMenuStillLetsARestOpenTheNextTitle) {
    TextMenu* menu = Bar();
    TextMenu::TopMenuActive = true;
    RestOn(menu);
    EXPECT_TRUE(menu->Holder->Visible);
}

} // namespace
