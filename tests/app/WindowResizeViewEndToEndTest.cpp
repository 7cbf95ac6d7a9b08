// The view after the window changes size, through the program's own start-up on a display of the
// test's own: the free work area (the empty dock) lies inside the window at 800 x 600 and again
// after a window manager's resize to 1280 x 1024, and the view shows the cleared background, not
// the black of an undrawn view.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "tests/support/FramePixels.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/DockSpace.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <string>
#include <vector>

namespace {

class WindowResizeView : public inprocess::ProgramTest {
protected:
    WindowResizeView() : ProgramTest("morv_resize_view") {}
    // The empty dock lies inside the window, below its top, and fills over half of it each way.
    static void ExpectDockInsideWindow() {
        const DockSpace* dock = DockSpace::EmptyDock;
        ASSERT_NE(dock, nullptr);
        const float w = float(cLinuxMain_GetClientWidth()), h = float(cLinuxMain_GetClientHeight());
        EXPECT_GE(dock->ScreenX, 0.0f);
        EXPECT_GT(dock->ScreenY, 0.0f);
        EXPECT_LE(dock->ScreenX + dock->Width, w);
        EXPECT_LE(dock->ScreenY + dock->Height, h);
        EXPECT_GT(dock->Width, w / 2);
        EXPECT_GT(dock->Height, h / 2);
    }
    // How many pixels of the 64 x 64 square centred a quarter down the window's middle column (in
    // the view, above the welcome window of a fresh start) are neither the background nor the
    // floor grid's lines; -1 when the window cannot be read.
    static int NotBackgroundInView() {
        const std::vector<unsigned long> pixels = inprocess::Pixels();
        const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
        if (pixels.size() != size_t(w) * size_t(h)) return -1;
        int other = 0;
        for (int y = h / 4 - 32; y < h / 4 + 32; ++y)
            for (int x = w / 2 - 32; x < w / 2 + 32; ++x)
            {
                const unsigned long p = pixels[size_t(y) * size_t(w) + size_t(x)];
                other += Near(p, BackgroundAt(y, h)) || FloorGridOver(p, BackgroundAt(y, h)) ? 0 : 1;
            }
        return other;
    }
    // The empty dock fits the window and the view shows the background.
    static void ExpectWorkArea() {
        ExpectDockInsideWindow();
        const int other = NotBackgroundInView();
        EXPECT_TRUE(other >= 0 && other < 200) << other << " pixels of 4096 are not the background";
    }
};

TEST_F(WindowResizeView, TheWorkAreaFollowsTheWindowAndShowsTheBackgroundAfterAResize) {
    ASSERT_EQ(cLinuxMain_GetClientWidth(), 800);
    {
        SCOPED_TRACE("800 x 600");
        ExpectWorkArea();
    }

    gtk_window_resize(GTK_WINDOW(cLinuxMain_GetWindow()), 1280, 1024);
    ASSERT_TRUE(morv_test::PumpUntil([] { return cLinuxMain_GetClientWidth() == 1280; }));
    // The interface is laid out again in the next frames, and the view drawn at the new size.
    const auto redrawn = [] {
        const DockSpace* dock = DockSpace::EmptyDock;
        const int other = NotBackgroundInView();
        return dock != nullptr && dock->Width > cLinuxMain_GetClientWidth() / 2 && other >= 0 && other < 200;
    };
    inprocess::FramesUntil(redrawn, testsupport::kEffectWaitMs, "the work area laid out and drawn at 1280 x 1024");
    SCOPED_TRACE("1280 x 1024");
    ExpectWorkArea();
}

} // namespace
