// Property panels opened by a right click, their lines, and the small highlight callbacks.
#include "DeviceTestSupport.h"

#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"

using namespace wtest;

namespace {

class PropPanelTest : public DeviceTest {
protected:
    Recorder rec;
    // Gives the host a panel of two plain lines. The argument false leaves out the sizing to the
    // widest line that the last test of this group asks for with true.
    FrameWidget* Panel(BaseWidget* host) {
        FrameWidget* panel = host->AssignPropPanel(false);
        panel->AddPropPanelElement("Copy", "", false);
        panel->AddPropPanelElement("Paste", "", false);
        return panel;
    }
};

TEST_F(PropPanelTest, RightClickOpensThePanelAtThePointerInsideTheViewport) {
    // The viewport is 1000 by 800. The first point has room on every side, the second lies 5 short
    // of the right and bottom edges and the third close to the top left corner, so a panel centred
    // there would stick out.
    struct Case {
        float x, y;
    } cases[] = {{500, 400}, {995, 795}, {2, 3}};
    for (const Case& c : cases) {
        // Every case starts afresh, so the host and the panel have to be built inside the loop and
        // no pointer is carried over from the case before.
        ResetWidgets();
        BaseWidget* host = Box(0, 0, 1000, 800);
        FrameWidget* panel = Panel(host);
        Layout();
        Send(EV_RBUTTONDOWN, c.x, c.y);
        EXPECT_TRUE(Send(EV_RBUTTONUP, c.x, c.y));
        EXPECT_TRUE(panel->Visible);
        EXPECT_TRUE(panel->Floating && panel->Modal && panel->Topmost);
        EXPECT_GE(panel->FloatX, 0);
        EXPECT_GE(panel->FloatY, 0);
        EXPECT_LE(panel->FloatX + panel->Width, 1000) << c.x;
        EXPECT_LE(panel->FloatY + panel->Height, 800) << c.y;
        // Only the middle point is checked for exact centring. At 995 a centred panel wider than
        // 10 would end beyond 1000, so it has to be moved inwards and its centre leaves the
        // pointer.
        if (c.x == 500) {
            EXPECT_FLOAT_EQ(panel->FloatX + panel->Width / 2, 500);
            EXPECT_FLOAT_EQ(panel->FloatY + panel->Height / 2, 400);
        }
    }
}

TEST_F(PropPanelTest, AHandledPropertyClickOpensNoPanel) {
    BaseWidget* host = Box(0, 0, 400, 400);
    FrameWidget* panel = Panel(host);
    // EV_PROP_RCLICK is offered to the host's callbacks before the panel is shown. A callback that
    // handles it takes the panel's place, and the release still counts as used.
    host->AddCallback(EV_PROP_RCLICK, Rec(rec, 1, 1), true);
    Layout();
    Send(EV_RBUTTONDOWN, 50, 50);
    EXPECT_TRUE(Send(EV_RBUTTONUP, 50, 50));
    EXPECT_EQ(rec.Calls, (std::vector<int>{1}));
    EXPECT_FALSE(panel->Visible);
}

TEST_F(PropPanelTest, LinesStackFromFourAndShareTheWidestWidth) {
    BaseWidget* host = Box(0, 0, 400, 400);
    FrameWidget* panel = host->AssignPropPanel(false);
    FrameWidget* a = panel->AddPropPanelElement("A", "", true);
    // An empty caption makes a separator instead of a text line.
    FrameWidget* sep = panel->AddPropPanelElement("", "", false);
    FrameWidget* b = panel->AddPropPanelElement("A much wider line", "", false);
    EXPECT_EQ(a->Y, 4);
    EXPECT_EQ(sep->Y, a->Y + a->Height);
    EXPECT_EQ(sep->Height, 2);  // a separator
    EXPECT_EQ(sep->FrameStyle, -4);
    EXPECT_EQ(b->Y, sep->Y + 2);
    EXPECT_EQ(a->Width, b->Width);
    EXPECT_EQ(panel->Width, b->Width + 16);
    EXPECT_EQ(panel->Height, static_cast<int>(b->Y + b->Height + 4));
    // The line's name is its caption behind a dollar sign, which is the name to search for when
    // looking up a line.
    EXPECT_STREQ(a->Name.GetText(), "$A");
    EXPECT_EQ(a->Color, 0x00FFFFFFu);
}

TEST_F(PropPanelTest, AClickOnALineHidesThePanelUnlessPinned) {
    BaseWidget* host = Box(0, 0, 1000, 800);
    FrameWidget* panel = Panel(host);
    Layout();
    Send(EV_RBUTTONDOWN, 500, 400);
    Send(EV_RBUTTONUP, 500, 400);
    ASSERT_TRUE(panel->Visible);
    // Runs the panel's own callbacks directly, so the result does not depend on where a line lies
    // under the pointer.
    panel->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_FALSE(panel->Visible);
    // The click above has hidden the panel, so it is shown again by hand. Only the pin differs
    // from the first run.
    panel->Visible = panel->Pinned = true;
    panel->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_TRUE(panel->Visible);
}

TEST_F(PropPanelTest, SubmenuLineGetsAnArrowAndAMenu) {
    BaseWidget* host = Box(0, 0, 400, 400);
    FrameWidget* panel = host->AssignPropPanel(false);
    FrameWidget* line = panel->AddPropPanelElement("More", "", false);
    TextMenu* sub = panel->AddPropPanelSubmenu(line);
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(sub->Direction, 1);
    EXPECT_FALSE(sub->OpenOnClick);
    EXPECT_EQ(sub->GetParentWidget(), line) << "the menu covers its own line, not the panel";
    EXPECT_EQ(line->SubWidgets.NValues, 2) << "the menu and its arrow";
}

TEST_F(PropPanelTest, CloseBoxAddedTwiceReplacesTheFirst) {
    BaseWidget* window = Box(0, 0, 300, 200);
    window->AddCloseHighlight(16);
    window->AddCloseHighlight(16);
    int live = 0;
    // The replaced box may stay in the list marked Dead until it is freed, so the live ones are
    // counted rather than the entries.
    for (int i = 0; i < window->SubWidgets.NValues; i++) live += window->SubWidgets[i]->Dead ? 0 : 1;
    EXPECT_EQ(live, 1);
    // The newest box is the last entry. It sits flush with the right edge, at 300 - 16 = 284.
    BaseWidget* close = window->SubWidgets[window->SubWidgets.NValues - 1];
    EXPECT_EQ(close->X, 300 - 16);
    EXPECT_EQ(close->Cursor, 10);
}

TEST_F(PropPanelTest, CloseBoxRestoresTheRememberedPlacement) {
    // Answers for one name only, so the window must carry that name before its close box is added,
    // which is when the placement is asked for.
    WidgetOptionsHooks::GetPos = [](const char* name, WindowPlacement& out) {
        if (std::string(name) != "Layers") return false;
        out.X = 12;
        out.Y = 34;
        out.Pinned = true;
        out.Width = 321;
        out.Height = 123;
        return true;
    };
    BaseWidget* window = Box(0, 0, 300, 200);
    window->Name.Assign("Layers");
    window->Visible = false;
    window->AddCloseHighlight(16);
    EXPECT_EQ(window->X, 12);
    EXPECT_EQ(window->Y, 34);
    EXPECT_TRUE(window->Pinned);
    EXPECT_TRUE(window->Visible);
    EXPECT_EQ(window->Width, 300);  // not resizable: the size stays
    // The flag is read while the box is being added, so a second call is needed for the remembered
    // width of 321 to replace 300.
    window->Resizable = true;
    window->AddCloseHighlight(16);
    EXPECT_EQ(window->Width, 321);
}

TEST_F(PropPanelTest, ColourHighlightFollowsTheHover) {
    BaseWidget* w = Box(0, 0, 10, 10);
    // The first colour is for the pointer over the widget, the second for the pointer elsewhere.
    // The draw run picks one each time from MouseOver, so no message is needed to switch.
    w->AssignMouseHighlight(0xFF00FF00, 0xFF0000FF);
    w->CallCallbacks(EV_DRAW);
    EXPECT_EQ(w->Color, 0xFF0000FFu);
    w->MouseOver = true;
    w->CallCallbacks(EV_DRAW);
    EXPECT_EQ(w->Color, 0xFF00FF00u);
}

TEST_F(PropPanelTest, AutoSizedPanelTakesItsWidestLine) {
    BaseWidget* host = Box(0, 0, 400, 400);
    FrameWidget* panel = host->AssignPropPanel(true);
    panel->CallCallbacks(EV_DRAW);
    // Without lines the widest line counts as 0, which leaves only the margin of 16.
    EXPECT_EQ(panel->Width, 16);
    FrameWidget* line = panel->AddPropPanelElement("Some line", "", false);
    // A width far too large shows that the sizing also shrinks the panel, and that an old width
    // cannot pass for the result.
    panel->Width = 500;
    panel->_tmp_AssignSize();
    EXPECT_EQ(panel->Width, line->GetRealWidth() + 16);
    EXPECT_EQ(line->Width, line->GetRealWidth());
}

} // namespace
