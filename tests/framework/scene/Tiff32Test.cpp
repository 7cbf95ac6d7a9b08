// The float image: samples, bilinear reads, TIFF files byte for byte, other readers' view.
#include "framework/scene/tiff32.h"

#include "framework/images/cImages.h"
#include "tests/support/TempFolder.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <tiffio.h>

namespace {

// A folder that lives as long as the object: it is made in the constructor and removed with its
// contents in the destructor, also when a failed ASSERT leaves the test early.
class TempDir {
public:
    TempDir() {
        path = MakeTempFolder("morv_tiff_");
    }
    ~TempDir() {
        // With an error code the removal reports failure without throwing, which would end the
        // program if it left a destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::string File(const char* name) const { return path + "/" + name; }
    std::string path;
};

// Returns what the command prints, with its error output mixed in. The exit status is dropped and
// a failed start gives an empty string, so callers have to judge by the text.
std::string Shell(const std::string& command) {
    std::string out;
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (p == nullptr) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// The shell's `command -v` succeeds only if it can find the name, so the tool itself is not run.
bool HasTool(const char* name) { return std::system((std::string("command -v ") + name + " >/dev/null 2>&1").c_str()) == 0; }

// Reads in binary mode, so no byte is translated. A file that cannot be opened gives an empty
// string.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

} // namespace

TEST(Tiff32, SamplesClampAndConvert) {
    tiff_io a, b, f;
    ASSERT_TRUE(a.Create(2, 2, 1, 8));
    ASSERT_TRUE(b.Create(2, 2, 1, 16));
    ASSERT_TRUE(f.Create(2, 2, 3, 32));
    a.SetPixel(0, 0, 0.5f, 0);
    b.SetPixel(0, 0, 0.5f, 0);
    // Conversion cuts the fraction off: 0.5 * 255 = 127.5 is stored as 127, and 0.5 * 65535 =
    // 32767.5 as 32767.
    EXPECT_EQ(a.GetPtr(0)[0], 127);
    EXPECT_EQ(reinterpret_cast<unsigned short*>(b.GetPtr(0))[0], 32767);
    a.SetPixel(1, 0, 1.0f, 0);
    b.SetPixel(1, 0, 1.0f, 0);
    EXPECT_EQ(a.GetPtr(0)[1], 255);
    EXPECT_EQ(reinterpret_cast<unsigned short*>(b.GetPtr(0))[1], 65535);
    a.SetPixel(0, 1, 1.5f, 0);  // clamped, not wrapped
    a.SetPixel(1, 1, -0.2f, 0);
    // A row here is two bytes, so pixel (0, 1) is byte 2 and pixel (1, 1) is byte 3.
    EXPECT_EQ(a.GetPtr(0)[2], 255);
    EXPECT_EQ(a.GetPtr(0)[3], 0);
    EXPECT_EQ(tiff_io::clampw(2.0f), 65535);
    a.SetPixel(5, 0, 1.0f, 0);  // outside: ignored
    // The image has only channel 0, so this write is ignored and the 127 stays. Reading is more
    // lenient: a missing channel falls back to channel 0, as the float image shows below.
    a.SetPixel(0, 0, 1.0f, 3);
    EXPECT_EQ(a.GetPtr(0)[0], 127);
    f.SetPixel(1, 1, 7.5f, 0);
    EXPECT_EQ(f.GetPixel(1, 1, 5), 7.5f);  // a missing channel reads channel 0
    EXPECT_EQ(f.GetPixel(9, 9, 0), 7.5f);  // clamped to the edge
    // An image that was not created has no samples to clamp to and reads as 0.
    tiff_io empty;
    EXPECT_EQ(empty.GetPixel(0, 0, 0), 0.0f);
}

TEST(Tiff32, BilinearCornersAndCentres) {
    tiff_io f;
    ASSERT_TRUE(f.Create(2, 2, 1, 32));
    f.SetPixel(0, 0, 1, 0);
    f.SetPixel(1, 0, 2, 0);
    f.SetPixel(0, 1, 3, 0);
    f.SetPixel(1, 1, 4, 0);
    EXPECT_FLOAT_EQ(f.GetPixelF(0, 0, 0), 1.0f);
    // Coordinates span the image from 0 to 1 with pixel centres at (i + 0.5) / size. Here 0.75 * 2
    // - 0.5 = 1 and 0.25 * 2 - 0.5 = 0, which is exactly pixel (1, 0). At (0, 0) the position is
    // half a pixel outside and clamps to the first pixel.
    EXPECT_FLOAT_EQ(f.GetPixelF(0.75f, 0.25f, 0), 2.0f);
    // The middle weighs all four pixels equally: (1 + 2 + 3 + 4) / 4 = 2.5.
    EXPECT_FLOAT_EQ(f.GetPixelF(0.5f, 0.5f, 0), 2.5f);
}

TEST(Tiff32, TiffRoundTripsByteForByte) {
    TempDir dir;
    for (int channels : {1, 3, 7})
        for (int bits : {8, 16, 32}) {
            tiff_io out;
            ASSERT_TRUE(out.Create(5, 3, channels, bits));
            // The cast keeps the low 8 bits. Since 37 is odd, values repeat only after 256 bytes,
            // so shifted bytes or swapped rows would show.
            for (int i = 0; i < out.RowBytes * out.Height; ++i) out.GetPtr(0)[i] = static_cast<unsigned char>(i * 37 + 11);
            // The name is the same in each round, so every write after the first also has to
            // replace an existing file.
            const std::string file = dir.File("r.tif");
            ASSERT_TRUE(out.write(file.c_str()));
            tiff_io in;
            ASSERT_TRUE(in.read(file.c_str())) << channels << " " << bits;
            EXPECT_EQ(in.Width, 5);
            EXPECT_EQ(in.GetNumChannels(), channels);
            EXPECT_EQ(in.GetBitsPerChannel(), bits);
            // Comparing memory and not floats matters for 32 bits, where the byte pattern may form
            // a NaN, which is unequal even to itself.
            EXPECT_EQ(std::memcmp(in.GetPtr(0), out.GetPtr(0), static_cast<size_t>(out.RowBytes * out.Height)), 0);
        }
    // No partial file may be left beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir.File("r.tif.part")));
}

TEST(Tiff32, WriteFailureIsReported) {
    TempDir dir;
    tiff_io out;
    ASSERT_TRUE(out.Create(2, 2, 1, 8));
    // The temporary stream closes at the end of the statement, so `plain` exists as an ordinary
    // file before the writes. A path below a file cannot be created, whatever rights the user has.
    std::ofstream(dir.File("plain")) << "x";
    EXPECT_FALSE(out.write(dir.File("plain/a.tif").c_str()));
    EXPECT_FALSE(out.write(dir.File("plain/a.exr").c_str()));
    // The folder is writable here; the write fails because the image has no samples.
    tiff_io none;
    EXPECT_FALSE(none.write(dir.File("b.tif").c_str()));
}

TEST(Tiff32, DamagedFilesReadNothing) {
    TempDir dir;
    tiff_io out;
    ASSERT_TRUE(out.Create(16, 8, 3, 16));
    // The largest value is (15 + 7) / 24, about 0.92, so nothing is clamped. Only channel 1 gets
    // the gradient.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) out.SetPixel(x, y, (x + y) / 24.0f, 1);
    ASSERT_TRUE(out.write(dir.File("d.tif").c_str()));
    const std::string bytes = Bytes(dir.File("d.tif"));
    // From one to fifteen sixteenths of the file are kept, so each cut loses at least the tail.
    // Each must be refused as a whole, leaving neither a buffer nor a width.
    for (int k = 1; k < 16; ++k) {
        const std::string cut = dir.File("cut.tif");
        std::ofstream(cut, std::ios::binary) << bytes.substr(0, bytes.size() * k / 16);
        tiff_io in;
        EXPECT_FALSE(in.read(cut.c_str())) << k;
        EXPECT_EQ(in.GetPtr(0), nullptr);
        EXPECT_EQ(in.Width, 0);
    }
    tiff_io missing;
    EXPECT_FALSE(missing.read(dir.File("none.tif").c_str()));
}

TEST(Tiff32, PngOfOneChannelIsGrey) {
    // The PNG goes through the image codecs and service, so both are installed before the write.
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    TempDir dir;
    tiff_io out;
    ASSERT_TRUE(out.Create(2, 1, 1, 32));
    // Both samples lie outside 0 .. 1 on purpose: 2 must end as 255 and -1 as 0.
    out.SetPixel(0, 0, 2.0f, 0);
    out.SetPixel(1, 0, -1.0f, 0);
    ASSERT_TRUE(out.write(dir.File("g.png").c_str()));
    tiff_io in;
    ASSERT_TRUE(in.read(dir.File("g.png").c_str()));
    // One channel is written but four come back: the grey value in red, green and blue, and an
    // opaque alpha. The check must stop the test, as bytes up to 7 are read below.
    ASSERT_EQ(in.GetNumChannels(), 4);
    const unsigned char* p = in.GetPtr(0);
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 255);
    EXPECT_EQ(p[2], 255);
    EXPECT_EQ(p[3], 255);
    // Byte 4 starts the second pixel, which is black, and byte 7 is its alpha.
    EXPECT_EQ(p[4], 0);
    EXPECT_EQ(p[7], 255);
}

TEST(Tiff32, OtherReadersSeeTheFloatFile) {
    if (!HasTool("tiffinfo") || !HasTool("convert")) GTEST_SKIP() << "tiffinfo or convert (libtiff-tools, imagemagick) is not installed";
    TempDir dir;
    tiff_io out;
    ASSERT_TRUE(out.Create(2, 1, 3, 32));
    const float values[6] = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.1f};
    // Six values fill two pixels of three channels: value 3, which is 0.75, goes to pixel 1,
    // channel 0.
    for (int i = 0; i < 6; ++i) out.SetPixel(i / 3, 0, values[i], i % 3);
    const std::string file = dir.File("f.tif");
    ASSERT_TRUE(out.write(file.c_str()));
    const std::string info = Shell("tiffinfo " + file);
    EXPECT_NE(info.find("Bits/Sample: 32"), std::string::npos) << info;
    EXPECT_NE(info.find("Sample Format: IEEE floating point"), std::string::npos) << info;
    EXPECT_NE(info.find("Photometric Interpretation: RGB color"), std::string::npos) << info;
    EXPECT_NE(info.find("Rows/Strip: 1"), std::string::npos) << info;
    // The text output has one line per pixel, with samples scaled to 0 .. 65535.
    const std::string txt = Shell("convert " + file + " -depth 16 txt:");
    int r, g, b;
    const size_t first = txt.find("0,0: (");
    ASSERT_NE(first, std::string::npos) << txt;
    ASSERT_EQ(std::sscanf(txt.c_str() + first, "0,0: (%d,%d,%d", &r, &g, &b), 3) << txt;
    EXPECT_NEAR(r, 0, 1);
    // The tolerance of 1 covers rounding in the other program: 0.25 * 65535 = 16383.75 and 0.5 *
    // 65535 = 32767.5.
    EXPECT_NEAR(g, 16384, 1);
    EXPECT_NEAR(b, 32768, 1);
    const size_t second = txt.find("1,0: (");
    ASSERT_NE(second, std::string::npos);
    ASSERT_EQ(std::sscanf(txt.c_str() + second, "1,0: (%d,%d,%d", &r, &g, &b), 3);
    // Likewise 0.75 * 65535 = 49151.25 and 0.1 * 65535 = 6553.5.
    EXPECT_NEAR(r, 49151, 1);
    EXPECT_NEAR(g, 65535, 1);
    EXPECT_NEAR(b, 6554, 1);
}

