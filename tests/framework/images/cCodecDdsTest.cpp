/*
 * Tests the DDS codec in both directions. Images are encoded and their header fields, pixel order
 * and round trip compared, and hand-made headers from Header check how Decode picks a format and
 * which files it refuses. A depth of 0 stands for a cube map, 1 for a flat image and more for a
 * volume. Flat images are stored top row first, while the image keeps its bottom row first.
 */
#include "ImageTestHelpers.h"

#include "framework/images/cCodecDds.h"

#include <algorithm>
#include <cstring>

using comms::cCodecDds;
using comms::cFile;
using comms::cFormat;
using comms::cImage;
using imagetest::Bytes;
using imagetest::Pattern;

namespace {

// Reads a 4-byte header field at an offset counted from the start of the file, magic included.
// memcpy copes with any alignment; the caller must make sure that offset + 4 lies within the data.
uint32_t Field(const cFile& file, int offset) {
    uint32_t v;
    std::memcpy(&v, file.Data + offset, 4);
    return v;
}

// A header of a 2D image with the given pixel-format fields, followed by `data`.
std::vector<unsigned char> Header(int width, int height, uint32_t fourCC, uint32_t bits, uint32_t blueMask,
                                  uint32_t alphaMask, const std::vector<unsigned char>& data) {
    // 4 bytes of magic and 124 of header. Fields not set below stay zero, flags and level count
    // among them, so Decode must accept a level count of 0 as one image.
    std::vector<unsigned char> v(128 + data.size(), 0);
    std::memcpy(v.data(), "DDS ", 4);
    auto put = [&v](int offset, uint32_t x) { std::memcpy(v.data() + offset, &x, 4); };
    put(12, static_cast<uint32_t>(height));
    put(16, static_cast<uint32_t>(width));
    put(84, fourCC);
    put(88, bits);
    put(100, blueMask);
    put(104, alphaMask);
    std::copy(data.begin(), data.end(), v.begin() + 128);
    return v;
}

} // namespace

TEST(cCodecDds, CubeMapWithLevelsRoundTripsFaceByFace) {
    cImage cube = Pattern(cFormat::Rgba8, 64, 64, 0, 7);
    cFile file;
    ASSERT_TRUE(cCodecDds().Encode(cube, &file));
    // Caps, height, width and pixel format (0x1007) plus the level count flag 0x20000.
    EXPECT_EQ(Field(file, 8), 0x21007u);
    EXPECT_EQ(Field(file, 24), 0u);
    EXPECT_EQ(Field(file, 28), 7u);
    // Texture 0x1000, mipmaps 0x400000 and complex surface 0x8; the next field joins the cube map
    // bit 0x200 with six face bits, 0xFC00.
    EXPECT_EQ(Field(file, 108), 0x401008u);
    EXPECT_EQ(Field(file, 112), 0xFE00u);
    EXPECT_EQ(file.Count, 128 + cube.GetMipMappedSize(0, 7));
    // Face 1 follows all the levels of face 0; red and blue are exchanged in the file.
    const int face0 = comms::GetImageSize(cFormat::Rgba8, 64, 64, 1, 7);
    // In memory the six faces of level 0 lie together, so face 1 starts at 64 * 64 * 4; in the
    // file it comes after seven levels of face 0. The + 2 picks the blue sample, which the file
    // puts first.
    EXPECT_EQ(file.Data[128 + face0], cube.GetPixels(0)[64 * 64 * 4 + 2]);

    cImage back;
    ASSERT_TRUE(cCodecDds().Decode(file, &back));
    EXPECT_EQ(back.GetDepth(), 0);
    EXPECT_EQ(back.GetMipMapCount(), 7);
    EXPECT_EQ(Bytes(back), Bytes(cube));
}

TEST(cCodecDds, RoundTripsEveryWritableFormat) {
    const cFormat::Enum formats[] = {cFormat::R8,    cFormat::Rg8,   cFormat::Rgb8,   cFormat::Rgba8,
                                     cFormat::R16,   cFormat::Rg16,  cFormat::Rgba16, cFormat::R16f,
                                     cFormat::Rg16f, cFormat::Rgba16f, cFormat::R32f, cFormat::Rg32f,
                                     cFormat::Rgba32f, cFormat::Dxt1, cFormat::Dxt3,  cFormat::Dxt5};
    for (cFormat::Enum format : formats) {
        for (int depth : {1, 3}) {
            // Real compressed data (from the encoder) carries no index bits in the rows that
            // small levels lack, which a flip does not keep.
            cImage image = format == cFormat::Dxt1 || format == cFormat::Dxt5
                               ? Pattern(format == cFormat::Dxt1 ? cFormat::Rgb8 : cFormat::Rgba8, 8, 4, depth, 3, format)
                               : Pattern(format, 8, 4, depth, 3, format);
            // For these two the pattern was made as Rgb8 or Rgba8 pixels, and this call turns it
            // into the compressed format under test.
            if (format == cFormat::Dxt1 || format == cFormat::Dxt5) image.Compress();
            cFile file;
            ASSERT_TRUE(cCodecDds().Encode(image, &file)) << format;
            cImage back;
            ASSERT_TRUE(cCodecDds().Decode(file, &back)) << format;
            EXPECT_EQ(back.GetFormat(), format);
            EXPECT_EQ(back.GetDepth(), depth);
            EXPECT_EQ(Bytes(back), Bytes(image)) << comms::cFormatInfo::ToString(format) << " depth " << depth;
        }
    }
}

