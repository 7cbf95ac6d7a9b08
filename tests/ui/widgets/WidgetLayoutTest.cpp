/*
 * Checks where layout puts widgets and how windows are moved, resized, pinned and stored. Layout
 * turns X, Y and margins into ScreenX and ScreenY, which pointer messages are then tested against,
 * so a test that changes geometry runs Layout before it sends input. A drag lives in the globals
 * MovingRoot and MoveStarted, a resize in ReszRoot and ReszMask; the press sets them and the
 * release clears them. Stored placements pass through WidgetOptionsHooks, which here lead to a map
 * in memory.
 */
#include "WidgetTestSupport.h"

#include "ui/widgets/IntfWidget.h"
#include "ui/widgets/TextManager.h"

#include <map>
#include <string>

using namespace wtest;

namespace {

class LayoutTest : public WidgetTest {};

TEST_F(LayoutTest, ChildrenFollowTheParentsClientOriginAndAutoSize) {
    BaseWidget* panel = Box(10, 20, 0, 0);
    // The panel's own margins shift it as well as its children: x is 10 + 3 = 13 for the panel and
    // 13 + 3 = 16 for child a; y is 20 + 4 = 24, then 28.
    panel->MarginLeft = 3;
    panel->MarginTop = 4;
    panel->MarginRight = 5;
    panel->MarginBottom = 6;
    panel->AutoWidth = panel->AutoHeight = true;
    BaseWidget* a = Box(0, 0, 40, 10, panel);
    BaseWidget* b = Box(50, 30, 20, 10, panel);
    b->Visible = false;  // invisible children still size the panel
    BaseWidget* far = Box(500, 500, 10, 10, panel);
    far->NotCounted = true;
    Layout();
    EXPECT_FLOAT_EQ(panel->ScreenX, 13);
    EXPECT_FLOAT_EQ(a->ScreenX, 16);
    EXPECT_FLOAT_EQ(a->ScreenY, 28);
    // The hidden child b reaches furthest, to 50 + 20 = 70 across and 30 + 10 = 40 down. That
    // gives a width of 86 - 13 + 5 = 78 and a height of 68 - 24 + 6 = 50; counting the far box
    // would give hundreds more.
    EXPECT_FLOAT_EQ(panel->Width, (16 + 70) - 13 + 5);
    EXPECT_FLOAT_EQ(panel->Height, (28 + 40) - 24 + 6);
}

TEST_F(LayoutTest, FloatingWidgetsAreKeptInsideTheMoveLimits) {
    Widgets::MoveLimitations = {0, 30, 800, 570};
    BaseWidget* root = Box(0, 0, 800, 600);
    BaseWidget* popup = Box(0, 0, 100, 50, root);
    Box(0, -20, 100, 20, popup);  // a title bar hanging above the popup
    popup->Floating = true;
    struct Case {
        float fx, fy, ex, ey;
    };
    // The limits start at y 30 and the title band sticks out 20 above the popup, so the lowest y
    // allowed is 50. To the right, 800 - 100 leaves 700 as the largest x.
    const Case cases[] = {
        {100, 100, 100, 100},   // inside: unchanged
        {-50, 0, 0, 50},        // raised so that the title band stays below the limit's top
        {790, 700, 700, 570},   // lowered to width - right edge, height - bottom, plus the offsets
    };
    for (const Case& c : cases) {
        popup->FloatX = c.fx;
        popup->FloatY = c.fy;
        Layout();
        EXPECT_FLOAT_EQ(popup->ScreenX, c.ex) << c.fx;
        EXPECT_FLOAT_EQ(popup->ScreenY, c.ey) << c.fy;
        // The clamped position is written back to FloatX, so the next layout starts from the
        // corrected value.
        EXPECT_FLOAT_EQ(popup->FloatX, c.ex);
    }
}

TEST_F(LayoutTest, BoundariesOfPlainClippedAndEmptyWidgets) {
    BaseWidget* w = Box(5, 6, 100, 50);
    Box(-10, -20, 30, 20, w);
    Box(0, 10, 300, 300, w);  // not above the widget: ignored by CalcBoundary
    float x0, y0, x1, y1;
    w->CalcBoundary(x0, y0, x1, y1);
    // The corners are relative to the widget: its own box is 0..100 by 0..50, and the child
    // hanging above stretches the start to -10, -20. With clipping on, the result is the widget's
    // own position and size instead.
    EXPECT_EQ((std::vector<float>{x0, y0, x1, y1}), (std::vector<float>{-10, -20, 100, 50}));
    w->ClipChildren = true;
    w->CalcBoundary(x0, y0, x1, y1);
    EXPECT_EQ((std::vector<float>{x0, y0, x1, y1}), (std::vector<float>{5, 6, 100, 50}));

    float x, y, width, height;
    BaseWidget* empty = Box(0, 0, 10, 10);
    empty->CalcActiveBoundary(x, y, width, height);
    // With nothing to count, the start values show through: the minimum is 10000 and the maximum
    // -10000, so the size is -10000 - 10000 = -20000. Callers must expect a negative size here.
    EXPECT_EQ((std::vector<float>{x, y, width, height}), (std::vector<float>{10000, 10000, -20000, -20000}));
    BaseWidget* group = Box(20, 30, 1, 1, empty);
    Box(1, 2, 5, 5, group);
    Box(40, 0, 10, 10, empty)->NotCounted = true;
    empty->CalcActiveBoundary(x, y, width, height);
    // The group lends only its offset, 20 + 1 and 30 + 2; its own 1 by 1 box is not counted, or x
    // would start at 20. The NotCounted box at 40 is left out too.
    EXPECT_EQ((std::vector<float>{x, y, width, height}), (std::vector<float>{21, 32, 5, 5}));
}

TEST_F(LayoutTest, SetPositionsSumsTheChain) {
    BaseWidget* a = Box(10, 10, 100, 100);
    BaseWidget* b = Box(5, 6, 50, 50, a);
    BaseWidget* c = Box(1, 2, 5, 5, b);
    // No Layout runs here: the call itself adds up the parents, 10 + 5 + 1 = 16 and 10 + 6 + 2 =
    // 18, and updates the parent b on the way.
    c->SetPositions();
    EXPECT_FLOAT_EQ(c->ScreenX, 16);
    EXPECT_FLOAT_EQ(c->ScreenY, 18);
    EXPECT_FLOAT_EQ(b->ScreenX, 15);
}

TEST_F(LayoutTest, MoveOnTopPlacesTheWidgetBeforeTheLastNamedSibling) {
    BaseWidget* root = Box(0, 0, 10, 10);
    BaseWidget* w[4];
    for (int i = 0; i < 4; i++) w[i] = Box(0, 0, 1, 1, root);
    w[3]->Name.Assign("named");
    // The order goes from 0, 1, 2, 3 to 1, 2, 0, 3. Widget 1 is now first, and the second part
    // checks that it stays there.
    w[0]->MoveOnTop();
    EXPECT_EQ(root->SubWidgets[2], w[0]);
    EXPECT_EQ(root->SubWidgets[3], w[3]);
    EXPECT_EQ(w[0]->GetParentWidget(), root);
    w[3]->Name.Assign("");
    w[1]->MoveOnTop();  // no named sibling: nothing happens
    EXPECT_EQ(root->SubWidgets[0], w[1]);
}

// A window with a title bar that drags it, and counters of what the move reported.
class MoveTest : public WidgetTest {
protected:
    // The handle covers the window's top 20 pixels and moves the window, not itself. Ids 1 and 2
    // mark the start and the end of a move. The final Layout gives both their screen positions
    // before the first press.
    void SetUp() override {
        WidgetTest::SetUp();
        window = Box(100, 100, 200, 150);
        window->Name.Assign("WIN");
        handle = Box(0, 0, 200, 20, window);
        handle->AllowMotion(window, true);
        window->AddCallback(EV_MOVE_START, new wpcallback<Recorder>(&rec, &Recorder::Answer, 1, 0), true);
        window->AddCallback(EV_MOVE_END, new wpcallback<Recorder>(&rec, &Recorder::Answer, 2, 0), true);
        WidgetOptionsHooks::Write = [](bool) { writes++; };
        // The hook is a lambda without captures, so the counter is static and must be reset for
        // each test.
        writes = 0;
        Layout();
    }
    void Press(float x, float y) {
        // 1 is the virtual key of the left button. Moves check whether it is still held, so it is
        // set before the press is sent.
        Input::HeldVK.insert(1);
        Send(EV_LBUTTONDOWN, x, y);
    }
    void Drag(float x, float y) {
        Send(EV_MOUSEMOVE, x, y);
        // Positions are read after a layout pass, which is also where the move limits are applied.
        Layout();
    }
    void Release(float x, float y) {
        // The key is let go before the message goes out, in the order Press uses.
        Input::HeldVK.erase(1);
        Send(EV_LBUTTONUP, x, y);
    }
    Recorder rec;
    BaseWidget* window = nullptr;
    BaseWidget* handle = nullptr;
    static inline int writes = 0;
};

TEST_F(MoveTest, ADragOfEightPixelsOrLessStartsNoMove) {
    Press(110, 105);
    EXPECT_EQ(MovingRoot, window);
    EXPECT_FALSE(Widgets::lPressed);  // the handle consumed the click
    // The move starts only beyond 8 pixels: 118 - 110 = 8 is not enough, while the 10 of the next
    // test is.
    Drag(118, 105);                   // exactly 8 pixels
    EXPECT_FALSE(MoveStarted);
    EXPECT_FLOAT_EQ(window->X, 100);
    Release(118, 105);
    EXPECT_TRUE(rec.Calls.empty());   // neither start nor end
    EXPECT_EQ(MovingRoot, nullptr);
    EXPECT_EQ(writes, 1);             // the options are saved at the release anyway
}

TEST_F(MoveTest, ALongerDragMovesTheWindowAndEndsWithTheRelease) {
    Press(110, 105);
    Drag(120, 105);
    EXPECT_TRUE(MoveStarted);
    EXPECT_EQ(rec.Calls, (std::vector<int>{1}));
    // The window moves by the full distance from the press, 100 + (120 - 110), so the 8 pixels of
    // the threshold are not lost.
    EXPECT_FLOAT_EQ(window->X, 110);
    Drag(150, 125);
    EXPECT_FLOAT_EQ(window->X, 140);
    EXPECT_FLOAT_EQ(window->Y, 120);
    Release(150, 125);
    EXPECT_EQ(rec.Calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(MovingRoot, nullptr);
    EXPECT_FALSE(MoveStarted);
}

TEST_F(MoveTest, AReleaseElsewhereIsFinishedByTheInputBridge) {
    Press(110, 105);
    Drag(200, 200);
    // The button goes up without any EV_LBUTTONUP, as when the release happens outside the window.
    Input::HeldVK.erase(1);
    Input::X = Input::Y = 900;
    IntfWidget1 bridge;
    EXPECT_FALSE(bridge.OnMouseMove());  // the motion finds the button up and ends the move
    EXPECT_EQ(rec.Calls, (std::vector<int>{1, 2}));
    EXPECT_EQ(MovingRoot, nullptr);
}

TEST_F(MoveTest, DraggedWindowsMayLeaveTheLimitsByFiveThousandPixels) {
    Widgets::MoveLimitations = {0, 0, 1000, 800};
    Press(110, 105);
    Drag(9000, 105);  // would put the window at 8990
    // While dragged, the window may pass each edge by 5000, so its right edge stops at 6000 and
    // its x at 6000 - 200 = 5800.
    EXPECT_FLOAT_EQ(window->ScreenX, 1000 + 10000 - 200 - 5000);
    EXPECT_FLOAT_EQ(window->X, window->ScreenX);
    // The pointer reference moves with the clamp, so dragging back moves the window at once.
    EXPECT_EQ(FirstMoveClick[0], 9000 - (5800 - 8990));
    // The clamp held the window back by 3190, so the reference is now 9000 + 3190 = 12190. The
    // pointer goes to 12090, 100 to the left of it, and the window to 5800 - 100 = 5700.
    Drag(9000 - (5800 - 8990) - 100, 105);
    EXPECT_FLOAT_EQ(window->X, 5700);
}

class ResizeTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        window = Box(100, 100, 200, 150);
        // The arguments are the smallest and largest width, then the smallest and largest height.
        window->AllowResize(120, 400, 80, 300);
        TextManager::Init();
        Layout();
        Widgets::DrawWidgets();  // the grip takes the window's size
    }
    BaseWidget* window = nullptr;
};

