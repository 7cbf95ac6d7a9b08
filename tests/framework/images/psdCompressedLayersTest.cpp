// Layered PSDs whose channels are stored the ways other programs store them: PackBits rows with
// no-operation packets, zip and zip of row-wise differences at 8 and 16 bits, and files written
// by an independent writer, read with their layers in order.
#include "framework/images/psd_io.h"

#include "ImageTestHelpers.h"
#include "LogCapture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

bool HaveConvert() { return std::system("command -v convert >/dev/null 2>&1") == 0; }

void Put16(std::string& s, unsigned v) {
    s += char(v >> 8);
    s += char(v);
}
void Put32(std::string& s, uint32_t v) {
    Put16(s, v >> 16);
    Put16(s, v & 0xffffu);
}

std::string Zipped(const Bytes& raw) {
    uLongf size = compressBound(uLong(raw.size()));
    Bytes out(size);
    EXPECT_EQ(compress(out.data(), &size, raw.data(), uLong(raw.size())), Z_OK);
    return std::string(out.begin(), out.begin() + long(size));
}

// A w x h document of `depth` bits with one layer "p" of the given channels (ids 0, 1, ...), each
// stored as the given compression word over the given bytes, and a raw composite after it.
std::string OneLayerFile(int w, int h, int depth, unsigned compression, const std::vector<std::string>& channels,
                         unsigned mode = 3, const std::string& modeData = "") {
    std::string layer;
    Put32(layer, 0), Put32(layer, 0), Put32(layer, uint32_t(h)), Put32(layer, uint32_t(w));
    Put16(layer, unsigned(channels.size()));
    for (size_t c = 0; c < channels.size(); c++) Put16(layer, unsigned(c)), Put32(layer, uint32_t(channels[c].size() + 2));
    layer += "8BIMnorm";
    layer += char(255), layer += char(0), layer += char(0), layer += char(0);
    Put32(layer, 12), Put32(layer, 0), Put32(layer, 0);
    layer += char(1), layer += 'p', layer += char(0), layer += char(0);
    for (const std::string& data : channels) Put16(layer, compression), layer += data;
    std::string info;
    Put16(info, 1);
    info += layer;
    std::string s = "8BPS";
    Put16(s, 1), s += std::string(6, '\0'), Put16(s, 3), Put32(s, uint32_t(h)), Put32(s, uint32_t(w));
    Put16(s, unsigned(depth)), Put16(s, mode), Put32(s, uint32_t(modeData.size())), s += modeData, Put32(s, 0);
    Put32(s, uint32_t(info.size() + 8)), Put32(s, uint32_t(info.size()));
    s += info;
    Put32(s, 0);
    Put16(s, 0);
    s += std::string(size_t(w) * h * 3 * (depth / 8), '\0');
    return s;
}

class PsdCompressedLayers : public imagetest::ScratchImages {
protected:
    std::string File(const std::string& name) { return root + "/" + name; }
    // The bytes as a file read into `psd`; the warnings naming it.
    int Read(const std::string& bytes, psd_io* psd) {
        std::ofstream(File("in.psd"), std::ios::binary) << bytes;
        imagetest::LogCapture log;
        psd->Read(File("in.psd").c_str());
        return log.Count(File("in.psd"));
    }
    static Bytes Samples(psd_io& psd, int layer) {
        int count = 0;
        std::unique_ptr<unsigned char[]> bytes(psd.GetMultichannel8bit(count, layer));
        EXPECT_EQ(count, 3);
        return Bytes(bytes.get(), bytes.get() + size_t(psd.Width) * psd.Height * 3);
    }
    // The colour word (transparency, red, green, blue from the high byte) that the layer files
    // take of a pixel; three planes read as opaque.
    static uint32_t Word(psd_io& psd, int layer, int pixel) {
        std::unique_ptr<uint32_t[]> words(psd.GetRGBMASK(layer, psd.Width, psd.Height));
        return words[size_t(pixel)];
    }
};

