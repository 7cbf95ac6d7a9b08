/*
 * Tests the BMP and TGA codecs on files built byte by byte and on images the codecs wrote
 * themselves. A test takes a little-endian header from a helper, appends palette, packets or
 * pixels, loads the bytes into a memory file, decodes it and compares the raw image. The expected
 * values rest on two facts: image row 0 is the bottom row, and 24- and 32-bit pixels lie blue
 * first in the file but red first in the image.
 */
#include "ImageTestHelpers.h"

#include "framework/images/cCodecBmp.h"
#include "framework/images/cCodecTga.h"

#include <algorithm>
#include <cstring>

using comms::cCodecBmp;
using comms::cCodecTga;
using comms::cFile;
using comms::cFormat;
using comms::cImage;
using imagetest::Bytes;
using imagetest::Pattern;

namespace {

void Put32(std::vector<unsigned char>* v, uint32_t x) {
    for (int i = 0; i < 4; i++) v->push_back(static_cast<unsigned char>(x >> (8 * i)));
}
void Put16(std::vector<unsigned char>* v, uint16_t x) {
    v->push_back(static_cast<unsigned char>(x));
    v->push_back(static_cast<unsigned char>(x >> 8));
}

// A BMP header with the given fields; the palette and pixels follow at `offset`. An information
// header longer than 40 bytes goes on as the later headers do: the red, green, blue and alpha
// masks, the colour space "BGRs", then zeros (end points, gamma, intent, profile).
std::vector<unsigned char> BmpHeader(int width, int height, int bits, uint32_t colours, uint32_t offset,
                                     uint32_t infoSize = 40, uint32_t compression = 0) {
    std::vector<unsigned char> v = {'B', 'M'};
    // File size and reserved field stay zero, so a reader that insisted on the right file size
    // would refuse the files meant to decode.
    Put32(&v, 0);
    Put32(&v, 0);
    Put32(&v, offset);
    Put32(&v, infoSize);
    Put32(&v, static_cast<uint32_t>(width));
    // A negative height marks rows stored top-down. The cast keeps the two's complement bits, so
    // -2 is written as FE FF FF FF.
    Put32(&v, static_cast<uint32_t>(height));
    Put16(&v, 1);
    Put16(&v, static_cast<uint16_t>(bits));
    for (uint32_t field : {compression, 0u, 0u, 0u, colours, 0u}) Put32(&v, field);
    if (infoSize >= 60) {
        for (uint32_t mask : {0x00ff0000u, 0x0000ff00u, 0x000000ffu, 0xff000000u}) Put32(&v, mask);
    }
    if (infoSize >= 64) v.insert(v.end(), {'s', 'R', 'G', 'B'});
    // Zeros fill the header to its stated length, 14 + 124 = 138 bytes for instance. The lower
    // bound of 40 keeps the 54 bytes already written when a test asks for a smaller header;
    // without it resize would cut them.
    v.resize(14 + std::max<size_t>(infoSize, 40), 0);
    return v;
}

// Builds the 18-byte header with no image identifier. A non-zero mapLength sets the colour map
// flag and a 24-bit entry depth, so the caller must append 3 bytes per entry ahead of the pixels.
// Descriptor bit 0x20 marks top-down rows.
std::vector<unsigned char> TgaHeader(int imageType, int width, int height, int bits, int descriptor, int mapLength = 0) {
    std::vector<unsigned char> v = {0, static_cast<unsigned char>(mapLength ? 1 : 0), static_cast<unsigned char>(imageType)};
    Put16(&v, 0);
    Put16(&v, static_cast<uint16_t>(mapLength));
    v.push_back(mapLength ? 24 : 0);
    Put16(&v, 0);
    Put16(&v, 0);
    Put16(&v, static_cast<uint16_t>(width));
    Put16(&v, static_cast<uint16_t>(height));
    v.push_back(static_cast<unsigned char>(bits));
    v.push_back(static_cast<unsigned char>(descriptor));
    return v;
}

} // namespace

