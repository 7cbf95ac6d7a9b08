// Filling the libraries from outside: channel images grouped into materials, a chosen folder
// turned into a material folder, and pens packages unpacked whole or not at all.
#include "InterfaceFixture.h"

#include "tests/framework/images/LogCapture.h"
#include "tests/framework/images/StoredZip.h"

#include "framework/images/SourceZip.h"
#include "framework/images/ZipArchives.h"
#include "framework/images/cImage.h"
#include "framework/images/cImages.h"
#include "framework/platform/cDialogScript.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/interface/MaterialFolders.h"
#include "tests/support/TextFiles.h"


#include <fstream>

namespace {

namespace fs = std::filesystem;

// Each case: the folder's files in path order, and the materials they give.
struct GroupCase {
    const char* Name;
    std::vector<std::string> Files;
    // The initialisers below give the depth image, the colour image and the specular image in that
    // order; an empty string means the channel has no image.
    std::vector<MaterialImages> Expected;
};

TEST(MaterialImageGroups, ChannelSuffixesGroupFilesIntoMaterials) {
    // Files belong together when their paths agree up to the channel suffix: ROCK_COLOR and
    // ROCK_DEPTH share ROCK. The rows also cover what is skipped (previews, names without a
    // suffix, other file types) and names in lower case.
    const std::vector<GroupCase> cases = {
        {"three channels",
         {"/t/ROCK_COLOR.PNG", "/t/ROCK_DEPTH.PNG", "/t/ROCK_SPEC.PNG"},
         {{"/t/ROCK_DEPTH.PNG", "/t/ROCK_COLOR.PNG", "/t/ROCK_SPEC.PNG"}}},
        {"a later depth suffix replaces the first",
         {"/t/ROCK_BUMP.PNG", "/t/ROCK_DEPTH.PNG"},
         {{"/t/ROCK_DEPTH.PNG", "", ""}}},
        {"both displacement suffixes name the same base", {"/t/ROCK_DISPL.TGA"}, {{"/t/ROCK_DISPL.TGA", "", ""}}},
        {"previews never take part",
         {"/t/ROCK_COLOR.PNG", "/t/ROCK_COLOR_PRV.PNG", "/t/rock_color_prv.png", "/t/stone_prv.jpg"},
         {{"", "/t/ROCK_COLOR.PNG", ""}}},
        {"a preview alone gives nothing", {"/t/ROCK_COLOR_PRV.PNG"}, {}},
        {"an image without a suffix gives nothing", {"/t/WOOD.JPG"}, {}},
        {"a file that is no image gives nothing", {"/t/ROCK_COLOR.TXT", "/t/ROCK_COLOR.PSD"}, {}},
        {"lower-case names and two materials",
         {"/t/bark_clr.bmp", "/t/bark_deep.bmp", "/t/moss_diffuse.jpg", "/t/moss_spec.jpg"},
         {{"/t/bark_deep.bmp", "/t/bark_clr.bmp", ""}, {"", "/t/moss_diffuse.jpg", "/t/moss_spec.jpg"}}},
    };
    for (const GroupCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::vector<MaterialImages> got = GroupMaterialImages(c.Files);
        // The sizes must agree before the loop indexes both lists.
        ASSERT_EQ(got.size(), c.Expected.size());
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Depth, c.Expected[i].Depth);
            EXPECT_EQ(got[i].Color, c.Expected[i].Color);
            EXPECT_EQ(got[i].Specular, c.Expected[i].Specular);
        }
    }
}

TEST(MaterialImageGroups, FolderNameIsTheLastComponent) {
    // The path ends in a separator, which may be a slash or a backslash, and the name is what
    // stands between it and the separator before, or the start of the path.
    EXPECT_EQ(MaterialFolderName("/tex/stone/"), "stone");
    EXPECT_EQ(MaterialFolderName("/tex/"), "tex");
    EXPECT_EQ(MaterialFolderName("C:\\maps\\bark\\"), "bark");
    EXPECT_EQ(MaterialFolderName("x/"), "x");
}

