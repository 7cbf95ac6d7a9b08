// Multi-channel EXR images: channel order, data windows, exact float round trips, an
// independent reader, the float TIFF image's EXR branch, and damaged files.
#include "framework/images/EXR_io.h"
#include "framework/scene/tiff32.h"

#include "ImageTestHelpers.h"
#include "LargeAllocationsFail.h"
#include "LogCapture.h"
#include "tests/support/TextFiles.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <ImfStringAttribute.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/resource.h>

namespace {

class ExrTest : public imagetest::ScratchImages {
protected:
    std::string File(const char* name = "f.exr") { return root + "/" + name; }
    // Stores a w x h image whose channel k holds k * 1000 + pixel index + 0.25.
    void StoreChannels(const std::vector<const char*>& names, int w, int h) {
        EXR_io exr;
        exr.SetSize(w, h);
        for (size_t k = 0; k < names.size(); k++) {
            float* data = exr.AddChannel(names[k]);
            ASSERT_NE(data, nullptr);
            for (int i = 0; i < w * h; i++) data[i] = static_cast<float>(k * 1000 + i) + 0.25f;
        }
        ASSERT_TRUE(exr.Store(File().c_str()));
    }
    static std::vector<std::string> Names(const EXR_io& exr) {
        std::vector<std::string> out;
        for (int c = 0; c < exr.ChannelCount; c++) out.push_back(exr.Channels[c].name);
        return out;
    }
};

TEST_F(ExrTest, ChannelOrderOfRestoreAndRestore2) {
    StoreChannels({"B", "G", "R", "A"}, 3, 2);
    EXR_io exr;
    ASSERT_TRUE(exr.Restore(File().c_str()));
    EXPECT_EQ(Names(exr), (std::vector<std::string>{"R", "G", "B"}));
    EXPECT_EQ(exr.Channels[0].data[4], 2004.25f);  // R was stored third
    ASSERT_TRUE(exr.Restore2(File().c_str()));
    EXPECT_EQ(Names(exr), (std::vector<std::string>{"A", "B", "G", "R"}));
    EXPECT_EQ(exr.Channels[0].data[5], 3005.25f);

    StoreChannels({"X", "Y", "G"}, 2, 2);
    ASSERT_TRUE(exr.Restore(File().c_str()));
    EXPECT_EQ(Names(exr), (std::vector<std::string>{"X", "Y", "B"}));
    EXPECT_EQ(exr.Channels[2].data, std::vector<float>(4, 0.0f));
}

TEST_F(ExrTest, FloatsRoundTripExactly) {
    EXR_io exr;
    exr.SetSize(7, 5);
    for (const char* name : {"R", "G", "B"}) {
        float* d = exr.AddChannel(name);
        for (int i = 0; i < 35; i++) d[i] = std::ldexp(1.0f + i / 37.0f, i - 17) * (i % 2 ? -1.0f : 1.0f);
    }
    ASSERT_TRUE(exr.Store(File().c_str()));
    EXR_io back;
    ASSERT_TRUE(back.Restore(File().c_str()));
    ASSERT_EQ(back.Width, 7);
    ASSERT_EQ(back.Height, 5);
    for (int c = 0; c < 3; c++) EXPECT_EQ(back.Channels[c].data, exr.Channels[c].data) << c;
}

TEST_F(ExrTest, DataWindowOriginLandsAtIndexZero) {
    Imf::Header header(Imath::Box2i({0, 0}, {39, 39}), Imath::Box2i({10, 20}, {19, 29}));
    header.channels().insert("R", Imf::Channel(Imf::FLOAT));
    std::vector<float> pixels(100);
    for (int i = 0; i < 100; i++) pixels[i] = static_cast<float>(i);
    {
        Imf::OutputFile out(File().c_str(), header);
        Imf::FrameBuffer frame;
        frame.insert("R", Imf::Slice::Make(Imf::FLOAT, pixels.data(), header.dataWindow(), 4, 40));
        out.setFrameBuffer(frame);
        out.writePixels(10);
    }
    EXR_io exr;
    ASSERT_TRUE(exr.Restore2(File().c_str()));
    EXPECT_EQ(exr.Width, 10);
    EXPECT_EQ(exr.Height, 10);
    EXPECT_EQ(exr.Channels[0].data, pixels);
}

TEST_F(ExrTest, LimitsOfTheChannelSet) {
    EXR_io exr;
    exr.SetSize(1, 1);
    EXPECT_EQ(exr.AddChannel(std::string(64, 'n').c_str()), nullptr);
    EXPECT_NE(exr.AddChannel(std::string(63, 'n').c_str()), nullptr);
    for (int i = 1; i < EXR_io::MaxChannels; i++) ASSERT_NE(exr.AddChannel(std::to_string(i).c_str()), nullptr);
    EXPECT_EQ(exr.AddChannel("one too many"), nullptr);
    // A file with a channel name the set cannot hold is refused whole.
    Imf::Header header(1, 1);
    header.channels().insert(std::string(80, 'L'), Imf::Channel(Imf::FLOAT));
    float value = 1;
    {
        Imf::OutputFile out(File().c_str(), header);
        Imf::FrameBuffer frame;
        frame.insert(std::string(80, 'L'), Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(&value), 4, 4));
        out.setFrameBuffer(frame);
        out.writePixels(1);
    }
    imagetest::LogCapture log;
    EXPECT_FALSE(exr.Restore2(File().c_str()));
    EXPECT_EQ(exr.ChannelCount, 0);
    EXPECT_EQ(log.Count(File()), 1);
}