TEST(PsdPackBitsRows, NoOperationPacketsAreSkippedWithinTheRowsCount) {
    // Rows of six 0xff ended by 0x80, and a literal pair after a no-operation packet.
    const Bytes plane = {0, 3, 0, 5, 0xfb, 0xff, 0x80, 0x80, 0x01, 7, 8, 0xfd, 9};
    Bytes back(12, 0);
    EXPECT_EQ(psdDecompressTo(plane.data(), back.data(), 6, 2, int(plane.size()), true), int(plane.size()));
    EXPECT_EQ(back, (Bytes{0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 7, 8, 9, 9, 9, 9}));
}

TEST_F(PsdCompressedLayers, ZipChannelsReadWithAndWithoutRowDifferences) {
    // Canvas 3 x 2. The 16-bit rows carry across the byte boundary (0x00ff + 1), which a bytewise
    // sum of the differences would get wrong; 16-bit samples keep their high byte.
    const Bytes plain8 = {10, 20, 30, 5, 5, 5}, deltas8 = {10, 10, 10, 5, 0, 0};
    const Bytes plain16 = {0x12, 0x34, 0x13, 0x34, 0x14, 0x34, 0x00, 0xff, 0x01, 0x00, 0x01, 0x01};
    const Bytes deltas16 = {0x12, 0x34, 0x01, 0x00, 0x01, 0x00, 0x00, 0xff, 0x00, 0x01, 0x00, 0x01};
    struct Case {
        int depth;
        unsigned compression;
        Bytes stored;
        Bytes plane;
    } cases[] = {
        {8, 2, plain8, plain8},
        {8, 3, deltas8, plain8},
        {16, 2, plain16, {0x12, 0x13, 0x14, 0x00, 0x01, 0x01}},
        {16, 3, deltas16, {0x12, 0x13, 0x14, 0x00, 0x01, 0x01}},
    };
    for (const Case& c : cases) {
        psd_io psd;
        const std::string zip = Zipped(c.stored);
        EXPECT_EQ(Read(OneLayerFile(3, 2, c.depth, c.compression, {zip, zip, zip}), &psd), 0) << c.depth << "/" << c.compression;
        ASSERT_EQ(psd.Layers.NValues, 1) << c.depth << "/" << c.compression;
        EXPECT_STREQ(psd.Layers[0]->Name.GetText(), "p");
        const Bytes got = Samples(psd, 0);
        for (int i = 0; i < 6; i++) EXPECT_EQ(got[size_t(i) * 3 + 1], c.plane[size_t(i)]) << c.depth << "/" << c.compression << " at " << i;
    }
}

TEST_F(PsdCompressedLayers, IndexedAndGreyLayersReadAsColour) {
    // Indexes 0, 1, 2 through a palette of red, green, blue (reds, then greens, then blues).
    std::string palette(768, '\0');
    palette[0] = palette[256 + 1] = palette[512 + 2] = char(255);
    const std::string indexes = Zipped({0, 1, 2, 2, 1, 0});
    psd_io indexed;
    EXPECT_EQ(Read(OneLayerFile(3, 2, 8, 2, {indexes}, 2, palette), &indexed), 0);
    ASSERT_EQ(indexed.Layers.NValues, 1);
    const uint32_t expected[] = {0xffff0000u, 0xff00ff00u, 0xff0000ffu, 0xff0000ffu, 0xff00ff00u, 0xffff0000u};
    for (int i = 0; i < 6; i++) EXPECT_EQ(Word(indexed, 0, i), expected[i]) << i;
    psd_io grey;
    EXPECT_EQ(Read(OneLayerFile(3, 2, 8, 0, {std::string("\x10\x20\x30\x40\x50\x60", 6)}, 1), &grey), 0);
    ASSERT_EQ(grey.Layers.NValues, 1);
    EXPECT_EQ(Word(grey, 0, 0), 0xff101010u);
    EXPECT_EQ(Word(grey, 0, 5), 0xff606060u);
}

