// Two runs of the program's own start-up and exit in one process, each in a user folder of its
// own: the second run must begin as the first did, whatever the first one left open or added.
// Its menu bar starts closed and opens on one click, the hotkeys are the second folder's, and
// the status line over a toolset control shows that control's hint; a button the first run left
// held does not take the second run's clicks, nor does the place its pointer last rested hover
// or hint in the second. The material and mask the first run chose are not the second's, whose
// libraries are its own folders' with previews of its own renderer.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/images/cImage.h"
#include "framework/platform/cInput.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "tests/app/TopMenuBar.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"
#include "tests/app/MaterialCells.h"

#include <string>
#include <vector>

namespace {

// The first shown control with a command in the toolset row (its smooth-stroke switch).
BaseWidget* CommandControl(BaseWidget* w) {
    if (w == nullptr || w->Dead || !w->Visible) return nullptr;
    if (w->Name.GetText()[0] == '$' && w->Width > 4) return w;
    for (int i = 0; i < w->SubWidgets.NValues; ++i)
        if (BaseWidget* found = CommandControl(w->SubWidgets[i])) return found;
    return nullptr;
}

class SecondStart : public ::testing::Test {
protected:
    // The program started as the window fixtures start it, in `folder`.
    void Start(const TempFolder& folder) {
        inprocess::OpenWindow(display.Name(), folder.Path(), window);
        if (IsSkipped() || HasFatalFailure()) return;
        inprocess::FinishStart();
        ASSERT_TRUE(inprocess::Focus(10, 10));
        ProgramFrames(4);
    }
    void End() { EndProgramRun(window); }
    void TearDown() override { End(); }

    // Whether one click on the File title opens its menu; the menu is left as the click left it.
    static ::testing::AssertionResult OneClickOpensTheFileMenu() {
        TextWidget* title = nullptr;
        TextMenu* menu = nullptr;
        inprocess::FirstTopMenu(title, menu);
        if (::testing::Test::HasFatalFailure()) return ::testing::AssertionFailure() << "no File menu";
        if (menu->Holder->Visible) return ::testing::AssertionFailure() << "the File menu is open before the click";
        if (!ProgramClick(int(title->ScreenX + title->Width / 2), int(title->ScreenY + title->Height / 2)))
            return ::testing::AssertionFailure() << "the program did not take the click";
        const auto open = [menu] { return menu->Holder->Visible; };
        if (!inprocess::FramesUntil(open, testsupport::kEffectWaitMs, "the File menu"))
            return ::testing::AssertionFailure() << "the click left the File menu closed";
        return ::testing::AssertionSuccess();
    }

    // The status line with the pointer over the toolset's first command control, once it shows
    // that control's hint.
    static std::string HintOverTheToolset() {
        BaseWidget* control = CommandControl(PenInterface::Toolset);
        if (control == nullptr) return "no control with a command in the toolset row";
        const int x = int(control->ScreenX + control->Width / 2), y = int(control->ScreenY + control->Height / 2);
        if (!inprocess::PointerTo(x, y))
            return "the program did not take the pointer over the toolset";
        const std::string own = control->Hint.GetText();
        inprocess::FramesUntil([&own] { return std::string(Widgets::CurrentHint.GetText()).rfind(own, 0) == 0; },
                               testsupport::kEffectWaitMs, "the toolset control's hint on the status line");
        return Widgets::CurrentHint.GetText();
    }

    TestDisplay display;
    TempFolder first{"morv_firststart"};
    TempFolder second{"morv_secondstart"};
    bool window = false;
};

TEST_F(SecondStart, BeginsAsTheFirstDidWhateverTheFirstLeftOpenOrAdded) {
    Start(first);
    if (IsSkipped() || HasFatalFailure()) return;
    const std::string hint = HintOverTheToolset();
    ASSERT_TRUE(OneClickOpensTheFileMenu());
    // Left open, with a key of the first run's own.
    AppOpt.AddHotKey("FIRST_RUN_ONLY", 'K', false, true, false, false, true);
    ASSERT_NE(AppOpt.GetHotKey("FIRST_RUN_ONLY"), nullptr);
    End();

    Start(second);
    if (HasFatalFailure()) return;
    EXPECT_EQ(AppOpt.GetHotKey("FIRST_RUN_ONLY"), nullptr) << "the hotkeys are read from the second user folder";
    EXPECT_EQ(AppOpt.GetHotKey('K', false, true, false), nullptr);
    EXPECT_EQ(HintOverTheToolset(), hint) << "the status line shows the control's hint, as in the first run";
    EXPECT_TRUE(OneClickOpensTheFileMenu());
}

} // namespace

// A run that ends with the left button still down on the display (a click whose press closed a
// menu's own loop, so its release was never sent) must not leave the next run without clicks.
TEST_F(SecondStart, AButtonTheFirstRunLeftHeldDoesNotSwallowTheSecondRunsClicks) {
    Start(first);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(inprocess::PointerTo(700, 500));
    ASSERT_TRUE(LeftButtonTaken(true));
    End();

    Start(second);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(OneClickOpensTheFileMenu());
}

