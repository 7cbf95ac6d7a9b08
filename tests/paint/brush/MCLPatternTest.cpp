// The multi-channel pattern: its ".mclp" file (layout, round trip, hostile and truncated
// files, safe replacement), conversion from ordinary images, and wrapped bilinear sampling.
#include "paint/brush/MCLPattern.h"

#include "tests/framework/images/LargeAllocationsFail.h"

#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/images/psd_io.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"

#include <gtest/gtest.h>
#include <tiffio.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Writes patterns, pictures and deliberately broken files into a folder of its own and reads them
// back through MCLPattern. Native files must return bit for bit, while PSD documents and ordinary
// bitmaps are converted into texels of colour, height, specular and erase mask. Refused input is
// judged by three things: the false result, the message in the log and the pattern's earlier
// content, which has to survive. The sampling checks at the end need no files and work on texels
// set in memory.
class PatternFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folder.
        root = fs::temp_directory_path() / ("morv_mclp_" + std::to_string(getpid()));
        fs::create_directories(root);
        comms::cIO::SetDefaultSourceFolder(root.string().c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
    }
    void TearDown() override { fs::remove_all(root); }

    std::string Path(const char* name) const { return (root / name).string(); }
    static std::vector<unsigned char> Read(const std::string& p) {
        std::ifstream in(p, std::ios::binary);
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), {});
    }
    static void Write(const std::string& p, const std::vector<unsigned char>& bytes) {
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    // The log keeps growing, so a caller that wants only new messages must note its length first
    // and search from there.
    static std::string LogText() { return comms::cLog::GetLog()->m_Str; }

    // A pattern whose every texel differs in every field.
    static void Fill(MCLPattern& p, int w, int h) {
        // Heights start at -3, so negative values are covered too. The colour product wraps around
        // as unsigned arithmetic for larger patterns, and i / 4096 stays below 1 up to 64 x 64
        // texels.
        p.CreateEmpty(w, h);
        for (int i = 0; i < w * h; ++i)
            p.Texels()[i] = MCLTexel{0x01020304u * unsigned(i + 1), i * 0.37f - 3, i / 4096.f, 1.f / (i + 1)};
    }

    fs::path root;
};

} // namespace

TEST_F(PatternFiles, FileLayoutAndBitExactRoundTrip) {
    MCLPattern p;
    Fill(p, 64, 64);
    const std::string file = Path("pen.mclp");
    ASSERT_TRUE(p.SaveToFile(file.c_str()));
    const std::vector<unsigned char> bytes = Read(file);
    // A 12-byte header (tag, width and height of 4 bytes each) and 64 x 64 texels of 16 bytes: 12
    // + 65536 = 65548.
    ASSERT_EQ(bytes.size(), 65548u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "PLCM");
    // The low byte of the little-endian width; the height follows 4 bytes later.
    EXPECT_EQ(bytes[4], 64);
    EXPECT_EQ(bytes[8], 64);

    MCLPattern q;
    ASSERT_TRUE(q.ReadFromFile(file.c_str()));
    ASSERT_EQ(q.Width(), 64);
    ASSERT_EQ(q.Height(), 64);
    // Compared as raw bytes, since the floats have to return bit for bit and not merely close.
    EXPECT_EQ(std::memcmp(q.Texels(), p.Texels(), 64 * 64 * sizeof(MCLTexel)), 0);
    EXPECT_STREQ(q.FileName.GetText(), file.c_str());
    // Deactivation drops the texels but keeps FileName, which Activate needs to load them again.
    q.DeActivate();
    EXPECT_FALSE(q.HasTexels());
    q.Activate();
    EXPECT_EQ(q.Width(), 64) << "activation reloads the pattern's own file";
}

