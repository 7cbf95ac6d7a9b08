// A nine-piece frame drawn by the OpenGL device and read back: the pixels it covers and the
// gapless tiling of its pieces.
#include "framework/render/DrawFrame.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "tests/framework/render/cRenderGLTestFixture.h"

namespace {

class DrawFrameGLTest : public gltest::GlDeviceTest {
protected:
    DrawFrameGLTest() { contextWidth = 128, contextHeight = 96; }
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped()) return;
        std::ifstream shader(std::string(MORV_DATA_DIR) + "/Shaders/hud2t.glsl");
        std::stringstream text;
        text << shader.rdbuf();
        Write("Shaders/hud2t.glsl", text.str());
        InitVP = Rct{0, 0, float(contextWidth), float(contextHeight)};
    }
    void TearDown() override {
        comms::rsRestoreShader();
        GlDeviceTest::TearDown();
    }
    // Whether the pixel at window pixel (x, y), y down, is not the black background.
    bool Lit(int x, int y) const { return Pixel(x, contextHeight - 1 - y) != gltest::Rgba(0, 0, 0); }
};

TEST_F(DrawFrameGLTest, SixtyFourPixelFrameCoversItsRectangleAndMarginWithoutGaps) {
    Write("frame.tst", "64 64 255 255 255 255");
    const int frame = IRS->GetTextureID("frame.tst", false);
    ASSERT_GE(frame, 0);
    ASSERT_EQ(IRS->GetTextureWidth(frame), 64);
    ClearWindow();
    // The white frame texture is its own background, so every covered pixel turns white.
    DrawFrame(Rct{10, 20, 100, 40}, frame, Rct{0, 0, 1, 1}, 0xFFFFFFFFu, frame, 1, 1);
    int left = 1000, top = 1000, right = -1, bottom = -1, lit = 0;
    for (int y = 0; y < contextHeight; ++y)
        for (int x = 0; x < contextWidth; ++x) {
            if (!Lit(x, y)) continue;
            ++lit;
            left = std::min(left, x), right = std::max(right, x + 1);
            top = std::min(top, y), bottom = std::max(bottom, y + 1);
        }
    EXPECT_EQ(left, 2);
    EXPECT_EQ(top, 12);
    EXPECT_EQ(right, 117);
    EXPECT_EQ(bottom, 67);
    EXPECT_EQ(lit, (117 - 2) * (67 - 12)) << "the pieces leave no gap";
    EXPECT_EQ(Pixel(60, contextHeight - 1 - 40), gltest::Rgba(255, 255, 255));
}

} // namespace
