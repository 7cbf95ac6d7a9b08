// The Windows menu and the grey theme in the program's own window on a display of the test's own,
// driven through the X test extension: a click on the menu's title shows its lines in order; the
// welcome window's theme box set to the grey theme turns the panels grey, and a restart of the
// built program with the options that run wrote shows them grey again.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/cIO.h"
#include "tests/app/TopMenuBar.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolder.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/ComboBox.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/TextMenu.h"
#include "ui/widgets/TextWidget.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/ProgramWindowFixture.h"
#include "tests/app/ProgramChild.h"

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The grey preset's interface colour, as the screen shows it.
constexpr unsigned long kGrey = 0x8E8E8E;

// Compared whole, so an added, missing or moved line fails the test. The ids stand without the
// leading '$' that the widget names carry.
const std::vector<std::string> kTopLines = {"Popups",          "Sliders",
                                            "ResetThisPageToDefault", "ResetAllPagesToDefault",
                                            "StoreThisPageLayout",    "RestoreThisPageLayout",
                                            "StoreAllPagesLayout",    "RestoreAllPagesLayout"};
// Compared only as an unbroken run that starts at PICKER; lines before that run or after it are
// not checked.
const std::vector<std::string> kPopupLines = {
    "PICKER",        "SHOW_PALETTE",  "SHOW_NAVY",   "SHOW_PRESETS", "SHOW_LAYERS_LIST", "SHOW_LAYER_BLENDING_LIST",
    "SHOW_TOOLS_PALETTE", "SHOW_SUBOBJ", "SHOW_MATERIALS", "ID_BUMP_HDR", "ID_COLOR_HDR", "ID_SPECULAR_HDR",
    "ID_PENSLIST",   "ID_PENOPTLIST", "ID_STRIPSLIST", "ID_MASKSLIST", "ID_MTLSLIST", "ID_PENOPS", "QuickPanel",
    "SYMMETRY",      "PEN_DEPTH",     "PEN_RADIUS",  "PEN_ROTSN",    "SMOOTH_DEG",  "PEN_MASK", "PEN_SPEC",
    "PEN_SPEC_OPC"};

// The ids of a menu's command lines, in order.
std::vector<std::string> LineIds(const TextMenu* menu) {
    // A command line is a live child of the holder whose name starts with '$'; the id is the rest,
    // so "$Popups" gives "Popups". Dead widgets and children with other names are passed over.
    std::vector<std::string> out;
    for (int i = 0; i < menu->Holder->SubWidgets.NValues; ++i) {
        const BaseWidget* w = menu->Holder->SubWidgets[i];
        if (!w->Dead && w->Name.GetText()[0] == '$') out.push_back(w->Name.GetText() + 1);
    }
    return out;
}

// The line with this id, found whether or not the menu is open, since visibility is not looked at.
// Null when no live child has the name, and also when the first one that has it is not a
// TextWidget.
TextWidget* LineOf(const TextMenu* menu, const char* id) {
    for (int i = 0; i < menu->Holder->SubWidgets.NValues; ++i) {
        BaseWidget* w = menu->Holder->SubWidgets[i];
        if (!w->Dead && std::string(w->Name.GetText()) == std::string("$") + id) return dynamic_cast<TextWidget*>(w);
    }
    return nullptr;
}

// Looks at direct children only. A null `w` gives null, so the result of LineOf can be passed in
// unchecked.
TextMenu* SubmenuOf(const BaseWidget* w) {
    for (int i = 0; w != nullptr && i < w->SubWidgets.NValues; ++i)
        if (auto* m = dynamic_cast<TextMenu*>(w->SubWidgets[i])) return m;
    return nullptr;
}

// The first shown combo box below `w` that offers the grey theme.
ComboBox* ThemeBox(BaseWidget* w) {
    // A hidden or dead widget ends the search for its whole branch, so a box inside a closed
    // window is not returned.
    if (w == nullptr || w->Dead || !w->Visible) return nullptr;
    // The box is recognised by its lines, which LineOf can read while the list is still closed.
    if (auto* box = dynamic_cast<ComboBox*>(w); box != nullptr && LineOf(box, "Grey_theme") != nullptr) return box;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (ComboBox* found = ThemeBox(w->SubWidgets[i])) return found;
    return nullptr;
}

