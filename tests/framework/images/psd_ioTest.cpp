// PSD documents: PackBits, the bytes written, reading back, layer access, sampling, padding,
// an independent reader, and damaged files.
#include "framework/images/psd_io.h"
#include "framework/images/cImage.h"

#include "ImageTestHelpers.h"
#include "LargeAllocationsFail.h"
#include "LogCapture.h"
#include "tests/support/TextFiles.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

void WriteAll(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }
uint32_t Be32(const std::string& s, size_t at) {
    return (uint32_t(uint8_t(s[at])) << 24) | (uint32_t(uint8_t(s[at + 1])) << 16) | (uint32_t(uint8_t(s[at + 2])) << 8) |
           uint8_t(s[at + 3]);
}
bool HaveTool(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

Bytes Pack(const Bytes& row) {
    DynArray<unsigned char, 1024> out;
    psdCompressTo(row.data(), out, static_cast<int>(row.size()), 1);
    return Bytes(out.Values, out.Values + out.NValues);
}

TEST(PsdPackBits, RowsPackAsRunsAndLiteralsAndDecodeBack) {
    Bytes literal300(300);
    for (int i = 0; i < 300; i++) literal300[i] = static_cast<unsigned char>(i % 2 ? 7 : i);
    struct Case {
        Bytes row;
        Bytes headers;  // the packet headers in order
        int size;  // row table included
    } cases[] = {
        {Bytes(6, 9), {static_cast<unsigned char>(-5)}, 4},
        {{10, 20, 20, 30}, {1, 1}, 8},
        {Bytes(200, 4), {static_cast<unsigned char>(1 - 126), static_cast<unsigned char>(1 - 74)}, 6},
        {literal300, {126, 126, 45}, 5 + 300},
        {{5}, {0}, 4},
    };
    for (const Case& c : cases) {
        const Bytes packed = Pack(c.row);
        ASSERT_EQ(static_cast<int>(packed.size()), c.size);
        EXPECT_EQ((packed[0] << 8) | packed[1], c.size - 2);
        Bytes headers;
        for (size_t at = 2; at < packed.size();) {
            const int n = static_cast<signed char>(packed[at]);
            headers.push_back(packed[at]);
            at += n < 0 ? 2 : n + 2;
        }
        EXPECT_EQ(headers, c.headers);
        Bytes back(c.row.size());
        EXPECT_EQ(psdDecompressTo(packed.data(), back.data(), static_cast<int>(back.size()), 1,
                                  static_cast<int>(packed.size()), true),
                  c.size);
        EXPECT_EQ(back, c.row);
    }
}

TEST(PsdPackBits, DecodingStopsAtTheEndOfTheSource) {
    const Bytes packed = Pack(Bytes(200, 4));
    Bytes back(200);
    EXPECT_EQ(psdDecompressTo(packed.data(), back.data(), 200, 1, 3, true), -1);
    EXPECT_EQ(psdDecompressTo(packed.data(), back.data(), 200, 1, 1, true), -1);
    EXPECT_EQ(psdDecompressTo(packed.data(), back.data(), 200, 1, 100, false), -1);
}

TEST(PsdBlendKeys, OperationsMapToKeysAndBack) {
    const int expected[27] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 3, 10, 0, 0};
    for (int op = 0; op < 27; op++) EXPECT_EQ(Ps23D_op(_3D2Ps_op(op)), expected[op]) << op;
    EXPECT_EQ(_3D2Ps_op(99), 0x6e6f726du);  // "norm"
    EXPECT_EQ(Ps23D_op(0x41424344u), 0);
}

