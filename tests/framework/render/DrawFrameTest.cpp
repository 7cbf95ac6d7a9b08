// Frames and thick lines: the screen area a nine-piece frame covers, the rejected sizes, the
// separators and edit box, and the arrow head and circle segment counts.
#include "framework/render/DrawFrame.h"
#include "tests/framework/render/FacadeFixture.h"

#include <algorithm>

namespace {

// These tests draw frames, arrows and circles into a recording device and rebuild the screen
// geometry from the vertices it logged. Covered gives the bounds of the triangles and Lines the
// end points of the lines, both turned from bottom-up to y down with the viewport height of 600.
// Both read everything since the last clear, so a test must clear the log between shapes it wants
// to measure apart.
class DrawFrameTest : public FacadeFixture {
protected:
    void SetUp() override {
        FacadeFixture::SetUp();
        device->LoadedTextureWidth = 64;
        device->LoadedTextureHeight = 64;
        WriteShader("hud2t");
        WriteShader("RenderSystem");
        WriteShader("LinesPointsUI");
        // This static outlives a test. Zeroing it lets the tests see whether DrawFrame accepted a
        // rectangle, since an accepted one is stored here.
        TexFrame::Base = Rct{0, 0, 0, 0};
        device->ClearCalls();
    }
    // Bounds (window pixels, y down) of all screen triangles drawn since the last clear.
    Rct Covered() const {
        // The bounds start inside out so that the first vertex replaces them all; with no
        // triangles drawn the returned size is negative.
        float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
        for (const auto* c : device->CallsNamed("DrawArraysFromMemory")) {
            if (c->Args[0] != comms::cTopology::TriangleList) continue;
            const auto* v = reinterpret_cast<const comms::cVertex::PositionColoredTextured2*>(c->Vertices.data());
            for (size_t k = 0; k < c->Vertices.size() / sizeof(*v); ++k) {
                l = std::min(l, v[k].Pos.x), r = std::max(r, v[k].Pos.x);
                t = std::min(t, 600 - v[k].Pos.y), b = std::max(b, 600 - v[k].Pos.y);
            }
        }
        return Rct{l, t, r - l, b - t};
    }
    // Screen lines drawn since the last clear, as (x1, y1, x2, y2) in window pixels.
    std::vector<std::vector<float>> Lines() const {
        std::vector<std::vector<float>> out;
        for (const auto* c : device->CallsNamed("DrawArraysFromMemory")) {
            if (c->Args[0] != comms::cTopology::LineList) continue;
            const auto* v = reinterpret_cast<const comms::cVertex::PositionColored*>(c->Vertices.data());
            // Two vertices make one line, and the k + 1 test keeps the loop from reading past an
            // unpaired last one.
            for (size_t k = 0; k + 1 < c->Vertices.size() / sizeof(*v); k += 2)
                out.push_back({v[k].Pos.x, 600 - v[k].Pos.y, v[k + 1].Pos.x, 600 - v[k + 1].Pos.y});
        }
        return out;
    }
};

TEST_F(DrawFrameTest, SixtyFourPixelFrameCoversItsRectangleAndMargin) {
    const int frame = IRS->GetTextureID("frame.tga", false);
    ASSERT_EQ(IRS->GetTextureWidth(frame), 64);
    device->ClearCalls();
    DrawFrame(Rct{10, 20, 100, 40}, frame, Rct{0, 0, 1, 1}, 0xFFFFFFFFu, -1, 1, 1);
    const Rct c = Covered();
    // The frame reaches 8 pixels beyond the rectangle at the left and top (10 - 8, 20 - 8) and 7
    // at the right and bottom (110 + 7, 60 + 7).
    EXPECT_EQ(c.x, 2);
    EXPECT_EQ(c.y, 12);
    EXPECT_EQ(c.x + c.width, 117);
    EXPECT_EQ(c.y + c.height, 67);
    EXPECT_EQ(TexFrame::Base.x, 10);
    EXPECT_EQ(TexFrame::Base.width, 100);
}

TEST_F(DrawFrameTest, OutOfRangeSizesDrawNothing) {
    const Rct rejected[] = {{0, 0, -1, 10}, {0, 0, 10, -1}, {0, 0, 10001, 10}, {0, 0, 10, 10001}};
    for (const Rct& r : rejected) DrawFrame(r, 5, Rct{0, 0, 1, 1}, 0xFFFFFFFFu, -1, 1, 1);
    EXPECT_TRUE(device->CallsNamed("DrawArraysFromMemory").empty());
    EXPECT_EQ(TexFrame::Base.width, 0);
    // 10000 is the largest size accepted, one below the rejected 10001.
    DrawFrame(Rct{0, 0, 10000, 10}, 5, Rct{0, 0, 1, 1}, 0xFFFFFFFFu, -1, 1, 1);
    EXPECT_EQ(TexFrame::Base.width, 10000);
}

TEST_F(DrawFrameTest, SeparatorsAreADarkAndALightLine) {
    DrawFrame(Rct{10, 20, 100, 40}, -256, Rct{0, 0, 1, 1}, 0xFFFFFFFFu, -1, 1, 1);
    DrawFrame(Rct{10, 20, 100, 40}, -257, Rct{0, 0, 1, 1}, 0xFFFFFFFFu, -1, 1, 1);
    // The first pair is vertical, at the middle x of 10 + 100 / 2 = 60 and one pixel beside it.
    // The second is horizontal, at y 20 + 40 / 2 = 40 and one pixel below.
    const std::vector<std::vector<float>> expected = {
        {60, 20, 60, 60}, {61, 20, 61, 60}, {10, 40, 110, 40}, {10, 41, 110, 41}};
    EXPECT_EQ(Lines(), expected);
}

TEST_F(DrawFrameTest, EditBoxFillsTheGrownRectangle) {
    RenderSystemHooks::s_Hooks.EditAreaBorderColor = [] { return 0xFF00FF00u; };
    DrawFrame(Rct{10, 20, 100, 40}, -258, Rct{0, 0, 1, 1}, 0xFF112233u, -1, 1, 1);
    const Rct c = Covered();
    // The fill runs from (9, 19) to (109, 60), so it starts one pixel outside the left and top
    // edges.
    EXPECT_EQ(c.x, 9);
    EXPECT_EQ(c.y, 19);
    EXPECT_EQ(c.width, 100);
    EXPECT_EQ(c.height, 41);
    EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(DrawFrameTest, ArrowHeadAndCircleSegments) {
    DrawThickArrow(0, 0, 100, 0, 0xFFFFFFFFu, 0xFFFFFFFFu, 2);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    // Each side of the head runs 8 pixels back from the tip and 4 pixels out. The order of end
    // points matters, as the vectors are compared element by element.
    EXPECT_EQ(lines[1], (std::vector<float>{92, 4, 100, 0}));
    EXPECT_EQ(lines[2], (std::vector<float>{100, 0, 92, -4}));

    // Pairs of radius and expected line count: radius 3 still gets 8 segments, and radius 100 gets
    // 100.
    const std::pair<float, size_t> circles[] = {{3, 8}, {100, 100}};
    for (const auto& c : circles) {
        device->ClearCalls();
        DrawThickCircle(300, 300, c.first, 0xFFFFFFFFu, 1);
        EXPECT_EQ(Lines().size(), c.second) << c.first;
    }
}

} // namespace
