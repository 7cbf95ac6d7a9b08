/*
 * Tests the PNG and JPEG codecs against independent programs as well as against themselves.
 * Encoded files are saved to a scratch folder and examined with ImageMagick, which shows whether
 * the row order is right for other readers; PNG variants for the decoder are written directly with
 * libpng. Further tests feed cut and garbage data, and the last one checks all five encoders, BMP,
 * TGA and DDS included, on a file that can take no more bytes.
 */
#include "ImageTestHelpers.h"

#include "framework/images/cCodecBmp.h"
#include "framework/images/cCodecDds.h"
#include "framework/images/cCodecJpeg.h"
#include "framework/images/cCodecPng.h"
#include "framework/images/cCodecTga.h"
#include "framework/platform/cIO.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <fstream>

using comms::cCodecJpeg;
using comms::cCodecPng;
using comms::cFile;
using comms::cFormat;
using comms::cImage;
using imagetest::Bytes;
using imagetest::Pattern;

namespace {

// What ImageMagick sees in a file: "width height" and the listed pixel channels (0-255).
std::string Identify(const std::string& path, const std::string& pixels) {
    // Both strings end up inside single quotes in a shell command, so neither may contain one.
    // Error output is dropped, and a failed run shows as a text that does not match.
    const std::string command = "/usr/bin/identify -format '%w %h" + pixels + "' '" + path + "' 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return "";
    // One byte is held back, so at most 255 are read; the answers expected here are far shorter.
    char buffer[256] = {};
    const size_t n = fread(buffer, 1, sizeof buffer - 1, pipe);
    pclose(pipe);
    return std::string(buffer, n);
}

void Save(const cFile& file, const std::string& path) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before Identify opens it.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.Data), file.Count);
}

// A PNG written directly with libpng, rows top-down, for the reader's edge cases.
void WritePng(cFile* out, int width, int height, int bitDepth, int colourType,
              const std::vector<std::vector<unsigned char>>& rows, const std::vector<png_color>& palette = {}) {
    cFile& file = *out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng takes plain function pointers, so the lambdas capture nothing and the target file
    // travels as the io pointer. The empty flush keeps libpng from using its default one, which
    // treats that pointer as a stdio FILE.
    png_set_write_fn(
        png, &file,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<cFile*>(png_get_io_ptr(p))->WriteBytes(data, static_cast<int>(n));
        },
        [](png_structp) {});
    png_set_IHDR(png, info, width, height, bitDepth, colourType, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_check_for_invalid_index(png, 0);  // the tests write bad indices on purpose
    if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // Writes out the header and palette set so far, so both must be in place before this call and
    // the rows must come after it.
    png_write_info(png, info);
    // libpng reads a full row from each pointer, so a row must hold width * channels * bitDepth
    // bits rounded up to bytes, and there must be as many rows as height. One 16-bit RGB pixel
    // needs 6 bytes.
    for (const auto& row : rows) png_write_row(png, row.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
}

} // namespace

class PngJpeg : public imagetest::ScratchImages {};

TEST_F(PngJpeg, PngOpensInImageMagickWithTheTopRowFirst) {
    cImage image(cFormat::Rgba8, 3, 2, 1, 1);
    const unsigned char pixels[24] = {10, 20, 30, 255, 0, 0, 0, 255, 0, 0, 0, 255,     // bottom row
                                      200, 100, 50, 128, 0, 0, 0, 255, 0, 0, 0, 255};  // top row
    std::memcpy(image.GetPixels(0), pixels, 24);
    cFile file;
    ASSERT_TRUE(cCodecPng().Encode(image, &file));
    const std::string path = root + "/out.png";
    Save(file, path);
    // ImageMagick counts rows from the top, so p{0,0} is the first pixel of the second stored row.
    // Without the flip the answer would end in 10 20 50. Adding 0.5 before the cut to an integer
    // rounds the scaled samples.
    EXPECT_EQ(Identify(path, " %[fx:int(255*p{0,0}.r+0.5)] %[fx:int(255*p{0,0}.g+0.5)] %[fx:int(255*p{0,1}.b+0.5)]"),
              "3 2 200 100 30");

    cImage back;
    ASSERT_TRUE(cCodecPng().Decode(file, &back));
    EXPECT_EQ(back.GetFormat(), cFormat::Rgba8);
    EXPECT_EQ(Bytes(back), Bytes(image));
}

