// Files dropped on the library panels: which kind each dropped name is, pen packages unpacked
// into the library of the panel (and a hostile one into none), images made pen shapes, strips
// and masks in the library that the panel shows, and files of the wrong kind refused.
#include "LibraryFolderFixture.h"

#include "paint/brush/GeneralPen.h"
#include "ui/files/DropMenuFileKinds.h"
#include "ui/interface/PenInterface.h"
#include "ui/widgets/TextManager.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace filetest;
namespace fs = std::filesystem;
using UI = PenInterface;
using DroppedFiles = LibraryFolders;

// The cases pin down that a dot in a folder name does not count, that a trailing dot gives no
// extension, and that letter case is ignored. Pen images and pictures overlap without being the
// same: "stone.PNG" is both, while tif, exr and mclp are pens but not pictures.
TEST_F(DroppedFiles, EachKindIsToldByTheExtensionOfTheLastComponent) {
    struct Case {
        const char* dropped;
        bool hrb, penpack, pen, picture, object;
    } cases[] = {
        {"", false, false, false, false, false},
        {"maps.old/stone", false, false, false, false, false},
        {"maps.png/stone.", false, false, false, false, false},
        {"/in/stone.PNG", false, false, true, true, false},
        {"/in/stone.tif", false, false, true, false, false},
        {"/in/stone.TIFF", false, false, true, false, false},
        {"/in/stone.exr", false, false, true, false, false},
        {"/in/stone.mclp", false, false, true, false, false},
        {"/in/rock.Hrb", true, false, false, false, false},
        {"/in/set.penpack", false, true, false, false, false},
        {"/in/head.OBJ", false, false, false, false, true},
        {"/in/head.lwo", false, false, false, false, true},
    };
    for (const Case& c : cases) {
        Drop(c.dropped);
        // The order follows the flags of Case, so one comparison shows all five answers when a
        // case fails.
        const std::vector<bool> kinds = {DetectDropHRB(), DetectDropPenPack(), DetectDropPen(), DetectDropPicture(),
                                         DetectDropObject()};
        EXPECT_EQ(kinds, (std::vector<bool>{c.hrb, c.penpack, c.pen, c.picture, c.object})) << "\"" << c.dropped << "\"";
    }
    EXPECT_EQ(DropObjectExtensions(), "Obj,Lwo,Fbx,Stl,Ply");
}

TEST_F(DroppedFiles, ListItemsMaySeparateByBlanksTabsCommasAndSemicolons) {
    // A run of separators such as " ,; " counts as one break, and blanks at either end add no
    // item.
    for (const char* list : {"png tga", "tga\tpng", " tga ,; png ", "png"})
        EXPECT_TRUE(UI::CheckExtensions("a.png", list)) << "\"" << list << "\"";
    // Items must match whole: "pn g" is the two items "pn" and "g", and "pngx" does not match by
    // its beginning. A list of separators alone matches nothing.
    for (const char* list : {"", " ,;\t", "pn g", "tga pngx"})
        EXPECT_FALSE(UI::CheckExtensions("a.png", list)) << "\"" << list << "\"";
}

// The panel's library kind picks the library that receives the package's folders.
TEST_F(DroppedFiles, APackageLandsInTheLibraryOfThePanel) {
    const struct {
        // Kinds 0 to 5 each have their own library; 9 stands for a kind outside that range, which
        // falls to the masks like 3.
        long long type;
        const char* root;
        ItemsFolder* library;
    } cases[] = {
        {0, "textures/patterns", &GeneralPen::PFolder}, {1, "textures/strips", &GeneralPen::SFolder},
        {2, "patterns", &GeneralPen::MFolder},          {3, "textures/masks", &GeneralPen::MskFolder},
        {4, "VoxStamps/Objects", &GeneralPen::ObjFolder}, {5, "VoxStamps/Splines", &GeneralPen::SplFolder},
        {9, "textures/masks", &GeneralPen::MskFolder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        fs::remove_all(Path("user"));
        fs::create_directories(Path("user"));
        // The library is read again after the folder is emptied so that the count starts from the
        // bare state. Masks are used by two cases, and the "Leaves" of the first would otherwise
        // still be counted in the second.
        c.library->ReadFolderInfo();
        const int folders = c.library->Folders.NValues;
        Drop(Package("set.penpack", {{"Leaves/leaf.tga", "leaf"}, {"Leaves/deep/bark.tga", "bark"}}));
        EXPECT_TRUE(UI::instance()->OnDropPen(c.type));
        EXPECT_EQ(FilesBelow(Path("user")), (std::vector<std::string>{std::string(c.root) + "/Leaves/deep/bark.tga",
                                                                         std::string(c.root) + "/Leaves/leaf.tga"}));
        // The package holds "Leaves" and "Leaves/deep", but the count grows by one: the nested
        // folder is not a library folder of its own.
        EXPECT_EQ(c.library->Folders.NValues, folders + 1) << "the library was listed again";
    }
    EXPECT_TRUE(Messages().empty());
}

// A package with an entry that names a place outside the library changes no library at all,
// not even by its sound entries, and the message names the package.
TEST_F(DroppedFiles, AHostilePackageLeavesTheLibrariesAsTheyWere) {
    WriteText(User("textures/patterns/Old/old.tga"), "old");
    // An absolute path, a step up, a step up hidden behind a folder, and a drive path. In
    // "Leaves/../../x" the first ".." returns to the library's root and the second leaves it.
    for (const char* hostile : {"/etc/x", "../x", "Leaves/../../x", "C:\\x"}) {
        SCOPED_TRACE(hostile);
        Messages().clear();
        // The sound entry comes first, so unpacking entry by entry would already have written
        // leaf.tga before reaching the bad one.
        const std::string package = Package("bad.penpack", {{"Leaves/leaf.tga", "leaf"}, {hostile, "x"}});
        Drop(package);
        // The result is true even though the package is refused; the refusal shows in the message
        // and in the unchanged files.
        EXPECT_TRUE(UI::instance()->OnDropPen(0));
        EXPECT_EQ(FilesBelow(Path("user")), std::vector<std::string>{"textures/patterns/Old/old.tga"});
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], std::string(TextManager::GetText("PENPACK_NOT_ADDED")) + "\n" + package);
    }
}

TEST_F(DroppedFiles, ImagesBecomePenShapesStripsAndMasksOfTheirPanels) {
    const std::string tif = Picture("stone.tif");
    const std::string png = Picture("stone.PNG");
    const int shapes = GeneralPen::RadialShapes.NValues;
    Drop(png);
    EXPECT_TRUE(UI::instance()->OnDropPen(0));
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, shapes + 1);
    Drop(tif);
    EXPECT_TRUE(UI::instance()->OnDropPen(1));
    // A pen shape is stored converted, as stone.mclp, while a strip keeps the name and extension
    // of the dropped file.
    EXPECT_EQ(FilesBelow(Path("user")), (std::vector<std::string>{"textures/patterns/stone.mclp", "textures/strips/stone.tif"}));

    // A mask is made of a picture only.
    for (const std::string& other : {tif, std::string(), Path("outside/maps.old/stone")}) {
        Drop(other);
        EXPECT_FALSE(UI::instance()->OnDropMask()) << other;
    }
    // The refusals must come before anything is created, so not even the masks folder may exist
    // yet.
    EXPECT_FALSE(fs::exists(User("textures/masks")));
    Drop(png);
    EXPECT_TRUE(UI::instance()->OnDropMask());
    // The mask keeps the dropped name, including the case of its extension.
    EXPECT_TRUE(fs::exists(User("textures/masks/stone.PNG")));
}

} // namespace