TEST_F(PatternFiles, DamagedFilesAreRefusedByNameAndKeepThePattern) {
    MCLPattern source;
    Fill(source, 3, 2);
    const std::string good = Path("good.mclp");
    ASSERT_TRUE(source.SaveToFile(good.c_str()));
    const std::vector<unsigned char> bytes = Read(good);

    MCLPattern kept;
    Fill(kept, 2, 2);
    const MCLTexel first = kept.Texels()[0];
    const std::string bad = Path("bad.mclp");
    // The 3 x 2 pattern takes 12 + 6 * 16 = 108 bytes, so this cuts the file at each length from 0
    // to 107: inside the tag, the sizes and every texel.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        Write(bad, std::vector<unsigned char>(bytes.begin(), bytes.begin() + long(cut)));
        // Searching from this offset keeps the message of an earlier cut from satisfying the
        // check.
        const size_t before = LogText().size();
        EXPECT_FALSE(kept.ReadFromFile(bad.c_str())) << cut;
        EXPECT_NE(LogText().find(bad, before), std::string::npos) << "message names the file at cut " << cut;
        ASSERT_EQ(kept.Width(), 2) << cut;
        EXPECT_EQ(std::memcmp(&kept.Texels()[0], &first, sizeof first), 0);
    }
    // A header claiming 65536 x 65536 texels with nothing behind it.
    std::vector<unsigned char> huge(bytes.begin(), bytes.begin() + 4);
    // Appends both sizes low byte first. Their product is 2^32, which becomes 0 in 32 bits, so a
    // size computed that way would make this header look like an empty pattern.
    for (unsigned v : {65536u, 65536u})
        for (int s = 0; s < 32; s += 8) huge.push_back(static_cast<unsigned char>(v >> s));
    Write(bad, huge);
    EXPECT_FALSE(kept.ReadFromFile(bad.c_str()));
    EXPECT_EQ(kept.Width(), 2);
    // A wrong tag.
    std::vector<unsigned char> tag = bytes;
    tag[0] = 'X';
    Write(bad, tag);
    EXPECT_FALSE(kept.ReadFromFile(bad.c_str()));
    // A refused file must not become the pattern's own name, because Activate reloads from that
    // name.
    EXPECT_STRNE(kept.FileName.GetText(), bad.c_str());
}

TEST_F(PatternFiles, FailedSaveKeepsTheOldFile) {
    MCLPattern p;
    Fill(p, 4, 4);
    const std::string file = Path("keep.mclp");
    ASSERT_TRUE(p.SaveToFile(file.c_str()));
    const std::vector<unsigned char> before = Read(file);
    MCLPattern empty;
    // A pattern without texels is refused before the existing file is touched.
    EXPECT_FALSE(empty.SaveToFile(file.c_str())) << "nothing to write";
    EXPECT_EQ(Read(file), before);
    // A folder cannot be made where a file stands.
    EXPECT_FALSE(p.SaveToFile(Path("keep.mclp/x.mclp").c_str()));
    EXPECT_EQ(Read(file), before);
}

// Patterns made from shipped pictures go into the user folder, whose pattern folder a first
// start has not made yet.
TEST_F(PatternFiles, ASaveMakesTheFolderItGoesInto) {
    MCLPattern p;
    Fill(p, 4, 4);
    const std::string file = Path("missing/folder/x.mclp");
    ASSERT_TRUE(p.SaveToFile(file.c_str()));
    MCLPattern back;
    ASSERT_TRUE(back.ReadFromFile(file.c_str()));
    EXPECT_EQ(back.Width(), 4);
}

