// Stamping rendered text with its outline into pixel buffers.
#include "framework/core/ImageText.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr unsigned kGround = 0xFF808080;

// A rendered text of w x h in an image of `rows` rows stored bottom-up: full coverage (white)
// at the text pixels, the rest of the image black.
std::vector<unsigned> Rendered(int w, int h, int pitch, int rows) {
    std::vector<unsigned> image(static_cast<size_t>(pitch) * rows, 0xFF000000);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) image[static_cast<size_t>(rows - 1 - j) * pitch + i] = 0xFFFFFFFF;
    }
    return image;
}

TEST(ImageText, CentredTextWithOutlineAndClipping) {
    const int W = 12, H = 10;
    std::vector<unsigned> pixels(W * H, kGround);
    const std::vector<unsigned> text = Rendered(4, 2, 8, 8);
    TypeTextOnPixels(pixels.data(), W, H, 6, 5, text.data(), 4, 2, 8, 8, 1, 1, false);
    // Centred on (6, 5): columns 4-7, rows 4-5 are text.
    for (int y = 4; y <= 5; ++y) {
        for (int x = 4; x <= 7; ++x) EXPECT_EQ(pixels[y * W + x], 0xFFFFFFFFu) << x << "," << y;
    }
    // Below the text (the full-weight outline pass) the ground turns black.
    EXPECT_EQ(pixels[6 * W + 5], 0xFF000000u);
    // Left of it a light outline: 128 * 0.7 = 89.6, truncated.
    EXPECT_EQ(pixels[4 * W + 3], 0xFF595959u);
    EXPECT_EQ(pixels[0], kGround) << "far pixels untouched";

    // Text pushed over the corner is clipped without touching memory outside.
    std::vector<unsigned> small(4 * 4, kGround);
    TypeTextOnPixels(small.data(), 4, 4, -2, -1, text.data(), 4, 2, 8, 8, 0, 0, false);
    EXPECT_EQ(small[0], 0xFFFFFFFFu);
    EXPECT_EQ(small[1], 0xFFFFFFFFu);
    EXPECT_EQ(small[2], 0xFF595959u) << "only the right outline reaches past the text";
    EXPECT_EQ(small[3], kGround);
    EXPECT_EQ(small[4], 0xFF000000u) << "the outline below the text";
}

TEST(ImageText, ShadeDarkensTheGroundInsideTheTextCell) {
    const int W = 8, H = 4;
    std::vector<unsigned> pixels(W * H, kGround);
    std::vector<unsigned> text(4 * 2, 0xFF000000);  // a cell with no ink
    TypeTextOnPixels(pixels.data(), W, H, 2, 1, text.data(), 4, 2, 4, 2, 0, 0, true);
    EXPECT_EQ(pixels[1 * W + 3], 0xFF606060u) << "0x80 * 0.75";
    EXPECT_EQ(pixels[0], kGround);
}

std::vector<unsigned> g_Image;
std::vector<unsigned> g_Text;

TEST(ImageText, TypeTextOnImageRendersThroughTheHooks) {
    alignas(16) unsigned char storage[64] = {};
    comms::cImage& image = *reinterpret_cast<comms::cImage*>(storage);
    g_Image.assign(8 * 8, kGround);
    TypeTextOnImage(image, 0, 0, "x", 0, 0, 12, false);
    EXPECT_EQ(g_Image, std::vector<unsigned>(64, kGround)) << "nothing without the hooks";

    ImageTextHooks::GetPixels = [](comms::cImage&, int& w, int& h) {
        w = 8;
        h = 8;
        return g_Image.data();
    };
    static int s_Size = 0;
    ImageTextHooks::RenderText = [](const char*, int size, int& w, int& h, int& pitch, int& rows) -> const unsigned* {
        s_Size = size;
        g_Text = Rendered(2, 2, 4, 4);
        w = 2;
        h = 2;
        pitch = 4;
        rows = 4;
        return g_Text.data();
    };
    TypeTextOnImage(image, 8, 8, "x", 2, 2, 17, false);
    EXPECT_EQ(s_Size, 17);
    EXPECT_EQ(g_Image[6 * 8 + 6], 0xFFFFFFFFu) << "right- and bottom-aligned on (8, 8)";
    EXPECT_EQ(g_Image[7 * 8 + 7], 0xFFFFFFFFu);
    EXPECT_EQ(g_Image[5 * 8 + 5], kGround);
    ImageTextHooks::GetPixels = nullptr;
    ImageTextHooks::RenderText = nullptr;
}

} // namespace
