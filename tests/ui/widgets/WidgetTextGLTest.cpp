// Texts drawn by the widget painter with the glyph font made at build time, on an off-screen
// OpenGL context and read back: the glyphs light pixels inside the text's line box and nowhere
// else, upright.
#include "framework/render/GlyphFonts.h"
#include "framework/render/TextHelpers.h"
#include "framework/render/cRender.h"
#include "tests/support/GlTextPainter.h"
#include "ui/widgets/WidgetPaint.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int kW = 96, kH = 40;
constexpr int kX = 8, kY = 8;

class WidgetTextGLTest : public ::testing::Test {
protected:
    void SetUp() override {
        painter = std::make_unique<morv_test::GlTextPainter>(kW, kH, MORV_BUILD_DATA_DIR);
        if (!painter->Valid()) GTEST_SKIP() << "no GL: " << painter->Error();
    }
    void TearDown() override { painter.reset(); }
    // Draws the text white on black at (kX, kY); the lit pixels (red above half), rows from the top.
    std::vector<std::vector<bool>> Draw(const char* text) {
        std::vector<std::vector<bool>> lit(kH, std::vector<bool>(kW, false));
        comms::cRender::BeginFrame();
        comms::cRender::Clear(true, true, comms::cColor(0, 0, 0, 1), 1);
        WidgetPaint::SetViewPort(WidgetPaint::InitVP);
        float width = 1000;
        WidgetPaint::DrawMultilineText(kX, kY, text, 12, 0xFFFFFFFF, width, true);
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) lit[y][x] = (painter->Context.ReadPixel(x, kH - 1 - y) & 0xFF) >= 0x80;
        comms::cRender::EndFrame();
        return lit;
    }
    std::unique_ptr<morv_test::GlTextPainter> painter;
};

TEST_F(WidgetTextGLTest, AWordLightsPixelsOnlyInsideItsLineBox) {
    const auto lit = Draw("File");
    const int right = kX + GetUStrWidth("File"), bottom = kY + GetTextHeight() + 2;
    ASSERT_GT(right, kX);
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (lit[y][x]) (x >= kX && x < right && y >= kY && y < bottom ? inside : outside)++;
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

TEST_F(WidgetTextGLTest, GlyphsStandUpright) {
    // A "T": its top row of ink is its bar, wider than the bottom row, its stem.
    const auto lit = Draw("T");
    std::vector<int> widths;
    for (int y = 0; y < kH; ++y) {
        int n = 0;
        for (int x = 0; x < kW; ++x) n += lit[y][x];
        if (n > 0) widths.push_back(n);
    }
    ASSERT_GE(widths.size(), 4u);
    EXPECT_GT(widths.front(), 2 * widths.back());
}

} // namespace
