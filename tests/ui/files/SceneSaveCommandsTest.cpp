// The scene save commands: a chosen name, the last name again, the next numbered name; the
// name kept for the next save, the refusals, and a save that cannot be written.
#include "FileCommandsFixture.h"

#include "ClassEngine/reflection/BinFile.h"
#include "ui/files/SceneNames.h"

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace filetest;
using scenetest::Bytes;
using scenetest::ReadFile;

TEST(IncrementedSceneName, CountsOnOnlyAThreeDigitSuffix) {
    const struct {
        const char* name;
        const char* next;
    } cases[] = {
        {"a.hrb", "a_001.hrb"},         {"a_001.hrb", "a_002.hrb"},         {"a_999.hrb", "a_1000.hrb"},
        {"a_1000.hrb", "a_1000_001.hrb"}, {"a_12.hrb", "a_12_001.hrb"},     {"/s/x_041.HRB", "/s/x_042.hrb"},
        {"/s.d/scene", "/s.d/scene_001.hrb"}, {"_007.hrb", "_008.hrb"},     {"a-001.hrb", "a-001_001.hrb"},
        {".hrb", ""},                   {"/s/.hrb", ""},                    {"", ""},
    };
    // The count runs on past three digits, a_999 to a_1000, but a_1000 no longer ends in exactly
    // three, so it gets a fresh _001. The extension is always written as .hrb in lower case, a dot
    // in a folder name does not start an extension, and a name with nothing before the extension
    // gives an empty result.
    for (const auto& c : cases) EXPECT_EQ(IncrementedSceneName(c.name), c.next) << c.name;
}

TEST_F(FileCommandTest, SaveWritesTheChosenFileAndKeepsItsName) {
    BuildPainted(PMS);
    UndoMaster::Changed = true;
    comms::cDialogScript::ScriptAnswers({Path("a.hrb").c_str()});
    EXPECT_TRUE(PenInterface::SaveMesh());
    const Bytes file = ReadFile(Path("a.hrb"));
    // Stops the test here on a short file, since taking the first eight bytes would otherwise run
    // past its end.
    ASSERT_GE(file.size(), 8u);
    EXPECT_EQ(Bytes(file.begin(), file.begin() + 8), (Bytes{0x48, 0x53, 0x45, 0x4D, 1, 0, 0, 0}));
    EXPECT_STREQ(LastMeshName, Path("a.hrb").c_str());
    EXPECT_FALSE(UndoMaster::SomeChanged());
}

TEST_F(FileCommandTest, ACancelledSaveDialogChangesNothing) {
    BuildPainted(PMS);
    UndoMaster::Changed = true;
    std::snprintf(LastMeshName, sizeof LastMeshName, "%s", Path("kept.hrb").c_str());
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_FALSE(PenInterface::SaveMesh());
    EXPECT_STREQ(LastMeshName, Path("kept.hrb").c_str());
    // The file was never written, only named, so its absence shows that cancelling does not fall
    // back to saving under the last name.
    EXPECT_FALSE(Exists("kept.hrb"));
    EXPECT_TRUE(UndoMaster::SomeChanged());
}

TEST_F(FileCommandTest, IncrementalSavesNumberTheLastName) {
    BuildPainted(PMS);
    comms::cDialogScript::ScriptAnswers({Path("a.hrb").c_str()});
    ASSERT_TRUE(PenInterface::SaveMesh());
    // Each numbered save stores its name in LastMeshName, and the next one counts from there:
    // a.hrb, then a_001.hrb, then a_002.hrb.
    PenInterface::SaveMeshIncrementally();
    PenInterface::SaveMeshIncrementally();
    EXPECT_STREQ(LastMeshName, Path("a_002.hrb").c_str());
    // The scene did not change between the saves, so the files must match byte for byte; the
    // number goes into the name only.
    EXPECT_EQ(ReadFile(Path("a_001.hrb")), ReadFile(Path("a.hrb")));
    EXPECT_EQ(ReadFile(Path("a_002.hrb")), ReadFile(Path("a.hrb")));
    // No dialog was shown for the numbered saves.
    EXPECT_FALSE(comms::cDialogScript::HasAnswers());
}

// The chosen name only starts the numbering.
TEST_F(FileCommandTest, AnUnsavedSceneAsksANameAndSavesItsFirstNumber) {
    BuildPainted(PMS);
    comms::cDialogScript::ScriptAnswers({Path("b.hrb").c_str()});
    PenInterface::SaveMeshIncrementally();
    EXPECT_TRUE(Exists("b_001.hrb"));
    EXPECT_FALSE(Exists("b.hrb"));
    EXPECT_STREQ(LastMeshName, Path("b_001.hrb").c_str());

    // An empty last name makes the scene count as unsaved again, so the command has to ask; the
    // cancelled dialog must then leave the name empty.
    LastMeshName[0] = 0;
    comms::cDialogScript::ScriptAnswers({""});
    PenInterface::SaveMeshIncrementally();
    EXPECT_EQ(LastMeshName[0], 0);
}