TEST_F(ExrTest, CutFilesFailWithOneWarning) {
    StoreChannels({"R", "G", "B"}, 40, 30);
    const std::string whole = morv_test::ReadTextFile(File());
    for (int k = 1; k < 16; k++) {
        std::ofstream(File("cut.exr"), std::ios::binary) << whole.substr(0, whole.size() * k / 16);
        imagetest::LogCapture log;
        EXR_io exr;
        EXPECT_FALSE(exr.Restore2(File("cut.exr").c_str())) << k;
        EXPECT_EQ(exr.ChannelCount, 0) << k;
        EXPECT_EQ(exr.Width, 0) << k;
        EXPECT_EQ(log.Count(File("cut.exr")), 1) << k;
    }
    EXR_io missing;
    EXPECT_FALSE(missing.Restore((root + "/none.exr").c_str()));
}

TEST_F(ExrTest, IndependentReaderSeesSevenFloatChannels) {
    if (std::system("command -v oiiotool >/dev/null 2>&1") != 0) GTEST_SKIP() << "oiiotool is not installed";
    StoreChannels({"R", "G", "B", "A1", "A2", "A3", "A4"}, 4, 3);
    const std::string out = root + "/info.txt";
    ASSERT_EQ(std::system(("oiiotool --info -v '" + File() + "' > '" + out + "' 2>&1").c_str()), 0);
    const std::string info = morv_test::ReadTextFile(out);
    EXPECT_NE(info.find("4 x    3, 7 channel, float openexr"), std::string::npos) << info;
    EXPECT_NE(info.find("channel list: R, G, B, A1, A2, A3, A4"), std::string::npos) << info;
    EXPECT_NE(info.find("compression: \"zip\""), std::string::npos) << info;
}

TEST_F(ExrTest, DisplacementThroughTheFloatTiffImage) {
    tiff_io map;
    ASSERT_TRUE(map.Create(5, 4, 3, 32));
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 5; x++) {
            for (int c = 0; c < 3; c++) map.SetPixel(x, y, x * 0.5f - y * 1.25f + c * 100.0f, c);
        }
    }
    ASSERT_TRUE(map.write(File("map.exr").c_str()));
    tiff_io back;
    ASSERT_TRUE(back.read(File("map.exr").c_str()));
    ASSERT_EQ(back.GetNumChannels(), 3);
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 5; x++) {
            for (int c = 0; c < 3; c++) EXPECT_EQ(back.GetPixel(x, y, c), x * 0.5f - y * 1.25f + c * 100.0f);
        }
    }
}