TEST(cCodecBmp, WritesPaddedRowsWithTheRightSizes) {
    cCodecBmp bmp;
    cFile rgb;
    ASSERT_TRUE(bmp.Encode(Pattern(cFormat::Rgb8, 2, 2), &rgb));
    // Two pixels take 6 bytes and a row is padded to a multiple of 4, so the size is 54 + 2 * 8 =
    // 70. Bytes 6 and 7 of the row are padding.
    ASSERT_EQ(rgb.Count, 70);
    EXPECT_EQ(rgb.Data[2], 70);   // file size
    EXPECT_EQ(rgb.Data[34], 16);  // image data size
    EXPECT_EQ(rgb.Data[54 + 6], 0);
    EXPECT_EQ(rgb.Data[54 + 7], 0);
    EXPECT_EQ(rgb.Data[54], 2 * 7);  // blue of pixel 0 first

    cFile grey;
    ASSERT_TRUE(bmp.Encode(Pattern(cFormat::R8, 3, 1), &grey));
    // Grey is written with a palette of 256 four-byte entries: pixels start at 54 + 1024 = 1078,
    // and the 3-byte row pads to 4, which gives 1082.
    EXPECT_EQ(grey.Count, 1082);
    EXPECT_EQ(grey.Data[10] | grey.Data[11] << 8, 1078);

    cFile none;
    EXPECT_FALSE(bmp.Encode(Pattern(cFormat::Rgb16, 2, 2), &none));
    EXPECT_EQ(none.Count, 0);
}

TEST(cCodecBmp, RoundTripsEveryWrittenFormat) {
    cCodecBmp bmp;
    for (cFormat::Enum format : {cFormat::Rgb8, cFormat::Rgba8}) {
        // At width 5 an Rgb8 row is 15 bytes plus one of padding, while Rgba8 needs none.
        // Forgetting the padding would shift the rows after the first.
        cImage image = Pattern(format, 5, 3);
        cFile file;
        ASSERT_TRUE(bmp.Encode(image, &file));
        cImage back;
        ASSERT_TRUE(bmp.Decode(file, &back));
        EXPECT_EQ(Bytes(back), Bytes(image));
    }
    cImage grey = Pattern(cFormat::R8, 5, 3);
    cFile file;
    ASSERT_TRUE(bmp.Encode(grey, &file));
    cImage back;
    ASSERT_TRUE(bmp.Decode(file, &back));
    ASSERT_EQ(back.GetFormat(), cFormat::Rgb8);  // a paletted file reads as colour
    // Pixel 7 is row 1, column 2; its red sample sits at 3 * 7 and must be the grey value again.
    EXPECT_EQ(back.GetPixels(0)[3 * 7], grey.GetPixels(0)[7]);
}

TEST(cCodecBmp, TopDownRowsAreFlippedAndThePixelOffsetIsHonoured) {
    // 1 x 2, 24 bits, height -2, with a 4-byte gap between the headers and the pixels.
    std::vector<unsigned char> v = BmpHeader(1, -2, 24, 0, 58);
    v.insert(v.end(), {9, 9, 9, 9});
    v.insert(v.end(), {1, 2, 3, 0, 4, 5, 6, 0});
    cFile file;
    imagetest::Fill(&file, v);
    cImage image;
    ASSERT_TRUE(cCodecBmp().Decode(file, &image));
    const unsigned char expected[6] = {6, 5, 4, 3, 2, 1};  // first stored row is image row 1
    EXPECT_EQ(0, std::memcmp(image.GetPixels(0), expected, 6));
}