class PsdTest : public imagetest::ScratchImages {
protected:
    std::string File(const char* name = "f.psd") { return root + "/" + name; }
    // Writes the bytes as a file and reads it: refused, empty, with one warning naming it.
    void ExpectRefused(const char* name, const std::string& bytes) {
        WriteAll(File(name), bytes);
        imagetest::LogCapture log;
        psd_io back;
        back.Read(File(name).c_str());
        EXPECT_EQ(back.Layers.NValues, 0) << name;
        EXPECT_EQ(back.Width, 0) << name;
        EXPECT_EQ(log.Count(File(name)), 1) << name;
    }
    // A w x h document with two layers of distinct colour words.
    void TwoLayers(psd_io* psd, int w, int h) {
        psd->Width = w;
        psd->Height = h;
        std::vector<uint32_t> a(w * h), b(w * h);
        for (int i = 0; i < w * h; i++) {
            a[i] = 0xff000000u | (i * 3 % 256) << 16 | (i * 5 % 256) << 8 | (i * 7 % 256);
            b[i] = 0x80000000u | 0x102030u;
        }
        psd->AddRGBMASK(a.data(), "First");
        psd->AddRGBMASK(b.data(), "Second layer");
        words = a;
    }
    std::vector<uint32_t> words;
};

TEST_F(PsdTest, EmptyDocumentLengths) {
    psd_io psd;
    psd.Width = 2;
    psd.Height = 3;
    psd.Write(File().c_str());
    const std::string s = morv_test::ReadTextFile(File());
    ASSERT_EQ(s.size(), 34u + 4 + 4 + 2 + 4 + 2 + 2 * 3 * 3);
    EXPECT_EQ(s.substr(0, 4), "8BPS");
    EXPECT_EQ(Be32(s, 34), 10u);
    EXPECT_EQ(Be32(s, 38), 6u);
    EXPECT_EQ(s.substr(s.size() - 18), std::string(18, '\xff'));
    EXPECT_FALSE(std::filesystem::exists(File() + ".tmp"));
}

TEST_F(PsdTest, RecordFieldsNamesAndFlags) {
    struct Case {
        const char* name;
        bool locked, hidden;
        int flags;
        int padded;
    } cases[] = {{"", false, false, 0, 4}, {"abc", false, true, 2, 4}, {"abcd", true, true, 15, 8}, {"ab", true, false, 13, 4}};
    for (const Case& c : cases) {
        psd_io psd;
        psd.Width = psd.Height = 2;
        const uint32_t w[4] = {1, 2, 3, 4};
        psd.AddRGBMASK(w, c.name);
        psd.Layers[0]->TransparencyLocked = c.locked;
        psd.Layers[0]->Hidden = c.hidden;
        psd.Layers[0]->BlendOp = 23;
        psd.Write(File().c_str());
        const std::string s = morv_test::ReadTextFile(File());
        EXPECT_EQ(Be32(s, 34) - 4, Be32(s, 38));
        const size_t record = 44;
        const size_t after = record + 18 + 4 * 6;
        EXPECT_EQ(s.substr(after, 8), "8BIMmul ");
        EXPECT_EQ(static_cast<uint8_t>(s[after + 10]), c.flags) << c.name;
        EXPECT_EQ(Be32(s, after + 12), static_cast<uint32_t>(8 + c.padded + (c.locked ? 16 : 0))) << c.name;
        EXPECT_EQ(s.find("8BIMlspf") != std::string::npos, c.locked) << c.name;
        psd_io back;
        back.Read(File().c_str());
        ASSERT_EQ(back.Layers.NValues, 1) << c.name;
        EXPECT_STREQ(back.Layers[0]->Name.GetText(), c.name);
        EXPECT_EQ(back.Layers[0]->TransparencyLocked, c.locked);
        EXPECT_EQ(back.Layers[0]->Hidden, c.hidden);
        EXPECT_EQ(back.Layers[0]->BlendOp, 3);
        std::unique_ptr<uint32_t[]> got(back.GetRGBMASK(0, 2, 2));
        EXPECT_EQ(std::vector<uint32_t>(got.get(), got.get() + 4), std::vector<uint32_t>(w, w + 4));
    }
}

