// The first hand-over of a file to the external image editor, in the program's own window on a
// display of the test's own: no editor is chosen yet, so the program asks whether to find one,
// answered with the real mouse; OK opens the file dialog on every file (editors are programs
// without an extension), and the chosen program is remembered and started with the file as its
// one argument. Cancel leaves the option empty and starts nothing, and the file stays watched.
#include "paint/aux/BaseConnector.h"
#include "ui/options/AppOptions.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FileDialogHooks.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"
#include "tests/app/LabelledWidget.h"
#include "ui/widgets/TextWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/app/InProcessProgram.h"
#include "tests/app/ProgramWindowFixture.h"

namespace {

// The user's hand while the question is up: points at the button of that label, presses once
// the program has the pointer there, and lets go once the program has the button held.
struct Hand {
    std::string Button;
    int Step = 0, X = 0, Y = 0;
    bool Clicked = false, SawQuestion = false;

    void Tick() {
        BaseWidget* box = GlobalModalMsgBoxPtr;
        if (box == nullptr || box->Dead) {
            // The press closed the box: the release still comes.
            if (Step == 2) {
                inprocess::LeftButton(false);
                XFlush(inprocess::Dpy());
                Step = 3;
            }
            return;
        }
        SawQuestion = true;
        BaseWidget* button = FindLabelled(box, Button.c_str());
        if (button == nullptr || button->Width <= 0) return;
        const int x = int(button->ScreenX + button->Width / 2), y = int(button->ScreenY + button->Height / 2);
        // A box laid out anew after the move is pointed at again.
        if (Step == 1 && (x != X || y != Y)) Step = 0;
        if (Step == 0) {
            X = x;
            Y = y;
            inprocess::MoveTo(X, Y);
            Step = 1;
        } else if (Step == 1) {
            if (!inprocess::PointerTaken(X, Y)) return;
            inprocess::LeftButton(true);
            Clicked = true;
            Step = 2;
        } else if (Step == 2) {
            if (!comms::cInput::IsDown(comms::cInput::LeftButton) || KeyQueued(comms::cInput::LeftButton, true)) return;
            inprocess::LeftButton(false);
            Step = 3;
        }
        XFlush(inprocess::Dpy());
    }
};
Hand g_Hand;

gboolean HandTick(gpointer) {
    g_Hand.Tick();
    return TRUE;
}

// What the file dialog was asked for, and the program it answers with.
struct DialogSeen {
    int Calls = 0;
    bool Save = true;
    bool OffersEveryFile = false;
    std::string Answer;
};
DialogSeen g_Dialog;

bool AnswerDialog(const FileDialogRequest& dialog, char*, int, bool, std::string& chosen) {
    ++g_Dialog.Calls;
    g_Dialog.Save = dialog.Save;
    for (const auto& f : dialog.Filters) g_Dialog.OffersEveryFile |= f.second == "*";
    chosen = g_Dialog.Answer;
    return true;
}

class EditorAsk : public ProgramWindowFixture {
protected:
    EditorAsk() : ProgramWindowFixture("morv_editorask") {}
    void SetUp() override {
        ProgramWindowFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        keptEditor = AppOptions::EditorPath.GetText();
        AppOptions::EditorPath.Assign("");
        keptDialog = FileDialogHooks::ShowFileDialog;
        FileDialogHooks::ShowFileDialog = &AnswerDialog;
        g_Dialog = DialogSeen{};
        // The "editor": a script that writes the arguments it was started with.
        editor = scratch.Path() + "/editor";
        argsOut = scratch.Path() + "/editor-args";
        std::ofstream(editor) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << argsOut << "'\n";
        std::filesystem::permissions(editor, std::filesystem::perms::owner_all);
        g_Dialog.Answer = editor;
        picture = scratch.Path() + "/rect image.psd";
        std::ofstream(picture) << "picture";
        timer = g_timeout_add(20, &HandTick, nullptr);
    }
    void TearDown() override {
        if (timer != 0) g_source_remove(timer);
        BaseConnector::RemoveAll();
        FileDialogHooks::ShowFileDialog = keptDialog;
        AppOptions::EditorPath.Assign(keptEditor.c_str());
        ProgramWindowFixture::TearDown();
    }
    // What the editor script wrote, once the started process has written its two lines.
    std::string EditorArgs() const {
        std::string args;
        const auto written = [&] {
            std::ifstream in(argsOut);
            std::stringstream s;
            s << in.rdbuf();
            args = s.str();
            return std::count(args.begin(), args.end(), '\n') >= 2;
        };
        testsupport::WaitForEffect("the editor's arguments in " + argsOut, written,
                                   [] { std::this_thread::sleep_for(std::chrono::milliseconds(10)); });
        return args;
    }

    std::string keptEditor, editor, argsOut, picture;
    decltype(FileDialogHooks::ShowFileDialog) keptDialog = nullptr;
    guint timer = 0;
};

TEST_F(EditorAsk, OkOnTheQuestionChoosesTheEditorRemembersItAndStartsItOnTheFile) {
    g_Hand = Hand{};
    g_Hand.Button = TextManager::GetText("Ok");
    BaseConnector::AddConnector(0x5151, new BaseConnector, picture.c_str());

    EXPECT_TRUE(g_Hand.SawQuestion) << "no question was shown";
    EXPECT_TRUE(g_Hand.Clicked) << "the question had no " << g_Hand.Button << " button";
    ASSERT_EQ(g_Dialog.Calls, 1) << "OK did not open the file dialog";
    EXPECT_FALSE(g_Dialog.Save);
    EXPECT_TRUE(g_Dialog.OffersEveryFile) << "the dialog hides programs without an extension";
    EXPECT_EQ(std::string(AppOptions::EditorPath.GetText()), editor);
    // One argument, the file itself, spaces and all: no shell read the path.
    EXPECT_EQ(EditorArgs(), "1\n" + ConnectorPath(picture.c_str()) + "\n");
    ASSERT_EQ(EConns.size(), 1u);
    EXPECT_EQ(EConns[0]->ID, 0x5151u);
}

TEST_F(EditorAsk, CancelOnTheQuestionStartsNothingAndKeepsTheFileWatched) {
    g_Hand = Hand{};
    g_Hand.Button = TextManager::GetText("Cancel");
    BaseConnector::AddConnector(0x5152, new BaseConnector, picture.c_str());
    ProgramFrames(3);

    EXPECT_TRUE(g_Hand.SawQuestion) << "no question was shown";
    EXPECT_TRUE(g_Hand.Clicked) << "the question had no " << g_Hand.Button << " button";
    EXPECT_EQ(g_Dialog.Calls, 0) << "Cancel opened the file dialog";
    EXPECT_STREQ(AppOptions::EditorPath.GetText(), "");
    EXPECT_FALSE(std::filesystem::exists(argsOut)) << "an editor was started";
    ASSERT_EQ(EConns.size(), 1u);
    EXPECT_EQ(std::string(EConns[0]->FilePath.GetText()), ConnectorPath(picture.c_str()));
}

} // namespace
