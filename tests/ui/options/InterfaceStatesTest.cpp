// The interface state the options keep: window records, toolset group and dialog folder
// states, the recent files and the autosave timer.
#include "OptionsFixture.h"

#include "framework/platform/cTimer.h"
#include "framework/render/GlyphFonts.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/TextHelpers.h"
#include "tests/support/GlyphFontFile.h"
#include "ui/options/InterfaceStates.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"

namespace {

using A = AppOptions;

// These tests drive the global AppOpt and read back, through the static lists of AppOptions, what
// it keeps about the interface. Widgets built by Window are handed to AddWidget and checked as
// window records, while slider states, folders and recent files are requested or stored by name.
// One test sends all of these through Write and Read. The autosave test replaces the clock source
// and compares recorded draw calls. Since the page number, clock source, change flag and font
// tables are global, TearDown resets them before the base fixture cleans up.
class InterfaceStates : public OptionsFixture {
protected:
    // Runs after each test, even one stopped by a failed ASSERT, so the globals are reset here and
    // not at the end of the test bodies. The base teardown comes last.
    void TearDown() override {
        BasicTool::CurrentPage = 0;
        comms::cTimer::SetClockSource(nullptr);
        UndoMaster::Changed = false;
        FreeUniTbl();
        OptionsFixture::TearDown();
    }
    // Makes a heap widget that the caller must delete. The fractions show how positions are
    // stored: 10.7 becomes 10 and -3.9 becomes -3, so the value is cut toward zero, where rounding
    // down would give -4. MarginBottom is set to 250 so that it can't be confused with any height
    // passed in.
    static BaseWidget* Window(const char* name, float height) {
        BaseWidget* w = new BaseWidget;
        w->Name.Assign(name);
        w->X = 10.7f;
        w->Y = -3.9f;
        w->FloatX = 200.2f;
        w->FloatY = 300.9f;
        w->Width = 120.5f;
        w->Height = height;
        w->MarginBottom = 250;
        w->Pinned = true;
        return w;
    }
};

// The root has an empty name and gets no record, yet its children are still visited. The walk goes
// depth first: Layers, nested in Materials, is recorded before !Scratch, which sits directly under
// the root.
TEST_F(InterfaceStates, RecordingATreeKeepsEveryNamedWindowButCommandsAndHidesBangNames) {
    BaseWidget* root = Window("", 100);
    BaseWidget* materials = Window("Materials", 4);  // collapsed
    // Just above the collapsed height of 4. The comparison has to use the uncut value: 4.5 counts
    // as open and is stored as 4, while Materials at exactly 4 takes its 250 from MarginBottom.
    BaseWidget* layers = Window("Layers", 4.5f);
    BaseWidget* command = Window("$UNDO", 10);
    BaseWidget* hidden = Window("!Scratch", 10);
    root->AddSubWidget(materials);
    materials->AddSubWidget(layers);
    layers->AddSubWidget(command);
    root->AddSubWidget(hidden);
    AddWidget(root);
    ASSERT_EQ(A::WPos.NValues, 3);
    EXPECT_STREQ(A::WPos[0]->WndName.GetText(), "Materials");
    EXPECT_STREQ(A::WPos[1]->WndName.GetText(), "Layers");
    EXPECT_STREQ(A::WPos[2]->WndName.GetText(), "!Scratch");
    const WindowPos* m = AppOpt.getPos("Materials");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->x, 10);
    EXPECT_EQ(m->y, -3);
    EXPECT_EQ(m->tpX, 200);
    EXPECT_EQ(m->tpY, 300);
    EXPECT_EQ(m->Width, 120);
    EXPECT_EQ(m->Height, 250);  // the open height of a collapsed window
    EXPECT_TRUE(m->EnableTopmost);
    EXPECT_EQ(AppOpt.getPos("Layers")->Height, 4);
    // The two prefixes act at different points. !Scratch has a record in WPos but getPos won't
    // return it, while $UNDO was never recorded.
    EXPECT_EQ(AppOpt.getPos("!Scratch"), nullptr);
    EXPECT_EQ(AppOpt.getPos("$UNDO"), nullptr);

    // Recording again refreshes the records instead of adding more.
    materials->X = 55;
    AddWidget(root);
    EXPECT_EQ(A::WPos.NValues, 3);
    EXPECT_EQ(AppOpt.getPos("Materials")->x, 55);
    delete root;
}

