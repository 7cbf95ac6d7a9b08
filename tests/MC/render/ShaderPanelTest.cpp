// The "Shaders" panel's pure parts: the grid of pictures for a frame width and the sharpening of
// the small picture.
#include "MC/render/ShaderPreviews.h"

#include "framework/images/cImage.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

TEST(ShaderGrid, ColumnsFillTheWidthLessTheScrollBar) {
    // 336 pixels: 320 usable, 6 columns of 53-pixel cells; the columns absorb the remainder.
    const int starts[] = {0, 53, 106, 160, 213, 266};
    int right = 0;
    for (int i = 0; i < 6; ++i) {
        const ShaderGridCell c = ShaderGridCellAt(336, i);
        EXPECT_EQ(c.X, starts[i]) << i;
        EXPECT_EQ(c.Y, 0) << i;
        EXPECT_EQ(c.H, 53) << i;
        EXPECT_EQ(c.X, right) << "cells touch";
        right = c.X + c.W;
    }
    EXPECT_EQ(right, 320);
    const ShaderGridCell next = ShaderGridCellAt(336, 6);
    EXPECT_EQ(next.X, 0);
    EXPECT_EQ(next.Y, 53) << "the seventh picture opens the second row";
    struct Case {
        float width;
        int columns;
    } cases[] = {{16 + 63, 1}, {16 + 64, 2}, {16 + 127, 2}, {16 + 128, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(ShaderGridCellAt(c.width, c.columns).Y, ShaderGridCellAt(c.width, 0).H) << c.width;
        EXPECT_EQ(ShaderGridCellAt(c.width, c.columns - 1).Y, 0) << c.width;
    }
}

using Pixel = std::array<unsigned char, 4>;

comms::cImage Image(int w, int h, const std::vector<Pixel>& pixels) {
    comms::cImage image(comms::cFormat::Rgba8, w, h, 1, 1);
    for (size_t i = 0; i < pixels.size(); ++i) {
        for (int c = 0; c < 4; ++c) image.GetPixels(0)[4 * i + c] = pixels[i][c];
    }
    return image;
}

Pixel At(const comms::cImage& image, int x, int y) {
    const unsigned char* p = image.GetPixels(0) + 4 * (y * image.GetWidth() + x);
    return {p[0], p[1], p[2], p[3]};
}

TEST(SharpenRgba, InnerPixelsMoveAwayFromTheirNeighboursAverage) {
    const Pixel g{100, 100, 100, 255}, clear{0, 0, 0, 0};
    struct Case {
        const char* what;
        Pixel left, centre;
        Pixel expected;
    } cases[] = {
        {"brighter than its neighbours", g, {120, 90, 100, 255}, {140, 80, 100, 255}},
        {"clamped", g, {250, 10, 100, 255}, {255, 0, 100, 255}},
        // The transparent neighbour does not count in the average, and alpha becomes 255.
        {"a transparent neighbour", clear, {120, 90, 100, 0}, {140, 80, 100, 255}},
    };
    for (const Case& c : cases) {
        comms::cImage image = Image(3, 3, {g, g, g, c.left, c.centre, g, g, g, g});
        SharpenRgbaImage(image);
        EXPECT_EQ(At(image, 1, 1), c.expected) << c.what;
        EXPECT_EQ(At(image, 0, 1), c.left) << c.what << ": the border stays";
    }
    // All four neighbours transparent: alpha 0, the colour pushed from their plain sum.
    comms::cImage holes = Image(3, 3, {clear, clear, clear, clear, {200, 10, 0, 255}, clear, clear, clear, clear});
    SharpenRgbaImage(holes);
    EXPECT_EQ(At(holes, 1, 1), (Pixel{255, 20, 0, 0}));
    // Too small to have an inner pixel: unchanged.
    comms::cImage tiny = Image(2, 2, {g, {1, 2, 3, 4}, g, g});
    SharpenRgbaImage(tiny);
    EXPECT_EQ(At(tiny, 1, 0), (Pixel{1, 2, 3, 4}));
}

// In place and in row order: the second inner pixel sees the first one already sharpened.
TEST(SharpenRgba, WorksInPlaceInRowOrder) {
    const Pixel g{100, 100, 100, 255};
    comms::cImage image = Image(4, 3, {g, g, g, g, g, {120, 120, 120, 255}, g, g, g, g, g, g});
    SharpenRgbaImage(image);
    EXPECT_EQ(At(image, 1, 1), (Pixel{140, 140, 140, 255}));
    // Neighbours 140, 100, 100, 100: average 110, so 2 x 100 - 110.
    EXPECT_EQ(At(image, 2, 1), (Pixel{90, 90, 90, 255}));
}

} // namespace