TEST_F(ResizeTest, RightAndBottomBordersResizeWithinTheLimits) {
    Input::HeldVK.insert(1);
    EXPECT_TRUE(Send(EV_LBUTTONDOWN, 298, 248));  // bottom-right corner band
    EXPECT_EQ(ReszRoot, window);
    // The mask adds one bit per border: right and bottom together make 6, and the left one alone
    // is 1. It also picks the cursor through cur_st.
    EXPECT_EQ(ReszMask, 6);
    Send(EV_MOUSEMOVE, 318, 228);
    EXPECT_EQ(WCursor, Cursors[cur_st[6]]);
    EXPECT_FLOAT_EQ(window->Width, 220);
    EXPECT_FLOAT_EQ(window->Height, 130);
    // The pointer is 602 right of the press and 248 above it, which would give a width of 802 and
    // a negative height; the limits turn these into 400 and 80.
    Send(EV_MOUSEMOVE, 900, 0);
    EXPECT_FLOAT_EQ(window->Width, 400);
    EXPECT_FLOAT_EQ(window->Height, 80);
    Input::HeldVK.clear();
    EXPECT_FALSE(Send(EV_LBUTTONUP, 900, 0));  // outside the grip: not delivered
    EXPECT_EQ(ReszRoot, window);
    // The window now spans 100..500 by 100..180. The grip takes that size when drawn, so without
    // this pass the press at (498, 178) would be tested against the old area.
    Layout();
    Widgets::DrawWidgets();
    Input::HeldVK.insert(1);
    Send(EV_LBUTTONDOWN, 498, 178);
    Input::HeldVK.clear();
    EXPECT_TRUE(Send(EV_LBUTTONUP, 498, 178));
    EXPECT_EQ(ReszRoot, nullptr);
}

