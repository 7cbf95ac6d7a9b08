// The status line drawn on an off-screen OpenGL context with the glyph font made at build time
// and read back: the colour tags of the active tool's text colour it and never show.
#include "ToolTestSupport.h"

#include "framework/render/GlyphFonts.h"
#include "framework/render/cRender.h"
#include "tests/support/GlTextPainter.h"
#include "ui/tools/ShowStats.h"
#include "ui/widgets/WidgetHooks.h"
#include "ui/widgets/WidgetPaint.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Size of the off-screen picture in pixels; the scan in the test runs up to these bounds.
constexpr int kW = 200, kH = 40;
// Where the status line puts the tool's text.
constexpr int kTextX = 70;

class InfoTool : public ttest::LogTool {
public:
    // Appends to the text already in the buffer. {CY} turns the first W yellow and {C} returns to
    // the line's own colour for the second.
    void CollectInfo(char* text) override { std::strcat(text, "{CY}W{C}W"); }
};

class StatusLineGLTest : public ttest::ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        painter = std::make_unique<morv_test::GlTextPainter>(kW, kH, MORV_BUILD_DATA_DIR);
        // The skip leaves SetUp at once, so without a context the tool is not installed and the
        // test body does not run.
        if (!painter->Valid()) GTEST_SKIP() << "no GL: " << painter->Error();
        tool.Active = true;
        BasicTool::InstallTool(&tool, "Info");
    }
    void TearDown() override {
        // The painter goes before the base class clears up, not later with the fixture's members.
        painter.reset();
        ToolTest::TearDown();
    }
    InfoTool tool;
    std::unique_ptr<morv_test::GlTextPainter> painter;
};

TEST_F(StatusLineGLTest, TheToolsColourTagsColourItsTextAndAreNotShown) {
    const unsigned font = WidgetOptionsHooks::FontColor;
    WidgetOptionsHooks::FontColor = 0xFFFFFFFFu;
    comms::cRender::BeginFrame();
    comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
    WidgetPaint::SetViewPort(WidgetPaint::InitVP);
    ShowStats();
    int yellow = 0, white = 0, right = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = kTextX; x < kW; ++x) {
            // OpenGL counts rows from the bottom, so y = 0 at the top reads row 39.
            const unsigned p = painter->Context.ReadPixel(x, kH - 1 - y);
            const unsigned r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
            // Skips the black background and dim glyph edges. Both colours looked for have strong
            // red and green, and blue then tells them apart; blue from 0x40 to 0x7F counts as
            // neither.
            if (r < 0x80 && g < 0x80) continue;
            // One past the last lit column, so it compares directly with a start plus a width.
            right = std::max(right, x + 1);
            if (r >= 0x80 && g >= 0x80 && b < 0x40) ++yellow;
            if (r >= 0x80 && g >= 0x80 && b >= 0x80) ++white;
        }
    comms::cRender::EndFrame();
    WidgetOptionsHooks::FontColor = font;
    EXPECT_GT(yellow, 5) << "the first W in the tagged colour";
    EXPECT_GT(white, 5) << "the second in the line's own";
    // The limit is two letter widths after the text's start, plus two pixels of slack. Tag
    // characters drawn as text would push the lit area past it.
    EXPECT_LE(right, kTextX + 2 * GetUStrWidth("W") + 2) << "two letters and nothing of the tags";
}

} // namespace