TEST_F(FileCommandTest, FastSaveRewritesTheLastNameAndAsksOnceTheSceneWasCleared) {
    BuildPainted(PMS);
    std::snprintf(LastMeshName, sizeof LastMeshName, "%s", Path("fast.hrb").c_str());
    // This answer is queued before the first save on purpose. It must still be waiting after that
    // save, which shows no dialog, and is used only by the save after the clearing.
    comms::cDialogScript::ScriptAnswers({Path("asked.hrb").c_str()});
    PenInterface::FastSaveMesh();
    EXPECT_TRUE(Exists("fast.hrb"));
    EXPECT_TRUE(comms::cDialogScript::HasAnswers());

    PenInterface::ClearScene();
    EXPECT_EQ(LastMeshName[0], 0);
    PenInterface::FastSaveMesh();
    EXPECT_TRUE(Exists("asked.hrb"));
    EXPECT_FALSE(comms::cDialogScript::HasAnswers());
    EXPECT_STREQ(LastMeshName, Path("asked.hrb").c_str());
}

// `LastMeshName` holds 511 characters: a numbered name beyond them is refused, not cut.
TEST_F(FileCommandTest, ANumberedNameTooLongForTheSceneNameIsRefused) {
    BuildPainted(PMS);
    std::string dir = folder;
    // The length is built from nested folders because file systems commonly limit a single name to
    // 255 characters. Each round adds 101, so a shorter starting folder ends between 380 and 480
    // characters.
    while (dir.size() < 380) {
        dir += "/" + std::string(100, 'd');
        ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    }
    // Fills up to exactly 511 characters, taking off one for the slash and four for the extension.
    // With a folder path of 400 the stem gets 106 letters: 400 + 1 + 106 + 4 = 511.
    const std::string stem = dir + "/" + std::string(511 - dir.size() - 1 - 4, 'n');
    ASSERT_EQ((stem + ".hrb").size(), 511u);
    std::snprintf(LastMeshName, sizeof LastMeshName, "%s", (stem + ".hrb").c_str());
    Messages().clear();
    PenInterface::SaveMeshIncrementally();
    EXPECT_STREQ(LastMeshName, (stem + ".hrb").c_str());
    EXPECT_TRUE(Told("511")) << (Messages().empty() ? "no message" : Messages()[0]);
    // Checks the disk as well as the name, since a refused save must not leave a file behind.
    EXPECT_NE(access((stem + "_001.hrb").c_str(), F_OK), 0);

    // Four characters less and the numbered name fits exactly.
    const std::string shorter = stem.substr(0, stem.size() - 4);
    // This name has 507 characters, and _001 adds four, which gives 511 and leaves the last place
    // in the buffer for the terminating zero.
    std::snprintf(LastMeshName, sizeof LastMeshName, "%s", (shorter + ".hrb").c_str());
    PenInterface::SaveMeshIncrementally();
    EXPECT_EQ(std::string(LastMeshName), shorter + "_001.hrb");
    EXPECT_EQ(access(LastMeshName, F_OK), 0);
}

// A save that cannot be written, into a read-only folder or cut short: the user is shown the
// path, the old file stays byte for byte and the scene stays unsaved.
TEST_F(FileCommandTest, AFailedSaveShowsThePathAndKeepsTheOldFileAndTheUnsavedState) {
    BuildPainted(PMS);
    comms::cDialogScript::ScriptAnswers({Path("kept.hrb").c_str()});
    ASSERT_TRUE(PenInterface::SaveMesh());
    // Kept as the reference: both failing saves below aim at this same file, so it must still hold
    // these bytes after each of them.
    const Bytes old = ReadFile(Path("kept.hrb"));
    PMS.GetLayer(4);
    const struct {
        const char* cause;
        std::function<void(bool)> fail;  // on, then off
    } cases[] = {
        {"read-only folder", [this](bool on) { chmod(folder.c_str(), on ? 0555 : 0755); }},
        {"write cut short", [](bool on) { BinFile::WriteBudget = on ? 100 : -1; }},
    };
    for (const auto& c : cases) {
        // A read-only folder does not stop the superuser.
        if (std::string(c.cause) == "read-only folder" && geteuid() == 0) continue;
        // Set anew for each case, along with the emptied messages, so that neither check can pass
        // on what the case before it left.
        UndoMaster::Changed = true;
        Messages().clear();
        c.fail(true);
        comms::cDialogScript::ScriptAnswers({Path("kept.hrb").c_str()});
        EXPECT_FALSE(PenInterface::SaveMesh()) << c.cause;
        // The cause is removed before the checks, so a failed expectation does not leave the
        // folder locked or the write limit in force.
        c.fail(false);
        EXPECT_EQ(ReadFile(Path("kept.hrb")), old) << c.cause;
        EXPECT_TRUE(UndoMaster::SomeChanged()) << c.cause;
        // Two separate checks: the message must give the reason and also name the file that could
        // not be written.
        EXPECT_TRUE(Told("Unable_to_write_file")) << c.cause << ": " << (Messages().empty() ? "no message" : Messages()[0]);
        EXPECT_TRUE(Told(Path("kept.hrb"))) << c.cause;
    }
}

} // namespace
