// The model export of the File menu: the chosen file's format is the one proposed next time,
// and a cancelled dialog exports nothing and forgets nothing.
#include "FileCommandsFixture.h"

#include "tests/MC/volume/ModalAnswers.h"
#include "ui/interface/PenInterface.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace filetest;
using A = ModalAnswers;
using UI = PenInterface;

class ModelSave : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        A::Script({});
        meshtest::BuildGrid(PMS, 2, 1, 0);
        AppOpt.MemFolderState("DEFEXT", "obj");
    }
    void TearDown() override {
        A::Stop();
        FileCommandTest::TearDown();
    }
};

TEST_F(ModelSave, TheChosenExtensionIsRememberedWithItsDotAndACancelKeepsIt) {
    const struct {
        const char* answer;
        const char* remembered;
    } cases[] = {{"m.lwo", ".lwo"}, {"", ".lwo"}, {"n.OBJ", ".OBJ"}, {"p.fbx", ".fbx"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        // The export's own options box is cancelled: only the command's part is looked at.
        if (c.answer[0] != 0) A::Script({{A::kEscape}});
        comms::cDialogScript::ScriptAnswers({c.answer[0] != 0 ? Path(c.answer).c_str() : ""});
        UI::SaveLoPolyObj(0);
        EXPECT_EQ(AppOpt.RememFolderState("DEFEXT", "?"), c.remembered);
        EXPECT_TRUE(A::Queue().empty());
    }
}

} // namespace
