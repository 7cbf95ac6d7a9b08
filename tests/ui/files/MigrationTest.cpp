// Taking over an older installation's content: the migration box's choices, the older
// executable asked for, and the copy steps that bring only regular files from inside the older
// folder into the working folder and the user folder.
#include "FileCommandsFixture.h"

#include "ClassEngine/reflection/xmlQuote.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cIO.h"
#include "paint/brush/PenStyles.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "ui/files/Migration.h"
#include "ui/interface/FileCommands.h"
#include "ui/interface/PenInterface.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/TextManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace filetest;
using A = ModalAnswers;
namespace fs = std::filesystem;

// An older installation in "old/" and the running one in "new/", the working folder.
class Migration : public FileCommandTest {
protected:
    // Builds both installations below the test's folder and makes "new/" the program folder. The
    // previous program folder is remembered because that setting belongs to the whole process.
    void SetUp() override {
        FileCommandTest::SetUp();
        savedProgram = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        old = fs::path(folder) / "old";
        fs::create_directories(Path("new"));
        comms::cIO::SetDefaultSourceFolder(Path("new").c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
        userData = GetSafeUserFolder("UserData/");
        // Scenes are copied to the user folder, so it is emptied before the test as well as after.
        // Otherwise a file from an earlier run would count as having arrived.
        fs::remove_all(userData);
        // Every file contains its own path, so a copy can be traced to its source by reading it.
        // Some are there to be left out: notes.txt is no scene, and other/x.tga lies in no folder
        // that a switch covers.
        for (const char* f : {"morvane.exe", "textures/patterns/p.tga", "textures/patterns/set/q.tga",
                              "textures/strips/s.tga", "patterns/m.xml", "textures/masks/k.png", "UserData/a.hrb",
                              "UserData/B.HRB", "UserData/notes.txt", "UserData/sub/deep.hrb", "other/x.tga"})
            WriteText(old / f, f);
        // Links that lead out of the older folder: neither followed nor copied.
        fs::create_directories(fs::path(folder) / "secret");
        WriteText(fs::path(folder) / "secret/key.hrb", "secret");
        // Links are planted in the folders of the pens, masks, scenes and materials, two to
        // folders and two to single files. The exact lists in the tests below would show anything
        // copied through them.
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
    // Ends with a slash, since callers append relative paths directly, as in Old() +
    // "textures/strips/s.tga".
    std::string Old() const { return old.string() + "/"; }
    // What the working folder and the user folder's scene folder hold, prefixed "new/" and "user/".
    std::vector<std::string> Arrived() const {
        // The working folder's files come first, then the user folder's. Expected lists have to
        // follow that order, and within a folder capitals sort before small letters, as in
        // "user/B.HRB" before "user/a.hrb".
        std::vector<std::string> out;
        for (const std::string& f : FilesBelow(Path("new"))) out.push_back("new/" + f);
        for (const std::string& f : FilesBelow(userData)) out.push_back("user/" + f);
        return out;
    }
    std::vector<std::string> Migrated(const MigrationParams& params) {
        // An empty result means no file failed. A test that expects failures calls
        // MigrateOldFolder itself and compares the returned paths.
        EXPECT_EQ(MigrateOldFolder(params, Old()), std::vector<std::string>{});
        return Arrived();
    }
    // Resets the two destinations but not the older folder, so presets or textures added there by
    // one case remain for the next unless the test removes them.
    void Clear() {
        fs::remove_all(Path("new"));
        fs::create_directories(Path("new"));
        fs::remove_all(userData);
    }
    // A material preset of the older folder naming these channel textures.
    void Preset(const char* name, std::initializer_list<std::string> textures) {
        OnePenStyle style;
        int k = 0;
        // The textures fill the channels from 0 upwards in the order given. There is no bounds
        // check, so a caller must not pass more names than the style has channels.
        for (const std::string& t : textures) style.TextureNames[k++].Assign(t.c_str());
        xmlQuote xml("OnePenStyle");
        style.ToXML(xml);
        // Some tests remove the whole patterns folder first, so it is made again here before the
        // preset is written.
        fs::create_directories(old / "patterns");
        ASSERT_TRUE(xml.WriteToFile((old / "patterns" / name).c_str()));
    }
    // Lets a case be written as five values in braces. The order is what gives them meaning:
    // {false, true, false, false, false} is the strips alone.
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
    // Runs the material step by itself, without the other switches, and returns the paths that
    // could not be copied. The relative folder "patterns/" is where the presets land below the
    // working folder.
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
    // The list is exact, so it also proves what stayed behind: the scenes, the file in other/ and
    // everything reachable through the links.
    EXPECT_EQ(Migrated(params), (std::vector<std::string>{"new/patterns/m.xml", "new/textures/masks/k.png",
                                                          "new/textures/patterns/p.tga",
                                                          "new/textures/patterns/set/q.tga",
                                                          "new/textures/strips/s.tga"}));
    // The content is the source's path, so this shows that the file in the subfolder was filled
    // from its own original.
    EXPECT_EQ(ReadText(Path("new/textures/patterns/set/q.tga")), "textures/patterns/set/q.tga");
}

TEST_F(Migration, EachSwitchCopiesItsFolderAndTheScenesComeFromUserDataAlone) {
    // Each of the first five rows turns on a single switch, so a step that copied another's folder
    // would show. The scenes' row takes B.HRB despite its capitals and keeps sub/, but leaves
    // notes.txt and the linked key.hrb.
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
        // Empties the destinations so that the next row sees its own copies alone.
        Clear();
    }
    EXPECT_TRUE(fs::exists(fs::path(folder) / "secret/key.hrb")) << "the link's target stays";
}

TEST_F(Migration, ExistingFilesAreReplacedWholeAndNothingTemporaryStays) {
    // The existing file is longer than the one replacing it. A copy that wrote over it without
    // cutting it would leave the old tail, and the comparison of the whole text would fail.
    WriteText(Path("new/textures/strips/s.tga"), "the newer installation's own strip, longer than the old one");
    WriteText(Path("new/textures/strips/mine.tga"), "mine");
    // mine.tga has no counterpart in the older folder and must survive, and a leftover temporary
    // file would be an extra entry in this list.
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
    // An absolute path is neither copied nor reported, as the preset can go on using it where it
    // is. "textures/../../secret" goes down one folder and up two, which ends beside the older
    // folder, so it counts as failed like the plain "../secret".
    const struct {
        const char* what;
        std::string texture;
        const char* arrived;  // below "new/" besides the preset itself, or null
        bool failed;
    } cases[] = {
        {"relative", "textures/mtl/c.png", "textures/mtl/c.png", false},
        {"written with backslashes", "textures\\mtl\\d.png", "textures/mtl/d.png", false},
        {"in other letters", "TEXTURES/MTL/C.PNG", "TEXTURES/MTL/C.PNG", false},
        {"absolute", Path("abs/t.png"), nullptr, false},
        {"up out of the old folder", "../secret/t.png", nullptr, true},
        {"up and down again", "textures/../../secret/t.png", nullptr, true},
        {"through a link of the old folder", "textures/linked/t.png", nullptr, true},
        {"missing", "textures/mtl/none.png", nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Clear();
        // Removes m.xml and the preset of the case before, so the result depends on one preset.
        fs::remove_all(old / "patterns");
        Preset("mtl.xml", {"", c.texture});
        // Each preset names one texture that can fail, so the list of failures holds one path or
        // none.
        EXPECT_EQ(CopyPresets().size(), c.failed ? 1u : 0u);
        std::vector<std::string> expected{"patterns/mtl.xml"};
        if (c.arrived != nullptr) expected.insert(expected.end(), c.arrived);
        // The spelling of the preset decides the place in the list: "TEXTURES/MTL/C.PNG" sorts
        // before "patterns/mtl.xml", while "textures/mtl/c.png" sorts after it.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(FilesBelow(Path("new")), expected);
        // Compares source and copy in full, which shows that the texture's path is not rewritten,
        // even where backslashes were understood as slashes for finding the file.
        EXPECT_EQ(ReadText(Path("new/patterns/mtl.xml")), ReadText(old / "patterns/mtl.xml")) << "the path is kept";
    }
    // The linked folder still holds just its two files, so none of the cases moved, removed or
    // added anything there.
    EXPECT_EQ(FilesBelow(fs::path(folder) / "secret"), (std::vector<std::string>{"key.hrb", "t.png"}));

    // The working folder's own link out of it: a copy through it would land outside.
    Clear();
    fs::remove_all(old / "patterns");
    fs::create_directories(fs::path(folder) / "outside");
    // Here the source is an ordinary file inside the older folder and the destination is what
    // leads away. Checking the source's path alone would let this copy through.
    fs::create_directory_symlink(fs::path(folder) / "outside", Path("new/textures"));
    Preset("out.xml", {"textures/mtl/c.png"});
    // The failure is named by its full source path, not by the destination or by the text in the
    // preset.
    EXPECT_EQ(CopyPresets(), std::vector<std::string>{Old() + "textures/mtl/c.png"});
    EXPECT_TRUE(FilesBelow(fs::path(folder) / "outside").empty()) << "nothing written outside the working folder";

    // A link out of it to a folder not made yet: a copy through it would make that folder.
    fs::remove(Path("new/textures"));
    // The link's target does not exist, so a check that looks only at existing folders could miss
    // it, and making the missing folders for the copy would create it.
    fs::create_directory_symlink(fs::path(folder) / "notyet", Path("new/textures"));
    EXPECT_EQ(CopyPresets(), std::vector<std::string>{Old() + "textures/mtl/c.png"});
    EXPECT_FALSE(fs::exists(fs::path(folder) / "notyet")) << "nothing made outside the working folder";
}

TEST_F(Migration, APresetThatIsNoXMLIsStillCopied) {
    // The closing tags are missing, so the text cannot be read as a preset although it names a
    // texture that exists.
    WriteText(old / "patterns/broken.xml", "<OnePenStyle><Pattern0><Texture>textures/t.png</Texture>");
    WriteText(old / "textures/t.png", "t");
    EXPECT_EQ(CopyPresets(), std::vector<std::string>{});
    // t.png is absent from the list: with an unreadable preset its texture is not fetched, and
    // that is not reported as a failure either. m.xml is there because the fixture's older folder
    // still has it.
    EXPECT_EQ(FilesBelow(Path("new")), (std::vector<std::string>{"patterns/broken.xml", "patterns/m.xml"}));
}

TEST_F(Migration, FilesThatCannotBeCopiedAreNamedAndTheOthersStillArrive) {
    // A file where the strips' folder belongs: nothing can be written below it.
    WriteText(Path("new/textures/strips"), "in the way");
    WriteText(old / "textures/strips/t.tga", "t");
    MigrationParams params;
    // Pens, strips and masks are on. The strips cannot be written, and the other two show that
    // their copies do not depend on that.
    Choose(params, {true, true, false, true, false});
    EXPECT_EQ(MigrateOldFolder(params, Old()),
              (std::vector<std::string>{Old() + "textures/strips/s.tga", Old() + "textures/strips/t.tga"}));
    // The last entry is the blocking file itself, still in place; it was not removed to make room
    // for the folder.
    EXPECT_EQ(Arrived(), (std::vector<std::string>{"new/textures/masks/k.png", "new/textures/patterns/p.tga",
                                                   "new/textures/patterns/set/q.tga", "new/textures/strips"}));
    EXPECT_TRUE(LoggedLine("Can't copy \"" + Old() + "textures/strips/s.tga\""));
}

TEST_F(Migration, TheBoxShowsThePathItsButtonAndTheSwitchesInOrder) {
    MigrationParams params;
    std::vector<std::string> ids;
    // Collects the names by index, so the comparison fixes the order of the rows in the box,
    // including the entry with an empty name between the path and the button.
    for (int i = 0; i < params.GetAmountOfElements(); ++i) ids.emplace_back(params.GetElementID(i));
    EXPECT_EQ(ids, (std::vector<std::string>{"132", "", "SelectOldLocation", "CopyPens", "CopyStrips", "CopyMaterials",
                                             "CopyMasks", "CopyHRB"}));
    EXPECT_STREQ(params.GetClassName(), "MigrationParams");
}

TEST_F(Migration, AMissingOlderFolderCopiesNothing) {
    MigrationParams params;
    // The scenes are off by default, so they are switched on to run all five copies against a
    // folder that does not exist. Such a folder gives no failures and no files.
    params.CopyHRB = true;
    EXPECT_EQ(MigrateOldFolder(params, Path("nowhere/")), std::vector<std::string>{});
    EXPECT_EQ(Arrived(), std::vector<std::string>{});
}

TEST_F(Migration, TheOlderExecutableIsAskedForAndACancelKeepsTheChoiceBefore) {
    MigrationParams params;
    // The file dialog is answered by a script instead of a user. An empty answer, as given below,
    // stands for Cancel and leaves the path chosen here.
    comms::cDialogScript::ScriptAnswers({Path("old/program.exe").c_str()});
    params.SelectOldLocation();
    EXPECT_EQ(std::string(params.OldExecutable.GetText()), Path("old/program.exe"));
    comms::cDialogScript::ScriptAnswers({""});
    params.SelectOldLocation();
    EXPECT_EQ(std::string(params.OldExecutable.GetText()), Path("old/program.exe"));
}

// The command as the Help menu runs it: its question answered like a user would.
class MigrationCommand : public Migration {
protected:
    void SetUp() override {
        Migration::SetUp();
        // The folders are prepared before the display is asked for, and TearDown runs after a skip
        // too, so they are removed in either case.
        if (!A::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
    }
    void TearDown() override {
        // The scripted answers end before the folders they refer to are removed.
        A::Stop();
        Migration::TearDown();
    }
    // Answers the question with `key` after choosing `chosen` (a path below the test folder, or
    // empty), then the further boxes with Enter; returns the texts of every box shown.
    std::vector<std::string> Run(const std::string& chosen, unsigned key, Switches on = {true, true, true, true, false}) {
        const std::string path = chosen.empty() ? "" : Path(chosen);
        // The first answer fills the box's object and then presses `key`. The two further Enters
        // are for boxes that may follow, such as the same-path message or the report; a run that
        // shows fewer boxes leaves them unused.
        A::Script({{key,
                    [path, on](BaseClass* object) {
                        auto* params = dynamic_cast<MigrationParams*>(object);
                        ASSERT_NE(params, nullptr);
                        params->OldExecutable.Assign(path.c_str());
                        Choose(*params, on);
                    }},
                   {A::kEnter},
                   {A::kEnter}});
        EXPECT_NE(FileCommands::MigrationMaster, nullptr);
        // The command is reached through a pointer. The expectation above reports a null one, and
        // this test keeps it from being called.
        if (FileCommands::MigrationMaster != nullptr) {
            // The command reports itself as handled whatever the answer was, also after a cancel.
            EXPECT_TRUE(FileCommands::MigrationMaster());
        }
        return A::Texts();
    }
    static bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }
};

TEST_F(MigrationCommand, OnlyAReadableOlderInstallationOutsideTheRunningOneIsCopied) {
    WriteText(Path("new/morvane.exe"), "running");
    // The folder "new-old" begins with the same letters as "new". It must not be taken for a part
    // of the running installation, which a plain comparison of the path's beginning would do.
    WriteText(Path("new-old/morvane.exe"), "older, beside it");
    WriteText(Path("new-old/textures/masks/z.png"), "z");
    const std::vector<std::string> untouched{"new/morvane.exe"};
    const std::vector<std::string> defaults{"new/morvane.exe",
                                            "new/patterns/m.xml",
                                            "new/textures/masks/k.png",
                                            "new/textures/patterns/p.tga",
                                            "new/textures/patterns/set/q.tga",
                                            "new/textures/strips/s.tga"};
    // `samePath` marks the choices that lead to a second box with a message. Cancelling, an empty
    // path, a missing file and a folder end after the first box without one. `arrived` lists all
    // of the working folder afterwards, including the running executable.
    const struct {
        const char* what;
        std::string chosen;
        unsigned key;
        bool samePath;
        std::vector<std::string> arrived;
    } cases[] = {
        {"cancelled", "old/morvane.exe", A::kEscape, false, untouched},
        {"nothing chosen", "", A::kEnter, false, untouched},
        {"an unreadable path", "old/missing.exe", A::kEnter, false, untouched},
        {"a folder", "old", A::kEnter, false, untouched},
        {"the running executable", "new/morvane.exe", A::kEnter, true, untouched},
        {"a path inside the running installation", "new/patterns/x.exe", A::kEnter, true, untouched},
        {"the running executable in other letters", "NEW/MORVANE.EXE", A::kEnter, true, untouched},
        {"an older installation", "old/morvane.exe", A::kEnter, false, defaults},
        {"one beside whose name begins the same", "new-old/morvane.exe", A::kEnter, false,
         {"new/morvane.exe", "new/textures/masks/z.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clear also removes the running executable, so it is written again for every case; the
        // cases that choose it need it to exist.
        Clear();
        WriteText(Path("new/morvane.exe"), "running");
        if (c.chosen == "new/patterns/x.exe") WriteText(Path(c.chosen), "inside");
        // The flag is a static and stays set after a copy, so it is reset here to show the effect
        // of this case alone.
        PenInterface::NeedRecreate = false;
        A::Texts().clear();
        const std::vector<std::string> texts = Run(c.chosen, c.key);
        // A successful copy also shows one box, so the number of boxes tells the same-path cases
        // from the rest but not a copy from a quiet refusal. The file lists below do that.
        ASSERT_EQ(texts.size(), c.samePath ? 2u : 1u);
        EXPECT_TRUE(Holds(texts[0], TextManager::GetText("MIGRATE_HINT")));
        EXPECT_TRUE(Holds(texts[0], TextManager::GetText("MigrationMaster")));
        if (c.samePath) {
            EXPECT_TRUE(Holds(texts[1], TextManager::GetText("SAME_PATH")));
        }
        std::vector<std::string> arrived = Arrived();
        // In one case the test itself wrote this file as the path to choose, so it is taken out
        // before comparing. In the other cases there is nothing to erase.
        arrived.erase(std::remove(arrived.begin(), arrived.end(), "new/patterns/x.exe"), arrived.end());
        EXPECT_EQ(arrived, c.arrived);
        // The running executable is in every list, so a size above 1 means that something was
        // copied. Without a copy the flag must stay false.
        EXPECT_EQ(PenInterface::NeedRecreate, c.arrived.size() > 1) << "the lists are rebuilt after a copy";
        A::Stop();
    }
}

TEST_F(MigrationCommand, OneMessageAtTheEndNamesTheFilesThatCouldNotBeCopied) {
    WriteText(Path("new/textures/strips"), "in the way");
    // Eleven files are added to the fixture's s.tga, which makes twelve strips that cannot be
    // written: the number expected in the report, and two more than it names.
    for (int i = 0; i < 11; ++i) WriteText(old / ("textures/strips/t" + std::to_string(i) + ".tga"), "t");
    const std::vector<std::string> texts = Run("old/morvane.exe", A::kEnter, {true, true, false, false, false});
    ASSERT_EQ(texts.size(), 2u);
    const std::string& report = texts[1];
    EXPECT_TRUE(Holds(report, std::string(TextManager::GetText("MIGRATE_NOT_COPIED")) + " 12"));
    EXPECT_TRUE(Holds(report, Old() + "textures/strips/s.tga"));
    EXPECT_TRUE(Holds(report, Old() + "textures/strips/t0.tga"));
    // Sorted by name, the first ten are s, t0, t1, t10 and t2 to t7, so t8 and t9 are covered by
    // the dots and the number.
    EXPECT_FALSE(Holds(report, Old() + "textures/strips/t9.tga")) << "ten names, then how many";
    EXPECT_TRUE(Holds(report, "..."));
    // The pens arrive although every strip failed, and the lists are then rebuilt for what did
    // arrive.
    EXPECT_EQ(FilesBelow(Path("new/textures/patterns")), (std::vector<std::string>{"p.tga", "set/q.tga"}));
    EXPECT_TRUE(PenInterface::NeedRecreate);
}

} // namespace
