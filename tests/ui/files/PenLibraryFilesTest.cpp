// A model item renamed with its preview (and never onto another item's files), renames refused
// in the libraries that are not model libraries, and a library folder packed into a pen package
// whose entries begin with the folder's name.
#include "LibraryFolderFixture.h"

#include "tests/support/TextFiles.h"

#include "framework/images/SourceZip.h"
#include "framework/platform/cFile.h"
#include "framework/platform/cDialogScript.h"
#include "paint/brush/GeneralPen.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/WidgetHooks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace filetest;
namespace fs = std::filesystem;
using UI = PenInterface;

// What the name box offered each time it opened, and the answer it gives (none: cancel).
std::vector<std::string> g_Offered;
// These are globals because the hook is a plain function pointer: the lambda installed in SetUp
// cannot capture the fixture.
std::string g_Typed;
// When false, the box reports a cancel and leaves the offered text untouched.
bool g_Confirm = true;

class LibraryItemFiles : public LibraryFolders {
protected:
    void SetUp() override {
        LibraryFolders::SetUp();
        g_Offered.clear();
        g_Typed.clear();
        g_Confirm = true;
        // The former hook is kept and put back in TearDown, so the scripted name box does not
        // reach other tests.
        kept = WidgetDialogHooks::InputString;
        WidgetDialogHooks::InputString = [](int, int, comms::cStr* text) {
            // Recorded before the text is overwritten, so this is what the caller proposed and not
            // what was typed.
            g_Offered.push_back(text->ToCharPtr());
            if (g_Confirm) *text = g_Typed.c_str();
            return g_Confirm;
        };
    }
    void TearDown() override {
        WidgetDialogHooks::InputString = kept;
        LibraryFolders::TearDown();
    }
    // The models library's folder with these files, listed again.
    void Models(const std::vector<std::string>& files) {
        // Each file contains its own original name, so after a rename the content still tells
        // which file it was.
        for (const std::string& f : files) WriteText(User("VoxStamps/Objects/" + f), f);
        // The folder is read only after the files are written, and folder 0 is then selected so
        // that Items lists them.
        GeneralPen::ObjFolder.ReadFolderInfo();
        GeneralPen::ObjFolder.SetCurrentFolder(0);
    }
    // Compares the last part of the path only and returns -1 when no item matches, so callers
    // check the index before they use it.
    int Item(const std::string& name) const {
        for (int i = 0; i < GeneralPen::ObjFolder.Items.NValues; ++i)
            if (fs::path(Slashed(GeneralPen::ObjFolder.GetItemName(i))).filename() == name) return i;
        return -1;
    }
    // Item names are kept with backslashes, which a path on POSIX systems does not split at.
    // Without the replacement, filename() would return the whole name there.
    static std::string Slashed(std::string s) {
        std::replace(s.begin(), s.end(), '\\', '/');
        return s;
    }
    std::vector<std::string> ModelFiles() const { return FilesBelow(User("VoxStamps/Objects")); }
    bool (*kept)(int, int, comms::cStr*) = nullptr;
};