TEST(cCodecBmp, DamagedFilesFail) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    std::vector<unsigned char> badIndex = BmpHeader(1, 1, 8, 16, 54 + 64);
    badIndex.resize(54 + 64, 0);
    badIndex.insert(badIndex.end(), {16, 0, 0, 0});
    std::vector<unsigned char> shortRows = BmpHeader(4, 4, 24, 0, 54);
    // Four rows of 12 bytes need 48, so one is missing.
    shortRows.resize(54 + 47, 0);
    // Multiplied in 32 bits these sides wrap to 1, so only a size check that allows for overflow
    // can tell that the pixels are absent.
    std::vector<unsigned char> huge = BmpHeader(0x7fffffff, 0x7fffffff, 32, 0, 54);
    std::vector<unsigned char> offsetPastEnd = BmpHeader(1, 1, 24, 0, 5000);
    offsetPastEnd.resize(60, 0);
    // Four bits address 16 entries. All 68 palette bytes and more are present, so the count itself
    // has to be refused.
    std::vector<unsigned char> tooManyColours = BmpHeader(1, 1, 4, 17, 54 + 68);
    tooManyColours.resize(200, 0);
    std::vector<unsigned char> rle = BmpHeader(1, 1, 8, 0, 54);
    rle[30] = 1;
    rle.resize(2000, 0);
    const Case cases[] = {
        {"palette index 16 of 16 entries", badIndex},
        {"rows short of the height", shortRows},
        {"sides far beyond the data", huge},
        {"pixel offset past the end", offsetPastEnd},
        {"more colours than the depth allows", tooManyColours},
        {"run-length compression", rle},
        {"truncated header", std::vector<unsigned char>(badIndex.begin(), badIndex.begin() + 30)},
    };
    for (const Case& c : cases) {
        cFile file;
        imagetest::Fill(&file, c.bytes);
        cImage image;
        EXPECT_FALSE(cCodecBmp().Decode(file, &image)) << c.what;
        EXPECT_TRUE(image.IsEmpty()) << c.what;
    }
}

TEST(cCodecBmp, TheLaterInformationHeadersAreRead) {
    for (uint32_t infoSize : {108u, 124u}) {
        const uint32_t start = 14 + infoSize;
        // 24 bits, 2 x 1: blue, green, red per pixel.
        std::vector<unsigned char> rgb = BmpHeader(2, 1, 24, 0, start, infoSize);
        rgb.insert(rgb.end(), {1, 2, 3, 4, 5, 6, 0, 0});
        // 32 bits with bit fields, top-down 1 x 2.
        std::vector<unsigned char> rgba = BmpHeader(1, -2, 32, 0, start, infoSize, 3);
        // Compression 3 announces bit fields, described by the masks from BmpHeader. The first
        // stored pixel goes to image row 1, so 50, 60, 70, 80 leads the result as 70, 60, 50, 80.
        rgba.insert(rgba.end(), {10, 20, 30, 40, 50, 60, 70, 80});
        // 8 bits: the palette follows the whole information header.
        std::vector<unsigned char> paletted = BmpHeader(2, 1, 8, 2, start + 8, infoSize);
        // Two palette entries, then indices 1 and 0 with two padding bytes. A reader looking for
        // the palette at offset 54 would take the masks for colours.
        paletted.insert(paletted.end(), {11, 12, 13, 0, 21, 22, 23, 0, 1, 0, 0, 0});
        const struct {
            const char* what;
            const std::vector<unsigned char>& bytes;
            cFormat::Enum format;
            std::vector<unsigned char> pixels;
        } cases[] = {
            {"24 bits", rgb, cFormat::Rgb8, {3, 2, 1, 6, 5, 4}},
            {"32 bits, top-down", rgba, cFormat::Rgba8, {70, 60, 50, 80, 30, 20, 10, 40}},
            {"8 bits", paletted, cFormat::Rgb8, {23, 22, 21, 13, 12, 11}},
        };
        for (const auto& c : cases) {
            cFile file;
            imagetest::Fill(&file, c.bytes);
            cImage image;
            ASSERT_TRUE(cCodecBmp().Decode(file, &image)) << c.what << ", header " << infoSize;
            EXPECT_EQ(image.GetFormat(), c.format) << c.what;
            EXPECT_EQ(Bytes(image), c.pixels) << c.what << ", header " << infoSize;
        }
        // Cut inside the longer header: refused.
        cFile cut;
        imagetest::Fill(&cut, std::vector<unsigned char>(paletted.begin(), paletted.begin() + 14 + infoSize - 1));
        cImage image;
        EXPECT_FALSE(cCodecBmp().Decode(cut, &image)) << infoSize;
    }
}

