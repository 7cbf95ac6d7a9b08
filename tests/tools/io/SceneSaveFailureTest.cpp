// A save that cannot finish: the old file stays byte for byte, the user is told with the path,
// no recent-file entry is made and the scene stays marked as changed.
#include "SceneFileFixture.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace scenetest;

int RecentCount() { return AppOptions::RecentFiles.NValues; }

class FailedSave : public SceneFile {
protected:
    void SetUp() override {
        SceneFile::SetUp();
        BuildPainted(PMS);
        old = Saved("kept.hrb");
        PMS.GetLayer(4);  // a change the failed save must not lose track of
        UndoMaster::Changed = true;
        recent = RecentCount();
        Messages().clear();
    }
    void TearDown() override {
        BinFile::WriteBudget = -1;
        chmod(folder.c_str(), 0755);
        SceneFile::TearDown();
    }
    void ExpectFailedSave() {
        EXPECT_FALSE(SaveMesh(PMS, Path("kept.hrb").c_str()));
        EXPECT_EQ(ReadFile(Path("kept.hrb")), old);
        EXPECT_TRUE(UndoMaster::SomeChanged());
        EXPECT_EQ(RecentCount(), recent);
        EXPECT_TRUE(Told("kept.hrb")) << (Messages().empty() ? "no message" : Messages()[0]);
    }
    Bytes old;
    int recent = 0;
};

TEST_F(FailedSave, AWriteThatFailsHalfwayKeepsTheOldFile) {
    BinFile::WriteBudget = 100;
    ExpectFailedSave();
}

TEST_F(FailedSave, AReadOnlyFolderKeepsTheOldFile) {
    if (geteuid() == 0) GTEST_SKIP() << "a read-only folder does not stop the superuser";
    ASSERT_EQ(chmod(folder.c_str(), 0555), 0);
    ExpectFailedSave();
}

// Under a plain file no folder can be made, for any user.
TEST_F(FailedSave, ATargetThatCannotBeMadeIsReportedWithItsPath) {
    WriteFile(Path("plain"), Bytes{1});
    const std::string target = Path("plain/scene.hrb");
    EXPECT_FALSE(SaveMesh(PMS, target.c_str()));
    EXPECT_TRUE(UndoMaster::SomeChanged());
    EXPECT_EQ(RecentCount(), recent);
    EXPECT_TRUE(Told("plain/scene.hrb")) << (Messages().empty() ? "no message" : Messages()[0]);
    EXPECT_EQ(ReadFile(Path("plain")), Bytes{1});
}

TEST_F(FailedSave, ASuccessfulSaveMarksTheSceneSavedAndRemembersIt) {
    EXPECT_TRUE(SaveMesh(PMS, Path("kept.hrb").c_str()));
    EXPECT_FALSE(UndoMaster::SomeChanged());
    EXPECT_NE(ReadFile(Path("kept.hrb")), old);
    ASSERT_GT(RecentCount(), 0);
    EXPECT_NE(std::string(AppOptions::RecentFiles[RecentCount() - 1]->GetText()).find("kept.hrb"), std::string::npos);
}

} // namespace
