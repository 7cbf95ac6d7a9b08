// Window layout and input: content pinned and clamped to the view, scroll bar geometry, bars
// taking space a frame late, the wheel, arrow repeat, thumb drag, pan, sizing border and the
// scroll bars drawn through the skin.
#include "tests/framework/widgets/ExpectRect.h"
#include "tests/framework/widgets/WidgetFixture.h"

using namespace comms;
using P = cTheme::Parts;

namespace {

// Drives a window through simulated frames and checks the rectangles and scroll offsets it arrives
// at. A test builds its window with Window(), which already runs one frame, then sets the mouse,
// sends buttons and calls Frame() before reading the window's fields. Y grows upward, and a
// rectangle's top field holds its lower edge while bottom holds the upper one, so scrolling down
// raises m_RelClient.bottom from 0. Button 93 works the bars and the border, 95 pans and 97 is the
// wheel.
class WndScroll : public WidgetFixture {
protected:
    // A 100 x 100 window with its client filling it, in layer 3.
    TestWnd* Window(bool v, bool h, const cRect& content) {
        TestWnd* w = new TestWnd(&skin, cRect(0, 0, 100, 100), cRect(0, 0, 100, 100));
        // The scroll flags and the content are set before Frame(), so the first layout already
        // works with them.
        w->m_VScroll = v;
        w->m_HScroll = h;
        w->m_RelClient = content;
        cWidgets::AddWidget(w, 3);
        Frame();
        return w;
    }
    // The scroll position: how far the content's upper edge lies above the view's.
    static float Scrolled(const cWnd* w) { return w->m_RelClient.bottom; }
    // The windows hold a pointer to this skin, so it must outlive them.
    RecordingSkin skin;
};

} // namespace

TEST_F(WndScroll, SmallContentSitsTopLeftWithoutBars) {
    TestWnd* w = Window(true, true, cRect(10, -50, 60, -20));
    // The content keeps its size of 50 x 30 but moves to the view's upper left corner, which drops
    // the offsets 10 and -20 it was given.
    ExpectRect(w->m_RelClient, 0, -30, 50, 0);
    EXPECT_FALSE(w->m_VBarShown);
    EXPECT_FALSE(w->m_HBarShown);
    EXPECT_FLOAT_EQ(w->m_VThumbScale, 1);  // clamped
    ExpectRect(w->m_ContentRect, 0, 70, 50, 100);
}

TEST_F(WndScroll, FittingContentShowsNoBar) {
    // An excess of 0.05 still counts as fitting, so a rounding error can't bring up a bar. Height
    // 0 covers the thumb scale when there is no content height to divide by.
    struct Case { float height; bool shown; } cases[] = {{100, false}, {100.05f, false}, {0, false}, {300, true}};
    for (const Case& c : cases) {
        TestWnd* w = Window(true, false, cRect(0, -c.height, 100, 0));
        SCOPED_TRACE(c.height);
        EXPECT_EQ(w->m_VBarShown, c.shown);
        if (c.height == 0) {
            EXPECT_FLOAT_EQ(w->m_VThumbScale, 1);
        }
        // Frees this case's window so that it doesn't stay in the layer beside the next one.
        cWidgets::FreeWidget(w, true);
    }
}

TEST_F(WndScroll, DirectionsWithoutScrollingArePinnedToTheClient) {
    // With both directions off, the content's own extent is ignored: 695 x 540 becomes exactly the
    // 100 x 100 client.
    TestWnd* w = Window(false, false, cRect(5, -500, 700, 40));
    ExpectRect(w->m_RelClient, 0, -100, 100, 0);
}

