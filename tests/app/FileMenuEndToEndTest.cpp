// The File menu in the program's own window on a display of the test's own, driven through the X
// test extension: a click on the bar's first title opens the drop-down menu, which the frame then
// shows over the view; a click on its first line runs the scene-clearing handler that the file
// commands install.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "tests/app/TopMenuBar.h"
#include "tests/support/FramePixels.h"
#include "ui/interface/FileCommands.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

int g_Cleared = 0;

class FileMenuWindow : public ProgramWindowFixture {
protected:
    FileMenuWindow() : ProgramWindowFixture("morv_filemenu") {}
    void SetUp() override {
        ProgramWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        saved = FileCommands::ClearScene;
        g_Cleared = 0;
        FileCommands::ClearScene = [] {
            ++g_Cleared;
            return true;
        };
    }
    void TearDown() override {
        if (window) FileCommands::ClearScene = saved;
        ProgramWindowFixture::TearDown();
    }
    static void Click(float x, float y) { ProgramClick(static_cast<int>(x), static_cast<int>(y)); }
    // The pixels of the screen rectangle that differ between two frames.
    static int Changed(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b, const FrameWidget& r) {
        const int w = cLinuxMain_GetClientWidth();
        int n = 0;
        for (int y = int(r.ScreenY) + 2; y < int(r.ScreenY + r.Height) - 2; ++y)
            for (int x = int(r.ScreenX) + 2; x < int(r.ScreenX + r.Width) - 2; ++x) n += !Near(a[size_t(y) * w + x], b[size_t(y) * w + x]);
        return n;
    }

    bool (*saved)() = nullptr;
};

TEST_F(FileMenuWindow, TheTitleOpensTheMenuAndItsLineRunsTheHandler) {
    TextWidget* title = nullptr;
    TextMenu* menu = nullptr;
    inprocess::FirstTopMenu(title, menu);
    if (HasFatalFailure()) return;
    ASSERT_STREQ(menu->Holder->Name.GetText(), "FILEMENU");
    EXPECT_FALSE(menu->Holder->Visible);
    const std::vector<unsigned long> closed = inprocess::Pixels();

    Click(title->ScreenX + title->Width / 2, title->ScreenY + title->Height / 2);
    ASSERT_TRUE(
        inprocess::FramesUntil([&] { return menu->Holder->Visible; }, testsupport::kEffectWaitMs, "the File menu open"))
        << "a click on the title opens its menu";
    FrameWidget& holder = *menu->Holder;
    EXPECT_GT(holder.Height, 100) << "the menu of an empty scene holds its eight entries";
    const int shown = int(holder.Width * holder.Height) / 4;
    std::vector<unsigned long> open;
    inprocess::FramesUntil([&] { return Changed(closed, open = inprocess::Pixels(), holder) > shown; },
                           testsupport::kEffectWaitMs, "the File menu drawn");
    EXPECT_GT(Changed(closed, open, holder), shown) << "the frame shows the menu";

    BaseWidget* clear = nullptr;
    for (int i = 0; i < holder.SubWidgets.NValues; ++i)
        if (std::string(holder.SubWidgets[i]->Name.GetText()) == "$CLEARSCENE") clear = holder.SubWidgets[i];
    ASSERT_NE(clear, nullptr);
    Click(clear->ScreenX + 10, clear->ScreenY + clear->Height / 2);
    inprocess::FramesUntil([] { return g_Cleared > 0; }, testsupport::kEffectWaitMs, "the scene-clearing handler run");
    EXPECT_EQ(g_Cleared, 1) << "the click on the line runs the installed handler once";
}

TEST_F(FileMenuWindow, AClosedMenuLeavesNothingOnScreen) {
    TextWidget* title = nullptr;
    TextMenu* menu = nullptr;
    inprocess::FirstTopMenu(title, menu);
    if (HasFatalFailure()) return;
    // The left panel marks the current tool a few frames after start-up: the picture to compare
    // with is the settled one.
    const std::vector<unsigned long> closed = inprocess::FramesAtRest("two frames alike after the start");
    ASSERT_FALSE(closed.empty());

    Click(title->ScreenX + title->Width / 2, title->ScreenY + title->Height / 2);
    ASSERT_TRUE(inprocess::FramesUntil([&] { return menu->Holder->Visible; }, testsupport::kEffectWaitMs,
                                       "the File menu open"));
    FrameWidget& holder = *menu->Holder;
    // A second click on the title closes the menu; the rows it covered, the unpainted toolset
    // row among them, show again what they showed before. It comes later than the toolkit's
    // double-click time, so that it is a click of its own.
    inprocess::WaitPastDoubleClick();
    Click(title->ScreenX + title->Width / 2, title->ScreenY + title->Height / 2);
    ASSERT_TRUE(
        inprocess::FramesUntil([&] { return !holder.Visible; }, testsupport::kEffectWaitMs, "the File menu closed"));
    inprocess::FramesUntil([&] { return Changed(closed, inprocess::Pixels(), holder) == 0; },
                           testsupport::kEffectWaitMs, "the rows under the menu as before it opened");
    EXPECT_EQ(Changed(closed, inprocess::Pixels(), holder), 0);
}

}  // namespace
