// The question before a command replaces or clears a changed scene, in each command that asks
// it: Cancel, a cancelled save dialog and a failed save leave the scene as it was; Continue and
// a save that succeeded let the command go on; an unchanged scene is not asked about.
#include "FileCommandsFixture.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ui/files/SceneOpen.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace filetest;
using scenetest::Bytes;
using scenetest::ReadFile;

// Starts each test with a changed two-face scene that has a name and a file on disk. The scripted
// answers to the question are 1 for save, 2 for continue and 3 for cancel.
class SaveQuestion : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        // Has to come before BuildPainted: this file is the empty scene that the opening commands
        // load, which is how zero faces later proves that a command went on.
        Saved("empty.hrb");
        BuildPainted(PMS);
        Saved("scene.hrb");
        std::snprintf(LastMeshName, sizeof LastMeshName, "%s", Path("scene.hrb").c_str());
        // Set last, since the question is asked only about a changed scene.
        UndoMaster::Changed = true;
    }
    void TearDown() override {
        // The write limit is global; -1 lifts it, so that a test which stopped early cannot cut
        // short the saves of later tests.
        BinFile::WriteBudget = -1;
        FileCommandTest::TearDown();
    }
    // Each command replaces the painted two-face scene by an empty one when it goes on.
    std::vector<std::pair<const char*, std::function<void()>>> Commands() const {
        // The lambdas run after this function has returned, so they capture the path by value; a
        // reference would dangle.
        const std::string empty = Path("empty.hrb");
        return {
            {"ClearScene", [] { PenInterface::ClearScene(); }},
            {"OpenElement", [empty] { OpenRecentElement(empty.c_str()); }},
            {"OpenDropObj", [empty] { PenInterface::OpenDropObj(empty.c_str(), 1, false); }},
        };
    }
    void ExpectUntouched(const char* command) {
        EXPECT_EQ(PMS.Faces.NValues, 2) << command;
        EXPECT_STREQ(LastMeshName, Path("scene.hrb").c_str()) << command;
        EXPECT_TRUE(UndoMaster::SomeChanged()) << command;
        EXPECT_FALSE(PenInterface::NeedRecreate) << command;
    }
    // Undoes a command that went on, so the next one starts from the same scene. NeedRecreate is
    // reset too, because clearing raises it and ExpectUntouched expects it down.
    void Restore() {
        PMS.Clear(false);
        BuildPainted(PMS);
        std::snprintf(LastMeshName, sizeof LastMeshName, "%s", Path("scene.hrb").c_str());
        UndoMaster::Changed = true;
        PenInterface::NeedRecreate = false;
    }
};

TEST_F(SaveQuestion, CancelLeavesTheSceneUntouched) {
    for (const auto& [name, command] : Commands()) {
        SaveAnswers() = {3};
        command();
        EXPECT_EQ(SaveAsked(), 1) << name;
        // The counter adds up over calls, so without the reset the second command would read 2.
        SaveAsked() = 0;
        ExpectUntouched(name);
    }
}

TEST_F(SaveQuestion, SaveWhoseDialogIsCancelledStopsTheCommand) {
    for (const auto& [name, command] : Commands()) {
        SaveAnswers() = {1};
        // An empty answer stands for a cancelled dialog. That it has been used up afterwards
        // proves that the save dialog was really reached.
        comms::cDialogScript::ScriptAnswers({""});
        command();
        ExpectUntouched(name);
        EXPECT_FALSE(comms::cDialogScript::HasAnswers()) << name;
    }
}

TEST_F(SaveQuestion, ASaveThatFailsStopsTheCommand) {
    const Bytes kept = ReadFile(Path("scene.hrb"));
    for (const auto& [name, command] : Commands()) {
        SaveAnswers() = {1};
        comms::cDialogScript::ScriptAnswers({Path("scene.hrb").c_str()});
        // Lets the save begin and fail after 100 bytes. The target is the scene's existing file,
        // so the comparison below also shows that a broken save does not damage it.
        BinFile::WriteBudget = 100;
        command();
        BinFile::WriteBudget = -1;
        ExpectUntouched(name);
        EXPECT_EQ(ReadFile(Path("scene.hrb")), kept) << name;
    }
}

TEST_F(SaveQuestion, ContinueAndASuccessfulSaveLetTheCommandGoOn) {
    for (const auto& [name, command] : Commands()) {
        SaveAnswers() = {2};
        command();
        EXPECT_EQ(PMS.Faces.NValues, 0) << name;
        Restore();

        SaveAnswers() = {1};
        // Each command saves to its own new file, such as saved-ClearScene.hrb, so the existence
        // check cannot be met by an earlier round.
        const std::string saved = Path(std::string("saved-") + name + ".hrb");
        comms::cDialogScript::ScriptAnswers({saved.c_str()});
        command();
        EXPECT_EQ(PMS.Faces.NValues, 0) << name;
        ASSERT_EQ(access(saved.c_str(), F_OK), 0) << name;
        Restore();
    }
}

TEST_F(SaveQuestion, AnUnchangedSceneIsNotAskedAbout) {
    for (const auto& [name, command] : Commands()) {
        // Belongs inside the loop, because Restore marks the scene as changed again at the end of
        // each round.
        UndoMaster::Changed = false;
        command();
        EXPECT_EQ(SaveAsked(), 0) << name;
        EXPECT_EQ(PMS.Faces.NValues, 0) << name;
        Restore();
    }
}

TEST_F(SaveQuestion, ClearingEmptiesTheSceneNameAndRebuildsTheInterface) {
    SaveAnswers() = {2};
    PenInterface::ClearScene();
    EXPECT_EQ(LastMeshName[0], 0);
    EXPECT_TRUE(PenInterface::NeedRecreate);
}

} // namespace
