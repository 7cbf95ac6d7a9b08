// The welcome window's paint starts through the built program, driven by input through the X
// test extension: each per-pixel and each vertex-paint thumbnail, chosen under its row's
// description, opens its sample model into the view with no file the program could not read,
// and a sample model that cannot be read is named in a message box.
#include "tests/app/FailedFileLines.h"
#include "tests/support/DdsImage.h"

#include <gtest/gtest.h>

#include "tests/app/ProgramChild.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The welcome window on the 1280 x 1024 screen: its thumbnail row starts at x 255 and y 472; the
// rows' descriptions lie above it, 256 pixels apart.
constexpr int kThumbsX = 255, kThumbsTop = 472, kDescriptionY = kThumbsTop - 50;
constexpr int kPaintThumbW = 192, kVoxelThumbW = 109;
// The middle of the view, where an opened model shows.
constexpr int kViewX = 640, kViewY = 512;

class PaintStart : public ::testing::Test, protected ProgramChild {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
    }
    fs::path Home(int run) const { return fs::path(Folder()) / ("home" + std::to_string(run)); }
    std::string Log(int run) const {
        std::ifstream in(Home(run) / "MorvaneV3" / "Log.txt");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The pixels of the view's middle (a 300-pixel square) that show neither its background nor
    // the black of a window not drawn yet.
    int ModelPixels() {
        const std::vector<unsigned long> area = Area(kViewX - 150, kViewY - 150, 300, 300);
        int n = 0;
        for (size_t k = 0; k < area.size(); ++k)
            n += !Near(area[k], BackgroundAt(kViewY - 150 + int(k / 300), kScreenH)) && !Near(area[k], 0) ? 1 : 0;
        return n;
    }
    // Starts the program, waits for the welcome window, shows the thumbnails of row `row` (1 per
    // pixel, 2 vertex paint) under its description and clicks thumbnail `k`.
    void ChooseThumbnail(int run, int row, int k) {
        ASSERT_NE(Start({}, Home(run).string()), 0u) << "no window titled Morvane";
        const int middleY = kThumbsTop + 50;
        ASSERT_TRUE(Eventually([&] { return !Near(Area(kThumbsX + kVoxelThumbW / 2, middleY, 1, 1)[0], BackgroundAt(middleY, kScreenH)); }, 30))
            << "the welcome window does not show";
        Sleep(500);
        // Down from the description into the row, then along it: never over another description.
        Pointer(kThumbsX + 256 * row + 100, kDescriptionY);
        Sleep(300);
        Pointer(kThumbsX + 256 * row + 100, middleY);
        Sleep(300);
        Click(kThumbsX + kPaintThumbW * k + kPaintThumbW / 2, middleY);
    }
};

TEST_F(PaintStart, EveryPaintThumbnailOpensItsSampleModelWithNothingUnread) {
    int run = 0;
    for (int row = 1; row <= 2; ++row) {
        for (int k = 0; k < 4; ++k, ++run) {
            SCOPED_TRACE("row " + std::to_string(row) + ", thumbnail " + std::to_string(k));
            ChooseThumbnail(run, row, k);
            if (HasFatalFailure()) return;
            // The import asks for its settings first; Enter takes them as proposed.
            Sleep(1500);
            Chord({}, XK_Return);
            EXPECT_TRUE(Eventually([&] { return ModelPixels() > 4000; }, 30)) << ModelPixels() << "\n" << Log(run);
            Sleep(500);
            EXPECT_EQ(Close(), 0) << Log(run);
            const std::string log = Log(run);
            EXPECT_EQ(apptest::FailedLines(log), "") << log;
            // The model opened is the thumbnail's own: the program keeps it among the recent files.
            std::ifstream options(Home(run) / "MorvaneV3" / "Options.xml");
            std::stringstream kept;
            kept << options.rdbuf();
            EXPECT_NE(kept.str().find("thumb" + std::to_string(k) + ".obj"), std::string::npos);
        }
    }
}

// A vertex-paint thumbnail of the user's own whose sample model is not there: the choice shows a
// message box, and the log names the file that could not be read.
TEST_F(PaintStart, AThumbnailWhoseModelCannotBeReadSaysSoInABox) {
    const fs::path thumbs = Home(0) / "MorvaneV3" / "Textures" / "PThumbs";
    fs::create_directories(thumbs);
    std::ofstream(thumbs / "nomodel.dds", std::ios::binary) << DdsImage(16, 16, [](int, int) { return std::uint32_t(0x808080); });
    ChooseThumbnail(0, 2, 0);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Eventually([&] { return DialogShows(); }, 20)) << "no message box";
    EXPECT_NE(Log(0).find("Samples\\nomodel.obj"), std::string::npos) << Log(0);
}

} // namespace