// Each test lays out files outside the user folder, scripts the file dialog's answer, runs the
// import, and then looks at both the in-memory lists and the files on disk.
class LibraryImports : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        // The codecs are needed by the test as well as by the import, since Image() saves its
        // pictures through them.
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        GeneralPen::Init();
        // Both libraries are read from disk and set to folder 0, the root, so an imported folder
        // shows as a change of the list and of the current folder.
        for (ItemsFolder* f : {static_cast<ItemsFolder*>(&GeneralPen::MFolder), static_cast<ItemsFolder*>(&GeneralPen::PFolder)}) {
            f->ReadFolderInfo();
            f->SetCurrentFolder(0);
        }
        // All channels start off, so those found on afterwards were switched on by the import.
        for (bool& on : GeneralPen::EnableChannel) on = false;
    }
    void TearDown() override {
        // Answers left over from a test that stopped early must not reach the dialog of the next
        // one.
        comms::cDialogScript::ClearScript();
        GeneralPen::MFolder.SetCurrentFolder(0);
        InterfaceFixture::TearDown();
    }
    fs::path User() const { return fs::path(root / "user"); }
    void Image(const fs::path& path) {
        fs::create_directories(path.parent_path());
        // The pixels do not matter to these tests; 8 by 8 is enough for a real image file.
        comms::cImage image(comms::cFormat::Rgb8, 8, 8, 1, 1);
        // Written under a lower-case extension, which picks the codec, then named as asked.
        fs::path written = path;
        // ROCK_COLOR.PNG is written as ROCK_COLOR.tmp.png. The bytes are PNG whatever the final
        // name says, WOOD.JPG included.
        written.replace_extension(".tmp.png");
        ASSERT_TRUE(comms::cIO::SaveImage(written.c_str(), image)) << path;
        // A rename and not a copy, so no extra image is left in the folder that the import is
        // going to scan.
        fs::rename(written, path);
    }
    void Write(const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        // Binary mode keeps the bytes of an archive exactly as given.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Every file under the folder with its content, for comparing a library before and after.
    static std::map<std::string, std::string> Tree(const fs::path& folder) {
        std::map<std::string, std::string> files;
        // A missing folder counts as an empty tree, because the recursive iterator would throw on
        // it.
        if (!fs::exists(folder)) return files;
        // The map sorts by path, so two trees compare equal whatever order the disk lists them in.
        // Folders get an entry of their own, which makes a stray empty one show up.
        for (const auto& e : fs::recursive_directory_iterator(folder))
            files[fs::relative(e.path(), folder).string()] = e.is_regular_file() ? morv_test::ReadTextFile(e.path()) : "<folder>";
        return files;
    }
    // Gives -1 for an unknown name. Index 0 is the library's root, so the tests ask for more than
    // 0 to prove that a folder of its own was added.
    static int FolderIndex(ItemsFolder& list, const std::string& name) {
        for (int i = 0; i < list.Folders.NValues; ++i)
            if (name == list.GetFolderShortName(i)) return i;
        return -1;
    }
};

TEST_F(LibraryImports, ChannelImagesBecomeOneMaterialWithItsChannelsOn) {
    const fs::path source = fs::path(root / "outside") / "Rock";
    for (const char* f : {"ROCK_COLOR.PNG", "ROCK_DEPTH.PNG", "ROCK_SPEC.PNG", "ROCK_COLOR_PRV.PNG"}) Image(source / f);
    // The dialog picks one file, but the import takes the folder around it: the colour and
    // specular images come along with the depth image chosen here.
    comms::cDialogScript::ScriptAnswers({(source / "ROCK_DEPTH.PNG").c_str()});
    EXPECT_TRUE(PenInterface::instance()->AddExistMtlFolder(2, 0));

    ItemsFolder& list = GeneralPen::MFolder;
    const int folder = FolderIndex(list, "Rock");
    ASSERT_GT(folder, 0);
    EXPECT_EQ(list.CurrentFolder, folder);
    // The blank material and the one made of the three images.
    ASSERT_EQ(GeneralPen::Pens.NValues, 2);
    const OnePenStyle* pen = GeneralPen::Pens[1];
    // Slots 0, 1 and 3 hold the depth, colour and specular images. Slot 2 stays empty, and the
    // channel switches below follow the same numbering.
    EXPECT_EQ(fs::path(pen->TextureNames[0].GetText()).filename(), "ROCK_DEPTH.PNG");
    EXPECT_EQ(fs::path(pen->TextureNames[1].GetText()).filename(), "ROCK_COLOR.PNG");
    EXPECT_EQ(pen->TextureNames[2].GetLength(), 0);
    EXPECT_EQ(fs::path(pen->TextureNames[3].GetText()).filename(), "ROCK_SPEC.PNG");
    EXPECT_TRUE(GeneralPen::EnableChannel[0]);
    EXPECT_TRUE(GeneralPen::EnableChannel[1]);
    EXPECT_FALSE(GeneralPen::EnableChannel[2]);
    EXPECT_TRUE(GeneralPen::EnableChannel[3]);
    // One saved file for four images: the three channels share a material and the preview makes
    // none.
    EXPECT_TRUE(fs::exists(User() / "patterns" / "Rock" / "0001.xml"));
    EXPECT_FALSE(fs::exists(User() / "patterns" / "Rock" / "0002.xml"));
}

