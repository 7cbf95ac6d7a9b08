// The helpers every interface handler shares: the file dialog entry, the comma list, the rebuild
// of the library lists, the paint mode tests, and the exit command ending the main loop.
#include "MenuFixture.h"

#include "framework/core/cStr.h"
#include "framework/platform/FileDialogs.h"
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cLinuxMain.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/UndoMaster.h"
#include "tests/support/ToolkitDisplay.h"

#include <gtk/gtk.h>

#include <filesystem>

namespace {

using UI = PenInterface;

class Conventions : public MenuFixture {
protected:
    void TearDown() override {
        comms::cDialogScript::ClearScript();
        Widgets::lPressed = false;
        WasRead = false;
        MenuFixture::TearDown();
    }
    // Whether the options were written; the file is taken away for the next case.
    bool OptionsSaved() const {
        bool saved = false;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(root.Path()))) {
            if (entry.path().filename() != "Options.xml") continue;
            saved = true;
            std::filesystem::remove(entry.path());
            break;
        }
        return saved;
    }
};

TEST_F(Conventions, AFileDialogFillsThePathOnlyWhenConfirmed) {
    WasRead = true;  // the options count as loaded, so they are written
    struct Case {
        const char* answer;
        bool confirmed;
        const char* path;  // the buffer afterwards
    };
    const Case cases[] = {
        {"", false, "start.hrb"},                    // cancelled
        {"/tmp/scenes/a.hrb", true, "/tmp/scenes/a.hrb"},
        {"/tmp/a/very/long/path/name.hrb", false, "start.hrb"},  // does not fit the buffer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        char path[24] = "start.hrb";
        Widgets::lPressed = true;
        comms::cDialogScript::ScriptAnswers({c.answer});
        OpenFileDialog dialog;
        EXPECT_EQ(UI::instance()->ShowFileDialog(dialog, path), c.confirmed);
        EXPECT_STREQ(path, c.path);
        EXPECT_EQ(Widgets::lPressed, !c.confirmed) << "the click that closed the dialog is no held button";
        EXPECT_EQ(OptionsSaved(), c.confirmed) << "the options are saved on a confirmed choice only";
        comms::cDialogScript::ClearScript();
    }
}

TEST_F(Conventions, TheCommaListPutsOneCommaBetweenNames) {
    struct Case {
        const char* list;
        const char* name;
        const char* result;
    };
    for (const Case& c : {Case{"", "a", "a"}, Case{"a", "b", "a,b"}, Case{"a,b", "cd", "a,b,cd"}}) {
        comms::cStr list(c.list);
        addst(list, c.name);
        EXPECT_STREQ(list.ToCharPtr(), c.result);
    }
}

TEST_F(Conventions, KilledHashesRebuildTheLibraryLists) {
    PrevPenHash = PrevShapeHash = PrevStripHash = PrevMaskHash = MTL_HASH = 5;
    PALH = 5;
    KillHashes();
    for (int hash : {PrevPenHash, PrevShapeHash, PrevStripHash, PrevMaskHash, MTL_HASH}) EXPECT_EQ(hash, -1);
    EXPECT_EQ(PALH, 5) << "the palette is not one of them";
}

TEST_F(Conventions, AMeshWithoutRenderTargetsIsPaintedNeitherPerPixelNorWithPtex) {
    ASSERT_EQ(PMS.RenderTargets.NValues, 0);
    EXPECT_FALSE(UI::DetectDP());
    EXPECT_FALSE(UI::DetectPtex());
}

// The exit command runs inside the toolkit's loop, as a click on the File menu's EXIT line.
class ExitCommand : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        saved = AskSaveOnExit;
        UndoMaster::Changed = true;
    }
    void TearDown() override {
        AskSaveOnExit = saved;
        UndoMaster::Changed = false;
        DontSave = IsInExitState = ExitState = false;
        MenuFixture::TearDown();
    }
    // Clicks EXIT from the loop; true when the click ended the loop before a later timeout did.
    bool ExitEndsTheLoop() {
        UI::instance()->CreateFileMenu();
        exitLine = LineOf(MenuAt(0), "EXIT");
        timedOut = false;
        g_idle_add(
            [](gpointer self) {
                Click(static_cast<ExitCommand*>(self)->exitLine);
                return gboolean(FALSE);
            },
            this);
        const guint timeout = g_timeout_add(
            300,
            [](gpointer self) {
                static_cast<ExitCommand*>(self)->timedOut = true;
                gtk_main_quit();
                return gboolean(FALSE);
            },
            this);
        gtk_main();
        if (!timedOut) g_source_remove(timeout);
        return !timedOut;
    }
    int (*saved)() = nullptr;
    TextWidget* exitLine = nullptr;
    bool timedOut = false;
};

TEST_F(ExitCommand, EndsTheLoopUnlessTheUserStays) {
    if (!testsupport::OpenToolkit()) GTEST_SKIP() << "no display";
    AskSaveOnExit = [] { return 3; };  // Cancel
    EXPECT_FALSE(ExitEndsTheLoop()) << "a cancelled exit keeps the program running";
    EXPECT_FALSE(DontSave);
    AskSaveOnExit = [] { return 2; };  // Exit without saving
    EXPECT_TRUE(ExitEndsTheLoop());
    EXPECT_TRUE(DontSave);
}

} // namespace