TEST_F(PsdTest, LayerAccessRoundTrips) {
    psd_io psd;
    TwoLayers(&psd, 5, 4);
    ASSERT_TRUE(psd.Layers[0]->Packed);
    std::unique_ptr<uint32_t[]> got(psd.GetRGBMASK(0, 5, 4));
    EXPECT_EQ(std::vector<uint32_t>(got.get(), got.get() + 20), words);
    EXPECT_TRUE(psd.Layers[0]->Packed);
    int count = 0;
    std::unique_ptr<unsigned char[]> bytes(psd.GetMultichannel8bit(count, "First"));
    ASSERT_EQ(count, 4);
    for (int i = 0; i < 20; i++) {
        for (int k = 0; k < 4; k++) EXPECT_EQ(bytes[i * 4 + k], (words[i] >> (8 * k)) & 0xff);
    }
    EXPECT_EQ(psd.GetMultichannel8bit(count, "none"), nullptr);

    Bytes in(20 * 4);
    for (size_t i = 0; i < in.size(); i++) in[i] = static_cast<unsigned char>(i * 11);
    psd.AddMultichannel8bit(in.data(), 4, "multi");
    bytes.reset(psd.GetMultichannel8bit(count, 2));
    for (int i = 0; i < 20; i++) {
        const int order[4] = {2, 1, 0, 3};
        for (int k = 0; k < 4; k++) EXPECT_EQ(bytes[i * 4 + k], in[i * 4 + order[k]]);
    }
    std::vector<uint16_t> deep(20 * 3);
    for (size_t i = 0; i < deep.size(); i++) deep[i] = static_cast<uint16_t>(i * 1000);
    EXPECT_EQ(psd.AddMultichannel16bit(deep.data(), 3, "deep"), 4);
    std::unique_ptr<uint16_t[]> back(psd.GetMultichannel16bit(count, 3));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::vector<uint16_t>(back.get(), back.get() + 60), deep);
    // Five channels: identifiers 0, 1, 2, 3, -1.
    Bytes five(20 * 5, 1);
    psd.AddMultichannel8bit(five.data(), 5, nullptr);
    const psd_Layer& l = *psd.Layers[4];
    ASSERT_EQ(l.ChannelIds.NValues, 5);
    EXPECT_EQ(l.ChannelIds[3], 3);
    EXPECT_EQ(l.ChannelIds[4], -1);
}

TEST_F(PsdTest, Sampling) {
    psd_io psd;
    psd.Width = 4;
    psd.Height = 2;
    Bytes grey = {0, 255, 0, 0, 10, 20, 30, 40};
    psd.AddMultichannel8bit(grey.data(), 1, "g");
    EXPECT_EQ(psd.GetIValue(0, 0, 0, 0), 0);
    EXPECT_EQ(psd.GetIValue(0, 0, 1, 0), 255);
    EXPECT_EQ(psd.GetIValue(0, 0, 4, 0), 0);
    EXPECT_EQ(psd.GetIValue(0, 1, 0, 0), 0);
    EXPECT_EQ(psd.GetInterpValue(0, 0, 0.0f, 0.0f), 0);
    EXPECT_EQ(psd.GetInterpValue(0, 0, 0.125f, 0.0f), 127);
    EXPECT_EQ(psd.GetInterpValue(0, 0, 0.25f, 0.5f), 20);
    // Half the canvas size samples at u = x / width.
    std::vector<uint32_t> w(8);
    for (int i = 0; i < 8; i++) w[i] = 0x01020304u * (i + 1);
    psd.AddRGBMASK(w.data(), "c");
    std::unique_ptr<uint32_t[]> half(psd.GetRGBMASK(1, 2, 1));
    EXPECT_EQ(half[0], w[0]);
}

