// The crop rectangle: which corner a press grabs, how a held corner moves, and how the
// rectangle is kept inside the window viewport.
#include "framework/platform/KeyState.h"
#include "framework/render/CropRect.h"
#include "tests/framework/render/FacadeFixture.h"

namespace {

bool s_Left = false;
int s_MouseX = 0, s_MouseY = 0;

// The picture widget at (100, 50) with size 400 x 300 shows the 800 x 600 viewport at half size.
class CropRectTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        WriteShader("RenderSystem");
        WriteShader("LinesPointsUI");
        RenderSystemHooks::s_Hooks.CurrentWidgetRect = [](Rct* r) {
            *r = Rct{100, 50, 400, 300};
            return true;
        };
        RenderSystemHooks::s_Hooks.MousePosition = [](int* x, int* y) { *x = s_MouseX, *y = s_MouseY; };
        KeyStateHooks::IsDown = [](int code) { return s_Left && code == 93; };
        GlobalRC = Rct{200, 100, 400, 300};  // shown as (200, 100) - (400, 250)
        GRC_capture = -1;
        s_Left = false;
    }
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        FacadeFixture::TearDown();
    }
    void Step(int x, int y, bool left) {
        s_MouseX = x, s_MouseY = y, s_Left = left;
        DrawGRC();
    }
    static void ExpectRect(const Rct& r, float x, float y, float w, float h) {
        EXPECT_EQ(r.x, x);
        EXPECT_EQ(r.y, y);
        EXPECT_EQ(r.width, w);
        EXPECT_EQ(r.height, h);
    }
};

TEST_F(CropRectTest, PressGrabsTheNearestCornerWithinTheRadius) {
    struct Case {
        int x, y, corner;
    } cases[] = {
        {205, 100, -1},  // squared distance 25
        {204, 100, 0},   // 16
        {397, 103, 1},   // 18
        {200, 254, 2},   // 16
        {403, 253, 3},   // 18
        {300, 175, -1},  // the middle
    };
    for (const Case& c : cases) {
        GlobalRC = Rct{200, 100, 400, 300};
        GRC_capture = -1;
        s_MouseX = c.x, s_MouseY = c.y, s_Left = true;
        DrawGRC();
        EXPECT_EQ(GRC_capture, c.corner) << c.x << "," << c.y;
    }
    // Nothing is grabbed without the button.
    GRC_capture = -1;
    Step(204, 100, false);
    EXPECT_EQ(GRC_capture, -1);
}

TEST_F(CropRectTest, HeldCornerFollowsTheMouseUntilRelease) {
    Step(204, 100, true);
    ASSERT_EQ(GRC_capture, 0);
    ExpectRect(GlobalRC, 208, 100, 392, 300);
    // Far away, past the opposite corner: the size never goes negative.
    Step(450, 300, true);
    EXPECT_EQ(GRC_capture, 0);
    EXPECT_EQ(GRC_CapPoint[0], 450);
    ExpectRect(GlobalRC, 700, 500, 1, 1);
    Step(450, 300, false);
    EXPECT_EQ(GRC_capture, -1);
    Step(100, 50, false);
    ExpectRect(GlobalRC, 700, 500, 1, 1);
}

TEST_F(CropRectTest, DraggedRectangleIsCutToTheViewport) {
    Step(400, 250, true);
    ASSERT_EQ(GRC_capture, 3);
    Step(600, 400, true);  // crop coordinates (1000, 700)
    ExpectRect(GlobalRC, 200, 100, 600, 500);
    GRC_capture = 0;
    Step(0, 0, true);  // crop coordinates (-200, -100)
    ExpectRect(GlobalRC, 0, 0, 800, 600);
}

TEST_F(CropRectTest, OutlineAndFourHandlesAreDrawn) {
    device->ClearCalls();
    Step(0, 0, false);
    size_t lines = 0, triangles = 0;
    for (const auto* c : device->CallsNamed("DrawArraysFromMemory")) {
        if (c->Args[0] == comms::cTopology::LineList) lines += c->Vertices.size() / sizeof(comms::cVertex::PositionColored);
        else triangles += c->Vertices.size() / sizeof(comms::cVertex::PositionColoredTextured2);
    }
    EXPECT_EQ(lines, 8u);
    EXPECT_EQ(triangles, 24u);
    EXPECT_EQ(comms::s_RsPoly2D.Count() + comms::s_RsLines2D.Count(), 0);
}

} // namespace
