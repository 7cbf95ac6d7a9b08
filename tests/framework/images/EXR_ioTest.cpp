// Multi-channel EXR images: channel order, data windows, exact float round trips, an
// independent reader, the float TIFF image's EXR branch, and damaged files.
#include "framework/images/EXR_io.h"
#include "framework/scene/tiff32.h"

#include "ImageTestHelpers.h"
#include "LogCapture.h"
#include "tests/support/TextFiles.h"

#include <ImfChannelList.h>
#include <ImfFrameBuffer.h>
#include <ImfHeader.h>
#include <ImfOutputFile.h>
#include <gtest/gtest.h>

#include <fstream>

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

} // namespace