TEST_F(PatternFiles, BitmapBecomesAWhitePatternAndTheSourceIsNotRewritten) {
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    comms::cImage image(comms::cFormat::Rgba8, 4, 2, 1, 1);
    unsigned char* px = image.GetPixels(0);
    for (int i = 0; i < 8; ++i) {
        // Grey levels climb from 0 to 210 in steps of 30. Heights are measured from the first
        // pixel, which is 0 here, so the highest is 210 / 255.
        const unsigned char v = static_cast<unsigned char>(i * 30);
        px[4 * i] = v, px[4 * i + 1] = v, px[4 * i + 2] = v;
        px[4 * i + 3] = i % 2 ? 255 : 0;  // alpha only 0 and 255: no real alpha
    }
    const std::string png = Path("leaf.png");
    ASSERT_TRUE(comms::cIO::SaveImage(png.c_str(), image));
    const std::vector<unsigned char> original = Read(png);

    MCLPattern p;
    ASSERT_TRUE(p.CreateFromBitmap(png.c_str(), true));
    EXPECT_EQ(Read(png), original) << "the user's image is left as it is";
    ASSERT_EQ(p.Width(), 4);
    ASSERT_EQ(p.Height(), 2);
    for (int i = 0; i < 8; ++i) EXPECT_EQ(p.Texels()[i].Color & 0xFFFFFFu, 0xFFFFFFu) << i;
    float highest = 0;
    for (int i = 0; i < 8; ++i) highest = std::max(highest, p.Texels()[i].Height);
    EXPECT_NEAR(highest, 210 / 255.f, 1e-6);
    EXPECT_EQ(p.Texels()[0].Height, 0) << "the first pixel is the reference level";

    // Converting with saving writes the pattern beside it and only then removes the image.
    MCLPattern saved;
    // ReadFromFile also accepts an ordinary image and, unlike the CreateFromBitmap call above,
    // replaces it on disk with a .mclp of the same base name.
    ASSERT_TRUE(saved.ReadFromFile(png.c_str()));
    EXPECT_TRUE(fs::exists(Path("leaf.mclp")));
    EXPECT_FALSE(fs::exists(png));
    // The image service pointer is process-wide, so it is cleared for the tests that follow.
    comms::cRender::s_Images = nullptr;
}

TEST_F(PatternFiles, UnreadableConversionsLeaveThePatternEmpty) {
    MCLPattern p;
    // None of these files exists, and each extension is tried through its own call.
    EXPECT_FALSE(p.CreateFromBitmap(Path("missing.png").c_str(), true));
    EXPECT_FALSE(p.CreateFromBitmap(Path("pen.tif").c_str(), true));
    EXPECT_FALSE(p.ReadFromPSD(Path("pen.psd").c_str()));
    EXPECT_FALSE(p.HasTexels());
}

TEST_F(PatternFiles, PsdRoundTripKeepsHeightsColoursAndMasks) {
    MCLPattern p;
    p.CreateEmpty(4, 2);
    for (int i = 0; i < 8; ++i) {
        // Quarter steps from -0.75 to 1 and masks of 0 or 1 are exact in floating point, so they
        // can be compared for equality. Specular in sevenths is not: 3 / 7 * 255 = 109.28 is
        // stored as 109, an error below 1 / 255.
        p.Texels()[i] = MCLTexel{0xFF000000u | unsigned(0x102030 + i * 0x010101), (i - 3) * 0.25f, i / 7.f, (i % 2) * 1.f};
    }
    // The document is read back into the same pattern, so the expected texels have to be copied
    // first.
    std::vector<MCLTexel> before(p.Texels(), p.Texels() + 8);
    ASSERT_TRUE(p.SaveToPSD(Path("pen.psd").c_str()));
    ASSERT_TRUE(p.ReadFromPSD(Path("pen.psd").c_str()));
    ASSERT_EQ(p.Width(), 4);
    ASSERT_EQ(p.Height(), 2);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(p.Texels()[i].Height, before[i].Height) << i;
        EXPECT_EQ(p.Texels()[i].Color, before[i].Color) << i;
        EXPECT_EQ(p.Texels()[i].EraseMask, before[i].EraseMask) << i;
        EXPECT_NEAR(p.Texels()[i].Specular, before[i].Specular, 1.0f / 255) << i;  // stored as 8 bits, truncated
    }
    // A folder that is a file can't take the document: the failure is reported.
    std::ofstream(Path("plain")) << "x";
    EXPECT_FALSE(p.SaveToPSD(Path("plain/pen.psd").c_str()));
}

