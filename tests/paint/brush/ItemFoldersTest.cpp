// The library folders: which files become items and in what order, the folder list and its
// lookups, and the folder and item operations on disk, which never leave the library root.
#include "LibraryTestFolder.h"
#include "paint/brush/ItemsFolder.h"

#include "ui/widgets/MessageBoxes.h"

#include <string>

namespace {

// Builds small pen, mask and model libraries on disk and drives the folder classes over them.
// Files go into the program folder, the user folder or both, ReadFolderInfo then collects the
// folder list, and SetCurrentFolder loads one folder's items into the shared GeneralPen lists.
// Folder index 0 is the library root itself, and pattern pens start at index 6, after the built-in
// ones. Operations that change the disk are checked both in the lists and in the files left
// behind. Questions to the user go through ItemsFolder::AskUser, which some cases replace and then
// put back.
class ItemFolders : public LibraryTestFolder {
protected:
    std::string Pens() const { return program + "/textures/patterns/"; }
    std::string UserPens() const { return user + "/textures/patterns/"; }

    // The file names (no folder) of the pattern pens listed after the six built-in ones.
    static std::vector<std::string> PatternPenNames() {
        // Built-in pens have no item name, so the null check alone leaves them out and the list
        // order is kept.
        std::vector<std::string> names;
        for (int i = 0; i < GeneralPen::RadialShapes.NValues; ++i) {
            const char* name = GeneralPen::PFolder.GetItemName(i);
            if (name != nullptr) names.push_back(std::filesystem::path(Slashed(name)).filename().string());
        }
        return names;
    }
    // Library paths use backslashes, which std::filesystem does not split at on POSIX systems.
    // Without this, filename() would return all of "textures\patterns\b.tga" instead of "b.tga".
    static std::string Slashed(std::string s) {
        for (char& c : s)
            if (c == '\\') c = '/';
        return s;
    }
};

} // namespace

TEST_F(ItemFolders, PensAreGroupedByExtensionOneItemPerBaseName) {
    // Six files give four items here: rock.tga and rock.psd share a base name and count once, and
    // notes.txt is not a pen. The user folder then adds only mine.png, as its b.tga is already
    // listed, which makes the five expected below.
    for (const char* f : {"rock.tga", "rock.psd", "b.tga", "a.bmp", "STONE.TGA", "notes.txt"}) Write(Pens() + f, "x");
    Write(UserPens() + "mine.png", "x");
    Write(UserPens() + "b.tga", "x");
    PensFolder& f = GeneralPen::PFolder;
    f.ReadFolderInfo();
    f.SetCurrentFolder(0);
    ASSERT_EQ(GeneralPen::RadialShapes.NValues, 6 + 5);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(f.GetItemName(i), nullptr) << "built-in pen " << i;
    // The .tga group comes first, then .bmp, then .png. Within a group case is ignored: a plain
    // byte comparison would put STONE.TGA ahead of b.tga.
    const std::vector<std::string> expected = {"b.tga", "rock.tga", "STONE.TGA", "a.bmp", "mine.png"};
    EXPECT_EQ(PatternPenNames(), expected) << "user files merge in, without duplicates";
    EXPECT_EQ(GeneralPen::CurrentShapePtr, GeneralPen::RadialShapes[0]);
}

TEST_F(ItemFolders, MasksSkipPreviewsAndModelsKeepTheFirstExtension) {
    WriteImage(program + "/textures/masks/leaf.tga", 0xFF00FF00u);
    WriteImage(program + "/textures/masks/leaf_prv.tga", 0xFF00FF00u);
    Write(program + "/textures/masks/bad.png", "not an image");
    MsFolder& masks = GeneralPen::MskFolder;
    masks.ReadFolderInfo();
    masks.SetCurrentFolder(0);
    // The three entries are the empty mask at index 0, leaf.tga and bad.png; leaf_prv.tga is taken
    // as a preview and not listed. An image that can't be read still keeps its place in the list.
    ASSERT_EQ(GeneralPen::Patterns.NValues, 3);
    EXPECT_EQ(GeneralPen::Patterns[0], nullptr);
    EXPECT_EQ(masks.GetItemName(0), nullptr);
    EXPECT_NE(std::string(masks.GetItemName(1)).find("leaf.tga"), std::string::npos);
    EXPECT_NE(GeneralPen::Patterns[1]->PreviewTexture, -1);
    EXPECT_EQ(GeneralPen::Patterns[2]->PreviewTexture, -1) << "an unreadable mask stays without a preview";

    Write(program + "/VoxStamps/Objects/head.obj", "v 0 0 0");
    Write(program + "/VoxStamps/Objects/head.lwo", "x");
    ModelsFolder& models = GeneralPen::ObjFolder;
    models.RootPath.Assign("VoxStamps\\Objects\\");
    models.ReadFolderInfo();
    models.SetCurrentFolder(0);
    // Both files share the base name "head", and the .obj wins over the .lwo. Unlike masks, models
    // have no empty first entry, so index 0 is already a real item and index 1 is past the end,
    // which yields null.
    ASSERT_EQ(models.Items.NValues, 1);
    EXPECT_NE(std::string(models.GetItemName(0)).find("head.obj"), std::string::npos);
    EXPECT_EQ(models.GetItemName(1), nullptr);
}