TEST_F(PsdCompressedLayers, DamagedZipChannelsAndUnknownCompressionsAreRefused) {
    const Bytes plain = {10, 20, 30, 5, 5, 5};
    const std::string zip = Zipped(plain), cut = zip.substr(0, zip.size() - 3);
    const std::string shortPlane = Zipped(Bytes(5, 1)), longPlane = Zipped(Bytes(7, 1));
    struct Case {
        const char* why;
        unsigned compression;
        std::string data;
    } cases[] = {
        {"cut stream", 2, cut},
        {"not zip", 2, std::string(12, 'x')},
        {"too few bytes", 3, shortPlane},
        {"too many bytes", 2, longPlane},
        {"compression 4", 4, zip},
        {"empty channel", 2, ""},
    };
    for (const Case& c : cases) {
        psd_io psd;
        EXPECT_EQ(Read(OneLayerFile(3, 2, 8, c.compression, {zip, c.data, zip}), &psd), 1) << c.why;
        EXPECT_EQ(psd.Layers.NValues, 0) << c.why;
        EXPECT_EQ(psd.Width, 0) << c.why;
    }
    // A 30000 x 30000 layer over a few zip bytes is refused before its plane is made.
    std::string huge = OneLayerFile(3, 2, 8, 2, {zip, zip, zip});
    // The canvas sides, then the layer's bottom and right.
    for (size_t at : {14, 18, 52, 56}) huge[at] = 0, huge[at + 1] = 0, huge[at + 2] = char(0x75), huge[at + 3] = char(0x30);
    psd_io big;
    EXPECT_EQ(Read(huge, &big), 1);
    EXPECT_EQ(big.Layers.NValues, 0);
}

TEST_F(PsdCompressedLayers, FilesOfAnIndependentWriterReadWithTheirLayersInOrder) {
    if (!HaveConvert()) GTEST_SKIP() << "ImageMagick is not installed";
    // Red, green and a blue-to-yellow gradient from top to bottom, 6 x 4, as layers x, y, z.
    const std::string make = "cd '" + root + "' && convert -size 6x4 xc:red r.png && convert -size 6x4 xc:lime g.png && "
                             "convert -size 6x4 gradient:blue-yellow z.png";
    ASSERT_EQ(std::system(make.c_str()), 0);
    const char* forms[] = {"-type TrueColor -compress RLE", "-type TrueColorAlpha -compress RLE", "-type TrueColor -compress Zip",
                           "-type TrueColor -depth 16 -compress Zip", "-type TrueColor -compress None"};
    for (const char* form : forms) {
        const std::string write = "cd '" + root + "' && convert r.png -label x r.png -label y g.png -label z z.png " + form + " out.psd";
        ASSERT_EQ(std::system(write.c_str()), 0) << form;
        imagetest::LogCapture log;
        psd_io psd;
        psd.Read(File("out.psd").c_str());
        EXPECT_EQ(log.Count(File("out.psd")), 0) << form;
        ASSERT_EQ(psd.Layers.NValues, 3) << form;
        ASSERT_EQ(psd.Width, 6) << form;
        ASSERT_EQ(psd.Height, 4) << form;
        const char* names[] = {"x", "y", "z"};
        for (int i = 0; i < 3; i++) EXPECT_STREQ(psd.Layers[i]->Name.GetText(), names[i]) << form;
        EXPECT_EQ(Word(psd, 0, 7), 0xffff0000u) << form;
        EXPECT_EQ(Word(psd, 1, 7), 0xff00ff00u) << form;
        // Top row blue, bottom row yellow.
        EXPECT_EQ(Word(psd, 2, 0), 0xff0000ffu) << form;
        EXPECT_EQ(Word(psd, 2, 23), 0xffffff00u) << form;
    }
}

} // namespace