namespace {

// A one-layer grey PSD of w x h (the flat form of a stamp) whose only non-zero pixel is (x, y).
void StampPsd(const std::string& path, int w, int h, int x, int y, int depth) {
    psd_io psd;
    psd.Width = w;
    psd.Height = h;
    psd.Depth = depth;
    if (depth == 16) {
        // Zero-filled by the vector, so only the pixel set below differs. The cast to size_t comes
        // before the multiplication, which therefore can't overflow an int.
        std::vector<uint16_t> grey(size_t(w) * h);
        grey[size_t(y) * w + x] = 0xffff;
        psd.AddMultichannel16bit(grey.data(), 1, "stamp");
    } else {
        std::vector<unsigned char> grey(size_t(w) * h);
        grey[size_t(y) * w + x] = 255;
        psd.AddMultichannel8bit(grey.data(), 1, "stamp");
    }
    ASSERT_TRUE(psd.Write(path.c_str()));
}

// A deflated one-channel TIFF of w x h zero bytes: a few dozen kilobytes for gigabytes of texels.
void DeflatedTiff(const std::string& path, int w, int h) {
    TIFF* tif = TIFFOpen(path.c_str(), "w");
    ASSERT_NE(tif, nullptr);
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, uint32_t(w));
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, uint32_t(h));
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, uint16_t(8));
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_ADOBE_DEFLATE);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, 256u);
    // One zero row is written again for every line, so the picture never has to be in memory as a
    // whole.
    std::vector<unsigned char> row(size_t(w), 0);
    for (int y = 0; y < h; ++y) TIFFWriteScanline(tif, row.data(), uint32_t(y), 0);
    TIFFClose(tif);
}

} // namespace

TEST_F(PatternFiles, PicturesPastTheLargestSideAreRefusedBeforeTheirTexels) {
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    // Wide and deep are over the limit of 8192 by their width alone, once with 8-bit and once with
    // 16-bit samples. The lit pixel of the corner stamp lies about 4123 pixels from the centre
    // (4000 across, 1000 down), so a square it can turn in needs a side of about 8246.
    StampPsd(Path("wide.psd"), 30000, 1, 29999, 0, 8);
    StampPsd(Path("deep.psd"), 9000, 1, 0, 0, 16);
    // Within the side itself, but the turning room of its corner pixel passes it.
    StampPsd(Path("corner.psd"), 8000, 2000, 7999, 1999, 8);
    DeflatedTiff(Path("bomb.tif"), 8200, 8200);
    comms::cImage wide;
    ASSERT_TRUE(CreateRgbaImage(wide, 8200, 1));
    ASSERT_TRUE(SaveRgbaImage(wide, Path("wide.png").c_str()));
    const char* psds[] = {"wide.psd", "deep.psd", "corner.psd"};
    const char* bitmaps[] = {"bomb.tif", "wide.png"};
    // The pattern comes in by reference and the call that fills it is evaluated before this body
    // runs, so HasTexels sees the state after the attempt. The closing quote in the search makes
    // the quoted file name end where it should.
    auto refused = [&](const char* name, bool result, const MCLPattern& p) {
        EXPECT_FALSE(result) << name;
        EXPECT_FALSE(p.HasTexels()) << name;
        EXPECT_NE(LogText().find(Path(name) + "\""), std::string::npos) << name;
        EXPECT_NE(LogText().find("8192"), std::string::npos) << name;
    };
    for (const char* name : psds) {
        MCLPattern p;
        // A pattern that already has a name of its own; the check after the loops makes sure
        // nothing was saved under it.
        p.FileName.Assign(Path("own.mclp").c_str());
        refused(name, p.ReadFromPSD(Path(name).c_str()), p);
    }
    for (const char* name : bitmaps) {
        MCLPattern p;
        refused(name, p.CreateFromBitmap(Path(name).c_str(), false), p);
    }
    EXPECT_FALSE(fs::exists(Path("own.mclp")));
    EXPECT_FALSE(fs::exists(Path("bomb.mclp")));
    EXPECT_FALSE(fs::exists(Path("wide.mclp")));
    // At the largest side itself a picture is still taken.
    StampPsd(Path("edge.psd"), 8192, 1, 4096, 0, 8);
    MCLPattern edge;
    edge.FileName.Assign(Path("edge.mclp").c_str());
    ASSERT_TRUE(edge.ReadFromPSD(Path("edge.psd").c_str()));
    // The lit pixel sits at the middle column, so turning it asks for no more room than the width
    // itself. At the far end of the row it would push the side past the limit.
    EXPECT_EQ(edge.Width(), 8192);
}