TEST_F(ItemFolders, FolderListAndLookups) {
    std::filesystem::create_directories(Pens() + "b");
    std::filesystem::create_directories(UserPens() + "a");
    PensFolder& f = GeneralPen::PFolder;
    f.ReadFolderInfo();
    // The root comes first under the name "default", followed by the subfolders of both places
    // merged in name order: "a" exists only in the user folder and "b" only in the program folder.
    ASSERT_EQ(f.Folders.NValues, 3);
    EXPECT_STREQ(f.GetFolderShortName(0), "default");
    EXPECT_STREQ(f.GetFolderShortName(1), "a");
    EXPECT_STREQ(f.GetFolderShortName(2), "b");
    EXPECT_STREQ(f.GetFolder(0), "textures\\patterns\\");
    const std::string second = f.GetFolder(2);
    EXPECT_EQ(second.back(), '\\');

    f.SetCurrentFolder(2);
    EXPECT_EQ(f.CurrentFolder, 2);
    // Written after folder 2 was loaded, so the new pen can only appear if the folder is read
    // again. The count stays at the six built-in pens.
    Write(Pens() + "b/new.tga", "x");
    f.SetCurrentFolder(f.Folders[2]->GetText());
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, 6) << "the current folder by name does not reload";
    f.SetCurrentFolder("default");
    EXPECT_EQ(f.CurrentFolder, 0);
    f.SetCurrentFolder(2);
    // An unknown name falls back to the root. Folder 2 is selected first so that the fallback
    // shows as a change from 2 to 0.
    f.SetCurrentFolder("no such folder");
    EXPECT_EQ(f.CurrentFolder, 0);
}

TEST_F(ItemFolders, AddAndRenameStayInsideTheRoot) {
    PensFolder& f = GeneralPen::PFolder;
    f.ReadFolderInfo();
    // AddFolder returns the index of the new folder, or 0 when it refuses the name. RenameFolder
    // returns the index the folder has afterwards, so a refusal gives back the index passed in.
    const int added = f.AddFolder("brushes");
    ASSERT_EQ(added, 1);
    EXPECT_TRUE(Exists(UserPens() + "brushes"));
    // Parent steps, an absolute path, a separator inside the name and an empty name are all
    // refused. Taken literally, "../escape" would make user/textures/escape, which is looked for
    // after the loop.
    for (const char* bad : {"../escape", "..", "/tmp/abs", "a\\b", ""}) {
        EXPECT_EQ(f.AddFolder(bad), 0) << bad;
        EXPECT_EQ(f.RenameFolder(1, bad), 1) << bad;
    }
    EXPECT_FALSE(Exists(user + "/textures/escape"));
    EXPECT_TRUE(Exists(UserPens() + "brushes"));

    // Index 0 is the library root, which can't be renamed, so nothing may appear in either place.
    EXPECT_EQ(f.RenameFolder(0, "other"), 0);
    EXPECT_FALSE(Exists(UserPens() + "other"));
    EXPECT_FALSE(Exists(Pens() + "other"));

    EXPECT_EQ(f.RenameFolder(1, "renamed"), 1);
    EXPECT_TRUE(Exists(UserPens() + "renamed"));
    EXPECT_FALSE(Exists(UserPens() + "brushes"));
    EXPECT_STREQ(f.GetFolderShortName(1), "renamed");
}

TEST_F(ItemFolders, DeleteAsksAndKeepsAValidCurrentFolder) {
    Write(UserPens() + "a/one.tga", "x");
    Write(UserPens() + "b/two.tga", "x");
    PensFolder& f = GeneralPen::PFolder;
    f.ReadFolderInfo();
    f.SetCurrentFolder(2);
    // Static, so that the captureless lambda below can use them.
    static std::vector<std::string> asked;
    static bool answer = false;
    ItemsFolder::AskUser = [](const char* text, const char* caption) {
        asked.push_back(std::string(text) + "/" + caption);
        return answer;
    };
    f.DeleteFolder(2);
    EXPECT_TRUE(Exists(UserPens() + "b/two.tga")) << "no means nothing happens";
    EXPECT_EQ(asked, std::vector<std::string>{"ARE_YOU_SURE_DELETE_FOLDER/DELETING_FOLDER"});
    answer = true;
    f.DeleteFolder(2);
    // Put back before the assertions, since a failing ASSERT leaves the test at once and would
    // keep the replacement installed.
    ItemsFolder::AskUser = Ask;
    EXPECT_FALSE(Exists(UserPens() + "b"));
    ASSERT_EQ(f.Folders.NValues, 2);
    // Deleting the current folder 2 leaves only indices 0 and 1, so the selection moves down to 1
    // and that folder's pens are loaded.
    EXPECT_EQ(f.CurrentFolder, 1) << "the new last folder becomes current";
    EXPECT_EQ(PatternPenNames(), std::vector<std::string>{"one.tga"});
}