// A w x h EXR of zero pixels, one channel per name of the given type, written without a
// buffer of its size (every scan line read from one row), then padded with zero bytes to `size`.
void ZeroExr(const std::string& path, const std::vector<const char*>& names, Imf::PixelType type, int w, int h,
             size_t size) {
    Imf::Header header(w, h, 1.0f, Imath::V2f(0, 0), 1.0f, Imf::INCREASING_Y, Imf::ZIP_COMPRESSION);
    for (const char* name : names) header.channels().insert(name, Imf::Channel(type));
    std::vector<float> row(size_t(w), 0.0f);  // every scan line reads this one
    {
        Imf::OutputFile out(path.c_str(), header);
        Imf::FrameBuffer frame;
        const size_t sample = type == Imf::HALF ? 2 : 4;
        for (const char* name : names) frame.insert(name, Imf::Slice(type, reinterpret_cast<char*>(row.data()), sample, 0));
        out.setFrameBuffer(frame);
        out.writePixels(h);
    }
    std::string bytes = morv_test::ReadTextFile(path);
    ASSERT_LT(bytes.size(), size);
    bytes.resize(size, '\0');
    std::ofstream(path, std::ios::binary) << bytes;
}

long PeakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

TEST_F(ExrTest, PixelsMustFitWhatTheFileHoldsAtEachChannelsType) {
    // 2000 x 2000 zip-compressed zeros in 30 KB: one float channel, read as the three float
    // channels of Restore, needs more than zlib's 1032 bytes per stored byte can give; three
    // half channels fit, and widen to floats within the limit of 2064 for them.
    ZeroExr(File("float.exr"), {"R"}, Imf::FLOAT, 2000, 2000, 30000);
    ZeroExr(File("half.exr"), {"R", "G", "B"}, Imf::HALF, 2000, 2000, 30000);
    struct Case {
        const char* name;
        bool read;
    } cases[] = {{"float.exr", false}, {"half.exr", true}};
    for (const Case& c : cases) {
        imagetest::LogCapture log;
        EXR_io exr;
        EXPECT_EQ(exr.Restore(File(c.name).c_str()), c.read) << c.name;
        EXPECT_EQ(exr.Width, c.read ? 2000 : 0) << c.name;
        tiff_io image;
        EXPECT_EQ(image.read(File(c.name).c_str()), c.read) << c.name;
        EXPECT_EQ(image.Width, c.read ? 2000 : 0) << c.name;
        EXPECT_EQ(log.Count("EXR file \"" + File(c.name) + "\" claims more pixels than it holds"), c.read ? 0 : 2)
            << c.name;
    }
}