TEST(Tiff32, PhotometricFollowsTheChannelCount) {
    TempDir dir;
    // Two channels still count as grey; RGB starts at three.
    for (int channels : {1, 2, 3, 4}) {
        tiff_io out;
        ASSERT_TRUE(out.Create(3, 2, channels, 8));
        const std::string file = dir.File("p.tif");
        ASSERT_TRUE(out.write(file.c_str()));
        // Opened with libtiff itself, so the tags are checked without relying on the reader of
        // tiff_io.
        TIFF* tif = TIFFOpen(file.c_str(), "r");
        ASSERT_NE(tif, nullptr);
        // TIFFGetField is variadic and writes through the pointers unchecked, so each variable
        // must have the exact width of its tag: 16 bits for these three, 32 for the rows per
        // strip.
        uint16_t photometric = 0, samples = 0, compression = 0;
        uint32_t rows = 0;
        TIFFGetField(tif, TIFFTAG_PHOTOMETRIC, &photometric);
        TIFFGetField(tif, TIFFTAG_SAMPLESPERPIXEL, &samples);
        TIFFGetField(tif, TIFFTAG_COMPRESSION, &compression);
        TIFFGetField(tif, TIFFTAG_ROWSPERSTRIP, &rows);
        TIFFClose(tif);
        EXPECT_EQ(photometric, channels <= 2 ? PHOTOMETRIC_MINISBLACK : PHOTOMETRIC_RGB) << channels;
        EXPECT_EQ(samples, channels);
        EXPECT_EQ(compression, COMPRESSION_NONE);
        EXPECT_EQ(rows, 1u);
    }
}

TEST(Tiff32, DeclaredSizeBeyondTheDataAllocatesNothing) {
    TempDir dir;
    tiff_io out;
    ASSERT_TRUE(out.Create(4, 4, 1, 8));
    const std::string file = dir.File("big.tif");
    ASSERT_TRUE(out.write(file.c_str()));
    // Claim a far larger image in the header of the same small file.
    TIFF* tif = TIFFOpen(file.c_str(), "r+");
    ASSERT_NE(tif, nullptr);
    // The header now claims 20000 * 20000 = 400,000,000 bytes, while the file holds the 16 samples
    // of a 4 x 4 image.
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, 20000u);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, 20000u);
    // Stores the changed tags in the file and leaves the pixel data as it is.
    TIFFRewriteDirectory(tif);
    TIFFClose(tif);
    tiff_io in;
    EXPECT_FALSE(in.read(file.c_str()));
    EXPECT_EQ(in.GetPtr(0), nullptr);
}