TEST(cCodecDds, TwoDimensionalImagesAreTopDownInTheFile) {
    cImage image = Pattern(cFormat::R8, 2, 3);
    cFile file;
    ASSERT_TRUE(cCodecDds().Encode(image, &file));
    EXPECT_EQ(file.Data[128], image.GetPixels(0)[4]);  // the top row (image row 2) comes first
    EXPECT_EQ(Field(file, 108), 0x1000u);
    // 0x20000 is the luminance flag, which marks a single grey channel.
    EXPECT_EQ(Field(file, 80), 0x20000u);
}

TEST(cCodecDds, UnwritableFormatsWriteNothing) {
    for (cFormat::Enum format : {cFormat::Rgb16, cFormat::Rgb32f, cFormat::Rgbe8, cFormat::Rgb565}) {
        cFile file;
        EXPECT_FALSE(cCodecDds().Encode(Pattern(format, 4, 4), &file));
        EXPECT_EQ(file.Count, 0);
    }
}

TEST(cCodecDds, FormatFromTheHeaderFields) {
    struct Case {
        uint32_t fourCC, bits, blueMask, alphaMask;
        cFormat::Enum format;
        int bytes;
    };
    // With 16 bits and no fourCC the masks decide: blue 0x1F gives Rgb565, alpha 0xF000 gives
    // Rgba4, alpha 0xFF00 gives Rg8, and no mask at all gives R16.
    const Case cases[] = {
        {113, 8, 0, 0, cFormat::Rgba16f, 8},
        {0, 16, 0x1F, 0, cFormat::Rgb565, 2},
        {0, 16, 0, 0, cFormat::R16, 2},
        {0, 16, 0, 0xF000, cFormat::Rgba4, 2},
        {0, 16, 0, 0xFF00, cFormat::Rg8, 2},
        {0, 24, 0xFF0000, 0, cFormat::Rgb8, 3},
        {0, 8, 0, 0, cFormat::R8, 1},
    };
    for (const Case& c : cases) {
        cFile file;
        // One pixel with exactly the bytes its format needs, so a format guessed too large would
        // also run short of data.
        imagetest::Fill(&file, Header(1, 1, c.fourCC, c.bits, c.blueMask, c.alphaMask, std::vector<unsigned char>(c.bytes, 7)));
        cImage image;
        ASSERT_TRUE(cCodecDds().Decode(file, &image)) << c.fourCC << " " << c.bits;
        EXPECT_EQ(image.GetFormat(), c.format);
    }
    // Red and blue are exchanged only when blue sits in the low byte.
    cFile file;
    imagetest::Fill(&file, Header(1, 1, 0, 24, 0xFF0000, 0, {1, 2, 3}));
    cImage image;
    ASSERT_TRUE(cCodecDds().Decode(file, &image));
    EXPECT_EQ(image.GetPixels(0)[0], 1);
    // With the blue mask 0xFF, byte 0 is blue, so the stored 1, 2, 3 must put 3 into the red
    // sample.
    imagetest::Fill(&file, Header(1, 1, 0, 24, 0xFF, 0, {1, 2, 3}));
    ASSERT_TRUE(cCodecDds().Decode(file, &image));
    EXPECT_EQ(image.GetPixels(0)[0], 3);
}

TEST(cCodecDds, DamagedFilesFail) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> magic = Header(1, 1, 0, 8, 0, 0, {1});
    magic[0] = 'X';
    std::vector<unsigned char> huge = Header(0x7fffffff, 0x7fffffff, 116, 0, 0, 0, {1, 2, 3});
    // 4 x 4 and 2 x 2 pixels of 4 bytes, 64 + 16. Byte 28 is the low byte of the level count, and
    // the third level would need 4 bytes more.
    std::vector<unsigned char> levels = Header(4, 4, 0, 32, 0, 0, std::vector<unsigned char>(64 + 16, 1));
    levels[28] = 3;  // three levels promised, two given
    // "short pixel data" is one byte below the 4 * 4 * 4 = 64 it needs, and the huge sides
    // overflow a 32-bit product, so the size check must allow for that.
    const Case cases[] = {
        {"short header", std::vector<unsigned char>(magic.begin(), magic.begin() + 100)},
        {"wrong magic", magic},
        {"unsupported bit count", Header(1, 1, 0, 12, 0, 0, {1, 2})},
        {"short pixel data", Header(4, 4, 0, 32, 0, 0, std::vector<unsigned char>(63, 1))},
        {"sides beyond the data", huge},
        {"levels beyond the data", levels},
        {"zero width", Header(0, 4, 0, 8, 0, 0, {1})},
    };
    for (const Case& c : cases) {
        cFile file;
        imagetest::Fill(&file, c.bytes);
        cImage image;
        EXPECT_FALSE(cCodecDds().Decode(file, &image)) << c.what;
    }
}

TEST(cCodecDds, CompressedSidesThatAreNotMultiplesOfFourStayAsStored) {
    // Six pixels need two 4-pixel blocks per side, and the second block is only half used.
    // Exchanging block rows would move the unused rows into the image.
    cImage image = Pattern(cFormat::Dxt1, 6, 6, 1, 1);
    cFile file;
    ASSERT_TRUE(cCodecDds().Encode(image, &file));
    cImage back;
    ASSERT_TRUE(cCodecDds().Decode(file, &back));
    EXPECT_EQ(Bytes(back), Bytes(image));
    back.Uncompress();  // partial edge blocks decode inside the image
    // The result has the true 6 x 6 size at 3 bytes a pixel, 108 bytes, and not the 8 x 8 that the
    // blocks cover.
    EXPECT_EQ(back.GetMipMappedSize(0, 1), 6 * 6 * 3);
}
