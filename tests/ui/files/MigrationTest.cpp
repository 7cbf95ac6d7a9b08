// Taking over an older installation's content: the migration box's choices, the older
// executable asked for, and the copy steps that bring only regular files from inside the older
// folder into the working folder and the user folder.
#include "FileCommandsFixture.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "paint/brush/PenStyles.h"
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

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An older installation in "old/" and the running one in "new/", the working folder.
class Migration : public FileCommandTest {
protected:
    void SetUp() override {
        FileCommandTest::SetUp();
        savedProgram = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        old = fs::path(folder) / "old";
        fs::create_directories(Path("new"));
        comms::cIO::SetDefaultSourceFolder(Path("new").c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
        userData = GetSafeUserFolder("UserData/");
        fs::remove_all(userData);
        for (const char* f : {"morvane.exe", "textures/patterns/p.tga", "textures/patterns/set/q.tga",
                              "textures/strips/s.tga", "patterns/m.xml", "textures/masks/k.png", "UserData/a.hrb",
                              "UserData/B.HRB", "UserData/notes.txt", "UserData/sub/deep.hrb", "other/x.tga"})
            WriteText(old / f, f);
        // Links that lead out of the older folder: neither followed nor copied.
        fs::create_directories(fs::path(folder) / "secret");
        WriteText(fs::path(folder) / "secret/key.hrb", "secret");
        fs::create_directory_symlink(fs::path(folder) / "secret", old / "textures/patterns/etc");
        fs::create_directory_symlink("/etc", old / "textures/masks/system");
        fs::create_symlink(fs::path(folder) / "secret/key.hrb", old / "UserData/key.hrb");
        fs::create_symlink("/etc/passwd", old / "patterns/passwd");
    }
    void TearDown() override {
        fs::remove_all(userData);
        comms::cIO::SetDefaultSourceFolder(savedProgram.c_str());
        FileCommandTest::TearDown();
    }
    std::string Old() const { return old.string() + "/"; }
    // What the working folder and the user folder's scene folder hold, prefixed "new/" and "user/".
    std::vector<std::string> Arrived() const {
        std::vector<std::string> out;
        for (const std::string& f : FilesBelow(Path("new"))) out.push_back("new/" + f);
        for (const std::string& f : FilesBelow(userData)) out.push_back("user/" + f);
        return out;
    }
    std::vector<std::string> Migrated(const MigrationParams& params) {
        EXPECT_EQ(MigrateOldFolder(params, Old()), std::vector<std::string>{});
        return Arrived();
    }
    void Clear() {
        fs::remove_all(Path("new"));
        fs::create_directories(Path("new"));
        fs::remove_all(userData);
    }
    // A material preset of the older folder naming these channel textures.
    void Preset(const char* name, std::initializer_list<std::string> textures) {
        OnePenStyle style;
        int k = 0;
        for (const std::string& t : textures) style.TextureNames[k++].Assign(t.c_str());
        xmlQuote xml("OnePenStyle");
        style.ToXML(xml);
        fs::create_directories(old / "patterns");
        ASSERT_TRUE(xml.WriteToFile((old / "patterns" / name).c_str()));
    }
    struct Switches {
        bool pens, strips, materials, masks, scenes;
    };
    static void Choose(MigrationParams& params, Switches on) {
        params.CopyPens = on.pens;
        params.CopyStrips = on.strips;
        params.CopyMaterials = on.materials;
        params.CopyMasks = on.masks;
        params.CopyHRB = on.scenes;
    }
    std::vector<std::string> Migrated(Switches on) {
        MigrationParams params;
        Choose(params, on);
        return Migrated(params);
    }
    std::vector<std::string> CopyPresets() const {
        return CopyMtlFolderRecursive((Old() + "patterns/").c_str(), Old().c_str(), "patterns/", "*.*");
    }

    fs::path old;
    std::string userData, savedProgram;
};

TEST_F(Migration, ANewChoiceCopiesTheLibrariesButNotTheScenes) {
    const MigrationParams params;
    EXPECT_TRUE(params.CopyPens && params.CopyStrips && params.CopyMaterials && params.CopyMasks);
    EXPECT_FALSE(params.CopyHRB);
    EXPECT_STREQ(params.OldExecutable.GetText(), "");
    EXPECT_EQ(Migrated(params), (std::vector<std::string>{"new/patterns/m.xml", "new/textures/masks/k.png",
                                                          "new/textures/patterns/p.tga",
                                                          "new/textures/patterns/set/q.tga",
                                                          "new/textures/strips/s.tga"}));
    EXPECT_EQ(ReadText(Path("new/textures/patterns/set/q.tga")), "textures/patterns/set/q.tga");
}

TEST_F(Migration, EachSwitchCopiesItsFolderAndTheScenesComeFromUserDataAlone) {
    const struct {
        Switches on;
        std::vector<std::string> copied;
    } cases[] = {
        {{false, false, false, false, true}, {"user/B.HRB", "user/a.hrb", "user/sub/deep.hrb"}},
        {{true, false, false, false, false}, {"new/textures/patterns/p.tga", "new/textures/patterns/set/q.tga"}},
        {{false, true, false, false, false}, {"new/textures/strips/s.tga"}},
        {{false, false, true, false, false}, {"new/patterns/m.xml"}},
        {{false, false, false, true, false}, {"new/textures/masks/k.png"}},
        {{false, false, false, false, false}, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Migrated(c.on), c.copied);
        Clear();
    }
    EXPECT_TRUE(fs::exists(fs::path(folder) / "secret/key.hrb")) << "the link's target stays";
}

TEST_F(Migration, ExistingFilesAreReplacedWholeAndNothingTemporaryStays) {
    WriteText(Path("new/textures/strips/s.tga"), "the newer installation's own strip, longer than the old one");
    WriteText(Path("new/textures/strips/mine.tga"), "mine");
    EXPECT_EQ(Migrated({false, true, false, false, false}),
              (std::vector<std::string>{"new/textures/strips/mine.tga", "new/textures/strips/s.tga"}));
    EXPECT_EQ(ReadText(Path("new/textures/strips/s.tga")), "textures/strips/s.tga");
}

TEST_F(Migration, PresetTexturesComeAlongOnlyFromInsideTheOldFolderToInsideTheWorkingFolder) {
    WriteText(old / "textures/mtl/c.png", "colour");
    WriteText(old / "textures/mtl/d.png", "depth");
    WriteText(fs::path(folder) / "abs/t.png", "absolute");
    WriteText(fs::path(folder) / "secret/t.png", "secret");
    fs::create_directory_symlink(fs::path(folder) / "secret", old / "textures/linked");
    const struct {
        const char* what;
        std::string texture;
        const char* arrived;  // below "new/" besides the preset itself, or null
        bool failed;
    } cases[] = {
        {"relative", "textures/mtl/c.png", "textures/mtl/c.png", false},
        {"written with backslashes", "textures\\mtl\\d.png", "textures/mtl/d.png", false},
        {"absolute", Path("abs/t.png"), nullptr, false},
        {"up out of the old folder", "../secret/t.png", nullptr, true},
        {"up and down again", "textures/../../secret/t.png", nullptr, true},
        {"through a link of the old folder", "textures/linked/t.png", nullptr, true},
        {"missing", "textures/mtl/none.png", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        fs::remove_all(old / "patterns");
        Preset("mtl.xml", {"", c.texture});
        EXPECT_EQ(CopyPresets().size(), c.failed ? 1u : 0u);
        std::vector<std::string> expected{"patterns/mtl.xml"};
        if (c.arrived != nullptr) expected.insert(expected.end(), c.arrived);
        EXPECT_EQ(FilesBelow(Path("new")), expected);
        EXPECT_EQ(ReadText(Path("new/patterns/mtl.xml")), ReadText(old / "patterns/mtl.xml")) << "the path is kept";
    }
    EXPECT_EQ(FilesBelow(fs::path(folder) / "secret"), (std::vector<std::string>{"key.hrb", "t.png"}));

    // The working folder's own link out of it: a copy through it would land outside.
    Clear();
    fs::remove_all(old / "patterns");
    fs::create_directories(fs::path(folder) / "outside");
    fs::create_directory_symlink(fs::path(folder) / "outside", Path("new/textures"));
    Preset("out.xml", {"textures/mtl/c.png"});
    EXPECT_EQ(CopyPresets(), std::vector<std::string>{Old() + "textures/mtl/c.png"});
    EXPECT_TRUE(FilesBelow(fs::path(folder) / "outside").empty()) << "nothing written outside the working folder";
}

TEST_F(Migration, APresetThatIsNoXMLIsStillCopied) {
    WriteText(old / "patterns/broken.xml", "<OnePenStyle><Pattern0><Texture>textures/t.png</Texture>");
    WriteText(old / "textures/t.png", "t");
    EXPECT_EQ(CopyPresets(), std::vector<std::string>{});
    EXPECT_EQ(FilesBelow(Path("new")), (std::vector<std::string>{"patterns/broken.xml", "patterns/m.xml"}));
}

TEST_F(Migration, FilesThatCannotBeCopiedAreNamedAndTheOthersStillArrive) {
    // A file where the strips' folder belongs: nothing can be written below it.
    WriteText(Path("new/textures/strips"), "in the way");
    WriteText(old / "textures/strips/t.tga", "t");
    MigrationParams params;
    Choose(params, {true, true, false, true, false});
    EXPECT_EQ(MigrateOldFolder(params, Old()),
              (std::vector<std::string>{Old() + "textures/strips/s.tga", Old() + "textures/strips/t.tga"}));
    EXPECT_EQ(Arrived(), (std::vector<std::string>{"new/textures/masks/k.png", "new/textures/patterns/p.tga",
                                                   "new/textures/patterns/set/q.tga", "new/textures/strips"}));
    EXPECT_TRUE(LoggedLine("Can't copy \"" + Old() + "textures/strips/s.tga\""));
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
    EXPECT_EQ(MigrateOldFolder(params, Path("nowhere/")), std::vector<std::string>{});
    EXPECT_EQ(Arrived(), std::vector<std::string>{});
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
