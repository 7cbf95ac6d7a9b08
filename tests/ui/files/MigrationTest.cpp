// Taking over an older installation's content: the migration box's choices, the older
// executable asked for, and the copy that brings only regular files from inside the older folder.
#include "FileCommandsFixture.h"

#include "ui/files/Migration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace filetest;
namespace fs = std::filesystem;

class Migration : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        old = fs::path(folder) / "old";
        for (const char* f : {"textures/patterns/p.tga", "textures/patterns/set/q.tga", "textures/strips/s.tga",
                              "patterns/m.xml", "textures/masks/k.png", "UserData/a.hrb", "UserData/B.HRB",
                              "UserData/notes.txt", "UserData/sub/deep.hrb", "other/x.tga"})
            WriteText(old / f, f);
        // Links that lead out of the older folder: neither followed nor copied.
        fs::create_directories(fs::path(folder) / "secret");
        WriteText(fs::path(folder) / "secret/key.hrb", "secret");
        fs::create_directory_symlink(fs::path(folder) / "secret", old / "textures/patterns/etc");
        fs::create_directory_symlink("/etc", old / "textures/masks/system");
        fs::create_symlink(fs::path(folder) / "secret/key.hrb", old / "UserData/key.hrb");
        fs::create_symlink("/etc/passwd", old / "patterns/passwd");
    }
    std::vector<std::string> Migrated(const MigrationParams& params) {
        const std::string data = Path("data/"), user = Path("user/");
        const int copied = CopyOldUserContent(params, old.string() + "/", data, user);
        std::vector<std::string> out;
        for (const std::string& f : FilesBelow(data)) out.push_back("data/" + f);
        for (const std::string& f : FilesBelow(user)) out.push_back("user/" + f);
        EXPECT_EQ(copied, int(out.size()));
        return out;
    }
    fs::path old;
};

TEST_F(Migration, ANewChoiceCopiesTheLibrariesButNotTheScenes) {
    const MigrationParams params;
    EXPECT_TRUE(params.CopyPens && params.CopyStrips && params.CopyMaterials && params.CopyMasks);
    EXPECT_FALSE(params.CopyHRB);
    EXPECT_STREQ(params.OldExecutable.GetText(), "");
    EXPECT_EQ(Migrated(params),
              (std::vector<std::string>{"data/patterns/m.xml", "data/textures/masks/k.png",
                                        "data/textures/patterns/p.tga", "data/textures/patterns/set/q.tga",
                                        "data/textures/strips/s.tga"}));
}

TEST_F(Migration, EachSwitchCopiesItsFolderAndTheScenesComeFromUserDataAlone) {
    const struct {
        bool pens, strips, materials, masks, scenes;
        std::vector<std::string> copied;
    } cases[] = {
        {false, false, false, false, true, {"user/UserData/B.HRB", "user/UserData/a.hrb"}},
        {true, false, false, false, false, {"data/textures/patterns/p.tga", "data/textures/patterns/set/q.tga"}},
        {false, true, false, false, false, {"data/textures/strips/s.tga"}},
        {false, false, true, false, false, {"data/patterns/m.xml"}},
        {false, false, false, true, false, {"data/textures/masks/k.png"}},
        {false, false, false, false, false, {}},
    };
    for (const auto& c : cases) {
        MigrationParams params;
        params.CopyPens = c.pens;
        params.CopyStrips = c.strips;
        params.CopyMaterials = c.materials;
        params.CopyMasks = c.masks;
        params.CopyHRB = c.scenes;
        EXPECT_EQ(Migrated(params), c.copied);
        fs::remove_all(Path("data"));
        fs::remove_all(Path("user"));
    }
    EXPECT_TRUE(fs::exists(fs::path(folder) / "secret/key.hrb")) << "the link's target stays";
}

TEST_F(Migration, TheBoxShowsThePathItsButtonAndTheSwitchesInOrder) {
    MigrationParams params;
    std::vector<std::string> ids;
    for (int i = 0; i < params.GetAmountOfElements(); ++i) ids.emplace_back(params.GetElementID(i));
    EXPECT_EQ(ids, (std::vector<std::string>{"132", "", "SelectOldLocation", "CopyPens", "CopyStrips", "CopyMaterials",
                                             "CopyMasks", "CopyHRB"}));
    EXPECT_STREQ(params.GetClassName(), "MigrationParams");
}

TEST_F(Migration, AMissingOlderFolderCopiesNothing) {
    MigrationParams params;
    params.CopyHRB = true;
    EXPECT_EQ(CopyOldUserContent(params, Path("nowhere/"), Path("data/"), Path("user/")), 0);
    EXPECT_FALSE(fs::exists(Path("data")));
}

TEST_F(Migration, TheOlderExecutableIsAskedForAndACancelKeepsTheChoiceBefore) {
    MigrationParams params;
    comms::cDialogScript::ScriptAnswers({Path("old/program.exe").c_str()});
    params.SelectOldLocation();
    EXPECT_EQ(std::string(params.OldExecutable.GetText()), Path("old/program.exe"));
    comms::cDialogScript::ScriptAnswers({""});
    params.SelectOldLocation();
    EXPECT_EQ(std::string(params.OldExecutable.GetText()), Path("old/program.exe"));
}

} // namespace
