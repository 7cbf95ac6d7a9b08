/*
 * Runs the DXT encoders and decoder on single 4 x 4 blocks, then whole images through Compress,
 * Uncompress and Flip. The encoder tests read endpoints and indices out of the returned 64-bit
 * block. The round-trip test allows for encoding loss, while the flip test compares exactly
 * because both sides start from the same blocks. These image calls work in place, so a copy is
 * taken before the two results diverge.
 */
#include "ImageTestHelpers.h"

#include "framework/images/DxtBlocks.h"

#include <cstdlib>
#include <cstring>

using comms::cFormat;
using comms::cImage;
using imagetest::Bytes;
using imagetest::Pattern;

namespace {

// A colour block holds colour 0 in bits 0-15, colour 1 in bits 16-31 and sixteen 2-bit indices
// above them, pixel 0 lowest.
uint16_t Colour0(uint64_t block) { return static_cast<uint16_t>(block); }
uint16_t Colour1(uint64_t block) { return static_cast<uint16_t>(block >> 16); }
uint32_t Indices(uint64_t block) { return static_cast<uint32_t>(block >> 32); }

} // namespace

TEST(DxtEncoders, UniformColourBlockDiffersOnlyInTheLowGreenBit) {
    unsigned char pixels[16 * 3];
    for (int i = 0; i < 16; i++) {
        pixels[3 * i] = 200;
        pixels[3 * i + 1] = 100;
        pixels[3 * i + 2] = 50;
    }
    const uint64_t block = comms::EncodeDXTColorBlock(4, 4, 3, 12, pixels);
    // 25, 25 and 6 pack to 0xCB26, whose low green bit is already set. Colour 0 stays 0xCB26 and
    // colour 1 becomes 0xCB06, so colour 0 is larger and selects four-colour mode.
    const uint16_t base = (200 >> 3) << 11 | (100 >> 2) << 5 | 50 >> 3;
    EXPECT_EQ(Colour0(block), base | 0x20);
    EXPECT_EQ(Colour1(block), base & ~0x20);
    EXPECT_EQ(Indices(block), 0u);
}

TEST(DxtEncoders, ColourBlockAlwaysUsesFourColourModeAndDecodesClose) {
    // Blue runs against red: endpoint A (blue at its maximum) gets the smaller red, so colour 0
    // comes out below colour 1 and the encoder must exchange them and flip the indices.
    srand(7);
    for (int trial = 0; trial < 200; trial++) {
        unsigned char pixels[16 * 3];
        for (int i = 0; i < 16; i++) {
            const int t = rand() % 256;
            pixels[3 * i] = static_cast<unsigned char>(t / 8);
            pixels[3 * i + 1] = 128;
            pixels[3 * i + 2] = static_cast<unsigned char>(255 - t);
        }
        const uint64_t block = comms::EncodeDXTColorBlock(4, 4, 3, 12, pixels);
        // Equality must fail too: in Dxt1 equal endpoints select three-colour mode, where index 3
        // is black.
        ASSERT_GT(Colour0(block), Colour1(block));
        unsigned char bytes[8], out[16 * 3];
        for (int i = 0; i < 8; i++) bytes[i] = static_cast<unsigned char>(block >> (8 * i));
        // Four palette values over a blue span of 255 lie 85 apart, so the nearest may be about 43
        // off before endpoint rounding; the bound of 56 allows for more.
        comms::DecodeDXTBlock(bytes, cFormat::Dxt1, 4, 4, out, 12);
        // The principal channel (blue here) spans its endpoints: every pixel lies near the line.
        for (int i = 0; i < 16; i++) EXPECT_LE(std::abs(out[3 * i + 2] - pixels[3 * i + 2]), 56) << trial;
    }
}

