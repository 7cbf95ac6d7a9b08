// Frame-rate display: its text, and a drag that docks it to the corner it is dropped near,
// where it keeps its distance from that corner when the viewer grows.
#include "framework/widgets/cFpsDisplay.h"
#include "tests/framework/widgets/ControlFixture.h"

using namespace comms;

namespace {

class FpsDisplay : public ControlFixture {};

TEST_F(FpsDisplay, TextShowsAWholeNumberOrPaused) {
    struct Case {
        float fps;
        bool paused;
        const char* text;
    } cases[] = {{59.6f, false, "60 FPS"}, {0, false, "0 FPS"}, {120.2f, false, "120 FPS"}, {30, true, "Paused"}};
    for (const Case& c : cases) EXPECT_STREQ(cFpsDisplay::Text(c.fps, c.paused).ToCharPtr(), c.text);
}

TEST_F(FpsDisplay, ADragDocksItToTheNearestCornerWhichItFollowsWhenTheViewerGrows) {
    cFpsDisplay* d = new cFpsDisplay(cRect::TopLeft, 10, -10);
    cWidgets::AddWidget(d, 4);
    Frame();
    // Without the display's font the text has no size: a 12 px box 10 px in from the top left.
    EXPECT_EQ(d->m_Align, cRect::TopLeft);
    EXPECT_FLOAT_EQ(d->m_Rect.left, 10);
    EXPECT_FLOAT_EQ(d->m_Rect.bottom, 590);
    EXPECT_FALSE(d->m_DockRegion.IsEmpty());
    Mouse(15, 585);
    Key(93, true);
    Frame();
    EXPECT_TRUE(d->m_Dragging);
    Move(770, 30);
    Frame();
    Key(93, false);
    Frame();
    EXPECT_FALSE(d->m_Dragging);
    EXPECT_FALSE(cWidgets::IsCaptured());
    EXPECT_EQ(d->m_Align, cRect::BottomRight);
    const float fromRight = 800 - d->m_Rect.right, fromBottom = d->m_Rect.top;
    viewer.Viewport = cRect(0, 0, 1000, 700);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(1000 - d->m_Rect.right, fromRight);
    EXPECT_FLOAT_EQ(d->m_Rect.top, fromBottom);
    // A press outside it is not its.
    Mouse(100, 100);
    EXPECT_FALSE(d->OnButtonDown(93));
}

} // namespace
