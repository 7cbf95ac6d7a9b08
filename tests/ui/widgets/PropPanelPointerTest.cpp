// A right-click menu with sub-menus driven by the pointer as the dispatch and the drawing pass see
// it: hover opens only the sub-menu of the line under the pointer, beside that line; a click runs
// its line once and closes the menu; Escape closes it; and a menu whose window was closed does
// not come back when the window opens again. A page's property button opens the page's menu.
#include "DeviceTestSupport.h"

#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"

using namespace wtest;

namespace {

class PropPanelPointerTest : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        UseTenPixelFont();
        window = Box(0, 0, 1000, 800);
        host = Box(100, 100, 200, 20, window);
        panel = host->AssignPropPanel(false);
        FrameWidget* copy = panel->AddPropPanelElement("Copy", "", true);
        copy->AddCallback(EV_LBUTTONDOWN, new wpcallback<Recorder>(&rec, &Recorder::Note, 1), false);
        more = panel->AddPropPanelSubmenu(panel->AddPropPanelElement("More", "", true));
        more->AddLine("#Sub one", "")->AddCallback(EV_LBUTTONDOWN, new wpcallback<Recorder>(&rec, &Recorder::Note, 2), false);
        panel->AddPropPanelElement("Paste", "", true);
        other = panel->AddPropPanelSubmenu(panel->AddPropPanelElement("Other", "", true));
        other->AddLine("#Sub two", "");
    }
    // A drawing pass some time later, as the frames of a resting pointer give.
    static void Frame(int ms = 40) {
        Input::Clock += ms;
        Widgets::DrawWidgets();
    }
    void Open() {
        Frame();
        Send(EV_RBUTTONDOWN, 200, 110);
        Send(EV_RBUTTONUP, 200, 110);
        Frame();
        ASSERT_TRUE(panel->Visible);
    }
    BaseWidget* Line(const char* name) { return panel->Find(name, false); }
    // The pointer brought onto the widget and left resting there for `ms`.
    static void RestOn(BaseWidget* w, int ms = 300) {
        Send(EV_MOUSEMOVE, w->ScreenX + 12, w->ScreenY + w->Height / 2);
        for (int t = 0; t < ms; t += 50) Frame(50);
    }
    static void Click(BaseWidget* w) {
        Send(EV_MOUSEMOVE, w->ScreenX + 12, w->ScreenY + w->Height / 2);
        Frame();
        Send(EV_LBUTTONDOWN, w->ScreenX + 12, w->ScreenY + w->Height / 2);
        Send(EV_LBUTTONUP, w->ScreenX + 12, w->ScreenY + w->Height / 2);
        Frame();
    }

    Recorder rec;
    BaseWidget* window = nullptr;
    BaseWidget* host = nullptr;
    FrameWidget* panel = nullptr;
    TextMenu* more = nullptr;
    TextMenu* other = nullptr;
};

TEST_F(PropPanelPointerTest, OnlyTheSubmenuOfTheLineUnderThePointerOpensBesideThatLine) {
    Open();
    RestOn(Line("$Copy"));
    EXPECT_FALSE(more->MouseOver || other->MouseOver) << "a sub-menu opener tints more than its own line";
    EXPECT_FALSE(more->Holder->Visible || other->Holder->Visible) << "a line without a sub-menu opened one";

    struct Case {
        const char* line;
        TextMenu* opens;
        TextMenu* shut;
    } cases[] = {{"$More", more, other}, {"$Other", other, more}};
    for (const Case& c : cases) {
        BaseWidget* line = Line(c.line);
        RestOn(line);
        EXPECT_TRUE(c.opens->Holder->Visible) << c.line;
        EXPECT_FALSE(c.shut->Holder->Visible) << c.line;
        EXPECT_FLOAT_EQ(c.opens->Holder->ScreenY, line->ScreenY) << c.line << ": beside its own line";
        EXPECT_FLOAT_EQ(c.opens->Holder->ScreenX, line->ScreenX + line->Width) << c.line;
    }
    RestOn(Line("$Paste"), 800);
    EXPECT_FALSE(other->Holder->Visible) << "leaving the line closes its sub-menu";
    EXPECT_TRUE(panel->Visible);
}

TEST_F(PropPanelPointerTest, AClickRunsItsLineOnceAndClosesTheMenu) {
    Open();
    Click(Line("$Copy"));
    EXPECT_EQ(rec.Calls, (std::vector<int>{1}));
    EXPECT_FALSE(panel->Visible);

    Open();
    RestOn(Line("$More"));
    ASSERT_TRUE(more->Holder->Visible);
    Click(more->Holder->Find("$#Sub one", false));
    EXPECT_EQ(rec.Calls, (std::vector<int>{1, 2}));
    EXPECT_FALSE(more->Holder->Visible);
    EXPECT_FALSE(panel->Visible) << "a sub-menu line closes the whole menu";
}

TEST_F(PropPanelPointerTest, EscapeClosesTheMenuWithItsSubmenu) {
    Open();
    RestOn(Line("$More"));
    ASSERT_TRUE(more->Holder->Visible);
    tagMSG msg;
    msg.message = EV_KEYDOWN;
    msg.param = 27;
    EXPECT_TRUE(Widgets::ProcessWindowsMessages(&msg));
    Frame();
    EXPECT_FALSE(panel->Visible);
}

TEST_F(PropPanelPointerTest, AMenuDoesNotOutliveItsWindow) {
    Open();
    RestOn(Line("$More"));
    ASSERT_TRUE(more->Holder->Visible);
    BaseWidget* line = Line("$More");
    window->Visible = false;  // the pop-up window closes with its menu open
    Frame();
    Frame();
    window->Visible = true;   // and opens again, the pointer where the sub-menu was
    Send(EV_MOUSEMOVE, line->ScreenX + 12, line->ScreenY + line->Height / 2);
    Frame();
    EXPECT_FALSE(panel->Visible);
    EXPECT_FALSE(more->Holder->Visible);

    Open();
    EXPECT_FALSE(more->Holder->Visible) << "a second opening starts with its sub-menus closed";
    RestOn(Line("$More"));
    EXPECT_TRUE(more->Holder->Visible) << "and opens them as the first did";
}

TEST_F(PropPanelPointerTest, APagesPropertyButtonOpensItsMenu) {
    BaseWidget* page = Box(500, 300, 200, 150);
    FrameWidget* menu = page->AssignDockPropPanel();
    menu->AddPropPanelElement("Store", "", true)->AddCallback(EV_LBUTTONDOWN, new wpcallback<Recorder>(&rec, &Recorder::Note, 3), false);
    Frame();
    BaseWidget* button = page->SubWidgets[0];
    Click(button);
    ASSERT_TRUE(menu->Visible) << "the button opens the page's menu";
    Frame();
    Click(menu->Find("$Store", false));
    EXPECT_EQ(rec.Calls, (std::vector<int>{3}));
    EXPECT_FALSE(menu->Visible);
}

} // namespace
