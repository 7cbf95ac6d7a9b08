// The window-icon text: only a 64 x 64 four-channel picture is written, top row first, eight
// words to a line.
#include "ImageTestHelpers.h"

#include "framework/images/WindowIconText.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cIO.h"

#include <filesystem>
#include <fstream>
#include <sstream>

using comms::cFormat;
using comms::cImage;
using comms::cIO;

namespace {

// Pictures are saved into the scratch folder, turned into icon text by relative name and read back
// from the same folder. This works only because the set-up makes that folder the default source
// folder.
class WindowIconText : public imagetest::ScratchImages {
protected:
    void SetUp() override {
        ScratchImages::SetUp();
        cIO::SetDefaultSourceFolder(root.c_str());
        cIO::SetDefaultSourceWriteFolder("");
        comms::cImages::InstallCodecs();
    }
    // Saves a picture whose stored first row (the bottom one) is all 0x01 bytes and whose top
    // row starts with the bytes 0x11 0x22 0x33 0x44.
    void SavePicture(const char* name, cFormat::Enum format, int side) {
        cImage image;
        ASSERT_TRUE(image.Create(format, side, side, 1, 1));
        const int bytes = format == cFormat::Rgba8 ? 4 : 3;
        unsigned char* pixels = image.GetPixels(0);
        std::fill(pixels, pixels + side * side * bytes, 0x01);
        // Rows are stored bottom first, so the top row is the last one: for side 64 with four
        // channels it starts at byte 63 * 64 * 4 = 16128.
        unsigned char* top = pixels + static_cast<size_t>(side - 1) * side * bytes;
        top[0] = 0x11, top[1] = 0x22, top[2] = 0x33;
        if (bytes == 4) top[3] = 0x44;
        ASSERT_TRUE(cIO::SaveImage((root + "/" + name).c_str(), image));
    }
    // Binary mode keeps the "\r\n" line ends as written, which the size check relies on.
    std::string Read(const char* name) {
        std::ifstream in(root + "/" + name, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(WindowIconText, APictureOfTheIconSizeBecomesEightWordsALineTopRowFirst) {
    SavePicture("icon.tga", cFormat::Rgba8, 64);
    ASSERT_TRUE(cLinuxMain_CreateIcon("icon.tga", "icon.txt"));
    const std::string text = Read("icon.txt");
    const std::string word = "0x01010101";
    // Each of the 4096 words takes 10 characters. The 512 that end a line are followed by ",\r\n"
    // and the other 3584 by ", ", the very last word included: 40960 + 1536 + 7168 = 49664.
    EXPECT_EQ(text.size(), 4096 * word.size() + 512 * 3 + (4096 - 512) * 2);
    EXPECT_EQ(text.substr(0, 12), "0x44332211, ");
    EXPECT_EQ(text.substr(12 * 7, 13), "0x01010101,\r\n");
}

// Each picture differs from the accepted one in a single respect, the side or the channel count;
// the third file does not exist.
TEST_F(WindowIconText, OtherSizesAndChannelCountsWriteNothing) {
    SavePicture("small.tga", cFormat::Rgba8, 32);
    SavePicture("rgb.tga", cFormat::Rgb8, 64);
    EXPECT_FALSE(cLinuxMain_CreateIcon("small.tga", "a.txt"));
    EXPECT_FALSE(cLinuxMain_CreateIcon("rgb.tga", "b.txt"));
    EXPECT_FALSE(cLinuxMain_CreateIcon("missing.tga", "c.txt"));
    EXPECT_FALSE(std::filesystem::exists(root + "/a.txt"));
    EXPECT_FALSE(std::filesystem::exists(root + "/b.txt"));
}

} // namespace