TEST_F(LibraryImports, LaterDepthSuffixTakesTheDepthSlot) {
    const fs::path source = fs::path(root / "outside") / "Bumps";
    for (const char* f : {"ROCK_BUMP.PNG", "ROCK_DEPTH.PNG"}) Image(source / f);
    // The chosen file is the bump image, so being picked in the dialog does not win it the slot
    // either.
    comms::cDialogScript::ScriptAnswers({(source / "ROCK_BUMP.PNG").c_str()});
    PenInterface::instance()->AddExistMtlFolder(2, 0);
    ASSERT_EQ(GeneralPen::Pens.NValues, 2);
    EXPECT_EQ(fs::path(GeneralPen::Pens[1]->TextureNames[0].GetText()).filename(), "ROCK_DEPTH.PNG");
    EXPECT_EQ(GeneralPen::Pens[1]->TextureNames[1].GetLength(), 0);
}

TEST_F(LibraryImports, ImagesWithoutChannelsGiveAnEmptyFolder) {
    const fs::path source = fs::path(root / "outside") / "Wood";
    Image(source / "WOOD.JPG");
    comms::cDialogScript::ScriptAnswers({(source / "WOOD.JPG").c_str()});
    PenInterface::instance()->AddExistMtlFolder(2, 0);
    // The folder is still added to the library; it holds just the blank material, which is in the
    // list but has no file.
    EXPECT_GT(FolderIndex(GeneralPen::MFolder, "Wood"), 0);
    EXPECT_EQ(GeneralPen::Pens.NValues, 1);
    EXPECT_FALSE(fs::exists(User() / "patterns" / "Wood" / "0001.xml"));
}

TEST_F(LibraryImports, AFolderOfTheSameNameKeepsItsMaterials) {
    const fs::path mine = User() / "patterns" / "Rock" / "0001.xml";
    Write(mine, "<OnePenStyle/>");
    // The list is read again so that it knows the folder Rock written a moment ago.
    GeneralPen::MFolder.ReadFolderInfo();
    const fs::path source = fs::path(root / "outside") / "Rock";
    Image(source / "ROCK_COLOR.PNG");
    comms::cDialogScript::ScriptAnswers({(source / "ROCK_COLOR.PNG").c_str()});
    PenInterface::instance()->AddExistMtlFolder(2, 0);
    EXPECT_EQ(morv_test::ReadTextFile(mine), "<OnePenStyle/>");
    // The taken name gets a number: the second Rock is made as Rock_1 and becomes the current
    // folder, while the first keeps its file unchanged.
    EXPECT_EQ(GeneralPen::MFolder.CurrentFolder, FolderIndex(GeneralPen::MFolder, "Rock_1"));
    EXPECT_TRUE(fs::exists(User() / "patterns" / "Rock_1" / "0001.xml"));
}

TEST_F(LibraryImports, AFolderThatCannotBeMadeLeavesTheRootMaterialsAlone) {
    const fs::path mine = User() / "patterns" / "0001.xml";
    // A material in the library's root, next to which a misplaced import would show up as
    // 0002.xml.
    Write(mine, "<OnePenStyle/>");
    // A colon is no part of a library folder's name.
    const fs::path source = fs::path(root / "outside") / "Odd:Name";
    Image(source / "ROCK_COLOR.PNG");
    imagetest::LogCapture log;
    comms::cDialogScript::ScriptAnswers({(source / "ROCK_COLOR.PNG").c_str()});
    // The call returns true here as it does after a success, so the failure has to be read from
    // the files, the current folder and the log.
    EXPECT_TRUE(PenInterface::instance()->AddExistMtlFolder(2, 0));
    EXPECT_EQ(morv_test::ReadTextFile(mine), "<OnePenStyle/>");
    EXPECT_FALSE(fs::exists(User() / "patterns" / "0002.xml"));
    EXPECT_EQ(GeneralPen::MFolder.CurrentFolder, 0);
    EXPECT_EQ(log.Count("Can't make the material folder \"Odd:Name\""), 1);
}

