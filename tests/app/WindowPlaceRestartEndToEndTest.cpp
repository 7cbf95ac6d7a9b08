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

class WindowPlaceRestart : public ::testing::Test, protected ProgramChild {
protected:
    void SetUp() override {
        ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
        if (!Usable()) GTEST_SKIP() << "no virtual display";
    }

    std::string Home() const { return Folder() + "/home"; }
};

// The render room's page tab (the sixth, 62 pixels apart: paint, sculpt, retopology, UV, voxels,
// render), and where its parameter window opens: at the left edge, under the page strip, its
// header (the band from which it is dragged) on top.
constexpr int kRenderTabX = 5 * 62 + 31, kPageTabY = 57;
constexpr int kHeaderX = 100, kHeaderY = 75;
constexpr int kDx = 500, kDy = 177;
// Somewhere over the view, away from the windows, so that no hint shows over them.
constexpr int kAsideX = 1100, kAsideY = 900;

TEST_F(WindowPlaceRestart, ADraggedWindowComesBackWhereItWasDropped) {
    ASSERT_NE(Start({}, Home()), 0u) << "no window titled Morvane";
    Sleep(6000);
    const Frame start = Pixels();
    ASSERT_EQ(start.size(), size_t(kScreenW) * kScreenH);
    // The render room opens its parameter window; it stays when the pointer leaves it.
    Click(kRenderTabX, kPageTabY);
    Pointer(kAsideX, kAsideY);
    Sleep(1500);
    const Frame opened = Pixels();
    const Patch window = Patch::Of(opened, 0, 70, 200, 160);
    ASSERT_LT(window.MatchAt(start, 0, 70), 0.5) << "no window opened in the render room";

    DragLine(kHeaderX, kHeaderY, kHeaderX + kDx, kHeaderY + kDy, 10);
    Pointer(kAsideX, kAsideY);
    Sleep(1500);
    const Frame dropped = Pixels();
    EXPECT_GT(window.MatchAt(dropped, kDx, 70 + kDy), 0.9) << "the window did not follow the drag";
    EXPECT_LT(window.MatchAt(dropped, 0, 70), 0.5) << "the window is still where it opened";

    EXPECT_EQ(Close(), 0) << "the program did not end cleanly";
    ASSERT_NE(Start({}, Home()), 0u) << "no window titled Morvane the second time";
    Sleep(6000);
    Click(kRenderTabX, kPageTabY);
    Pointer(kAsideX, kAsideY);
    Sleep(1500);
    const Frame again = Pixels();
    ASSERT_EQ(again.size(), size_t(kScreenW) * kScreenH);
    EXPECT_GT(window.MatchAt(again, kDx, 70 + kDy), 0.9) << "the window is not back where it was dropped";
    EXPECT_LT(window.MatchAt(again, 0, 70), 0.5) << "the window opened where it first opened";
}

} // namespace