TEST_F(WndScroll, VerticalBarGeometry) {
    TestWnd* w = Window(true, false, cRect(0, -300, 100, 0));
    ExpectRect(w->m_VBarRect, 90, 0, 100, 100);
    ExpectRect(w->m_UpArrowRect, 90, 90, 100, 100);
    ExpectRect(w->m_DownArrowRect, 90, 0, 100, 10);
    // The two arrows take 10 each from the bar's 100, leaving a track of 80 for 300 units of
    // content.
    EXPECT_FLOAT_EQ(w->m_VThumbScale, 80.0f / 300);
    // The thumb is 100 * 80 / 300 = 26.67 long and hangs from 90, so its lower edge lies at 63.33
    // and is rounded to 63. m_VThumbExact keeps the fraction.
    ExpectRect(w->m_VThumbRect, 90, 63, 100, 90);
    EXPECT_NEAR(w->m_VThumbExact.top, 90 - 80.0f / 3, 1e-4);
    ExpectRect(w->m_PageDownRect, 90, 10, 100, 63);
    // At the far end the thumb is placed from the lower end, so rounding opens no gap there.
    w->m_RelClient.Offset(0, 1000);
    Frame();
    // The offset of 1000 is clamped during the frame to content minus view, 300 - 100 = 200.
    EXPECT_FLOAT_EQ(Scrolled(w), 200);
    // Measured from the lower end, the upper edge is 10 + 26.67 = 36.67, rounded to 37.
    ExpectRect(w->m_VThumbRect, 90, 10, 100, 37);
    ExpectRect(w->m_PageUpRect, 90, 37, 100, 90);
}

TEST_F(WndScroll, HorizontalBarGeometry) {
    TestWnd* w = Window(false, true, cRect(0, -100, 400, 0));
    ExpectRect(w->m_HBarRect, 0, 0, 100, 10);
    ExpectRect(w->m_LeftArrowRect, 0, 0, 10, 10);
    // The thumb is 100 * 80 / 400 = 20 wide and starts after the left arrow, at 10.
    ExpectRect(w->m_HThumbRect, 10, 0, 30, 10);
    ExpectRect(w->m_PageRightRect, 30, 0, 90, 10);
}

TEST_F(WndScroll, BarsTakeSpaceOneFrameLateAndOnlyWhenTheSkinSaysSo) {
    TestWnd* over = Window(true, false, cRect(0, -300, 100, 0));
    EXPECT_FLOAT_EQ(over->m_ScrollRect.right, 100);
    cWidgets::FreeWidget(over, true);
    skin.m_ScrollBarsTakeSpace = true;
    TestWnd* w = Window(true, false, cRect(0, -300, 100, 0));
    EXPECT_TRUE(w->m_VBarShown);
    EXPECT_FLOAT_EQ(w->m_ScrollRect.right, 100);  // the bar became needed this frame
    Frame();
    EXPECT_FLOAT_EQ(w->m_ScrollRect.right, 90);
}

TEST_F(WndScroll, WheelScrollsTheBarUnderTheMouseOrVertically) {
    TestWnd* w = Window(true, true, cRect(0, -300, 300, 0));
    w->m_WheelScroll = true;
    cInput_WheelDelta = -1;
    Mouse(50, 50);
    Key(97, true);
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(w), 20);
    Mouse(50, 5);  // over the horizontal bar
    Key(97, true);
    Frame();
    // One notch is 20 units here too. The content moves left, so its left edge goes negative while
    // the vertical position stays where it was.
    EXPECT_FLOAT_EQ(w->m_RelClient.left, -20);
    EXPECT_FLOAT_EQ(Scrolled(w), 20);

    // An inactive window leaves the wheel alone, even with the mouse over its view.
    w->active = false;
    Mouse(50, 50);
    Key(97, true);
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(w), 20);
    w->active = true;
    // The wheel delta is a global, so it is put back to 0 for whatever runs next.
    cInput_WheelDelta = 0;
}