int CountNear(const std::vector<unsigned long>& pixels, unsigned long colour) {
    int n = 0;
    for (unsigned long p : pixels) n += Near(p, colour) ? 1 : 0;
    return n;
}

// Runs the program inside the test process. Each test has a new fixture, and so its own display
// and scratch folder, but the interface colour is a static that outlives it and has to be put back
// by hand.
class WindowMenuWindow : public ::testing::Test {
protected:
    void SetUp() override {
        inprocess::OpenWindow(display.Name(), scratch.Path(), window);
        // A skip or fatal failure inside OpenWindow only returns from that call, so it has to be
        // checked here before the start-up goes on.
        if (IsSkipped() || HasFatalFailure()) return;
        inprocess::FinishStart();
        ASSERT_TRUE(inprocess::Focus(400, 300));
        savedColour = AppOptions::InterfaceColor;
        ProgramFrames(3);
    }
    void TearDown() override {
        AppOptions::InterfaceColor = savedColour;
        if (!window) return;
        BasicTool::DeactivateAll();
        UndoMaster::RemoveAllFromDisk();
        inprocess::Close();
        comms::cIO::SetDefaultSourceWriteFolder("");
        // The scratch member is destroyed after TearDown, so the process moves out of its folder
        // first.
        if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }
    static void Click(const BaseWidget& w) {
        // Ten pixels in from the left edge, or the middle of a widget narrower than 20: a width of
        // 120 gives 10, a width of 12 gives 6.
        const float x = w.ScreenX + std::min(10.0f, w.Width / 2);
        ProgramClick(static_cast<int>(x), static_cast<int>(w.ScreenY + w.Height / 2));
    }

    TestDisplay display;
    TempFolder scratch{"morv_windowmenu"};
    bool window = false;
    unsigned savedColour = 0;
};

TEST_F(WindowMenuWindow, TheTitleOpensTheMenuWithItsLinesInOrder) {
    TextWidget* title = nullptr;
    TextMenu* menu = inprocess::TopMenu("Windows", title);
    ASSERT_NE(menu, nullptr) << "no Windows menu on the bar";
    EXPECT_STREQ(title->Text.GetText(), "Windows");
    EXPECT_FALSE(menu->Holder->Visible);
    // Taken before the click, as the picture that the opened menu is compared with.
    const std::vector<unsigned long> closed = inprocess::Pixels();

    Click(*title);
    ASSERT_TRUE(inprocess::FramesUntil([&] { return menu->Holder->Visible; }, testsupport::kEffectWaitMs,
                                       "the Windows menu open"))
        << "a click on the title opens its menu";
    EXPECT_EQ(LineIds(menu), kTopLines);
    const FrameWidget& holder = *menu->Holder;
    const int w = cLinuxMain_GetClientWidth();
    // Counts the pixels under the menu that differ from the closed picture, leaving out a
    // two-pixel rim: a 100 x 200 holder is compared over 96 x 196 pixels. The holder is held by
    // reference, so each call uses its current place and size.
    const auto changed = [&] {
        const std::vector<unsigned long> open = inprocess::Pixels();
        int n = 0;
        for (int y = int(holder.ScreenY) + 2; y < int(holder.ScreenY + holder.Height) - 2; ++y)
            for (int x = int(holder.ScreenX) + 2; x < int(holder.ScreenX + holder.Width) - 2; ++x)
                n += !Near(closed[size_t(y) * w + x], open[size_t(y) * w + x]);
        return n;
    };
    // A quarter of the menu's area: 5000 pixels for a 100 x 200 holder.
    const int shown = int(holder.Width * holder.Height) / 4;
    // Visible turns true before the menu is necessarily on the screen, hence this second wait, on
    // the pixels. Its result is not checked here because the expectation below reports the count.
    inprocess::FramesUntil([&] { return changed() > shown; }, testsupport::kEffectWaitMs, "the Windows menu drawn");
    EXPECT_GT(changed(), shown) << "the frame shows the menu";

    // The pop-up windows' lines, the active tool's own first, then the Part's lines.
    TextMenu* popups = SubmenuOf(LineOf(menu, "Popups"));
    ASSERT_NE(popups, nullptr);
    std::vector<std::string> lines = LineIds(popups);
    ASSERT_GE(lines.size(), kPopupLines.size());
    // The copy is cut to what is left after PICKER, so it cannot run past the end. With 30 lines
    // and PICKER at index 2, 28 are left and the 27 expected ones are taken; without PICKER the
    // copy is empty and the comparison fails.
    const auto picker = std::find(lines.begin(), lines.end(), "PICKER");
    EXPECT_EQ(std::vector<std::string>(picker, picker + std::ptrdiff_t(std::min(kPopupLines.size(), size_t(lines.end() - picker)))),
              kPopupLines);
}

