// The allocator's last-chance save: offered only for a scene worth saving and while saving is
// allowed; accepted, it marks memory as short and saves through the scene save dialog.
#include "FileCommandsFixture.h"

#include "framework/core/CoreHooks.h"
#include "framework/platform/ShowMessageBox.h"
#include "ui/files/CrashSave.h"
#include "ui/tools/CommandLine.h"
#include "ui/tools/StoredToolData.h"

#include <gtest/gtest.h>

namespace {

using namespace filetest;

class CrashSave : public FileCommandTest {
protected:
    void TearDown() override {
        comms::cMessageBoxHost::ClearScript();
        DontSave = false;
        InPoorState = false;
        FileCommandTest::TearDown();
    }
    bool Offered() const { return LoggedLine("SAVE_WORK_CRASH"); }
};

TEST_F(CrashSave, TheAllocatorRunsItOnItsFailure) { EXPECT_EQ(comms::cCoreHooks::CrashSave, &SaveMeshOnCrash); }

TEST_F(CrashSave, AcceptedItMarksMemoryShortAndSavesThroughTheDialog) {
    BuildPainted(PMS);
    UndoMaster::Changed = true;
    comms::cMessageBoxHost::ScriptAnswers({1});
    comms::cDialogScript::ScriptAnswers({Path("rescued.hrb").c_str()});
    SaveMeshOnCrash();
    EXPECT_TRUE(Offered());
    EXPECT_TRUE(InPoorState);
    EXPECT_TRUE(Exists("rescued.hrb"));
}

TEST_F(CrashSave, DeclinedNothingIsSaved) {
    BuildPainted(PMS);
    UndoMaster::Changed = true;
    comms::cMessageBoxHost::ScriptAnswers({2});
    comms::cDialogScript::ScriptAnswers({Path("rescued.hrb").c_str()});
    SaveMeshOnCrash();
    EXPECT_TRUE(Offered());
    EXPECT_FALSE(InPoorState);
    EXPECT_TRUE(comms::cDialogScript::HasAnswers());
}

TEST_F(CrashSave, ASmallSavedSceneOrSavingSwitchedOffIsNotOffered) {
    BuildPainted(PMS);
    ASSERT_LE(PMS.TotalPoints, 1000);
    UndoMaster::Changed = false;
    SaveMeshOnCrash();
    EXPECT_FALSE(Offered());

    UndoMaster::Changed = true;
    DontSave = true;
    SaveMeshOnCrash();
    EXPECT_FALSE(Offered());

    // A big scene is worth offering even when saved.
    DontSave = false;
    UndoMaster::Changed = false;
    PMS.TotalPoints = 1001;
    comms::cMessageBoxHost::ScriptAnswers({2});
    SaveMeshOnCrash();
    EXPECT_TRUE(Offered());
}

} // namespace