TEST(DxtEncoders, AlphaBlockEdgeCases) {
    unsigned char alpha[16];
    std::memset(alpha, 255, 16);
    // 255 has no room above it, so the second endpoint drops to 254 and the pixels take index 0.
    uint64_t block = comms::EncodeDXT5AlphaBlock(4, 4, 1, 4, alpha);
    EXPECT_EQ(block & 0xff, 255u);
    EXPECT_EQ(block >> 8 & 0xff, 254u);
    EXPECT_EQ(block >> 16, 0u);

    std::memset(alpha, 17, 16);
    // Here the first endpoint rises to 18 instead, and the pixels' own value 17 is alpha 1, hence
    // index 1 throughout.
    block = comms::EncodeDXT5AlphaBlock(4, 4, 1, 4, alpha);
    EXPECT_EQ(block & 0xff, 18u);
    EXPECT_EQ(block >> 8 & 0xff, 17u);
    for (int i = 0; i < 16; i++) EXPECT_EQ(block >> (16 + 3 * i) & 7, 1u);

    // The ramp puts the minimum at pixel 0, bits 16-18, and the maximum at pixel 15, bits 61-63.
    for (int i = 0; i < 16; i++) alpha[i] = static_cast<unsigned char>(i * 17);
    block = comms::EncodeDXT5AlphaBlock(4, 4, 1, 4, alpha);
    EXPECT_EQ(block >> 16 & 7, 1u);          // the minimum is alpha 1
    EXPECT_EQ(block >> (16 + 45) & 7, 0u);   // the maximum is alpha 0
}

TEST(DxtEncoders, GreyBlockOfBlackAndWhite) {
    unsigned char grey[16];
    for (int i = 0; i < 16; i++) grey[i] = i % 2 ? 255 : 0;
    // White loses its low green bit to keep the endpoints in the usual form: 0xFFDF is red 31,
    // green 62, blue 31.
    const uint64_t block = comms::EncodeGrayDXTColorBlock(4, 4, 1, 4, grey);
    EXPECT_EQ(Colour0(block), 0xFFDF);
    EXPECT_EQ(Colour1(block), 0);
    for (int i = 0; i < 16; i++) EXPECT_EQ(Indices(block) >> (2 * i) & 3, i % 2 ? 0u : 1u);
}

TEST(DxtDecoder, ThreeColourModeOnlyForDxt1) {
    // colour 0 = colour 1 = pure red; index 3 everywhere.
    unsigned char dxt1[8] = {0x00, 0xF8, 0x00, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF};
    unsigned char out[64];
    comms::DecodeDXTBlock(dxt1, cFormat::Dxt1, 4, 4, out, 12);
    EXPECT_EQ(out[0], 0);  // black
    unsigned char dxt3[16] = {};
    std::memcpy(dxt3 + 8, dxt1, 8);
    // The high nibble belongs to pixel 1, so the two alphas decode to 15 * 17 = 255 and 0.
    dxt3[0] = 0x0F;  // pixel 0 alpha 15
    // Red 31 expands to 31 << 3 = 248, and (248 + 496 + 1) / 3 is 248 again, so index 3 gives red
    // where Dxt1 gave black.
    comms::DecodeDXTBlock(dxt3, cFormat::Dxt3, 4, 4, out, 16);
    EXPECT_EQ(out[0], 248);  // four-colour palette: c3 = (c0 + 2 c1 + 1) / 3
    EXPECT_EQ(out[3], 255);
    EXPECT_EQ(out[7], 0);
}

TEST(DxtImages, CompressRoundTripsEveryLevelAndSliceClosely) {
    struct Case {
        cFormat::Enum format;
        cFormat::Enum compressed;
        cFormat::Enum back;
        int w, h, depth, levels;
    };
    const Case cases[] = {
        {cFormat::Rgb8, cFormat::Dxt1, cFormat::Rgb8, 16, 8, 1, 5},
        {cFormat::Rgba8, cFormat::Dxt5, cFormat::Rgba8, 8, 8, 0, 4},
        {cFormat::R8, cFormat::Dxt1, cFormat::Rgb8, 8, 4, 2, 1},
        {cFormat::Rgba8, cFormat::Dxt5, cFormat::Rgba8, 6, 10, 1, 1},  // partial edge blocks
    };
    for (const Case& c : cases) {
        cImage image(c.format, c.w, c.h, c.depth, c.levels);
        const int channels = comms::cFormatInfo::BytesPerPixel(c.format);
        // Levels and slices lie back to back from GetPixels(0), so one index walks them all.
        // Channel 0 repeats 60, 68, 76, 84.
        const int pixels = image.GetPixelCount(0, c.levels);
        for (int i = 0; i < pixels; i++) {
            for (int k = 0; k < channels; k++) image.GetPixels(0)[i * channels + k] = static_cast<unsigned char>(60 + 20 * k + (i % 4) * 8);
        }
        cImage original(image);
        image.Compress();
        ASSERT_EQ(image.GetFormat(), c.compressed);
        EXPECT_EQ(image.GetMipMapCount(), c.levels);
        image.Uncompress();
        ASSERT_EQ(image.GetFormat(), c.back);
        // R8 comes back as Rgb8, so the two images need separate strides; only the first channel
        // is compared.
        const int outChannels = comms::cFormatInfo::BytesPerPixel(c.back);
        for (int i = 0; i < pixels; i++) {
            EXPECT_NEAR(image.GetPixels(0)[i * outChannels], original.GetPixels(0)[i * channels], 10) << i;
        }
    }
    cImage other = Pattern(cFormat::Rgb16, 4, 4);
    other.Compress();
    EXPECT_EQ(other.GetFormat(), cFormat::Rgb16);
}