TEST_F(ItemFolders, MovingAPenTakesItsSettingsAndDeletesOnlyAfterAGoodCopy) {
    Write(UserPens() + "rock.tga", "image bytes");
    Write(UserPens() + "rock.xml", "<BasicPenShape></BasicPenShape>");
    std::filesystem::create_directories(UserPens() + "sub");
    PensFolder& f = GeneralPen::PFolder;
    f.ReadFolderInfo();
    f.SetCurrentFolder(0);
    ASSERT_EQ(GeneralPen::RadialShapes.NValues, 7);

    f.MoveToFolder(0, 1);
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, 7) << "a built-in pen does not move";

    // A folder in the way of the copy: the move fails and the pen stays where it is.
    std::filesystem::create_directories(UserPens() + "sub/rock.tga");
    // Index 6 is the first pen after the six built-in ones, here rock.tga. The directory of the
    // same name at the target makes the copy fail, and the source must survive that.
    f.MoveToFolder(6, 1);
    EXPECT_EQ(Read(UserPens() + "rock.tga"), "image bytes");
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, 7);
    std::filesystem::remove(UserPens() + "sub/rock.tga");

    f.MoveToFolder(6, 1);
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, 6);
    EXPECT_FALSE(Exists(UserPens() + "rock.tga"));
    EXPECT_FALSE(Exists(UserPens() + "rock.xml"));
    EXPECT_EQ(Read(UserPens() + "sub/rock.tga"), "image bytes");
    EXPECT_EQ(Read(UserPens() + "sub/rock.xml"), "<BasicPenShape></BasicPenShape>");
}

TEST_F(ItemFolders, AMaskMovesWithItsSameNamedImages) {
    const std::string masks = user + "/textures/masks/";
    WriteImage(masks + "leaf.tga", 0xFF00FF00u);
    Write(masks + "leaf.png", "second image");
    Write(masks + "leaf.jpg", "third image");
    std::filesystem::create_directories(masks + "kept");
    MsFolder& f = GeneralPen::MskFolder;
    f.ReadFolderInfo();
    f.SetCurrentFolder(0);
    // The empty mask plus three images. Unlike pens, masks with the same base name are listed
    // separately, yet a move takes them together.
    ASSERT_EQ(GeneralPen::Patterns.NValues, 4) << "each image is a mask";
    f.MoveToFolder(0, 1);
    EXPECT_EQ(GeneralPen::Patterns.NValues, 4) << "the empty entry does not move";
    f.MoveToFolder(1, 1);  // leaf.tga, the first extension
    for (const char* ext : {"tga", "png", "jpg"}) {
        EXPECT_FALSE(Exists(masks + "leaf." + ext)) << ext;
        EXPECT_TRUE(Exists(masks + "kept/leaf." + ext)) << ext;
    }
    EXPECT_EQ(Read(masks + "kept/leaf.png"), "second image");
}

TEST_F(ItemFolders, NamesLeadingOutOfTheRootAreNeverDeletedOrMoved) {
    Write(user + "/victim/keep.txt", "precious");
    Write(user + "/secret.tga", "secret");
    PensFolder& f = GeneralPen::PFolder;
    f.ReadFolderInfo();
    f.SetCurrentFolder(0);
    // Entries that a folder scan would not produce. The first resolves to user/victim, since its
    // two parent steps undo "textures" and "patterns"; the second names the same folder by its
    // absolute path.
    f.Folders.Add(new _str("textures\\patterns\\..\\..\\victim"));
    f.Folders.Add(new _str((user + "/victim").c_str()));
    // The answer is always yes, so only the check of the path itself can keep the folder.
    ItemsFolder::AskUser = [](const char*, const char*) { return true; };
    // The higher index goes first, so that index 1 would still name the other entry if this one
    // were removed.
    f.DeleteFolder(2);
    f.DeleteFolder(1);
    ItemsFolder::AskUser = Ask;
    EXPECT_EQ(Read(user + "/victim/keep.txt"), "precious");

    PatternPen* pen = new PatternPen;
    pen->Pattern.FileName.Assign("textures\\patterns\\..\\..\\secret.tga");
    // The list owns the pen from here on, and EmptyLists frees it in TearDown.
    GeneralPen::RadialShapes.Add(pen);
    std::filesystem::create_directories(UserPens() + "sub");
    // Reading the folders again makes "sub" folder 1, the target of the move.
    f.ReadFolderInfo();
    f.MoveToFolder(GeneralPen::RadialShapes.NValues - 1, 1);
    EXPECT_EQ(Read(user + "/secret.tga"), "secret");
    EXPECT_FALSE(Exists(UserPens() + "sub/secret.tga"));
}