TEST_F(PsdTest, PaddingGrowsRingByRing) {
    psd_io psd;
    psd.Width = psd.Height = 7;
    std::vector<uint32_t> w(49, 0);
    w[3 * 7 + 3] = 0xff405060u;
    psd.AddRGBMASK(w.data(), "paint");
    psd.CreateCommonPadding(0);
    EXPECT_TRUE(psd.Layers[0]->Packed);
    psd.CreateCommonPadding(1);
    std::unique_ptr<uint32_t[]> got(psd.GetRGBMASK(0, 7, 7));
    for (int y = 0; y < 7; y++) {
        for (int x = 0; x < 7; x++) {
            const int d = std::abs(x - 3) + std::abs(y - 3);
            EXPECT_EQ(got[y * 7 + x], d <= 1 ? 0xff405060u : 0u) << x << "," << y;
        }
    }
    psd_io wire;
    wire.Width = wire.Height = 7;
    wire.AddRGBMASK(w.data(), "Wireframe");
    wire.CreateCommonPadding(2);
    got.reset(wire.GetRGBMASK(0, 7, 7));
    EXPECT_EQ(got[3 * 7 + 4], 0u);
}

TEST_F(PsdTest, PaddingSecondRingTakesTheMeanOfCoveredNeighbours) {
    psd_io psd;
    psd.Width = psd.Height = 7;
    std::vector<uint32_t> w(49, 0);
    w[3 * 7 + 3] = 0xff000064u;  // 100 in the blue channel
    w[3 * 7 + 4] = 0xff0000c8u;  // 200
    psd.AddRGBMASK(w.data(), "paint");
    psd.CreateCommonPadding(2);
    std::unique_ptr<uint32_t[]> got(psd.GetRGBMASK(0, 7, 7));
    auto blue = [&](int x, int y) { return static_cast<int>(got[y * 7 + x] & 0xff); };
    // First ring: each new pixel sees both painted ones among its eight neighbours, or one.
    EXPECT_EQ(blue(3, 2), 150);
    EXPECT_EQ(blue(4, 2), 150);
    EXPECT_EQ(blue(2, 3), 100);
    EXPECT_EQ(blue(5, 3), 200);
    // Second ring: (2, 2) sees (3, 2), (2, 3) and (3, 3); (3, 1) sees (3, 2) and (4, 2) only,
    // since its other neighbours are filled in the same ring.
    EXPECT_EQ(blue(2, 2), (150 + 100 + 100 + 1) / 3);
    EXPECT_EQ(blue(3, 1), 150);
    EXPECT_EQ(blue(3, 0), 0);
}

// The bytes of a minimal flat (composite-only) file, raw; channel c holds 10 * (c + 1).
std::string Flat(int w, int h, uint16_t compression, int channels = 3) {
    std::string s = "8BPS";
    auto u16 = [&](unsigned v) { s += char(v >> 8), s += char(v); };
    auto u32 = [&](uint32_t v) { u16(v >> 16), u16(v & 0xffff); };
    u16(1);
    s += std::string(6, '\0');
    u16(channels), u32(h), u32(w), u16(8), u16(3), u32(0), u32(0);
    u32(4), u32(0);
    u32(0);  // global mask length
    u16(compression);
    for (int c = 0; c < channels; c++) s += std::string(w * h, char(10 * (c + 1)));
    return s;
}

TEST_F(PsdTest, FlatFileReadsAsPreview) {
    WriteAll(File(), Flat(3, 2, 0));
    psd_io psd;
    psd.Read(File().c_str());
    ASSERT_EQ(psd.Layers.NValues, 1);
    const psd_Layer& l = *psd.Layers[0];
    EXPECT_STREQ(l.Name.GetText(), "Preview");
    EXPECT_EQ(l.NumChannels, 3);
    ASSERT_EQ(l.ChannelIds.NValues, 3);
    ASSERT_EQ(l.ChannelData.NValues, 3);
    for (int c = 0; c < 3; c++) {
        EXPECT_EQ(l.ChannelIds[c], c);
        EXPECT_EQ(l.ChannelData[c][5], 10 * (c + 1));
    }
    // Five channels: the layer keeps four, with as many identifiers as planes.
    WriteAll(File(), Flat(3, 2, 0, 5));
    psd_io five;
    five.Read(File().c_str());
    ASSERT_EQ(five.Layers.NValues, 1);
    const psd_Layer& f = *five.Layers[0];
    EXPECT_EQ(f.NumChannels, 4);
    ASSERT_EQ(f.ChannelIds.NValues, 4);
    ASSERT_EQ(f.ChannelData.NValues, 4);
    EXPECT_EQ(f.ChannelIds[3], -1);
    EXPECT_EQ(f.ChannelData[3][0], 40);
    imagetest::LogCapture log;
    WriteAll(File(), Flat(3, 2, 2));
    psd_io bad;
    bad.Read(File().c_str());
    EXPECT_EQ(bad.Layers.NValues, 0);
    EXPECT_EQ(log.Count(File()), 1);
}

