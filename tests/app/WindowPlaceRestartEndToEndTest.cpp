// A window dragged by its header comes back where it was dropped when the program, closed through
// its window, is started again with the same home folder: the built program as its users start
// it, on a display of the test's own, driven by the X test extension and read back through Xlib.
#include <gtest/gtest.h>

// The X headers last: their macros would clash with the names above.
#include "tests/app/ProgramChild.h"

#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Frame = ProgramChild::Frame;

// The render room's page tab (the sixth, 62 pixels apart: paint, sculpt, retopology, UV, voxels,
// render), and where its parameter window opens: at the left edge, under the page strip, its
// header (the band from which it is dragged) on top.
constexpr int kRenderTabX = 5 * 62 + 31, kPageTabY = 57;
constexpr int kHeaderX = 100, kHeaderY = 75;
constexpr int kDx = 500, kDy = 177;
// The part of the window that the parameter window covers where it opens.
constexpr ProgramChild::Rect kOpened{0, 70, 200, 160};
// Somewhere over the view, away from the windows, so that no hint shows over them.
constexpr int kAsideX = 1100, kAsideY = 900;

class WindowPlaceRestart : public ::testing::Test, protected ProgramChild {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
    }

    std::string Home() const { return Folder() + "/home"; }

    // The started program once it is at rest; a failure when it never comes to rest.
    Frame Settled() {
        Frame f = SettledFrame();
        EXPECT_EQ(f.size(), size_t(kScreenW) * kScreenH) << "the started program never came to rest";
        return f;
    }
    // The whole window once it draws nothing new; a failure when it never comes to rest.
    Frame AtRest(const std::string& what) {
        Frame f = Steady({0, 0, kScreenW, kScreenH}, what);
        EXPECT_EQ(f.size(), size_t(kScreenW) * kScreenH) << what;
        return f;
    }
};

TEST_F(WindowPlaceRestart, ADraggedWindowComesBackWhereItWasDropped) {
    ASSERT_NE(Start({}, Home()), 0u) << "no window titled Morvane";
    const Frame start = Settled();
    ASSERT_EQ(start.size(), size_t(kScreenW) * kScreenH);
    // The render room opens its parameter window; it stays when the pointer leaves it.
    ASSERT_TRUE(ClickChanges(kRenderTabX, kPageTabY, kOpened, "the render room's parameter window"));
    Pointer(kAsideX, kAsideY);
    const Frame opened = AtRest("the render room at rest with its parameter window");
    ASSERT_EQ(opened.size(), size_t(kScreenW) * kScreenH);
    const Patch window = Patch::Of(opened, kOpened.X, kOpened.Y, kOpened.W, kOpened.H);
    ASSERT_LT(window.MatchAt(start, kOpened.X, kOpened.Y), 0.5) << "no window opened in the render room";

    const auto atDrop = [&](const Frame& f) {
        return f.size() == size_t(kScreenW) * kScreenH && window.MatchAt(f, kDx, kOpened.Y + kDy) > 0.9;
    };
    DragLine(kHeaderX, kHeaderY, kHeaderX + kDx, kHeaderY + kDy, 10);
    Pointer(kAsideX, kAsideY);
    WaitForFrame(atDrop, "the parameter window at the drop point");
    const Frame dropped = AtRest("the window at rest after the drop");
    ASSERT_EQ(dropped.size(), size_t(kScreenW) * kScreenH);
    EXPECT_GT(window.MatchAt(dropped, kDx, kOpened.Y + kDy), 0.9) << "the window did not follow the drag";
    EXPECT_LT(window.MatchAt(dropped, kOpened.X, kOpened.Y), 0.5) << "the window is still where it opened";

    EXPECT_EQ(Close(), 0) << "the program did not end cleanly";
    ASSERT_NE(Start({}, Home()), 0u) << "no window titled Morvane the second time";
    ASSERT_EQ(Settled().size(), size_t(kScreenW) * kScreenH);
    // A second click on the tab keeps the same page, so a click the busy program missed is sent
    // again.
    Retried([&] { Click(kRenderTabX, kPageTabY); }, [&] { return atDrop(Pixels()); }, 3, 10,
            "the parameter window back at the drop point after the restart");
    Pointer(kAsideX, kAsideY);
    const Frame again = AtRest("the restarted render room at rest");
    ASSERT_EQ(again.size(), size_t(kScreenW) * kScreenH);
    EXPECT_GT(window.MatchAt(again, kDx, kOpened.Y + kDy), 0.9) << "the window is not back where it was dropped";
    EXPECT_LT(window.MatchAt(again, kOpened.X, kOpened.Y), 0.5) << "the window opened where it first opened";
}

} // namespace
