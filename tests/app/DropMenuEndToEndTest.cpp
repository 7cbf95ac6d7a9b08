// A picture dropped on the program's own window on a display of the test's own: the drop at the
// pointer reaches the whole-screen widget, which shows the drop menu over the view (seen in the
// widget tree and in the frame read back), and an X test click on its first line runs that
// line's command.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/images/cImage.h"
#include "framework/platform/cIO.h"
#include "tests/support/FramePixels.h"
#include "tests/ui/files/OpenDropMenu.h"
#include "ui/interface/PenInterface.h"
#include "ui/interface/PenLibraryCommands.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetPaint.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

// What the test saw while the menu's own render loop ran, and what the click ran.
struct Watch {
    bool seen = false, moved = false, pressed = false;
    std::vector<std::string> lines;
    float x = 0, y = 0, w = 0, h = 0;
    int changed = 0;
    int targetX = 0, targetY = 0;
    std::vector<unsigned long> before;
    std::vector<long long> pens;
    std::chrono::steady_clock::time_point start;
};
Watch g_Watch;

int ChangedIn(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b, const Watch& r) {
    const int w = cLinuxMain_GetClientWidth();
    if (a.size() != b.size() || a.empty()) return 0;
    int n = 0;
    for (int y = int(r.y) + 2; y < int(r.y + r.h) - 2; ++y)
        for (int x = int(r.x) + 2; x < int(r.x + r.w) - 2; ++x)
            n += !Near(a[size_t(y) * size_t(w) + size_t(x)], b[size_t(y) * size_t(w) + size_t(x)]);
    return n;
}

// Runs inside the menu's render loop, as the user's hand: once the frame shows the menu, looks
// at it and points at its first line; once the program has the pointer there, presses; the
// press ends the menu's loop.
gboolean Step(gpointer) {
    FrameWidget* menu = OpenDropMenu();
    if (CurDropItem != -2 || menu == nullptr) return TRUE;
    // A menu that never answers must not hang the test.
    if (testsupport::SecondsSince(g_Watch.start) > testsupport::ScaledSeconds(testsupport::kEffectWaitMs)) {
        CurDropItem = -1;
        return TRUE;
    }
    if (!g_Watch.seen) {
        g_Watch.x = menu->ScreenX;
        g_Watch.y = menu->ScreenY;
        g_Watch.w = menu->Width;
        g_Watch.h = menu->Height;
        g_Watch.changed = ChangedIn(g_Watch.before, inprocess::Pixels(), g_Watch);
        if (g_Watch.changed <= int(g_Watch.w * g_Watch.h) / 4) return TRUE;
        g_Watch.seen = true;
        for (int i = 0; i < menu->SubWidgets.NValues; ++i)
            if (auto* t = dynamic_cast<TextWidget*>(menu->SubWidgets[i])) g_Watch.lines.push_back(t->Text.GetText());
        BaseWidget* first = menu->SubWidgets[0];
        g_Watch.targetX = int(first->ScreenX + first->Width / 2);
        g_Watch.targetY = int(first->ScreenY + first->Height / 2);
        inprocess::MoveTo(g_Watch.targetX, g_Watch.targetY);
    } else if (!g_Watch.moved) {
        if (!inprocess::PointerTaken(g_Watch.targetX, g_Watch.targetY)) return TRUE;
        g_Watch.moved = true;
    } else if (!g_Watch.pressed) {
        inprocess::LeftButton(true);
        g_Watch.pressed = true;
    }
    XFlush(inprocess::Dpy());
    return TRUE;
}

class DropMenuWindow : public ProgramWindowFixture {
protected:
    DropMenuWindow() : ProgramWindowFixture("morv_dropmenu") {}
    void SetUp() override {
        ProgramWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The welcome window would take the drop in the middle of the view.
        PenInterface::instance()->CloseThumbnails();
        ProgramFrames(4);
        g_Watch = Watch{};
        saved = LibraryCommands::OnDropPen;
        LibraryCommands::OnDropPen = [](long long kind) {
            g_Watch.pens.push_back(kind);
            return true;
        };
    }
    void TearDown() override {
        if (window) LibraryCommands::OnDropPen = saved;
        CurDropItem = -2;
        ProgramWindowFixture::TearDown();
    }

    bool (*saved)(long long) = nullptr;
};

TEST_F(DropMenuWindow, ADroppedPictureShowsTheMenuAndTheFirstLineMakesAPen) {
    const std::string stone = scratch.Path() + "/stone.png";
    comms::cImage image(comms::cFormat::Rgb8, 8, 8, 1, 1);
    ASSERT_TRUE(comms::cIO::SaveImage(stone.c_str(), image));
    ASSERT_TRUE(inprocess::PointerTo(700, 500));
    ProgramFrames(2);
    g_Watch.before = inprocess::Pixels();
    g_Watch.start = std::chrono::steady_clock::now();
    const guint timer = g_timeout_add(20, &Step, nullptr);
    comms::cMain_OnDrop(stone.c_str());
    // The next frames hand the drop to the widget under the pointer, whose handler shows the
    // menu and waits in its own loop until the click.
    inprocess::FramesUntil([] { return g_Watch.pressed && OpenDropMenu() == nullptr && !g_Watch.pens.empty(); },
                           testsupport::kEffectWaitMs, "the drop menu's first line chosen");
    g_source_remove(timer);
    // The hand lets go of the button the press that ended the menu's loop left held.
    if (g_Watch.pressed) {
        EXPECT_TRUE(LeftButtonTaken(false));
    }
    EXPECT_STREQ(Widgets::LastDroppedFile.GetText(), stone.c_str());
    ASSERT_TRUE(g_Watch.seen) << "no drop menu showed";
    std::vector<std::string> expected;
    for (const char* id : {"CreateNewPen", "CreateNewStrip", "AddRefImage", "CreateNewMtl", "CreateNewMask", "SetAsBackground", "Cancel"})
        expected.push_back(TextManager::GetText(id));
    EXPECT_EQ(g_Watch.lines, expected);
    EXPECT_EQ(g_Watch.h, 20 * 6 + 26);
    EXPECT_EQ(g_Watch.x, float(int((WidgetPaint::InitVP.width - g_Watch.w) * 0.5f))) << "centred on the window";
    EXPECT_EQ(g_Watch.y, float(int((WidgetPaint::InitVP.height - g_Watch.h) * 0.5f)));
    EXPECT_GT(g_Watch.changed, int(g_Watch.w * g_Watch.h) / 4) << "the frame shows the menu";
    EXPECT_EQ(g_Watch.pens, std::vector<long long>{0}) << "the first line makes a new pen from the file";
    EXPECT_EQ(OpenDropMenu(), nullptr) << "the menu is gone";
}

} // namespace