TEST_F(ResizeTest, LeftBorderMovesTheWindowAndMinimumWinsOverMaximum) {
    // The left border moves 10 pixels, so x becomes 110 and the width would be 190. The minimum of
    // 300 is above the maximum of 250, and the result shows that the minimum is applied last.
    window->MinWidth = 300;
    window->MaxWidth = 250;
    Input::HeldVK.insert(1);
    Send(EV_LBUTTONDOWN, 102, 150);
    EXPECT_EQ(ReszMask, 1);
    Send(EV_MOUSEMOVE, 112, 150);
    EXPECT_FLOAT_EQ(window->X, 110);
    EXPECT_FLOAT_EQ(window->Width, 300);
}

TEST_F(ResizeTest, APressInTheMiddleIsNotConsumed) {
    Input::HeldVK.insert(1);
    EXPECT_FALSE(Send(EV_LBUTTONDOWN, 200, 170));
    EXPECT_EQ(ReszRoot, nullptr);
    EXPECT_TRUE(Widgets::lPressed);
}

class PermanentWindowTest : public WidgetTest {
protected:
    // Static because the hooks are lambdas without captures; SetUp empties it so that no placement
    // carries over between tests.
    static inline std::map<std::string, WindowPlacement> records;
    void SetUp() override {
        WidgetTest::SetUp();
        records.clear();
        WidgetOptionsHooks::GetPos = [](const char* name, WindowPlacement& out) {
            auto it = records.find(name);
            // Returning false means nothing is stored, and the output is left untouched.
            if (it == records.end()) return false;
            out = it->second;
            return true;
        };
        WidgetOptionsHooks::SetPos = [](const char* name, const WindowPlacement& p) { records[name] = p; };
    }
};