TEST_F(PsdTest, LayerCountsAndDepths) {
    psd_io psd;
    TwoLayers(&psd, 3, 3);
    psd.Write(File().c_str());
    std::string s = morv_test::ReadTextFile(File());
    struct Case {
        int16_t count;
        int layers;
    } cases[] = {{-2, 2}, {151, 0}, {static_cast<int16_t>(0x8000), 0}};
    for (const Case& c : cases) {
        std::string t = s;
        t[42] = char(uint16_t(c.count) >> 8);
        t[43] = char(c.count);
        WriteAll(File("c.psd"), t);
        imagetest::LogCapture log;
        psd_io back;
        back.Read(File("c.psd").c_str());
        EXPECT_EQ(back.Layers.NValues, c.layers) << c.count;
        EXPECT_EQ(log.Count(File("c.psd")), c.layers == 0 ? 1 : 0) << c.count;
    }
    std::string t = s;
    t[23] = 1;  // depth 1
    ExpectRefused("c.psd", t);
    psd_io one;
    one.Width = one.Height = 1;
    one.Depth = 1;
    one.Write(File("d.psd").c_str());
    EXPECT_FALSE(std::filesystem::exists(File("d.psd")));
}

TEST_F(PsdTest, CutFilesAreRefusedWithOneWarning) {
    psd_io psd;
    TwoLayers(&psd, 6, 5);
    psd.Write(File().c_str());
    const std::string whole = morv_test::ReadTextFile(File());
    for (int k = 1; k < 16; k++) {
        // The composite of a layered file is not read, so cuts inside it are not damage.
        const size_t at = whole.size() * k / 16;
        if (at >= whole.size() - 2 - 6 * 5 * 3) continue;
        WriteAll(File("cut.psd"), whole.substr(0, at));
        imagetest::LogCapture log;
        psd_io back;
        back.Read(File("cut.psd").c_str());
        EXPECT_EQ(back.Layers.NValues, 0) << k;
        EXPECT_EQ(back.Width, 0) << k;
        EXPECT_EQ(log.Count(File("cut.psd")), 1) << k;
    }
    // A layer claiming a huge rectangle over a few bytes of data is refused.
    std::string huge = whole;
    huge[44 + 8] = 0x7f;  // bottom
    WriteAll(File("huge.psd"), huge);
    psd_io back;
    back.Read(File("huge.psd").c_str());
    EXPECT_EQ(back.Layers.NValues, 0);
}

TEST_F(PsdTest, WrittenLayersReadBackAndLoadAsImage) {
    psd_io psd;
    TwoLayers(&psd, 6, 5);
    psd.Write(File().c_str());
    psd_io back;
    back.Read(File().c_str());
    ASSERT_EQ(back.Layers.NValues, 2);
    EXPECT_EQ(back.Width, 6);
    EXPECT_STREQ(back.Layers[1]->Name.GetText(), "Second layer");
    std::unique_ptr<uint32_t[]> got(back.GetRGBMASK(0, 6, 5));
    EXPECT_EQ(std::vector<uint32_t>(got.get(), got.get() + 30), words);
    // Into an image: the colour words' bytes, blue first, are an Rgba8 pixel row.
    comms::cImage image(comms::cFormat::Rgba8, 6, 5, 1, 1);
    std::memcpy(image.GetPixels(0), got.get(), 30 * 4);
    EXPECT_EQ(image.GetPixels(0)[7 * 4 + 0], words[7] & 0xff);
    EXPECT_EQ(image.GetPixels(0)[7 * 4 + 3], words[7] >> 24);
}