TEST_F(LibraryItemFiles, AModelIsRenamedWithItsPreviewAndKeepsItsMaterialFile) {
    Models({"rock.obj", "rock_preview.png", "rock.mtl", "pebble.obj"});
    const int rock = Item("rock.obj");
    ASSERT_GE(rock, 0);
    // Any value other than -1 will do, so that the reset by the rename can be seen.
    UI::PrevModHash[0] = UI::PrevModHash[1] = 7;
    g_Typed = "stone";
    // The library number 4 stands for the models and 5 for the curves. The typed name has no
    // extension; the item's own ".obj" is put back on.
    EXPECT_TRUE(UI::instance()->RenameSetItem(rock, 4));
    EXPECT_EQ(g_Offered, std::vector<std::string>{"rock"}) << "the box starts with the name alone";
    // The material file keeps its name because a model refers to it by name in its text, and the
    // next check shows that this text was not rewritten.
    EXPECT_EQ(ModelFiles(), (std::vector<std::string>{"pebble.obj", "rock.mtl", "stone.obj", "stone_preview.png"}));
    EXPECT_EQ(morv_test::ReadTextFile(User("VoxStamps/Objects/stone.obj")), "rock.obj");
    EXPECT_EQ(Slashed(GeneralPen::ObjFolder.GetItemName(rock)), Slashed("VoxStamps\\Objects\\stone.obj"));
    EXPECT_EQ(UI::PrevModHash[0], -1);
    EXPECT_EQ(UI::PrevModHash[1], -1);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(LibraryItemFiles, AModelFileWithoutExtensionIsRenamedWithoutOne) {
    Models({"pebble.obj"});
    WriteText(User("VoxStamps/Objects/rock"), "rock");
    WriteText(User("VoxStamps/Objects/rock_preview.png"), "preview");
    // Added by hand, and after Models, which reads the list anew from the disk.
    GeneralPen::ObjFolder.AddItem("VoxStamps\\Objects\\rock");
    const int rock = Item("rock");
    ASSERT_GE(rock, 0);
    g_Typed = "stone";
    EXPECT_TRUE(UI::instance()->RenameSetItem(rock, 4));
    EXPECT_EQ(g_Offered, std::vector<std::string>{"rock"});
    EXPECT_EQ(ModelFiles(), (std::vector<std::string>{"pebble.obj", "stone", "stone_preview.png"}));
    EXPECT_EQ(Slashed(GeneralPen::ObjFolder.GetItemName(rock)), "VoxStamps/Objects/stone");
    EXPECT_TRUE(Messages().empty());
}

// Each refused rename leaves every file and the item as they were; those the user must know
// about are told with the file concerned.
TEST_F(LibraryItemFiles, ARefusedOrCancelledRenameChangesNothing) {
    // "cliff" has a preview but no model, so it tests that a name counts as taken when only the
    // preview's file would be overwritten.
    Models({"rock.obj", "rock_preview.png", "pebble.obj", "cliff_preview.png"});
    const std::vector<std::string> before = ModelFiles();
    // Typing the old name again is no rename and passes silently, as a cancel does. "PEBBLE" is
    // taken although only the letter case differs. Names with a slash or backslash are refused
    // since they would point into another folder, and so is an empty one.
    const struct {
        const char* typed;
        bool confirm;
        const char* told;  // text ID of the message, null for none
    } cases[] = {
        {"stone", false, nullptr},          {"rock", true, nullptr},
        {"pebble", true, "ITEM_NAME_TAKEN"}, {"PEBBLE", true, "ITEM_NAME_TAKEN"},
        {"cliff", true, "ITEM_NAME_TAKEN"},  {"../stone", true, "ITEM_NAME_REFUSED"},
        {"", true, "ITEM_NAME_REFUSED"},    {"a\\b", true, "ITEM_NAME_REFUSED"},
    };
    const int rock = Item("rock.obj");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Messages().clear();
        g_Typed = c.typed;
        g_Confirm = c.confirm;
        // The result is true for refused and cancelled renames too, so the outcome has to be read
        // from the files, the item and the messages.
        EXPECT_TRUE(UI::instance()->RenameSetItem(rock, 4));
        EXPECT_EQ(ModelFiles(), before);
        EXPECT_EQ(Slashed(GeneralPen::ObjFolder.GetItemName(rock)), Slashed("VoxStamps\\Objects\\rock.obj"));
        if (c.told == nullptr) {
            EXPECT_TRUE(Messages().empty());
        } else {
            ASSERT_EQ(Messages().size(), 1u);
            // The name follows on the next line; an empty one leaves the text alone.
            const std::string text = TextManager::GetText(c.told);
            // The empty name must give the bare text; for all others the message has to begin with
            // the text and a line break.
            if (*c.typed == '\0') EXPECT_EQ(Messages()[0], text);
            else EXPECT_EQ(Messages()[0].rfind(text + "\n", 0), 0u) << Messages()[0];
        }
    }
    // "../stone" taken literally would land here, one level above the folder that ModelFiles
    // lists, so it needs a check of its own.
    EXPECT_FALSE(fs::exists(User("VoxStamps/stone.obj")));
}

// The model's file gone from under the library: the rename fails, is told, and the item keeps
// its name.
TEST_F(LibraryItemFiles, AFailedRenameIsToldWithTheFile) {
    Models({"rock.obj"});
    // Removed after the library was read, so the item is still listed while its file no longer
    // exists.
    fs::remove(User("VoxStamps/Objects/rock.obj"));
    g_Typed = "stone";
    EXPECT_TRUE(UI::instance()->RenameSetItem(Item("rock.obj"), 4));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], std::string(TextManager::GetText("ITEM_NOT_RENAMED")) + "\nVoxStamps\\Objects\\rock.obj");
    EXPECT_EQ(Slashed(GeneralPen::ObjFolder.GetItemName(0)), "VoxStamps/Objects/rock.obj");
}

// A package chosen in the library's menu and refused is told as a dropped one is.
TEST_F(LibraryItemFiles, ARefusedPackageIsToldWithItsFile) {
    // The first entry is acceptable and only the second leads out of the folder. As "New" must not
    // exist afterwards, one bad entry refuses the whole package and not just itself.
    const std::string package = Package("bad.penpack", {{"New/a.tga", "a"}, {"../x", "x"}});
    comms::cDialogScript::ScriptAnswers({package.c_str()});
    EXPECT_TRUE(UI::instance()->AddPackage(0, 0));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], std::string(TextManager::GetText("PENPACK_NOT_ADDED")) + "\n" + package);
    EXPECT_FALSE(fs::exists(User("textures/patterns/New")));
}