// With true as the second argument the current page number is appended to the name, so "X" has one
// state per page: X0 and X1. With false the name is used as it stands, which is why "X1" finds the
// state made on page 1.
TEST_F(InterfaceStates, SliderAndFolderStatesAreMadeOnFirstRequest) {
    BasicTool::CurrentPage = 0;
    SliderState* first = AppOpt.GetSliderState("X", true);
    BasicTool::CurrentPage = 1;
    SliderState* second = AppOpt.GetSliderState("X", true);
    ASSERT_EQ(A::SlidersStates.NValues, 2);
    EXPECT_STREQ(first->ID.GetText(), "X0");
    EXPECT_STREQ(second->ID.GetText(), "X1");
    EXPECT_TRUE(first->State && second->State);
    second->State = false;
    EXPECT_EQ(AppOpt.GetSliderState("X1", false), second);
    // The page is still 1, so "X" leads to X1 again and shows the false set above, not a fresh
    // state, which would start as true.
    EXPECT_FALSE(AppOpt.GetSliderState("X", true)->State);

    // The first request stores its default. The second offers another default and still gets the
    // stored one; only MemFolderState replaces it.
    EXPECT_EQ(AppOpt.RememFolderState("OPENOBJ", "Samples/"), "Samples/");
    EXPECT_EQ(AppOpt.RememFolderState("OPENOBJ", "Elsewhere/"), "Samples/");
    AppOpt.MemFolderState("OPENOBJ", "/models/");
    EXPECT_EQ(AppOpt.RememFolderState("OPENOBJ", "Samples/"), "/models/");
    // Storing under a name that was never requested adds a record, which makes two together with
    // OPENOBJ.
    AppOpt.MemFolderState("NEW", "/new/");
    EXPECT_EQ(AppOpt.RememFolderState("NEW", ""), "/new/");
    EXPECT_EQ(A::FoldersStates.NValues, 2);
}

TEST_F(InterfaceStates, RecentFilesKeepTheLastSixteenAndMoveARepeatToTheEnd) {
    // Adds scene0 to scene16, one more than the list holds, so scene0 is dropped and scene1
    // becomes the oldest, at index 0.
    for (int i = 0; i < 17; ++i) AppOpt.AddFileToRecent(("scene" + std::to_string(i) + ".3b").c_str());
    ASSERT_EQ(A::RecentFiles.NValues, 16);
    EXPECT_STREQ(A::RecentFiles[0]->GetText(), "scene1.3b");
    // scene5 sits at index 4. Taking it out moves scene6 down to 4, and scene5 goes back in at 15,
    // so the count stays 16 and nothing is dropped.
    AppOpt.AddFileToRecent("scene5.3b");
    EXPECT_EQ(A::RecentFiles.NValues, 16);
    EXPECT_STREQ(A::RecentFiles[15]->GetText(), "scene5.3b");
    EXPECT_STREQ(A::RecentFiles[4]->GetText(), "scene6.3b");
    AppOpt.AddFileToRecent("SCENE5.3b");  // another path: case counts
    EXPECT_STREQ(A::RecentFiles[15]->GetText(), "SCENE5.3b");
    EXPECT_STREQ(A::RecentFiles[0]->GetText(), "scene2.3b");
}

TEST_F(InterfaceStates, StatesSurviveWritingAndReading) {
    MarkThemeApplied();
    AppOpt.Read();
    // Set to false because a state made on request starts as true: if the saved one were lost, the
    // check after reading would see true.
    AppOpt.GetSliderState("LAYERS", false)->State = false;
    AppOpt.MemFolderState("SAVEOBJ", "/out/");
    AppOpt.AddFileToRecent("/a/b.3b");
    BaseWidget* w = Window("Materials", 80);
    AddWidget(w);
    // The window is gone before Write, so what is saved comes from the record and not from a live
    // widget.
    delete w;
    ASSERT_TRUE(AppOpt.Write(false));
    AppOpt.Read();
    EXPECT_FALSE(AppOpt.GetSliderState("LAYERS", false)->State);
    EXPECT_EQ(AppOpt.RememFolderState("SAVEOBJ", ""), "/out/");
    ASSERT_EQ(A::RecentFiles.NValues, 1);
    EXPECT_STREQ(A::RecentFiles[0]->GetText(), "/a/b.3b");
    ASSERT_NE(AppOpt.getPos("Materials"), nullptr);
    EXPECT_EQ(AppOpt.getPos("Materials")->Height, 80);
    EXPECT_TRUE(AppOpt.getPos("Materials")->EnableTopmost);
}

