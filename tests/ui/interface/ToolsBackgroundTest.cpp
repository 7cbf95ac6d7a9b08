// The tools background frame spans the work area under the panels; its drawing paints only the
// screen outside it, so the docked panels and the view inside it are never covered.
#include "tests/ui/interface/InterfaceFixture.h"

#include "framework/render/ImmediateBatches.h"
#include "framework/render/cVertex.h"
#include "tests/framework/render/RecordedGeometry.h"

#include <algorithm>

namespace {

// Red and blue alike, so the test does not depend on the byte order of the recorded colour.
constexpr unsigned kPanelColour = 0xFF406040u;

class ToolsBackground : public InterfaceFixture {
protected:
    struct Box {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    };
    // The recorded vertices in the panel colour.
    std::vector<comms::cVertex::PositionColoredTextured2> Painted() {
        auto* device = static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance());
        std::vector<comms::cVertex::PositionColoredTextured2> out;
        for (const auto* draw : DrawsOf(*device))
            for (const auto& v : VerticesOf<comms::cVertex::PositionColoredTextured2>(*draw))
                if (v.Color == kPanelColour) out.push_back(v);
        return out;
    }
};

TEST_F(ToolsBackground, OnlyTheScreenOutsideTheFrameIsPainted) {
    struct Case {
        float x, y, width, height;
    };
    // The frame as the interface builds it (from one pixel left of the screen, under the menu
    // row, down to the bottom strip), and one that leaves a band on the left too.
    const Case cases[] = {{-1, 47, 1290, 964}, {100, 47, 1190, 964}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        auto* device = static_cast<comms::cRecordingDevice*>(comms::cRender::GetInstance());
        device->ClearCalls();
        BaseWidget frame;
        frame.ScreenX = c.x;
        frame.ScreenY = c.y;
        frame.Width = c.width;
        frame.Height = c.height;
        PenInterface::Color = kPanelColour;
        BaseWidget::CurrentWidget = &frame;
        EXPECT_TRUE(PenInterface::instance()->DrawInvFrameRect());
        BaseWidget::CurrentWidget = nullptr;
        rsFlush(true, false, false, false);
        const auto painted = Painted();
        ASSERT_FALSE(painted.empty());
        bool top = false, bottom = false, left = false;
        for (const auto& v : painted) {
            // Every painted corner lies on or outside the frame's edges.
            const bool outside = v.Pos.x <= std::max(c.x, 0.0f) || v.Pos.y <= c.y || v.Pos.y >= c.y + c.height;
            EXPECT_TRUE(outside) << v.Pos.x << ", " << v.Pos.y;
            top = top || v.Pos.y < c.y;
            bottom = bottom || v.Pos.y > c.y + c.height;
            left = left || v.Pos.x < c.x;
        }
        EXPECT_TRUE(top) << "the menu row's band";
        EXPECT_TRUE(bottom) << "the bottom strip";
        EXPECT_EQ(left, c.x > 0) << "a band on the left only when the frame leaves one";
    }
}

} // namespace
