// The welcome window's paint starts through the built program, driven by input through the X
// test extension: each per-pixel and each vertex-paint thumbnail, chosen under its row's
// description, opens its sample model into the view with no file the program could not read,
// and a sample model that cannot be read is named in a message box.
#include "tests/app/FailedFileLines.h"
#include "tests/support/DdsImage.h"

#include <gtest/gtest.h>

#include "tests/app/ProgramChild.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The welcome window on the 1280 x 1024 screen: its thumbnail row starts at x 255 and y 472; the
// rows' descriptions lie above it, 256 pixels apart.
constexpr int kThumbsX = 255, kThumbsTop = 472, kDescriptionY = kThumbsTop - 50;
constexpr int kPaintThumbW = 192, kVoxelThumbW = 109;
// The middle of the view, where an opened model shows, and the 300-pixel square around it.
constexpr int kViewX = 640, kViewY = 512;
constexpr ProgramChild::Rect kMiddle{kViewX - 150, kViewY - 150, 300, 300};
// The welcome window, and its row of thumbnails under the descriptions.
constexpr ProgramChild::Rect kWelcome{252, 336, 776, 356}, kThumbRow{kThumbsX, kThumbsTop, 768, 192};
// A run of pixels on a row of the view's middle that the box of the import's settings question
// covers in its body colour (the welcome window and the opened models show other colours there),
// and the box.
constexpr int kQuestionX0 = 580, kQuestionX1 = 620, kQuestionY = 540;
constexpr ProgramChild::Rect kQuestionBox{372, 336, 532, 336};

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
        const std::vector<unsigned long> area = Shown(kMiddle);
        int n = 0;
        for (size_t k = 0; k < area.size(); ++k)
            n += !Near(area[k], BackgroundAt(kMiddle.Y + int(k) / kMiddle.W, kScreenH)) && !Near(area[k], 0) ? 1 : 0;
        return n;
    }
    std::vector<unsigned long> Shown(const Rect& r) { return Area(r.X, r.Y, r.W, r.H); }
    // Whether the box of the import's settings question shows.
    bool Asked() {
        const std::vector<unsigned long> run = Area(kQuestionX0, kQuestionY, kQuestionX1 - kQuestionX0 + 1, 1);
        return !run.empty() && std::all_of(run.begin(), run.end(), [](unsigned long p) { return Near(p, kQuestionBody); });
    }
    // Whether the thumbnail row shows other pixels than `before` in each quarter of its length:
    // another row's thumbnails. A thumbnail brightening or dimming as the pointer comes or goes
    // changes one or two quarters only.
    bool OtherRow(const std::vector<unsigned long>& before) {
        const std::vector<unsigned long> now = Shown(kThumbRow);
        if (now.size() != before.size() || now.empty()) return false;
        const int quarter = kThumbRow.W / 4;
        for (int q = 0; q < 4; ++q) {
            bool differs = false;
            for (int y = 0; y < kThumbRow.H && !differs; ++y) {
                const size_t from = size_t(y) * kThumbRow.W + size_t(q * quarter);
                differs = !std::equal(now.begin() + long(from), now.begin() + long(from + quarter), before.begin() + long(from));
            }
            if (!differs) return false;
        }
        return true;
    }
    // Starts the program, waits for the welcome window, shows the thumbnails of row `row` (1 per
    // pixel, 2 vertex paint) under its description and clicks thumbnail `k` once the program
    // shows the pointer over it, until `chosen` (what the choice opens) holds. The import reads
    // the small sample model before it asks anything, drawing no frame meanwhile, so the click is
    // sent again only after longer than that reading takes on a busy machine; should it still
    // land after the question, it lands on the question's body or outside the modal box, where a
    // click does nothing.
    void ChooseThumbnail(int run, int row, int k, const std::function<bool()>& chosen, const std::string& what) {
        ASSERT_NE(Start({}, Home(run).string()), 0u) << "no window titled Morvane";
        const int middleY = kThumbsTop + 50;
        ASSERT_TRUE(Eventually([&] { return !Near(Pixel(kThumbsX + kVoxelThumbW / 2, middleY), BackgroundAt(middleY, kScreenH)); },
                               30, "the welcome window"))
            << "the welcome window does not show";
        ASSERT_FALSE(Steady(kWelcome, "the welcome window drawn").empty());
        // Down from the description into the row, then along it: never over another description.
        // The program drops the input queued when its window becomes active, and on a busy start
        // that can come after the window shows, so the move onto the description is sent again,
        // a few pixels aside so that it is a move, until another row shows.
        const std::vector<unsigned long> firstRow = Shown(kThumbRow);
        int moves = 0;
        ASSERT_TRUE(Retried([&] { Pointer(kThumbsX + 256 * row + 100 + 4 * (moves++ % 2), kDescriptionY); },
                            [&] { return OtherRow(firstRow); }, 3, 10, "the thumbnails of row " + std::to_string(row)))
            << "the description shows no other thumbnails";
        const int x = kThumbsX + kPaintThumbW * k + kPaintThumbW / 2;
        // The middle of the thumbnail, which brightens under the pointer.
        const Rect thumb{x - 20, middleY - 20, 41, 41};
        const std::vector<unsigned long> unlit = Steady(thumb, "the thumbnails of row " + std::to_string(row) + " drawn");
        ASSERT_FALSE(unlit.empty());
        Pointer(kThumbsX + 256 * row + 100, middleY);
        Pointer(x, middleY);
        ASSERT_TRUE(Eventually([&] { return Shown(thumb) != unlit; }, 20, "thumbnail " + std::to_string(k) + " under the pointer"))
            << "the thumbnail does not brighten under the pointer";
        ASSERT_TRUE(Retried([&] { Click(x, middleY); }, chosen, 2, 30, what)) << Log(run);
    }
};

TEST_F(PaintStart, EveryPaintThumbnailOpensItsSampleModelWithNothingUnread) {
    int run = 0;
    for (int row = 1; row <= 2; ++row) {
        for (int k = 0; k < 4; ++k, ++run) {
            SCOPED_TRACE("row " + std::to_string(row) + ", thumbnail " + std::to_string(k));
            ChooseThumbnail(run, row, k, [&] { return Asked(); }, "the import's settings question");
            if (HasFatalFailure()) return;
            // Enter takes the settings as proposed. The box takes one answer, so an Enter is sent
            // again only while it still shows.
            ASSERT_FALSE(Steady(kQuestionBox, "the settings question drawn").empty());
            EXPECT_TRUE(Retried([&] { Chord({}, XK_Return); }, [&] { return !Asked(); }, 3, 30, "the settings question answered"))
                << Log(run);
            EXPECT_TRUE(Eventually([&] { return ModelPixels() > 4000; }, 60, "the sample model in the view"))
                << ModelPixels() << "\n" << Log(run);
            EXPECT_FALSE(Steady(kMiddle, "the opened model at rest").empty());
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
    ChooseThumbnail(0, 2, 0, [&] { return DialogShows(); }, "the message box naming the model");
    if (HasFatalFailure()) return;
    EXPECT_NE(Log(0).find("Samples\\nomodel.obj"), std::string::npos) << Log(0);
}

} // namespace
