// The mouse position in bottom-up viewport coordinates, with the 2D snapping options.
#include "framework/render/CursorPos.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"

#include <gtest/gtest.h>

namespace {

// These tests feed a fixed mouse position through the cursor hooks and check the viewport
// coordinates that come out. The hooks read these three switches, so a test changes the snapping
// options by setting globals. TearDown clears the hooks, the switches and the viewer pointer,
// because they outlive the fixture object.
bool g_Grid = false, g_Show = false, g_Verts = false;

class CursorPos : public ::testing::Test {
protected:
    void SetUp() override {
        viewer.Viewport = comms::cRect(0, 20, 640, 500);
        comms::cRender::s_Viewer = &viewer;
        CursorHooks::GetMousePosition = [] { return comms::cVec2(10.7f, 100.2f); };
        CursorHooks::SnapGrid2D = [] { return g_Grid; };
        CursorHooks::ShowGrid2D = [] { return g_Show; };
        CursorHooks::SnapOriginalVerts = [] { return g_Verts; };
        // Rounds x down to a multiple of 8, so 10 becomes 8, while the other snap changes only y.
        // The result therefore shows which of the two ran.
        CursorHooks::SnapToGrid = [](comms::cVec2& p) { p = comms::cVec2(p.x - (static_cast<int>(p.x) % 8), p.y); };
        CursorHooks::SnapToOrivVerts = [](comms::cVec2& p) { p.y += 1000; };
    }
    void TearDown() override {
        comms::cRender::s_Viewer = nullptr;
        CursorHooks::GetMousePosition = nullptr;
        CursorHooks::SnapGrid2D = CursorHooks::ShowGrid2D = CursorHooks::SnapOriginalVerts = nullptr;
        CursorHooks::SnapToGrid = CursorHooks::SnapToOrivVerts = nullptr;
        g_Grid = g_Show = g_Verts = false;
    }
    comms::cViewer viewer;
};

TEST_F(CursorPos, YCountsUpFromTheViewportBottom) {
    POINT p{-1, -1};
    EXPECT_TRUE(GetCursorPos2(&p));
    EXPECT_EQ(p.x, 10);
    // The 480 is 500 - 20 from the viewport, and 379.8 loses its fraction.
    EXPECT_EQ(p.y, 379) << "480 - 100.2, truncated";
    POINT q{0, 0};
    EXPECT_TRUE(GetCursorPos2A(&q));
    EXPECT_EQ(q.x, p.x);
    EXPECT_EQ(q.y, p.y);
}

TEST_F(CursorPos, SnappingFollowsTheOptions) {
    struct Case {
        bool grid, show, verts;
        float x, y;
    };
    // Grid snapping needs both the grid and show switches, as the second row shows; vertex
    // snapping needs only its own, and the two can add up.
    const Case cases[] = {{false, false, false, 10, 379}, {true, false, false, 10, 379},
                          {true, true, false, 8, 379},    {false, false, true, 10, 1379},
                          {true, true, true, 8, 1379}};
    for (const Case& c : cases) {
        g_Grid = c.grid;
        g_Show = c.show;
        g_Verts = c.verts;
        comms::cVec2 p;
        EXPECT_TRUE(GetCursorPos2S(p));
        EXPECT_FLOAT_EQ(p.x, c.x);
        EXPECT_FLOAT_EQ(p.y, c.y);
    }
}

} // namespace