TEST_F(PermanentWindowTest, StoredPlacementIsRestoredExceptForBangNames) {
    WindowPlacement p;
    p.Pinned = true;
    p.Resizable = true;
    p.X = 40;
    p.Y = 50;
    p.Width = 300;
    p.Height = 200;
    records["TOOLS"] = p;
    records["!TEMP"] = p;
    BaseWidget* tools = Box(0, 0, 100, 100);
    // The name is the key of the record, so it has to be assigned before AllowPermanentTopmost
    // looks it up.
    tools->Name.Assign("TOOLS");
    tools->Visible = false;
    tools->AllowPermanentTopmost(0, 0, false);
    EXPECT_TRUE(tools->Pinned);
    EXPECT_TRUE(tools->Visible);
    EXPECT_FLOAT_EQ(tools->X, 40);
    EXPECT_FLOAT_EQ(tools->Width, 300);

    BaseWidget* temp = Box(0, 0, 100, 100);
    // A record exists under this name as well, so it is the leading ! that stops the restore.
    temp->Name.Assign("!TEMP");
    temp->AllowPermanentTopmost(0, 0, false);
    EXPECT_FALSE(temp->Pinned);
    EXPECT_FLOAT_EQ(temp->Width, 100);

    tools->X = 77;
    tools->StoreParams();
    EXPECT_FLOAT_EQ(records["TOOLS"].X, 77);
}