TEST_F(ExrTest, AttributeSizesBeyondTheFileAreRefusedBeforeTheLibraryReadsThem) {
    // A string attribute declaring 1.9 GB in a file of a few hundred bytes: the library would
    // allocate and fill that much while it reads the header.
    Imf::Header header(2, 2, 1.0f, Imath::V2f(0, 0), 1.0f, Imf::INCREASING_Y, Imf::ZIP_COMPRESSION);
    header.channels().insert("R", Imf::Channel(Imf::FLOAT));
    header.insert("comments", Imf::StringAttribute("x"));
    float values[4] = {1, 2, 3, 4};
    {
        Imf::OutputFile out(File().c_str(), header);
        Imf::FrameBuffer frame;
        frame.insert("R", Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(values), 4, 8));
        out.setFrameBuffer(frame);
        out.writePixels(2);
    }
    std::string bytes = morv_test::ReadTextFile(File());
    const std::string key("comments\0string\0", 16);
    const size_t at = bytes.find(key);
    ASSERT_NE(at, std::string::npos);
    const std::string good = bytes;
    struct Case {
        uint32_t size;
        bool read;
    } cases[] = {{1, true}, {1900000000u, false}, {0x80000000u, false}, {uint32_t(bytes.size()), false}};
    for (const Case& c : cases) {
        bytes = good;
        for (int k = 0; k < 4; k++) bytes[at + key.size() + k] = char(c.size >> (8 * k));
        std::ofstream(File("attr.exr"), std::ios::binary) << bytes;
        imagetest::LogCapture log;
        EXR_io exr;
        EXPECT_EQ(exr.Restore2(File("attr.exr").c_str()), c.read) << c.size;
        EXPECT_EQ(log.Count("Damaged EXR file \"" + File("attr.exr") + "\""), c.read ? 0 : 1) << c.size;
    }
    EXPECT_LT(PeakMegabytes(), 1000);
    // The library parses known types by their layout, not by the declared size: a size that
    // differs would put its reading past our walk, onto bytes it would take for a new header.
    const struct Patch {
        std::string key;
        int32_t delta;
    } patches[] = {{std::string("screenWindowWidth\0float\0", 24), 4}, {std::string("channels\0chlist\0", 16), -18}};
    for (const Patch& p : patches) {
        bytes = good;
        const size_t field = bytes.find(p.key);
        ASSERT_NE(field, std::string::npos);
        uint32_t size = 0;
        for (int k = 0; k < 4; k++) size |= uint32_t(uint8_t(bytes[field + p.key.size() + k])) << (8 * k);
        size += uint32_t(p.delta);
        for (int k = 0; k < 4; k++) bytes[field + p.key.size() + k] = char(size >> (8 * k));
        std::ofstream(File("attr.exr"), std::ios::binary) << bytes;
        imagetest::LogCapture log;
        EXR_io exr;
        EXPECT_FALSE(exr.Restore2(File("attr.exr").c_str())) << p.key;
        EXPECT_EQ(log.Count("Damaged EXR file \"" + File("attr.exr") + "\""), 1) << p.key;
    }
}

TEST_F(ExrTest, DataWindowsBeyondTheFileAreRefusedBeforeTheLibrarySizesItsBuffers) {
    // The library sizes its line buffers and chunk table from the data window as it opens the
    // file: a window of a billion columns or rows over a few hundred bytes is refused first.
    StoreChannels({"R"}, 2, 2);
    const std::string good = morv_test::ReadTextFile(File());
    const std::string key("dataWindow\0box2i\0\x10\0\0\0", 21);
    const size_t at = good.find(key);
    ASSERT_NE(at, std::string::npos);
    for (size_t field : {8u, 12u}) {  // the window's largest x, then its largest y
        std::string bytes = good;
        for (int k = 0; k < 4; k++) bytes[at + key.size() + field + k] = char(0x3fffffff >> (8 * k));
        std::ofstream(File("window.exr"), std::ios::binary) << bytes;
        imagetest::LogCapture log;
        EXR_io exr;
        EXPECT_FALSE(exr.Restore2(File("window.exr").c_str())) << field;
        EXPECT_EQ(log.Count("EXR file \"" + File("window.exr") + "\" claims more pixels than it holds"), 1) << field;
    }
    EXPECT_LT(PeakMegabytes(), 1000);
}

TEST_F(ExrTest, ChannelsMemoryCannotGiveAreARefusal) {
    ZeroExr(File("plain.exr"), {"R", "G"}, Imf::FLOAT, 600, 600, 20000);
    EXR_io exr;
    {
        imagetest::LargeAllocationsFail fail(1 << 20);
        imagetest::LogCapture log;
        EXPECT_FALSE(exr.Restore2(File("plain.exr").c_str()));
        EXPECT_EQ(exr.ChannelCount, 0);
        EXPECT_EQ(log.Count("Not enough memory to read EXR file \"" + File("plain.exr") + "\""), 1);
    }
    ASSERT_TRUE(exr.Restore2(File("plain.exr").c_str()));
    EXPECT_EQ(exr.ChannelCount, 2);
}

} // namespace