// A second run whose window has not seen the pointer yet must not take the first run's last
// pointer position for its own: a file dropped then would land on the widget the first run had
// under the pointer (the view, whose drop menu waits for a click).
TEST_F(SecondStart, AWindowThatHasNotSeenThePointerKnowsNoPositionOfTheFirstRun) {
    Start(first);
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(inprocess::PointerTo(700, 500));
    const comms::cVec2 seen = *comms::cInput::GetMousePosition();
    ASSERT_NE(seen, comms::cVec2(0, 0)) << "the first run saw the pointer";
    End();

    inprocess::OpenWindow(display.Name(), second.Path(), window);
    if (HasFatalFailure()) return;
    EXPECT_NE(*comms::cInput::GetMousePosition(), seen);
}

// A run that ends with the pointer resting on the view (its hint on the status line) must leave
// a second run whose window has not seen the pointer yet hovering nowhere: the widgets under the
// first run's place would hint, and take the next click, in the second run.
TEST_F(SecondStart, ItsWidgetsHoverAndHintNowhereUntilTheyHaveSeenThePointer) {
    inprocess::OpenWindow(display.Name(), first.Path(), window);
    if (IsSkipped() || HasFatalFailure()) return;
    inprocess::FinishStart();
    ProgramFrames(4);
    const std::string unseen = Widgets::CurrentHint.GetText();
    const int x = Widgets::MouseX, y = Widgets::MouseY;
    ASSERT_TRUE(inprocess::PointerTo(cLinuxMain_GetClientWidth() - 100, cLinuxMain_GetClientHeight() / 2));
    inprocess::FramesUntil([&] { return Widgets::MouseX != x && Widgets::CurrentHint.GetText() != unseen; },
                           testsupport::kEffectWaitMs, "the view's hint on the status line");
    ASSERT_NE(Widgets::MouseX, x) << "the first run saw the pointer";
    ASSERT_NE(Widgets::CurrentHint.GetText(), unseen) << "the view gave the first run a hint";
    End();

    inprocess::OpenWindow(display.Name(), second.Path(), window);
    if (HasFatalFailure()) return;
    inprocess::FinishStart();
    ProgramFrames(4);
    EXPECT_EQ(Widgets::MouseX, x);
    EXPECT_EQ(Widgets::MouseY, y);
    EXPECT_EQ(Widgets::CurrentHint.GetText(), unseen);
    EXPECT_FALSE(Widgets::lPressed);
}


// The first run adds a mask of its own folder and chooses it and a material; the second run, in
// another folder, lists only what its folders hold, has the empty material and no mask chosen,
// and its materials window shows each material's own picture drawn by the second renderer.
TEST_F(SecondStart, BeginsWithItsOwnLibrariesAndNoMaterialOrMaskChosen) {
    Start(first);
    if (IsSkipped() || HasFatalFailure()) return;
    comms::cImage dots(comms::cFormat::Rgba8, 8, 8, 1, 1);
    for (int i = 0; i < 8 * 8 * 4; ++i) dots.GetPixels(0)[i] = (i / 4) % 3 == 0 ? 255 : 0;
    const std::string mask = first.Path() + "/Dots.tga";
    ASSERT_TRUE(comms::cIO::SaveImage(mask.c_str(), dots));
    GeneralPen::MskFolder.AddItem(mask.c_str());
    ASSERT_EQ(GeneralPen::Patterns.NValues, 2) << "no mask and the one the first run added";
    PenInterface* ui = PenInterface::instance();
    ui->SelectPenMask(1);
    ASSERT_EQ(GeneralPen::Pens.NValues, 3) << "the empty material and the two shipped ones";
    ui->SelectCurrentMtl(2);
    ASSERT_NE(GeneralPen::CurrentPatternPtr, nullptr);
    End();

    Start(second);
    if (HasFatalFailure()) return;
    EXPECT_EQ(GeneralPen::Patterns.NValues, 1) << "the first folder's mask is not in the second's library";
    EXPECT_EQ(GeneralPen::CurrentPattern, 0);
    EXPECT_EQ(GeneralPen::CurrentPatternPtr, nullptr);
    ASSERT_EQ(GeneralPen::Pens.NValues, 3);
    EXPECT_EQ(GeneralPen::CurrentPen, 0);
    EXPECT_EQ(GeneralPen::CurrentPenPtr, GeneralPen::Pens[0]);

    ui->ShowSomeMenu(12);  // the Window menu's materials entry
    BaseWidget* header = PenInterface::MtlsPalette != nullptr ? PenInterface::MtlsPalette->GetParentWidget() : nullptr;
    ASSERT_NE(header, nullptr);
    ASSERT_TRUE(
        inprocess::PointerTo(int(header->ScreenX + header->Width / 2), int(header->ScreenY + header->Height / 2)));
    std::vector<BaseWidget*> cells;
    std::vector<unsigned long> frame;
    const auto mossShown = [&] {
        frame = inprocess::Pixels();
        return materialcells::ShippedCellsDrawn(PenInterface::MtlsPalette, frame, cells);
    };
    inprocess::FramesUntil(mossShown, testsupport::kEffectWaitMs, "the materials window's cells with their pictures");
    ASSERT_EQ(cells.size(), 2u);
    ASSERT_FALSE(frame.empty());
    const unsigned long moss = materialcells::Centre(frame, cells[1]);
    EXPECT_GT(materialcells::Green(moss), materialcells::Red(moss) + 30) << std::hex << moss;
}
