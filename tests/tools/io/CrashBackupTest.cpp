// The crash backup: written only when the scene has unsaved changes, complete when it returns;
// the offer at the next start keeps the file on "Skip", loads and deletes it on "Load", deletes
// it on "Delete", and comes once per run.
#include "SceneFileFixture.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ClassEngine/reflection/MT_ChunksWriter.h"
#include "tools/io/CrashBackup.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

using namespace scenetest;

int g_Answer = 3;
int g_Asked = 0;

class CrashBackup : public SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        AskAboutBackupFn = [] {
            ++g_Asked;
            return g_Answer;
        };
        g_Asked = 0;
        unlink(AutoBackupPath());
    }
    void TearDown() override {
        unlink(AutoBackupPath());
        SceneFile::TearDown();
    }
    static bool BackupExists() { return access(AutoBackupPath(), F_OK) == 0; }
};

TEST_F(CrashBackup, AChangedSceneIsWrittenWholeAndASavedOneNot) {
    BuildPainted(PMS);
    EXPECT_NE(std::string(AutoBackupPath()).find("UserData/AutoBackupOnCrash.hrb"), std::string::npos);
    Saved("saved.hrb");
    AutoBackup();
    EXPECT_FALSE(BackupExists());
    UndoMaster::Changed = true;
    AutoBackup();
    ASSERT_TRUE(BackupExists());
    const Bytes backup = ReadFile(AutoBackupPath());
    EXPECT_EQ(backup, ReadFile(Path("saved.hrb")));
    EXPECT_TRUE(MT_ChunksWriter::SkipMode);
    MT_ChunksWriter::SkipMode = false;
}

// The backup is a copy, not a save: the scene keeps its last saved file, its recent files
// and its unsaved mark, so that closing still asks.
TEST_F(CrashBackup, ABackupRecordsNoSave) {
    BuildPainted(PMS);
    Saved("saved.hrb");
    const std::string saved = LastSavedHRBFile.ToCharPtr();
    UndoMaster::Changed = true;
    AutoBackup();
    MT_ChunksWriter::SkipMode = false;
    ASSERT_TRUE(BackupExists());
    EXPECT_STREQ(LastSavedHRBFile.ToCharPtr(), saved.c_str());
    EXPECT_EQ(LastRecent(), Path("saved.hrb"));
    EXPECT_TRUE(UndoMaster::SomeChanged());
}

TEST_F(CrashBackup, AFailedBackupIsLoggedWithoutABox) {
    BuildPainted(PMS);
    UndoMaster::Changed = true;
    Messages().clear();
    BinFile::WriteBudget = 10;
    AutoBackup();
    BinFile::WriteBudget = -1;
    MT_ChunksWriter::SkipMode = false;
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_FALSE(BackupExists());
    bool logged = false;
    for (const std::string& line : Logged()) logged = logged || line.find("AutoBackupOnCrash.hrb") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(UndoMaster::SomeChanged());
}

// `TestAutoBackup` acts once per run: the "Load" answer is tried in a process of its own.
TEST_F(CrashBackup, LoadReadsTheBackupAndDeletesIt) {
    BuildPainted(PMS);
    Saved("scene.hrb");
    WriteFile(AutoBackupPath(), ReadFile(Path("scene.hrb")));
    PMS.Clear(false);
    EXPECT_EXIT(
        {
            g_Answer = 1;
            TestAutoBackup();
            std::exit(PMS.Faces.NValues == 2 && !BackupExists() && g_Asked == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// A backup cut short is offered, refused by the loader, and kept byte for byte for the next
// start; the open scene stays.
TEST_F(CrashBackup, ADamagedBackupIsKeptAfterLoad) {
    BuildPainted(PMS);
    const Bytes whole = Saved("scene.hrb");
    const Bytes cut(whole.begin(), whole.begin() + long(whole.size() / 2));
    WriteFile(AutoBackupPath(), cut);
    EXPECT_EXIT(
        {
            g_Answer = 1;
            TestAutoBackup();
            const bool kept = BackupExists() && ReadFile(AutoBackupPath()) == cut;
            std::exit(g_Asked == 1 && kept && PMS.Faces.NValues == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CrashBackup, DeleteOnlyDeletes) {
    WriteFile(AutoBackupPath(), Bytes{1, 2, 3});
    EXPECT_EXIT(
        {
            g_Answer = 2;
            TestAutoBackup();
            std::exit(!BackupExists() && PMS.Faces.NValues == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(CrashBackup, SkipKeepsTheFileAndASecondCallAsksNothing) {
    WriteFile(AutoBackupPath(), Bytes{1, 2, 3});
    g_Answer = 3;
    TestAutoBackup();
    EXPECT_EQ(g_Asked, 1);
    EXPECT_TRUE(BackupExists());
    g_Answer = 1;
    TestAutoBackup();
    EXPECT_EQ(g_Asked, 1);
    EXPECT_TRUE(BackupExists());
}

TEST_F(CrashBackup, WithoutABackupNothingIsAsked) {
    EXPECT_EXIT(
        {
            TestAutoBackup();
            std::exit(g_Asked == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

} // namespace