// A document whose file cannot take its name (a folder stands there) is reported as not written,
// and what stood there stays; a written one says so.
TEST_F(PsdTest, WriteTellsWhetherTheFileTookItsName) {
    psd_io psd;
    TwoLayers(&psd, 4, 4);
    EXPECT_TRUE(psd.Write(File("ok.psd").c_str()));
    std::filesystem::create_directory(File("taken.psd"));
    EXPECT_FALSE(psd.Write(File("taken.psd").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(File("taken.psd")));
}

TEST_F(PsdTest, IndependentReaderSeesTheLayers) {
    if (!HaveTool("identify") || !HaveTool("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    psd_io psd;
    TwoLayers(&psd, 6, 5);
    psd.Layers[1]->Left = 1;
    psd.Layers[1]->Right = 6;
    psd.Write(File().c_str());
    const std::string out = root + "/identify.txt";
    ASSERT_EQ(std::system(("identify -format '%[label]|%w|%h\\n' '" + File() + "' > '" + out + "' 2>/dev/null").c_str()), 0);
    EXPECT_EQ(morv_test::ReadTextFile(out), "|6|5\nFirst|6|5\nSecond layer|5|5\n");
    ASSERT_EQ(std::system(("convert '" + File() + "[1]' -depth 8 txt:- > '" + out + "' 2>/dev/null").c_str()), 0);
    const std::string text = morv_test::ReadTextFile(out);
    char expected[64];
    // Pixel (2, 0) of the first layer.
    std::snprintf(expected, sizeof(expected), "2,0: (%u,%u,%u,255)", (words[2] >> 16) & 0xff, (words[2] >> 8) & 0xff,
                  words[2] & 0xff);
    EXPECT_NE(text.find(expected), std::string::npos) << text;
}

} // namespace

namespace {

// A document with one 3-channel layer of w x h filled with 0x11, written by the program, then
// its canvas and depth fields patched as a hostile file would claim them.
std::string PatchedLayered(const std::string& path, int w, int h, uint32_t canvasW, uint32_t canvasH, uint16_t depth) {
    psd_io psd;
    psd.Width = w;
    psd.Height = h;
    Bytes in(size_t(w) * h * 3, 0x11);
    psd.AddMultichannel8bit(in.data(), 3, "stamp");
    psd.Write(path.c_str());
    std::string s = morv_test::ReadTextFile(path);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int k = 0; k < 4; k++) s[at + k] = char(v >> (24 - 8 * k));
    };
    put32(14, canvasH);
    put32(18, canvasW);
    s[22] = char(depth >> 8), s[23] = char(depth);
    return s;
}

// The patched document of a 3 x 2 layer written to `path` and read into `psd`.
void ReadPatched(const std::string& path, psd_io* psd, uint32_t canvasW, uint32_t canvasH, uint16_t depth) {
    WriteAll(path, PatchedLayered(path + ".src", 3, 2, canvasW, canvasH, depth));
    psd->Read(path.c_str());
}

} // namespace

TEST_F(PsdTest, HostileClaimsAreRefusedBeforeAllocating) {
    // Canvases past the format's 30000 per side, and a layer rectangle that large over a few
    // bytes, are refused with one warning naming the file; the largest legal side still reads.
    struct Case {
        uint32_t w, h;
        uint16_t depth;
        bool read;
    } cases[] = {{100000, 100000, 8, false}, {100000, 100000, 16, false}, {30001, 1, 8, false},
                 {1, 30001, 16, false},      {30000, 2, 8, true},         {3, 2, 16, true}};
    for (const Case& c : cases) {
        WriteAll(File("big.psd"), PatchedLayered(File("p.psd"), 3, 2, c.w, c.h, c.depth));
        imagetest::LogCapture log;
        psd_io back;
        back.Read(File("big.psd").c_str());
        EXPECT_EQ(back.Layers.NValues, c.read ? 1 : 0) << c.w << " x " << c.h;
        EXPECT_EQ(back.Width, c.read ? int(c.w) : 0) << c.w << " x " << c.h;
        EXPECT_EQ(log.Count(File("big.psd")), c.read ? 0 : 1) << c.w << " x " << c.h;
    }
}

