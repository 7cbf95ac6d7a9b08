// The large hint of a pattern shape: the channel strip's columns and its cache, made once per
// shape shown; nothing for a built-in shape.
#include "InterfaceFixture.h"

#include "paint/brush/BasicPenShape.h"
#include "ui/interface/FullThumbnail.h"

#include <vector>

namespace {

using UI = PenInterface;

class FullThumbnail : public InterfaceFixture {
protected:
    // All 64 texels get the same value, so a strip pixel depends only on which column it lies in,
    // not on how the shape is sampled. The height is the second texel value, and the last two stay
    // at 1 and 0.
    static void Fill(PatternPen& pen, unsigned colour, float height) {
        pen.Pattern.CreateEmpty(8, 8);
        for (int i = 0; i < 64; ++i) pen.Pattern.Texels()[i] = MCLTexel{colour, height, 1, 0};
    }
    // Rows lie one after another, kThumbStripWidth pixels each, and a pixel's top byte is its
    // alpha: 0x80FF0000 gives 128.
    static unsigned Alpha(const std::vector<unsigned>& pixels, int row, int column) {
        return pixels[size_t(row) * kThumbStripWidth + size_t(column)] >> 24;
    }
};

TEST_F(FullThumbnail, AWhiteShapeOfDepthZeroShowsMidAlphaInTheDepthColumns) {
    PatternPen pen;
    Fill(pen, 0xFFFFFFFFu, 0);
    std::vector<unsigned> pixels;
    FillChannelStrip(pen, pixels);
    ASSERT_EQ(pixels.size(), size_t(kThumbStripWidth) * kThumbStripHeight);
    for (int row : {0, 31, 63}) {
        // Columns 128 and 191 are the outermost ones checked and 160 lies between, so a depth
        // column that is shifted or too narrow fails here.
        for (int column : {128, 160, 191}) EXPECT_EQ(Alpha(pixels, row, column), 128u) << row << ", " << column;
        EXPECT_EQ(pixels[size_t(row) * kThumbStripWidth + 10], 0xFFFFFFFFu) << "colour";
        EXPECT_EQ(Alpha(pixels, row, 100), 255u) << "alpha";
        EXPECT_EQ(Alpha(pixels, row, 200), 255u) << "specular 1 of an opaque colour";
        EXPECT_EQ(Alpha(pixels, row, 300), 0u) << "no erase";
        EXPECT_EQ(pixels[size_t(row) * kThumbStripWidth + 400], 0u) << "beyond the five columns";
    }
    Fill(pen, 0x80FF0000u, 1);
    // The same vector is passed again, still full of the white shape's pixels, so the second strip
    // has to replace them.
    FillChannelStrip(pen, pixels);
    EXPECT_EQ(pixels[20 * kThumbStripWidth + 5], 0x80FF0000u) << "red, half alpha";
    EXPECT_EQ(Alpha(pixels, 20, 150), 255u) << "depth 1: 127 + 128";
}

TEST_F(FullThumbnail, TheStripIsBuiltOncePerShapeAndNeverForABuiltInShape) {
    PatternPen a, b;
    Fill(a, 0xFFFFFFFFu, 0);
    Fill(b, 0xFF000000u, 0);
    // The build counter is compared with its value at the start, because strips built earlier in
    // the run would spoil an absolute count.
    const int start = ChannelStripBuilds();
    for (int frame = 0; frame < 5; ++frame) UI::instance()->DrawFullPenThumbnail(&a, 10, 10, 0, 0);
    EXPECT_EQ(ChannelStripBuilds(), start + 1);
    // A second shape costs one build, and drawing it again with other last arguments costs none:
    // start + 1 becomes start + 2.
    UI::instance()->DrawFullPenThumbnail(&b, 10, 10, 1, 2);
    UI::instance()->DrawFullPenThumbnail(&b, 10, 10, 0, 0);
    EXPECT_EQ(ChannelStripBuilds(), start + 2);
    SimplePen builtIn;
    UI::instance()->DrawFullPenThumbnail(&builtIn, 10, 10, 0, 0);
    UI::instance()->DrawFullPenThumbnail(nullptr, 10, 10, 0, 0);
    EXPECT_EQ(ChannelStripBuilds(), start + 2);
    EXPECT_TRUE(a.Pattern.HasTexels()) << "a loaded pattern stays loaded";
}

} // namespace