TEST(cCodecBmp, OtherInformationHeaderSizesAreRefused) {
    // Takes in the direct neighbours of the accepted sizes 40, 108 and 124. For 0xffffffff, 14 +
    // size wraps to 13 in 32 bits and would look small enough.
    for (uint32_t infoSize : {0u, 12u, 39u, 41u, 52u, 56u, 64u, 107u, 125u, 4096u, 0xffffffffu}) {
        // The buffer is built for at most 124 header bytes, as 0xffffffff would ask for 4 GB; the
        // tested size is patched in afterwards.
        std::vector<unsigned char> v = BmpHeader(1, 1, 24, 0, 14 + 124, std::min(infoSize, 124u));
        v[14] = static_cast<unsigned char>(infoSize);  // the stated size, whatever follows
        v[15] = static_cast<unsigned char>(infoSize >> 8);
        v[16] = static_cast<unsigned char>(infoSize >> 16);
        v[17] = static_cast<unsigned char>(infoSize >> 24);
        // With these bytes even a 4096-byte header fits in the file, so that case must be refused
        // for its size, not for lack of data.
        v.resize(v.size() + 4096, 0);
        cFile file;
        imagetest::Fill(&file, v);
        cImage image;
        EXPECT_FALSE(cCodecBmp().Decode(file, &image)) << infoSize;
        EXPECT_TRUE(image.IsEmpty()) << infoSize;
    }
}

TEST(cCodecBmp, LowDepthsUseThePaletteHighBitsFirst) {
    for (int bits : {1, 4}) {
        std::vector<unsigned char> v = BmpHeader(3, 1, bits, 2, 54 + 8);
        v.insert(v.end(), {10, 20, 30, 0, 40, 50, 60, 0});  // blue, green, red, reserved
        // Both rows spell the indices 0, 1, 0: 0x40 is binary 01000000 read from the top bit, and
        // 0x01, 0x00 is read high nibble first. Zeros pad each row to 4 bytes.
        const std::vector<unsigned char> row = bits == 1 ? std::vector<unsigned char>{0x40, 0, 0, 0}
                                                         : std::vector<unsigned char>{0x01, 0x00, 0, 0};
        v.insert(v.end(), row.begin(), row.end());
        cFile file;
        imagetest::Fill(&file, v);
        cImage image;
        ASSERT_TRUE(cCodecBmp().Decode(file, &image)) << bits;
        const unsigned char expected[9] = {30, 20, 10, 60, 50, 40, 30, 20, 10};
        EXPECT_EQ(0, std::memcmp(image.GetPixels(0), expected, 9)) << bits;
    }
}

TEST(cCodecTga, RunLengthPacketsAndRowOrder) {
    // Packet 0x83 repeats one pixel 4 times; a raw packet 0x01 carries two pixels.
    std::vector<unsigned char> v = TgaHeader(10, 3, 2, 24, 0x20);
    // The low 7 bits of a packet head hold the length minus one, so 0x83 means 3 + 1 = 4 pixels.
    // The run fills the first row of 3 and continues into the second, so a decoder must carry a
    // packet across the row end.
    v.insert(v.end(), {0x83, 1, 2, 3, 0x01, 4, 5, 6, 7, 8, 9});
    cFile file;
    imagetest::Fill(&file, v);
    cImage image;
    ASSERT_TRUE(cCodecTga().Decode(file, &image));
    ASSERT_EQ(image.GetFormat(), cFormat::Rgb8);
    // Top-down file: the data's second row (pixel 4 of the packet, then the raw pair) is row 0.
    const unsigned char expected[18] = {3, 2, 1, 6, 5, 4, 9, 8, 7, 3, 2, 1, 3, 2, 1, 3, 2, 1};
    EXPECT_EQ(0, std::memcmp(image.GetPixels(0), expected, 18));
}