TEST_F(PsdTest, SixteenBitAccessReadsOnlyInsideEachPlane) {
    // A 16-bit layered file keeps one byte per sample in its planes: a 16-bit read of them
    // would pass their end, so they read as missing data; 8-bit access still sees them.
    psd_io psd;
    ReadPatched(File("deep.psd"), &psd, 3, 2, 16);
    ASSERT_EQ(psd.Layers.NValues, 1);
    int count = 0;
    std::unique_ptr<uint16_t[]> wide(psd.GetMultichannel16bit(count, 0));
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::vector<uint16_t>(wide.get(), wide.get() + 18), std::vector<uint16_t>(18, 0));
    std::unique_ptr<unsigned char[]> narrow(psd.GetMultichannel8bit(count, 0));
    EXPECT_EQ(std::vector<unsigned char>(narrow.get(), narrow.get() + 18), Bytes(18, 0x11));
    // A packed 8-bit layer is no 16-bit plane either, and a 16-bit layer is never packed, so
    // reading it as bytes first leaves its samples whole.
    psd_io mixed;
    mixed.Width = 3;
    mixed.Height = 2;
    std::vector<uint16_t> deep(18, 0x1234);
    mixed.AddMultichannel16bit(deep.data(), 3, "deep");
    Bytes flat(18, 7);
    mixed.AddMultichannel8bit(flat.data(), 3, "flat");
    narrow.reset(mixed.GetMultichannel8bit(count, 0));
    wide.reset(mixed.GetMultichannel16bit(count, 0));
    EXPECT_EQ(std::vector<uint16_t>(wide.get(), wide.get() + 18), deep);
    wide.reset(mixed.GetMultichannel16bit(count, 1));
    EXPECT_EQ(std::vector<uint16_t>(wide.get(), wide.get() + 18), std::vector<uint16_t>(18, 0));
}

TEST_F(PsdTest, DamagedCompositesFreeTheirPlanes) {
    // The row counts of these composites pass the bytes that follow: the planes allocated for
    // them must go with the refusal (the sanitizer build reports a leak otherwise).
    const std::string files[] = {Flat(3, 2, 1) + std::string(20, '\x0a'), Flat(3, 2, 1, 4) + std::string(8, '\x7f')};
    for (const std::string& bytes : files) ExpectRefused("bad.psd", bytes);
    // A packed composite too short for one packet per row is refused before any plane is made.
    WriteAll(File("short.psd"), Flat(300, 2, 1).substr(0, 26 + 8 + 8 + 4 + 2 + 12 + 4));
    psd_io shortFile;
    shortFile.Read(File("short.psd").c_str());
    EXPECT_EQ(shortFile.Layers.NValues, 0);
}

TEST_F(PsdTest, LayerBuffersMemoryCannotGiveAreRefusals) {
    // A sound 2000 x 1500 canvas whose canvas-sized buffers the machine cannot give: each
    // accessor answers null with a warning, and the document stays usable afterwards.
    psd_io psd;
    ReadPatched(File("wide.psd"), &psd, 2000, 1500, 8);
    ASSERT_EQ(psd.Layers.NValues, 1);
    int count = 0;
    {
        imagetest::LargeAllocationsFail fail(1 << 20);
        imagetest::LogCapture log;
        EXPECT_EQ(psd.GetMultichannel8bit(count, 0), nullptr);
        EXPECT_EQ(psd.GetMultichannel16bit(count, 0), nullptr);
        EXPECT_EQ(psd.GetRGBMASK(0, 2000, 1500), nullptr);
        EXPECT_EQ(log.Count("PSD layer pixels"), 3);
    }
    std::unique_ptr<unsigned char[]> bytes(psd.GetMultichannel8bit(count, 0));
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes[2 * 3 + 1], 0x11);
}