// At file scope, so the lambda given to the timer can read it without a capture.
double Clock = 1000;  // seconds

/// The vertex bytes of the draws recorded from position `from` on.
std::vector<unsigned char> DrawnVertices(const comms::cRecordingDevice& device, std::size_t from) {
    std::vector<unsigned char> bytes;
    for (std::size_t i = from; i < device.Calls.size(); ++i)
        bytes.insert(bytes.end(), device.Calls[i].Vertices.begin(), device.Calls[i].Vertices.end());
    return bytes;
}

// Works through a 15 minute interval, 900 s. At 869.9 s there are 30.1 s left and nothing is
// drawn; at 870.1 s the 29.9 s left show as 29. At 900 s the save is still not due, and 0.01 s
// later it is.
TEST_F(InterfaceStates, AutosaveCountsDownItsLastSecondsAndFiresOncePerInterval) {
    comms::cTimer::SetClockSource([] { return Clock; });
    comms::cTimer::Acquire();
    auto advance = [](double seconds) {
        Clock += seconds;
        comms::cTimer::Acquire();
    };
    // A glyph font of 10-pixel characters, so that the countdown's text leaves vertices.
    morv_test::WriteTextFile(Program() + "/Unicode/Font00.bf", morv_test::GlyphRecords(32, 8, 9, 10));
    // The texture size and the font file must be in place before InitUniTbl builds the glyph
    // tables, so the old tables are freed and built again here.
    device->LoadedTextureWidth = 128;
    device->LoadedTextureHeight = 64;
    FreeUniTbl();
    InitUniTbl();
    InitVP = Rct{0, 0, 800, 600};
    A::Autosave = true;
    A::AutosaveTime = 15;
    UndoMaster::Changed = true;
    AppOpt.PostponeAutosave();
    const int start = A::LastAutosaveTime;
    const std::size_t silent = device->Calls.size();
    advance(14 * 60 + 29.9);
    EXPECT_FALSE(AppOpt.CheckAutosave());
    EXPECT_EQ(device->Calls.size(), silent);  // 30 s left: nothing drawn yet
    advance(0.2);
    EXPECT_FALSE(AppOpt.CheckAutosave());
    const std::vector<unsigned char> countdown = DrawnVertices(*device, silent);
    const std::size_t reference = device->Calls.size();
    // Draws the expected text by itself as a reference. Comparing vertex bytes checks the position
    // (x = 800 / 2 - 30 = 370), the colour and the characters at once.
    DrawText(800 / 2 - 30, 100, 0x80FF0000u, "Autosave: 29 s");
    FlushUText();
    EXPECT_FALSE(countdown.empty());
    EXPECT_EQ(countdown, DrawnVertices(*device, reference));  // that text, there, in that colour
    EXPECT_EQ(A::LastAutosaveTime, start);
    advance(29.9);  // the whole interval: the last frame before the save shows 0 s
    EXPECT_FALSE(AppOpt.CheckAutosave());
    advance(0.01);
    EXPECT_TRUE(AppOpt.CheckAutosave());
    EXPECT_FALSE(AppOpt.CheckAutosave());  // the timer restarted
    // LastAutosaveTime counts milliseconds. Greater than start + 900000 - 1 means that at least
    // the full interval has passed since the start.
    EXPECT_GT(A::LastAutosaveTime, start + 15 * 60000 - 1);

    // Unchanged scene or autosave off: never due, the timer keeps restarting.
    for (int mode = 0; mode < 2; ++mode) {
        // Mode 0 has a changed scene with autosave off, mode 1 an unchanged scene with autosave
        // on. Sixteen minutes exceed the interval, so only these conditions hold the save back.
        UndoMaster::Changed = mode == 0;
        A::Autosave = mode != 0;
        advance(16 * 60);
        EXPECT_FALSE(AppOpt.CheckAutosave());
        EXPECT_EQ(A::LastAutosaveTime, static_cast<int>(comms::cTimer::GetTimeMs()));
    }
    // An interval of 0: due whenever the clock moved.
    UndoMaster::Changed = true;
    A::Autosave = true;
    A::AutosaveTime = 0;
    AppOpt.PostponeAutosave();
    // No time has passed since PostponeAutosave, and an elapsed time equal to the interval is not
    // enough, even when both are 0.
    EXPECT_FALSE(AppOpt.CheckAutosave());
    advance(0.05);
    EXPECT_TRUE(AppOpt.CheckAutosave());
}

} // namespace