TEST_F(PngJpeg, PngRoundTripsEveryWrittenFormat) {
    // Counts through the enum values, so each one from R8 to Rgba16 must be a format the PNG
    // encoder takes; a format added in between joins the test.
    for (int f = cFormat::R8; f <= cFormat::Rgba16; f++) {
        cImage image = Pattern(static_cast<cFormat::Enum>(f), 5, 3, 1, 1, f);
        cFile file;
        ASSERT_TRUE(cCodecPng().Encode(image, &file)) << f;
        cImage back;
        ASSERT_TRUE(cCodecPng().Decode(file, &back)) << f;
        EXPECT_EQ(back.GetFormat(), f);
        EXPECT_EQ(Bytes(back), Bytes(image)) << f;
    }
    cFile none;
    EXPECT_FALSE(cCodecPng().Encode(Pattern(cFormat::R16f, 2, 2), &none));
    EXPECT_EQ(none.Count, 0);
}

TEST_F(PngJpeg, SixteenBitSamplesAreLittleEndianInTheImage) {
    // One RGB pixel per row; the file's last row is the image's first.
    cFile file;
    WritePng(&file, 1, 2, 16, PNG_COLOR_TYPE_RGB, {{0, 1, 0, 2, 0, 3}, {0x12, 0x34, 0, 5, 0, 6}});
    cImage image;
    ASSERT_TRUE(cCodecPng().Decode(file, &image));
    ASSERT_EQ(image.GetFormat(), cFormat::Rgb16);
    // PNG stores the high byte first, so 12 34 in the file has to be swapped to 34 12.
    EXPECT_EQ(image.GetPixels(0)[0], 0x34);
    EXPECT_EQ(image.GetPixels(0)[1], 0x12);
}

TEST_F(PngJpeg, PaletteAndLowDepthImagesAreExpanded) {
    const std::vector<png_color> palette = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}};
    // 4 bits, odd width: three pixels in two bytes, high nibble first.
    cFile four;
    // The nibbles 2, 1, 0 pick the palette entries in reverse; the last nibble only fills the
    // byte.
    WritePng(&four, 3, 1, 4, PNG_COLOR_TYPE_PALETTE, {{0x21, 0x00}}, palette);
    cImage image;
    ASSERT_TRUE(cCodecPng().Decode(four, &image));
    ASSERT_EQ(image.GetFormat(), cFormat::Rgb8);
    const unsigned char expected[9] = {7, 8, 9, 4, 5, 6, 1, 2, 3};
    EXPECT_EQ(0, std::memcmp(image.GetPixels(0), expected, 9));

    cFile grey;
    // 0x1B is binary 00 01 10 11. Two-bit levels are scaled by 255 / 3 = 85, so 0, 1, 2 become 0,
    // 85, 170.
    WritePng(&grey, 3, 1, 2, PNG_COLOR_TYPE_GRAY, {{0x1B}});  // 0, 1, 2 (and 3 unused)
    ASSERT_TRUE(cCodecPng().Decode(grey, &image));
    ASSERT_EQ(image.GetFormat(), cFormat::R8);
    const unsigned char levels[3] = {0, 85, 170};
    EXPECT_EQ(0, std::memcmp(image.GetPixels(0), levels, 3));

    cFile badIndex;
    // Index 5 lies past the three entries. The image still holds the grey result, so the check for
    // an empty one shows that a failed Decode discards old contents.
    WritePng(&badIndex, 2, 1, 8, PNG_COLOR_TYPE_PALETTE, {{0, 5}}, palette);
    EXPECT_FALSE(cCodecPng().Decode(badIndex, &image));
    EXPECT_TRUE(image.IsEmpty());
}

TEST_F(PngJpeg, JpegOpensInImageMagickAndReadsBack) {
    cImage image(cFormat::Rgb8, 64, 48, 1, 1);
    for (int y = 0; y < 48; y++) {
        for (int x = 0; x < 64; x++) {
            unsigned char* p = image.GetPixels(0) + (y * 64 + x) * 3;
            p[0] = y < 24 ? 220 : 20;  // bottom half red
            p[1] = 40;
            p[2] = y < 24 ? 30 : 200;  // top half blue
        }
    }
    cFile file;
    ASSERT_TRUE(cCodecJpeg().Encode(image, &file));
    const std::string path = root + "/out.jpg";
    Save(file, path);
    // Row 5 from the top lies in the blue half and row 40 in the red one. Both points are far from
    // the colour border, where JPEG blurs the most.
    const std::string seen = Identify(path, " %[fx:p{10,5}.b>0.6] %[fx:p{10,40}.r>0.6]");
    EXPECT_EQ(seen, "64 48 1 1");

    cImage back;
    ASSERT_TRUE(cCodecJpeg().Decode(file, &back));
    ASSERT_EQ(back.GetFormat(), cFormat::Rgb8);
    // Here row 5 counts from the bottom and is red. The tolerance of 12 allows for lossy
    // compression.
    EXPECT_NEAR(back.GetPixels(0)[(5 * 64 + 10) * 3], 220, 12);
    EXPECT_NEAR(back.GetPixels(0)[(40 * 64 + 10) * 3 + 2], 200, 12);

    cImage grey = Pattern(cFormat::R8, 16, 16);
    cFile greyFile;
    ASSERT_TRUE(cCodecJpeg().Encode(grey, &greyFile));
    ASSERT_TRUE(cCodecJpeg().Decode(greyFile, &back));
    // Unlike BMP and TGA, grey comes back as one channel.
    EXPECT_EQ(back.GetFormat(), cFormat::R8);
    EXPECT_FALSE(cCodecJpeg().Encode(Pattern(cFormat::Rgba8, 4, 4), &greyFile));
}