TEST_F(PatternFiles, SixteenBitFlatStampsReadTheirBigEndianSamples) {
    // A flat one-channel 16-bit PSD of 2 x 1 (composite only, raw): samples 0x1234 and 0.
    std::string s = "8BPS";
    // PSD numbers are big-endian: the high byte goes first, and a 32-bit value is its high half
    // followed by its low half.
    auto u16 = [&](unsigned v) { s += char(v >> 8), s += char(v & 0xff); };
    auto u32 = [&](uint32_t v) { u16(v >> 16), u16(v & 0xffff); };
    // Format version 1 and six reserved zero bytes.
    u16(1), s += std::string(6, '\0');
    // One channel, height 1, width 2, 16 bits and grey mode, followed by empty colour data and
    // empty resources.
    u16(1), u32(1), u32(2), u16(16), u16(1), u32(0), u32(0);
    u32(4), u32(0), u32(0);
    u16(0), u16(0x1234), u16(0);
    std::ofstream(Path("deep.psd"), std::ios::binary) << s;
    MCLPattern p;
    p.FileName.Assign(Path("own.mclp").c_str());
    ASSERT_TRUE(p.ReadFromPSD(Path("deep.psd").c_str()));
    // The corner pixel's turning room makes the square 3 wide; the row lands centred at row 1.
    ASSERT_EQ(p.Width(), 3);
    ASSERT_EQ(p.Height(), 3);
    // In a square 3 wide, index 3 is the first texel of row 1. Its height uses all 16 bits of the
    // sample, while the colour is white with only the high byte, 0x12, as alpha. Samples read in
    // the wrong byte order would give 0x3412 instead.
    const MCLTexel& t = p.Texels()[3];
    EXPECT_EQ(t.Height, 0x1234 / 65535.f);
    EXPECT_EQ(t.Color, (0x12u << 24) | 0xFFFFFFu);
    EXPECT_EQ(p.Texels()[4].Height, 0.f);
}

TEST_F(PatternFiles, TexelsMemoryCannotGiveAreARefusal) {
    // Sound pictures whose texels (over a megabyte each) the machine cannot give: the pattern
    // is refused with a warning naming the picture and keeps what it held.
    comms::cImages::InstallCodecs();
    comms::cImages::InstallImageService();
    // The pictures are made before large allocations start to fail, since making them may need
    // memory of its own.
    StampPsd(Path("stamp.psd"), 2000, 1, 1000, 0, 8);
    // 300 x 300 texels of 16 bytes are 1,440,000 bytes, over the limit of 1,048,576, while the
    // decoded picture at 4 bytes a pixel is only 360,000. That leaves the texels as the part that
    // fails.
    DeflatedTiff(Path("plain.tif"), 300, 300);
    comms::cImage square;
    ASSERT_TRUE(CreateRgbaImage(square, 300, 300));
    ASSERT_TRUE(SaveRgbaImage(square, Path("square.png").c_str()));
    MCLPattern p;
    p.FileName.Assign(Path("own.mclp").c_str());
    Fill(p, 2, 2);
    const std::vector<MCLTexel> before(p.Texels(), p.Texels() + 4);
    // In force from here on, so the texels to compare with were copied beforehand.
    imagetest::LargeAllocationsFail fail(1 << 20);
    EXPECT_FALSE(p.ReadFromPSD(Path("stamp.psd").c_str()));
    EXPECT_FALSE(p.CreateFromBitmap(Path("plain.tif").c_str(), true));
    EXPECT_FALSE(p.CreateFromBitmap(Path("square.png").c_str(), true));
    for (const char* name : {"stamp.psd", "plain.tif", "square.png"})
        EXPECT_NE(LogText().find("Not enough memory for the pattern of \"" + Path(name) + "\""), std::string::npos) << name;
    ASSERT_EQ(p.Width(), 2);
    EXPECT_EQ(std::memcmp(p.Texels(), before.data(), sizeof(MCLTexel) * 4), 0);
}