TEST(DxtImages, SmallLevelLeavesIndicesOutsideZero) {
    cImage image(cFormat::Rgba8, 2, 2, 1, 1);
    const unsigned char pixels[16] = {0, 0, 0, 0, 255, 255, 255, 255, 0, 0, 0, 0, 255, 255, 255, 255};
    std::memcpy(image.GetPixels(0), pixels, 16);
    image.Compress();
    // A 2 x 2 level still takes a full Dxt5 block: 8 bytes of alpha, then 8 of colour.
    ASSERT_EQ(image.GetMipMappedSize(0, 1), 16);
    const unsigned char* b = image.GetPixels(0);
    uint64_t alpha = 0;
    for (int i = 7; i >= 0; i--) alpha = alpha << 8 | b[i];
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 4; x++) {
            // After two endpoint bytes each row takes 12 index bits and each pixel 3: pixel (2, 1)
            // starts at bit 16 + 12 + 6 = 34.
            if (x >= 2 || y >= 2) {
                EXPECT_EQ(alpha >> (16 + 12 * y + 3 * x) & 7, 0u);
            }
        }
    }
    const uint32_t colour = b[12] | b[13] << 8 | b[14] << 16 | static_cast<uint32_t>(b[15]) << 24;
    EXPECT_EQ(colour & 0xF0F0F0F0u, 0u);  // pixels 2 and 3 of every row
    EXPECT_EQ(colour >> 16, 0u);           // rows 2 and 3
}

TEST(DxtImages, UncompressDropsLevelsOfSidesThatAreNotPowersOfTwo) {
    // 12 is not a power of two, so only the top level of the four survives.
    cImage image = Pattern(cFormat::Dxt5, 12, 8, 1, 4);
    image.Uncompress();
    EXPECT_EQ(image.GetFormat(), cFormat::Rgba8);
    EXPECT_EQ(image.GetMipMapCount(), 1);
}

TEST(DxtImages, FlipOfCompressedDataMatchesFlipOfPixels) {
    for (cFormat::Enum format : {cFormat::Rgb8, cFormat::Rgba8}) {
        cImage image(format, 8, 8, 1, 4);
        const int size = image.GetMipMappedSize(0, 4);
        for (int i = 0; i < size; i++) image.GetPixels(0)[i] = static_cast<unsigned char>((i * 37) ^ (i >> 3));
        cImage viaBlocks(image);
        viaBlocks.Compress();
        // Copying after Compress gives both images identical blocks, so encoding loss cancels out
        // and flipping before or after decoding must yield the same bytes.
        cImage viaPixels(viaBlocks);
        ASSERT_TRUE(viaBlocks.Flip());
        viaBlocks.Uncompress();
        viaPixels.Uncompress();
        ASSERT_TRUE(viaPixels.Flip());
        EXPECT_EQ(Bytes(viaBlocks), Bytes(viaPixels)) << comms::cFormatInfo::ToString(format);
    }
    // Dxt3 rows of explicit alpha, levels 8, 4, 2, 1 high.
    cImage dxt3 = Pattern(cFormat::Dxt3, 8, 8, 1, 4, 3);
    cImage flipped(dxt3);
    ASSERT_TRUE(flipped.Flip());
    dxt3.Uncompress();
    flipped.Uncompress();
    ASSERT_TRUE(dxt3.Flip());
    for (int level = 0; level < 3; level++) {  // the 1-pixel level has nothing to flip
        const int h = dxt3.GetLevelHeight(level), row = dxt3.GetRowSize(level);
        EXPECT_EQ(0, std::memcmp(dxt3.GetPixels(level), flipped.GetPixels(level), static_cast<size_t>(row * h)))
            << level;
    }
}