TEST_F(PngJpeg, LargeJpegIsWrittenInFull) {
    cImage noise = Pattern(cFormat::Rgb8, 512, 512);
    // Noise compresses badly, which makes the file large. The unsigned factor makes the product
    // wrap in a defined way.
    for (int i = 0; i < 512 * 512 * 3; i++) noise.GetPixels(0)[i] = static_cast<unsigned char>((i * 2654435761u) >> 13);
    cFile file;
    ASSERT_TRUE(cCodecJpeg().Encode(noise, &file));
    // Over 131070 bytes, so an encoder that delivered just one or two blocks of 64 KB would be
    // caught.
    ASSERT_GT(file.Count, 65535 * 2);
    EXPECT_EQ(file.Data[file.Count - 2], 0xFF);  // ends with the end-of-image marker
    EXPECT_EQ(file.Data[file.Count - 1], 0xD9);
    cImage back;
    EXPECT_TRUE(cCodecJpeg().Decode(file, &back));
}

TEST_F(PngJpeg, TruncatedAndGarbageFilesFailCleanly) {
    cImage image = Pattern(cFormat::Rgb8, 32, 32);
    cFile png, jpeg;
    ASSERT_TRUE(cCodecPng().Encode(image, &png));
    ASSERT_TRUE(cCodecJpeg().Encode(image, &jpeg));
    std::vector<unsigned char> garbage(300);
    for (size_t i = 0; i < garbage.size(); i++) garbage[i] = static_cast<unsigned char>(i * 31 + 7);

    struct Case {
        const char* what;
        comms::cIO::ImageCodec* codec;
        std::vector<unsigned char> bytes;
    };
    cCodecPng pngCodec;
    cCodecJpeg jpegCodec;
    // The 8 signature bytes, like the 2 of the JPEG start marker below, get the garbage past the
    // first check and into the real parsing.
    std::vector<unsigned char> pngGarbage(png.Data, png.Data + 8);
    pngGarbage.insert(pngGarbage.end(), garbage.begin(), garbage.end());
    std::vector<unsigned char> jpegGarbage(jpeg.Data, jpeg.Data + 2);
    jpegGarbage.insert(jpegGarbage.end(), garbage.begin(), garbage.end());
    const Case cases[] = {
        {"png cut in half", &pngCodec, std::vector<unsigned char>(png.Data, png.Data + png.Count / 2)},
        {"png signature only", &pngCodec, std::vector<unsigned char>(png.Data, png.Data + 8)},
        {"png signature then garbage", &pngCodec, pngGarbage},
        {"jpeg cut in half", &jpegCodec, std::vector<unsigned char>(jpeg.Data, jpeg.Data + jpeg.Count / 2)},
        {"jpeg header only", &jpegCodec, std::vector<unsigned char>(jpeg.Data, jpeg.Data + 200)},
        {"jpeg marker then garbage", &jpegCodec, jpegGarbage},
        {"jpeg empty", &jpegCodec, {}},
    };
    for (const Case& c : cases) {
        cFile file;
        imagetest::Fill(&file, c.bytes);
        cImage out;
        EXPECT_FALSE(c.codec->Decode(file, &out)) << c.what;
        // Rows may already have been decoded when the data runs out, yet no partial image may be
        // left behind.
        EXPECT_TRUE(out.IsEmpty()) << c.what;
    }
}

TEST_F(PngJpeg, FailedWritesAreReportedByEveryEncoder) {
    // A memory file already at the largest size takes no further byte.
    cCodecPng png;
    cCodecJpeg jpeg;
    comms::cCodecBmp bmp;
    comms::cCodecTga tga;
    comms::cCodecDds dds;
    comms::cIO::ImageCodec* codecs[] = {&png, &jpeg, &bmp, &tga, &dds};
    for (comms::cIO::ImageCodec* codec : codecs) {
        cFile full;
        // Gives the file real memory, so only the count set next is untrue.
        full.WriteString("x");
        full.Count = 0x7fffffff;  // no byte past the first is ever touched
        // Rgb8 is a format that all five encoders accept, so the failure can only come from the
        // refused write.
        EXPECT_FALSE(codec->Encode(Pattern(cFormat::Rgb8, 4, 4), &full));
        // Puts back the count that matches the single byte written, before the file is destroyed.
        full.Count = 1;
    }
}