TEST_F(WndScroll, WheelWithoutBarIsConsumed) {
    TestWnd* w = Window(true, true, cRect(0, -50, 50, 0));
    w->m_WheelScroll = true;
    cInput_WheelDelta = -1;
    Mouse(50, 50);
    // The 50 x 50 content fits and nothing can scroll, yet the event is reported as handled and so
    // goes no further.
    EXPECT_TRUE(w->OnButtonDown(97));
    Mouse(150, 50);
    EXPECT_FALSE(w->OnButtonDown(97));  // outside the window
    // This flag lifts the condition that the mouse be over the window.
    w->m_WheelAnywhere = true;
    EXPECT_TRUE(w->OnButtonDown(97));
    cInput_WheelDelta = 0;
}

TEST_F(WndScroll, HeldArrowRepeatsAfterTheDelayThenAtTheRate) {
    TestWnd* w = Window(true, false, cRect(0, -300, 100, 0));
    Mouse(95, 5);
    Key(93, true);
    // A frame lasts 1/8 s, so the delay of 0.5 s is four frames and the rate of 0.25 s is two.
    // Each step scrolls 5 units.
    Frame();  // t = 0: the press steps at once
    EXPECT_FLOAT_EQ(Scrolled(w), 5);
    Frame();
    Frame();
    Frame();  // t = 0.375
    EXPECT_FLOAT_EQ(Scrolled(w), 5);
    Frame();  // t = 0.5: the delay
    EXPECT_FLOAT_EQ(Scrolled(w), 10);
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(w), 10);
    Frame();  // t = 0.75: the rate
    EXPECT_FLOAT_EQ(Scrolled(w), 15);
    Move(50, 50);  // off the arrow: no repeat
    Frame();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(w), 15);
    // Leaving the arrow only suspends the repeat. The part stays held, which lets it resume when
    // the mouse returns.
    EXPECT_EQ(w->m_DragPart, P::ScrollDown);
    Move(95, 5);  // back on: steps at once, then at the rate
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(w), 20);
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(w), 20);
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(w), 25);
    Key(93, false);
    // Three frames are longer than the repeat interval, so a repeat that survived the release
    // would show up here.
    Frame();
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(w), 25);
    EXPECT_EQ(w->m_DragPart, P::None);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(WndScroll, ThumbDragStopsAtTheTrackEnds) {
    TestWnd* w = Window(true, false, cRect(0, -300, 100, 0));
    Mouse(95, 80);
    Key(93, true);
    Move(95, 50);
    Frame();
    EXPECT_EQ(w->m_DragPart, P::VScrollThumb);
    // The thumb can travel 80 - 26.67 = 53.33 while the content travels 200, a ratio of 3.75. The
    // mouse went down 30, and 30 * 3.75 = 112.5.
    EXPECT_NEAR(Scrolled(w), 112.5f, 1e-3);
    Move(95, -100);
    Move(95, -200);
    Move(95, 0);
    Frame();
    EXPECT_NEAR(Scrolled(w), 200, 1e-3);
    Move(95, 40);  // back inside the range of the track
    Frame();
    // The position follows from the distance to the press point: (80 - 40) * 3.75 = 150. Clamping
    // move by move would lose the overshoot and give 200 - 150 = 50 instead.
    EXPECT_NEAR(Scrolled(w), 150, 1e-2);
    // A right-button click during the drag neither ends it nor reaches anyone else.
    Key(94, true);
    Key(94, false);
    Frame();
    EXPECT_EQ(w->m_DragPart, P::VScrollThumb);
    EXPECT_TRUE(cWidgets::IsCaptured(w));
    Key(93, false);
    Frame();
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(WndScroll, MiddleButtonPansInsideTheView) {
    TestWnd* w = Window(true, false, cRect(0, -300, 100, 0));
    w->m_Pan = true;
    Mouse(150, 50);
    EXPECT_FALSE(w->OnButtonDown(95));
    Mouse(50, 50);
    Key(95, true);
    Move(50, 80);
    Frame();
    // The content follows the mouse one to one, without the thumb's ratio: 80 - 50 = 30.
    EXPECT_FLOAT_EQ(Scrolled(w), 30);
    int cursor = -1;
    EXPECT_TRUE(w->OnSetCursor(&cursor));
    EXPECT_EQ(cursor, cInput::Cursor::SizeAll);
    Move(50, -400);  // overshoots: the next layout pulls it back
    Frame();
    EXPECT_FLOAT_EQ(Scrolled(w), 0);
    Key(93, false);
    Frame();
    EXPECT_EQ(w->m_DragPart, P::ClientArea);  // only the middle button ends a pan
    Key(95, false);
    Frame();
    EXPECT_EQ(w->m_DragPart, P::None);
}

TEST_F(WndScroll, SizingBorderPartsAndCornerDrag) {
    TestWnd* w = Window(false, false, cRect::Zero);
    // The border is switched on after Window() has run its frame, so another frame follows before
    // the parts are tested.
    w->m_SizingBorder = true;
    Frame();
    struct Case { float x, y; int part; } cases[] = {
        {2, 98, P::CornerTopLeft}, {8, 92, P::None}, {2, 50, P::BorderLeft}, {98, 50, P::BorderRight},
        {50, 98, P::BorderTop}, {50, 2, P::BorderBottom}, {98, 2, P::CornerBottomRight},
        {2, 2, P::CornerBottomLeft}, {98, 98, P::CornerTopRight}, {50, 50, P::None}, {150, 50, P::None}};
    for (const Case& c : cases) {
        Mouse(c.x, c.y);
        EXPECT_EQ(w->GetMouseOver(), c.part) << c.x << "," << c.y;
    }
    Mouse(98, 2);
    Key(93, true);
    Move(150, -20);
    Frame();
    // The corner moves by the mouse's travel, not to the mouse: 100 + (150 - 98) = 152, and the
    // lower edge goes to 0 + (-20 - 2) = -22. The opposite two edges stay put.
    EXPECT_FLOAT_EQ(w->m_Bounds.right, 152);
    EXPECT_FLOAT_EQ(w->m_Bounds.top, -22);
    EXPECT_FLOAT_EQ(w->m_Bounds.left, 0);
    EXPECT_FLOAT_EQ(w->m_Bounds.bottom, 100);
    int cursor = -1;
    EXPECT_TRUE(w->OnSetCursor(&cursor));
    EXPECT_EQ(cursor, cInput::Cursor::SizeNWSE);
    Key(93, false);
    Frame();
    Mouse(50, 50);
    Frame();
    EXPECT_FALSE(w->OnSetCursor(&cursor));
}

TEST_F(WndScroll, BarsAreDrawnThroughTheSkinInOrder) {
    TestWnd* w = Window(true, false, cRect(0, -300, 100, 0));
    // Drops the requests recorded by the frame inside Window(), so that the list holds a single
    // frame's drawing.
    skin.requests.clear();
    Mouse(95, 5);
    Key(93, true);
    Frame();
    EXPECT_EQ(skin.Parts(), (std::vector<int>{P::VScrollBar, P::VPageUp, P::VPageDown, P::VScrollThumb,
                                              P::ScrollUp, P::ScrollDown}));
    // Index 5 is the down arrow in the order checked above. The reference points into the recorded
    // list, so it is read before another Frame() adds to it.
    const auto& down = skin.requests[5];
    EXPECT_TRUE(down.Pressed);
    EXPECT_FLOAT_EQ(down.HotTend, 1);
    EXPECT_TRUE(down.Enabled);
    EXPECT_EQ(down.ClipRect, w->m_VisibleBounds);
    EXPECT_EQ(down.Rect, w->m_DownArrowRect);
    EXPECT_FALSE(skin.requests[4].Pressed);
    EXPECT_FALSE(skin.requests[3].Pressed);
    EXPECT_TRUE(skin.requests[0].Active);
    // Lets go of the arrow so that the window isn't left holding the mouse capture.
    Key(93, false);
    Frame();
}