TEST_F(WindowMenuWindow, TheGreyThemeTurnsThePanelsGreyAndStaysAfterARestart) {
    // The welcome window, which holds the theme box, does not fit the first 800 x 600 window.
    gtk_window_resize(GTK_WINDOW(cLinuxMain_GetWindow()), 1280, 1024);
    ASSERT_TRUE(morv_test::PumpUntil([] { return cLinuxMain_GetClientWidth() == 1280; }));
    ProgramFrames(4);
    ComboBox* box = ThemeBox(PenInterface::Root);
    ASSERT_NE(box, nullptr) << "no theme box in the welcome window";
    // Grey already on the screen under the present theme, so that only the increase counts below.
    const int greyBefore = CountNear(inprocess::Pixels(), kGrey);

    Click(*box);
    ASSERT_TRUE(inprocess::FramesUntil([&] { return box->Holder->Visible; }, testsupport::kEffectWaitMs,
                                       "the theme box's list open"))
        << "the theme box opens its list";
    TextWidget* grey = LineOf(box, "Grey_theme");
    ASSERT_NE(grey, nullptr);
    Click(*grey);
    // The grey panels counted once two frames show as many.
    int greyAfter = -1;
    inprocess::FramesUntil(
        [&] {
            // The start value of -1 matches no count, so the first check can never pass as
            // settled. With 5000 grey pixels before, counts of 5000, 60000 and 60000 end the wait
            // at the third: above 25000 and equal to the one before.
            const int now = CountNear(inprocess::Pixels(), kGrey);
            const bool settled = now == greyAfter;
            greyAfter = now;
            return AppOptions::InterfaceColor == 0xFF8E8E8Eu && greyAfter > greyBefore + 20000 && settled;
        },
        testsupport::kEffectWaitMs, "the panels drawn in the grey theme");
    // The option carries an opaque alpha byte above the same colour that kGrey holds without one.
    EXPECT_EQ(AppOptions::InterfaceColor, 0xFF8E8E8Eu);
    EXPECT_GT(greyAfter, greyBefore + 20000) << "before " << greyBefore << ", after " << greyAfter;

    // The built program, started with the user folder this run wrote, shows the grey panels.
    ProgramChild program;
    // The checks inside this process are done by now; only the restart is skipped.
    if (!program.Usable()) GTEST_SKIP() << "no second virtual display";
    const std::string home = program.Folder() + "/home";
    // The recursive copy creates MorvaneV3 itself but not its parent, so the home folder has to
    // exist first.
    fs::create_directories(home);
    fs::copy(scratch.Path() + "/user", home + "/MorvaneV3", fs::copy_options::recursive);
    ASSERT_NE(program.Start({}, home), 0u) << "no window titled Morvane";
    // Half the earlier count is enough, as the restarted window need not show the same panels:
    // after 60000 grey pixels, more than 30000 will do.
    const ProgramChild::Frame frame = program.WaitForFrame([&](const ProgramChild::Frame& p) {
        return CountNear(p, kGrey) > greyAfter / 2;
    });
    EXPECT_GT(CountNear(frame, kGrey), greyAfter / 2) << "the restarted program lost the grey theme";
    EXPECT_EQ(program.Close(), 0);
}

} // namespace