TEST_F(LibraryImports, CancelledDialogChangesNothing) {
    const int folders = GeneralPen::MFolder.Folders.NValues;
    // An empty answer stands for a dialog closed without a choice.
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_TRUE(PenInterface::instance()->AddExistMtlFolder(2, 0));
    EXPECT_EQ(GeneralPen::MFolder.Folders.NValues, folders);
    // The second dialog gets a script of its own.
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_TRUE(PenInterface::instance()->AddPackage(0, 0));
    // Not even the library's folder may be made before a package has been chosen.
    EXPECT_EQ(Tree(User()).count("textures"), 0u);
}

TEST_F(LibraryImports, PackageUnpacksIntoTheLibraryAndItsFoldersAppear) {
    const fs::path package = fs::path(root / "outside") / "leaves.penpack";
    // A pens package is an ordinary zip archive; its entry paths carry the library folder, here
    // Leaves, that the items go to.
    Write(package, StoredZip({{"Leaves/leaf.tga", "leaf"}, {"Leaves/leaf.xml", "<x/>"}}));
    comms::cDialogScript::ScriptAnswers({package.c_str()});
    EXPECT_TRUE(PenInterface::instance()->AddPackage(0, 0));
    const fs::path library = User() / "textures" / "patterns";
    EXPECT_EQ(morv_test::ReadTextFile(library / "Leaves" / "leaf.tga"), "leaf");
    EXPECT_EQ(morv_test::ReadTextFile(library / "Leaves" / "leaf.xml"), "<x/>");
    // The folder list has to be read again by the import, or the new folder would be on disk but
    // not in the list.
    EXPECT_GT(FolderIndex(GeneralPen::PFolder, "Leaves"), 0);
    // The working folder used while unpacking must be gone once the items are in place.
    EXPECT_FALSE(fs::exists(library / ".unpacking"));
}

TEST_F(LibraryImports, PackageLeadingOutOfTheLibraryAddsNothing) {
    const fs::path library = User() / "textures" / "patterns";
    Write(library / "Old" / "old.tga", "old");
    GeneralPen::PFolder.ReadFolderInfo();
    const int folders = GeneralPen::PFolder.Folders.NValues;
    // Taken before the import, this snapshot covers the old item, a half-added New folder and a
    // working folder left behind, all with one comparison.
    const auto before = Tree(library);
    const fs::path package = fs::path(root / "outside") / "bad.penpack";
    // A sound entry first: it must not stay behind when a later one is refused.
    Write(package, StoredZip({{"New/a.tga", "a"}, {"../x", "x"}}));
    imagetest::LogCapture log;
    comms::cDialogScript::ScriptAnswers({package.c_str()});
    // True is also the answer for a refused package; the unchanged library is the real result.
    EXPECT_TRUE(PenInterface::instance()->AddPackage(0, 0));
    EXPECT_EQ(Tree(library), before);
    // The entry "../x" would land one level above the library, where the snapshot does not look.
    EXPECT_FALSE(fs::exists(library.parent_path() / "x"));
    EXPECT_EQ(GeneralPen::PFolder.Folders.NValues, folders);
    // One warning names the package (the dialog's own log line names it too).
    EXPECT_EQ(log.Count("archive \"" + package.string()), 1);
}

TEST_F(LibraryImports, PackageNeverOverwritesAnExistingItem) {
    const fs::path library = User() / "textures" / "patterns";
    Write(library / "Set" / "leaf.tga", "mine");
    // Both files of the item exist already, so the package clashes with the image and with its
    // settings.
    Write(library / "Set" / "leaf.xml", "my settings");
    const fs::path package = fs::path(root / "outside") / "set.penpack";
    Write(package, StoredZip({{"Set/leaf.tga", "theirs"}, {"Set/leaf.xml", "their settings"}, {"Set/bark.tga", "b"}}));
    // Calls the unpacking step directly, without the dialog; the library is given as a path
    // relative to the user folder, with backslashes.
    ASSERT_TRUE(UnpackPackage(package.c_str(), "textures\\patterns\\"));
    EXPECT_EQ(morv_test::ReadTextFile(library / "Set" / "leaf.tga"), "mine");
    EXPECT_EQ(morv_test::ReadTextFile(library / "Set" / "leaf.xml"), "my settings");
    // The package's pair keeps together under one new stem.
    EXPECT_EQ(morv_test::ReadTextFile(library / "Set" / "leaf_1.tga"), "theirs");
    EXPECT_EQ(morv_test::ReadTextFile(library / "Set" / "leaf_1.xml"), "their settings");
    // The new stem goes to the clashing item alone: bark.tga meets no file of its name and keeps
    // it.
    EXPECT_EQ(morv_test::ReadTextFile(library / "Set" / "bark.tga"), "b");
}

} // namespace
