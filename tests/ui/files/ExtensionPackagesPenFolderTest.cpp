// An existing folder of images added to a pen library as a user would: the file picked in it
// names the folder, its images are imported in the library's order of kinds, masks are copied
// first and the source stays as it was.
#include "tests/ui/interface/InterfaceFixture.h"

#include "framework/images/cImages.h"
#include "framework/platform/cDialogScript.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/files/ExtensionPackages.h"
#include "ui/interface/PenShapeImport.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
namespace fs = std::filesystem;

// An uncompressed 32-bit 4 x 4 TGA of one colour.
Bytes Tga(unsigned char grey) {
    Bytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 32, 8};
    // Sixteen opaque pixels of four bytes each. A different grey gives each picture different
    // bytes, so a test can tell by content which file ended up where.
    for (int i = 0; i < 16; ++i) b.insert(b.end(), {grey, grey, grey, 255});
    return b;
}

// A file that cannot be opened gives an empty result and no error, so callers that need the file
// check for emptiness.
Bytes Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Keeps two trees below root: "source", where a test lays out the user's own images, and "user",
// where the libraries put what they import. The pen libraries are static members of GeneralPen, so
// they are reset both before and after each test.
class PenFolder : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        ResetLibraries();
        // Dialog answers are global too; one left over from an earlier test would answer the wrong
        // dialog.
        comms::cDialogScript::ClearScript();
    }
    void TearDown() override {
        comms::cDialogScript::ClearScript();
        ResetLibraries();
        InterfaceFixture::TearDown();
    }
    // Reads the three folder lists again and goes back to folder 0, the root. Tests also call it
    // midway, after an import has changed the current state.
    static void ResetLibraries() {
        // The casts to the common base give the list a single element type, which the loop needs.
        for (ItemsFolder* f : {static_cast<ItemsFolder*>(&GeneralPen::PFolder), static_cast<ItemsFolder*>(&GeneralPen::SFolder),
                               static_cast<ItemsFolder*>(&GeneralPen::MskFolder)}) {
            f->InitItems();
            f->ReadFolderInfo();
            f->CurrentFolder = 0;
        }
    }
    std::string Source(const std::string& relative, const Bytes& bytes) const {
        const fs::path path = fs::path(root / "source") / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return path.string();
    }
    static std::string Name(const BasicPenShape* shape) {
        const auto* pen = dynamic_cast<const PatternPen*>(shape);
        const std::string path = pen != nullptr ? pen->Pattern.FileName.GetText() : "";
        return path.substr(path.find_last_of("/\\") + 1);
    }
    // Directory order is not defined, so the names are sorted before they are compared. With the
    // error code a missing folder gives an empty list instead of an exception.
    std::vector<std::string> Files(const std::string& folder) const {
        std::vector<std::string> names;
        std::error_code e;
        for (const auto& f : fs::directory_iterator((root / "user") + "/" + folder, e)) names.push_back(f.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

// b.mclp and b.tga would both become "b.mclp" in the new folder. The pattern is imported first and
// keeps the name, the picture becomes "b_1.mclp", and notes.abr adds nothing, so the library grows
// by two.
TEST_F(PenFolder, APenFolderImportsItsPatternsBeforeItsPicturesEachOnceIntoTheNewFolder) {
    // A pattern file as the library writes one: a picture imported into the root folder.
    AddNewPenShape(Source("made/b.tga", Tga(40)).c_str(), false);
    const Bytes pattern = Read((root / "user") + "/textures/patterns/b.mclp");
    ASSERT_FALSE(pattern.empty());
    // Of two files that would take one name, the one imported first keeps it.
    Source("Rocks/b.mclp", pattern);
    Source("Rocks/b.tga", Tga(90));
    Source("Rocks/notes.abr", {1, 2, 3});
    ResetLibraries();
    const int before = GeneralPen::RadialShapes.NValues;
    // The picture is picked on purpose: the choice only names the folder and must not bring its
    // own file to the front.
    comms::cDialogScript::ScriptAnswers({Source("Rocks/b.tga", Tga(90)).c_str()});
    EXPECT_TRUE(AddExistPenFolder(0, 0));
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, before + 2);
    EXPECT_STREQ(GeneralPen::PFolder.GetFolderShortName(GeneralPen::PFolder.CurrentFolder), "Rocks");
    std::vector<std::string> patterns;
    for (const std::string& f : Files("textures/patterns/Rocks"))
        if (f.size() > 5 && f.substr(f.size() - 5) == ".mclp") patterns.push_back(f);
    EXPECT_EQ(patterns, (std::vector<std::string>{"b.mclp", "b_1.mclp"}));
    // The names alone would look the same in either order; only the bytes show which file kept
    // "b.mclp".
    EXPECT_EQ(Read((root / "user") + "/textures/patterns/Rocks/b.mclp"), pattern) << "the pattern came first";
}

// Kind 3 copies into textures/masks and adds to GeneralPen::Patterns, whereas kind 0 in the other
// tests goes to textures/patterns. Masks keep their file names and bytes.
TEST_F(PenFolder, AMaskFolderCopiesEachPictureBeforeAddingItAndLeavesTheSource) {
    Source("Spots/m.tga", Tga(10));
    Source("Spots/k.tga", Tga(20));
    const int before = GeneralPen::Patterns.NValues;
    comms::cDialogScript::ScriptAnswers({(fs::path(root / "source") / "Spots/m.tga").c_str()});
    EXPECT_TRUE(AddExistPenFolder(3, 0));
    EXPECT_EQ(Files("textures/masks/Spots"), (std::vector<std::string>{"k.tga", "m.tga"}));
    EXPECT_EQ(GeneralPen::Patterns.NValues, before + 2);
    EXPECT_EQ(Read((fs::path(root / "source") / "Spots/k.tga").string()), Tga(20));
    EXPECT_EQ(Read((root / "user") + "/textures/masks/Spots/m.tga"), Tga(10));
}

// The call returns true even when nothing is added, so only the folder count tells. "/a.tga" lies
// directly in the root, which has no name a new library folder could take.
TEST_F(PenFolder, ACancelledDialogOrARootFolderAddsNoFolder) {
    const int folders = GeneralPen::PFolder.Folders.NValues;
    comms::cDialogScript::ScriptAnswers({""});
    EXPECT_TRUE(AddExistPenFolder(0, 0));
    comms::cDialogScript::ScriptAnswers({"/a.tga"});
    EXPECT_TRUE(AddExistPenFolder(0, 0));
    // Read again from disk, so that a folder created there but missing from the list in memory
    // would be counted as well.
    GeneralPen::PFolder.ReadFolderInfo();
    EXPECT_EQ(GeneralPen::PFolder.Folders.NValues, folders);
}

} // namespace