TEST_F(PermanentWindowTest, PinTogglesAndTheButtonAtSixteenCloses) {
    BaseWidget* w = Box(0, 0, 100, 100);
    w->AllowPermanentTopmost(0, 0, false);
    ASSERT_EQ(w->SubWidgets.NValues, 1);
    BaseWidget* pin = w->SubWidgets[0];
    ASSERT_EQ(pin->SubWidgets.NValues, 1);
    BaseWidget* close = pin->SubWidgets[0];
    // The close button is a child of the pin, not of the window. For a width of 100 the pin sits
    // at 100 - 32 = 68.
    EXPECT_FLOAT_EQ(pin->X, 100 - 16 - 16);
    EXPECT_TRUE(pin->CallCallbacks(EV_LBUTTONDOWN));
    EXPECT_TRUE(w->Pinned);
    EXPECT_TRUE(pin->CallCallbacks(EV_LBUTTONDOWN));
    EXPECT_FALSE(w->Pinned);
    // Pinned is set again so that the close button can be seen to clear it as well as to hide the
    // window.
    w->Pinned = true;
    EXPECT_TRUE(close->CallCallbacks(EV_LBUTTONDOWN));
    EXPECT_FALSE(w->Pinned);
    EXPECT_FALSE(w->Visible);

    pin->X = 16;  // a pin that lands at 16 counts as a close button
    w->Visible = true;
    pin->CallCallbacks(EV_LBUTTONDOWN);
    EXPECT_FALSE(w->Visible);
}

TEST_F(PermanentWindowTest, CollapsibleWindowShowsItsContentOnlyWhilePinned) {
    BaseWidget* w = Box(0, 0, 100, 100);
    Box(0, 0, 10, 10, w);
    w->AllowPermanentTopmost(0, 0, true);  // pin is child 1, no close button
    BaseWidget* content = Box(0, 20, 10, 10, w);
    EXPECT_TRUE(w->KeepOpen);
    // The draw callback does the folding, so a change of Pinned shows only after the next draw.
    // Unpinned, the height drops to 4; pinned, it returns to 100, so the full height has to
    // survive the folded state.
    w->CallCallbacks(EV_DRAW);
    EXPECT_FALSE(content->Visible);
    EXPECT_FLOAT_EQ(w->Height, 4);
    w->Pinned = true;
    w->CallCallbacks(EV_DRAW);
    EXPECT_TRUE(content->Visible);
    EXPECT_FLOAT_EQ(w->Height, 100);
}

} // namespace