TEST(cCodecTga, SixteenBitAndColourMappedPixels) {
    std::vector<unsigned char> v = TgaHeader(2, 2, 1, 16, 0);
    // Each 5-bit channel is shifted left by 3, so 31 becomes 248 and not 255, and the top bit
    // becomes alpha 255 or 0. 0x001F has only its blue bits set.
    v.insert(v.end(), {0xFF, 0xFF, 0x1F, 0x00});
    cFile file;
    imagetest::Fill(&file, v);
    cImage image;
    ASSERT_TRUE(cCodecTga().Decode(file, &image));
    const unsigned char expected[8] = {248, 248, 248, 255, 0, 0, 248, 0};
    EXPECT_EQ(0, std::memcmp(image.GetPixels(0), expected, 8));

    std::vector<unsigned char> mapped = TgaHeader(1, 2, 1, 8, 0, 2);
    // Two map entries, then the indices 1 and 0. The image still holds the four-channel result
    // from above, which this Decode has to replace.
    mapped.insert(mapped.end(), {1, 2, 3, 4, 5, 6, 1, 0});
    imagetest::Fill(&file, mapped);
    ASSERT_TRUE(cCodecTga().Decode(file, &image));
    const unsigned char colours[6] = {6, 5, 4, 3, 2, 1};
    EXPECT_EQ(0, std::memcmp(image.GetPixels(0), colours, 6));
}

TEST(cCodecTga, RoundTripsEveryWrittenFormat) {
    for (cFormat::Enum format : {cFormat::R8, cFormat::Rgb8, cFormat::Rgba8}) {
        cImage image = Pattern(format, 3, 2);
        cFile file;
        ASSERT_TRUE(cCodecTga().Encode(image, &file));
        cImage back;
        ASSERT_TRUE(cCodecTga().Decode(file, &back));
        // Grey images are written with a grey colour map and read back as colour.
        if (format == cFormat::R8) {
            ASSERT_EQ(back.GetFormat(), cFormat::Rgb8);
            // 18 header bytes, 256 map entries of 3 bytes and 6 one-byte pixels without row
            // padding.
            EXPECT_EQ(file.Count, 18 + 768 + 6);
            for (int i = 0; i < 6; i++) EXPECT_EQ(back.GetPixels(0)[3 * i + 1], image.GetPixels(0)[i]);
        } else {
            EXPECT_EQ(Bytes(back), Bytes(image));
        }
    }
    cFile none;
    EXPECT_FALSE(cCodecTga().Encode(Pattern(cFormat::Rgba16, 2, 2), &none));
}

TEST(cCodecTga, DamagedFilesFailWithoutOverrunning) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    auto with = [](std::vector<unsigned char> header, std::vector<unsigned char> data) {
        header.insert(header.end(), data.begin(), data.end());
        return header;
    };
    // The data cases stop short or point too far: 4 of 16 pixels from the packets, 3 of 6 bytes in
    // the raw packet, 5 of 16 raw bytes, and index 2 in a map that has only entries 0 and 1.
    const Case cases[] = {
        {"packets end before the image is full", with(TgaHeader(10, 4, 4, 24, 0), {0x83, 1, 2, 3})},
        {"raw packet past the data", with(TgaHeader(10, 2, 1, 24, 0), {0x01, 1, 2, 3})},
        {"raw pixels short", with(TgaHeader(2, 2, 2, 32, 0), {1, 2, 3, 4, 5})},
        {"colour index past the map", with(TgaHeader(1, 1, 1, 8, 0, 2), {1, 2, 3, 4, 5, 6, 2})},
        {"pixel depth 15", with(TgaHeader(2, 1, 1, 15, 0), {1, 2})},
        {"pixel depth 0", with(TgaHeader(2, 1, 1, 0, 0), {1, 2})},
        {"truncated header", {0, 0, 2, 0, 0}},
    };
    for (const Case& c : cases) {
        cFile file;
        imagetest::Fill(&file, c.bytes);
        cImage image;
        EXPECT_FALSE(cCodecTga().Decode(file, &image)) << c.what;
    }
    // A run that goes past the image is cut at its end.
    cFile file;
    // 0xFF asks for 128 pixels while the image holds 2. The surplus is dropped and Decode still
    // succeeds, with 2 * 3 = 6 bytes.
    imagetest::Fill(&file, with(TgaHeader(10, 2, 1, 24, 0), {0xFF, 1, 2, 3}));
    cImage image;
    ASSERT_TRUE(cCodecTga().Decode(file, &image));
    EXPECT_EQ(image.GetMipMappedSize(0, 1), 6);
}
