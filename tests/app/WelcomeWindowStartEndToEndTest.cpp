// The welcome window on a fresh start with an empty home, through the program's own start-up on
// a display of the test's own: the window opens at 800 x 600, a viewport too small for it, and
// shows none; maximised to the 1280 x 1024 screen, as a window manager would do, the rebuilt
// interface shows it on the next frames, on top of the view, with the shipped thumbnails.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "tests/support/FramePixels.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/BasicTool.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

// The shown welcome window: the visible pop-up named after its caption; null when none.
BaseWidget* ShownWelcome(BaseWidget* w) {
    if (w == nullptr || !w->Visible) return nullptr;
    if (std::strstr(w->Name.GetText(), "SELECT_TOOL") != nullptr) return w;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (BaseWidget* found = ShownWelcome(w->SubWidgets[i])) return found;
    return nullptr;
}

// How many pixels across the welcome window's thumbnail row (under the captions, above the foot)
// show the view's background or the black of an undrawn frame; -1 when the window cannot be read.
int BareInThumbnailRow(const BaseWidget* welcome) {
    const std::vector<unsigned long> pixels = inprocess::Pixels();
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    if (pixels.size() != size_t(w) * size_t(h)) return -1;
    const int y = int(welcome->ScreenY + welcome->Height / 2), x0 = int(welcome->ScreenX) + 4;
    int bare = 0;
    for (int x = x0; x < x0 + 768; ++x) {
        const unsigned long p = pixels[size_t(y) * w + size_t(x)];
        bare += Near(p, BackgroundAt(y, h)) || Near(p, 0) ? 1 : 0;
    }
    return bare;
}

class WelcomeWindowStart : public inprocess::ProgramTest {
protected:
    WelcomeWindowStart() : ProgramTest("morv_welcome") {}
};

TEST_F(WelcomeWindowStart, ShowsOnceTheWindowIsMaximisedAndNotInTheFirstSmallWindow) {
    ASSERT_EQ(cLinuxMain_GetClientWidth(), 800);
    EXPECT_EQ(ShownWelcome(PenInterface::Root), nullptr) << "an 800-wide viewport has no room for it";

    gtk_window_resize(GTK_WINDOW(cLinuxMain_GetWindow()), 1280, 1024);
    ASSERT_TRUE(morv_test::PumpUntil([] { return cLinuxMain_GetClientWidth() == 1280; }));
    // The interface is rebuilt for the new size in the next frames, the welcome window drawn on it.
    BaseWidget* welcome = nullptr;
    int bare = -1;
    const auto drawn = [&] {
        welcome = ShownWelcome(PenInterface::Root);
        return welcome != nullptr && (bare = BareInThumbnailRow(welcome)) == 0;
    };
    inprocess::FramesUntil(drawn, testsupport::kEffectWaitMs, "the welcome window drawn over the view");
    ASSERT_NE(welcome, nullptr) << "no welcome window after the interface was rebuilt";
    EXPECT_EQ(int(welcome->Width), 777);
    // Drawn over the view: across its thumbnail row no pixel shows the view's background or the
    // black of an undrawn frame.
    EXPECT_EQ(bare, 0) << "row " << int(welcome->ScreenY + welcome->Height / 2);
}

} // namespace
