// Without a display the file and text dialogs log their
// title and answer from the script; an empty answer or an empty script cancels.
#include "framework/platform/cDialogScript.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cLog.h"

#include <gdk/gdk.h>
#include <gtest/gtest.h>

#include <string>

using comms::cDialogScript;
using comms::cIO;
using comms::cStr;

namespace {

std::string LoggedSince(int length) { return comms::cLog::GetLog()->m_Str + length; }

class DialogScript : public ::testing::Test {
protected:
    void TearDown() override { cDialogScript::ClearScript(); }
};

TEST_F(DialogScript, FileDialogsTakeTheScriptedAnswersInOrder) {
    cDialogScript::ScriptAnswers({"/tmp/in.png", "", "/tmp/out.obj"});
    comms::cList<cStr> extensions;
    extensions.Add(cStr("png"));
    cStr path("untouched");
    const int mark = comms::cLog::GetLog()->m_Length;

    EXPECT_TRUE(cIO::LoadFileDialog("Open picture", extensions, &path, "pictures", nullptr));
    EXPECT_STREQ(path.ToCharPtr(), "/tmp/in.png");
    EXPECT_FALSE(cIO::SaveFileDialog("Save picture", extensions, &path, "pictures", "png", nullptr));
    EXPECT_STREQ(path.ToCharPtr(), "/tmp/in.png") << "a cancelled dialog leaves the path alone";
    EXPECT_TRUE(cIO::SaveModelDialog(&path));
    EXPECT_STREQ(path.ToCharPtr(), "/tmp/out.obj");
    EXPECT_FALSE(cDialogScript::HasAnswers());

    const std::string log = LoggedSince(mark);
    EXPECT_NE(log.find("Open picture: /tmp/in.png\r\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Save picture: \r\n"), std::string::npos) << log;
}

TEST_F(DialogScript, WithoutAnswersAHeadlessDialogIsCancelled) {
    // Other tests of this program open a display and keep it for the process; with one open the
    // dialog would show and wait for a user, so the case holds only where none was opened.
    if (gdk_display_get_default() != nullptr) GTEST_SKIP() << "a display is open in this process";
    cStr path("kept"), text("kept");
    EXPECT_FALSE(cIO::LoadImageDialog(&path));
    EXPECT_FALSE(cIO::InputString(10, 10, &text));
    EXPECT_STREQ(path.ToCharPtr(), "kept");
    EXPECT_STREQ(text.ToCharPtr(), "kept");
}

TEST_F(DialogScript, TheTextInputAnswersFromTheScriptToo) {
    cDialogScript::ScriptAnswers({"1.5"});
    cStr text("0");
    EXPECT_TRUE(cIO::InputString(10, 10, &text));
    EXPECT_STREQ(text.ToCharPtr(), "1.5");
}

} // namespace