TEST(PatternSampling, WrapsAndInterpolates) {
    MCLPattern p;
    comms::cVec4 c(7, 7, 7, 7), ch(7, 7, 7, 7);
    // Without texels GetPoint returns false and leaves the caller's vectors at 7, while GetH gives
    // a height of 0.
    EXPECT_FALSE(p.GetPoint(0.5f, 0.5f, c, ch));
    EXPECT_EQ(c.x, 7);
    EXPECT_EQ(p.GetH(0.3f, 0.3f), 0);
    p.CreateEmpty(4, 2);
    for (int i = 0; i < 8; ++i) p.Texels()[i] = MCLTexel{unsigned(i * 10) | 0xFF000000u, float(i), 0.5f, 0};
    // Coordinates repeat with period 1 in both directions from the origin: 1.25 and -0.75 must
    // both read as 0.25.
    for (float v : {0.f, 0.25f, 0.5f, 0.9f}) {
        EXPECT_FLOAT_EQ(p.GetH(1.25f, v), p.GetH(0.25f, v));
        EXPECT_FLOAT_EQ(p.GetH(-0.75f, v), p.GetH(0.25f, v));
    }
    EXPECT_FLOAT_EQ(p.GetH(0.125f, 0), 0.5f) << "half way between texels 0 and 1";
    // u = 0.25 of 4 columns is column 1 and v = 0.5 of 2 rows is row 1, which is texel 1 * 4 + 1 =
    // 5 exactly, with no blending. Its height 5 arrives in ch.x, its specular in ch.y, and the low
    // colour byte 50 in c.x as 50 / 255.
    ASSERT_TRUE(p.GetPoint(0.25f, 0.5f, c, ch));
    EXPECT_FLOAT_EQ(ch.x, 5);
    EXPECT_NEAR(c.x, 50 / 255.f, 1e-6);
    EXPECT_NEAR(c.w, 1, 1e-6);
    EXPECT_FLOAT_EQ(ch.y, 0.5f);

    // With a single texel all the neighbours wrap back to it, so any coordinate, negative ones
    // included, gives its height.
    MCLPattern one;
    one.CreateEmpty(1, 1);
    one.Texels()[0] = MCLTexel{0x80FFFFFFu, 2, 1, 0};
    for (float u : {0.f, 0.3f, 17.5f, -2.2f}) EXPECT_FLOAT_EQ(one.GetH(u, u * 3), 2);

    MCLPattern small;
    // The target's size is set first and decides the reduction: 4 x 2 into 2 x 1 makes each texel
    // cover a 2 x 2 block. The first block holds heights 0, 1, 4 and 5, whose mean is 2.5.
    small.CreateEmpty(2, 1);
    small.CreateInterpolatedFrom(&p);
    EXPECT_FLOAT_EQ(small.Texels()[0].Height, 2.5f) << "mean of columns 0-1 of both rows";
}