TEST_F(LibraryItemFiles, OnlyTheModelAndCurveLibrariesRename) {
    WriteText(User("VoxStamps/Splines/wave.obj"), "v");
    GeneralPen::SplFolder.ReadFolderInfo();
    GeneralPen::SplFolder.SetCurrentFolder(0);
    Models({"rock.obj"});
    g_Typed = "stone";
    // The model library does have an item 0 and a name is ready to be typed, so only the kind of
    // library can stop these calls before the name box opens.
    for (long long kind : {0LL, 1LL, 2LL, 3LL, 6LL}) EXPECT_TRUE(UI::instance()->RenameSetItem(0, kind)) << kind;
    // The library holds a single item, so 1 is the first index past its end.
    for (long long index : {-1LL, 1LL, 99LL}) EXPECT_TRUE(UI::instance()->RenameSetItem(index, 4)) << index;
    EXPECT_TRUE(g_Offered.empty()) << "no name is asked";
    EXPECT_EQ(ModelFiles(), std::vector<std::string>{"rock.obj"});
    // The same call with the curve library does rename, which shows that the refusals above did
    // not come from the setup.
    EXPECT_TRUE(UI::instance()->RenameSetItem(0, 5));
    EXPECT_EQ(FilesBelow(User("VoxStamps/Splines")), std::vector<std::string>{"stone.obj"});
}

// The entries of a package: their names and contents.
std::vector<std::pair<std::string, std::string>> Entries(const std::string& package) {
    comms::SourceZip zip(package.c_str());
    std::vector<std::pair<std::string, std::string>> out;
    for (int i = 0; i < zip.Names.Count(); ++i) {
        comms::cFile file;
        EXPECT_TRUE(zip.Load(zip.Names[i].m_Str, &file));
        out.emplace_back(zip.Names[i].m_Str, std::string(reinterpret_cast<const char*>(file.GetData()), size_t(file.GetCount())));
    }
    // Sorted, so that the comparison does not depend on the order in which the entries were
    // packed.
    std::sort(out.begin(), out.end());
    return out;
}

TEST_F(LibraryItemFiles, APackageHoldsTheCurrentFolderUnderItsOwnName) {
    WriteText(User("textures/strips/Leaves/leaf.tga"), "leaf");
    WriteText(User("textures/strips/Leaves/deep/bark.tga"), "bark");
    // Lies beside the chosen folder and must not appear in the package.
    WriteText(User("textures/strips/other.tga"), "other");
    GeneralPen::SFolder.ReadFolderInfo();
    ItemsFolder& strips = GeneralPen::SFolder;
    // The search starts at 1, as folder 0 is the library's own top folder. If "Leaves" is not
    // found, the current folder is not moved to it, and the assertion after the loop is there to
    // stop the test.
    for (int i = 1; i < strips.Folders.NValues; ++i)
        if (std::string(strips.GetFolderShortName(i)) == "Leaves") strips.SetCurrentFolder(i);
    ASSERT_GT(strips.CurrentFolder, 0);

    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_TRUE(UI::instance()->CreatePackage(1, 0));
    EXPECT_FALSE(fs::exists(Path("leaves.penpack"))) << "cancelled";

    comms::cDialogScript::ScriptAnswers({Path("leaves.penpack").c_str()});
    EXPECT_TRUE(UI::instance()->CreatePackage(1, 0));
    using Entry = std::pair<std::string, std::string>;
    // The names start at "Leaves/" and not at "textures/strips/", and the subfolder is packed
    // along with its path.
    EXPECT_EQ(Entries(Path("leaves.penpack")), (std::vector<Entry>{{"Leaves/deep/bark.tga", "bark"}, {"Leaves/leaf.tga", "leaf"}}));
    EXPECT_TRUE(Messages().empty());

    // A package that cannot be written keeps nothing half made and is told.
    comms::cDialogScript::ScriptAnswers({Path("no/such/folder/leaves.penpack").c_str()});
    // Returns true although nothing could be written, so the message is the only sign of the
    // failure.
    EXPECT_TRUE(UI::instance()->CreatePackage(1, 0));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], std::string(TextManager::GetText("PENPACK_NOT_CREATED")) + "\n" + Path("no/such/folder/leaves.penpack"));
    // The missing folders of the chosen path are not created either.
    EXPECT_FALSE(fs::exists(Path("no")));
}

} // namespace
