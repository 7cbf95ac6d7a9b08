// Adding pen shapes, strips and masks from files: the names each import gives its files in the
// current folder (never over an existing file), stamp sets, layered PSD files, models, and the
// damaged sets that add nothing.
#include "InterfaceFixture.h"

#include "tests/MC/volume/ModalAnswers.h"

#include "tests/framework/images/LogCapture.h"

#include "framework/images/cImages.h"
#include "framework/meshes/MeshCodecsInstall.h"
#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenStyles.h"
#include "ui/interface/PenShapeImport.h"
#include "tests/support/BigEndianBytes.h"

#include <fstream>
#include <iterator>
#include <regex>
#include <vector>

namespace {

using Out = BigEndianBytes;

// A version 2 brush set of `n` sampled 8 x 8 brushes with raw grey samples.
Bytes BrushSet(int n) {
    // This image block is the same for each brush in the set: 16 bytes of bounds, 2 for the depth,
    // 1 for the raw flag and 64 samples, so 83 bytes. It is built once and appended by every pass
    // of the loop below.
    Out image;
    image.U32(0), image.U32(0), image.U32(8), image.U32(8);
    image.U16(8);
    image.U8(0);
    // The samples run from 0 to 252 in steps of 4, so they all differ and still fit in one byte.
    for (int i = 0; i < 64; ++i) image.U8(i * 4);
    Out o;
    o.U16(2), o.U16(n);
    for (int k = 0; k < n; ++k) {
        o.U16(2);
        // The length counts what follows it in the record: 23 bytes of fields plus the 83-byte
        // image, so 106. It has to be changed along with the fields below, because a reader uses
        // it to find the next brush.
        o.U32(4 + 2 + 4 + 4 + 1 + 8 + static_cast<long long>(image.b.size()));
        o.U32(0), o.U16(25);
        // The name's length is given in characters and not in bytes: 2 stands before two 16-bit
        // letters.
        o.U32(2), o.U16('a'), o.U16('b');
        o.U8(1);
        o.U32(0), o.U32(0);
        o.Add(image.b);
    }
    return o.b;
}

// An uncompressed 32-bit 4 x 4 TGA of one colour.
Bytes Tga(unsigned char grey) {
    Bytes b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 32, 8};
    // The pixels follow the 18-byte header, four bytes each, which makes the file 82 bytes long.
    // Two of these pictures differ only in the grey passed in, so comparing their bytes tells them
    // apart.
    for (int i = 0; i < 16; ++i) b.insert(b.end(), {grey, grey, grey, 255});
    return b;
}

// Fixture for the imports. It gives each test a source folder apart from the user folder the
// imports write into, and puts the static shape, strip and mask folders back to their starting
// entries before and after, so that the counts in the tests hold.
class PenShapeImport : public InterfaceFixture {
protected:
    void SetUp() override {
        InterfaceFixture::SetUp();
        // The codecs and the image service come before any import, as the tests read TGA, PSD and
        // OBJ files through them.
        comms::cImages::InstallCodecs();
        comms::cImages::InstallImageService();
        comms::InstallMeshCodecs();
        // These folders are static and outlive a test. Without this step, and the same one in
        // TearDown, shapes imported by one test would shift the indices the next one checks.
        GeneralPen::PFolder.InitItems();
        GeneralPen::SFolder.InitItems();
        GeneralPen::MskFolder.InitItems();
        std::filesystem::create_directories(root / "source");
    }
    void TearDown() override {
        // Only the model test starts the answers, but TearDown also runs after a failed assertion
        // or a skip, so stopping them here covers each way out.
        ModalAnswers::Stop();
        GeneralPen::PFolder.InitItems();
        GeneralPen::SFolder.InitItems();
        GeneralPen::MskFolder.InitItems();
        InterfaceFixture::TearDown();
    }
    // Writes the bytes under the source folder and returns the path to import. A second call with
    // the same name replaces the first file, which lets a test import different content under one
    // name.
    std::string Source(const std::string& name, const Bytes& bytes) const {
        const std::string path = (root / "source") + "/" + name;
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
        return path;
    }
    // Gives the file name of a pattern pen without its folder. A null shape or another kind of pen
    // gives an empty string, so a wrong type shows up as a wrong name and does not crash the test.
    static std::string Name(const BasicPenShape* shape) {
        const auto* pen = dynamic_cast<const PatternPen*>(shape);
        const std::string path = pen != nullptr ? pen->Pattern.FileName.GetText() : "";
        // When the path has no separator, find_last_of returns npos, and adding 1 wraps it to 0,
        // so the whole string is kept.
        return path.substr(path.find_last_of("/\\") + 1);
    }
    // Starts at `from`, so a test passes the count it took before the import and sees just the
    // shapes added since.
    static std::vector<std::string> Names(const DynArray<BasicPenShape*, 15>& list, int from) {
        std::vector<std::string> names;
        for (int i = from; i < list.NValues; ++i) names.push_back(Name(list[i]));
        return names;
    }
    // The files of a library folder of the user folder.
    std::vector<std::string> Files(const std::string& folder) const {
        std::vector<std::string> names;
        std::error_code e;
        // With the error code, a folder that does not exist gives an empty range and no exception.
        // The damaged set test relies on this when it expects no files.
        for (const auto& f : std::filesystem::directory_iterator((root / "user") + "/" + folder, e))
            names.push_back(f.path().filename().string());
        // Directory order is unspecified, so the names are sorted before they are compared with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PenShapeImport, AStampSetOfFiveGivesFiveShapesNumberedFromZeroAndTheFifthIsCurrent) {
    // The list already holds shapes after SetUp, so the tests measure from this count and do not
    // assume a number.
    const int before = GeneralPen::RadialShapes.NValues;
    BasicPenShape* last = AddNewPenShape(Source("Set.abr", BrushSet(5)).c_str(), true);
    EXPECT_EQ(Names(GeneralPen::RadialShapes, before),
              (std::vector<std::string>{"Set_000.mclp", "Set_001.mclp", "Set_002.mclp", "Set_003.mclp", "Set_004.mclp"}));
    ASSERT_NE(last, nullptr);
    // Five new shapes take the indices from `before` to `before` + 4, and the last of them is the
    // selected one.
    EXPECT_EQ(GeneralPen::CurrentShape, before + 4);
    EXPECT_EQ(GeneralPen::CurrentShapePtr, last);
    // A second import of the same set keeps the first one's files and numbers its own name.
    AddNewPenShape(Source("Set.abr", BrushSet(2)).c_str(), false);
    EXPECT_EQ(Names(GeneralPen::RadialShapes, before + 5), (std::vector<std::string>{"Set_1_000.mclp", "Set_1_001.mclp"}));
    EXPECT_EQ(GeneralPen::CurrentShape, before + 4) << "without select the current shape stays";
}

TEST_F(PenShapeImport, ADamagedStampSetAddsNothingAndIsNamedOnce) {
    Bytes set = BrushSet(5);
    // A set of five is 4 + 5 x 112 = 564 bytes, so 282 remain. The first two brushes end at byte
    // 228 and are whole, and the third is cut. The expectations below therefore also prove that
    // whole brushes ahead of the damage are not added.
    set.resize(set.size() / 2);
    const int before = GeneralPen::RadialShapes.NValues;
    // A known selection is set first, so that a failed import that moved it would be noticed.
    GeneralPen::CurrentShape = 2;
    imagetest::LogCapture log;
    EXPECT_EQ(AddNewPenShape(Source("Half.abr", set).c_str(), false), nullptr);
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, before);
    EXPECT_EQ(GeneralPen::CurrentShape, 2);
    EXPECT_EQ(log.Count("Half.abr"), 1);
    EXPECT_TRUE(Files("textures/patterns").empty());
    // A second capture keeps the count for the mask import apart from the messages of the shape
    // import.
    imagetest::LogCapture other;
    AddNewMask(Source("Text.abr", {'h', 'i', '!', '!'}).c_str());
    EXPECT_EQ(GeneralPen::Patterns.NValues, 1) << "only the no-mask entry";
    EXPECT_EQ(other.Count("Text.abr"), 1);
}

TEST_F(PenShapeImport, ALayeredPsdNamedLeafGivesLeafMclpInTheRootFolderAndAgainANumberedName) {
    // The PSD is written by the pattern's own exporter and then read back, so the test needs no
    // stored sample file.
    MCLPattern pattern;
    pattern.CreateEmpty(4, 4);
    for (int i = 0; i < 16; ++i) pattern.Texels()[i] = MCLTexel{0xFF808080u, 0.5f, 0.2f, 0};
    const std::string psd = (root / "source") + "/Leaf.psd";
    ASSERT_TRUE(pattern.SaveToPSD(psd.c_str()));
    const int before = GeneralPen::RadialShapes.NValues;
    BasicPenShape* shape = AddNewPenShape(psd.c_str(), true);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(Name(shape), "Leaf.mclp");
    EXPECT_EQ(GeneralPen::RadialShapes.NValues, before + 1);
    EXPECT_EQ(Files("textures/patterns"), (std::vector<std::string>{"Leaf.mclp"}));
    EXPECT_EQ(Name(AddNewPenShape(psd.c_str(), true)), "Leaf_1.mclp");
    // Into the strips the same file gives a strip, current at once.
    AddNewPenStrip(psd.c_str());
    // One strip entry is there before the import, so the new one must be at index 1. The assertion
    // also guards the access on the next line.
    ASSERT_EQ(GeneralPen::Strips.NValues, 2);
    EXPECT_NE(dynamic_cast<StripPen*>(GeneralPen::Strips[1]), nullptr);
    EXPECT_EQ(GeneralPen::CurrentStrip, 1);
}

TEST_F(PenShapeImport, APictureIsCopiedBesideAnExistingOneOfTheSameNameNeverOverIt) {
    const std::string folder = (root / "user") + "/textures/masks";
    std::filesystem::create_directories(folder);
    // The old picture is grey 10 and the imported one grey 200, so the byte comparison below fails
    // if the import writes over the existing file.
    const Bytes old = Tga(10);
    std::ofstream(folder + "/Dot.tga", std::ios::binary).write(reinterpret_cast<const char*>(old.data()), long(old.size()));
    AddNewMask(Source("Dot.tga", Tga(200)).c_str());
    EXPECT_EQ(Files("textures/masks"), (std::vector<std::string>{"Dot.tga", "Dot_1.tga"}));
    std::ifstream in(folder + "/Dot.tga", std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(in), {}), old);
    ASSERT_EQ(GeneralPen::Patterns.NValues, 2);
    EXPECT_EQ(GeneralPen::CurrentPattern, 0) << "an import selects no mask";
    // Pen shapes: the pattern saved beside the copy must be free as well.
    const int before = GeneralPen::RadialShapes.NValues;
    // Both sources are called Dot.tga, and the second replaces the first in the source folder. The
    // first shape still gets the plain name: the Dot.tga in the masks folder does not count here,
    // and only the second import meets a taken name.
    AddNewPenShape(Source("Dot.tga", Tga(200)).c_str(), true);
    AddNewPenShape(Source("Dot.tga", Tga(90)).c_str(), true);
    EXPECT_EQ(Names(GeneralPen::RadialShapes, before), (std::vector<std::string>{"Dot.mclp", "Dot_1.mclp"}));
}

TEST_F(PenShapeImport, AMaskRenderedFromAModelIsNamedAfterItWithFourHexDigits) {
    const std::string obj = (root / "source") + "/Chair.obj";
    // The model is two triangles that share the edge from vertex 1 to vertex 2 and lie in
    // different planes, which gives it some depth.
    std::ofstream(obj) << "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 2 4\n";
    if (!ModalAnswers::Start()) GTEST_SKIP() << "the model window needs a display";
    // The key has to be scripted before the import, because the model window opens and waits for
    // its answer inside AddNewMask.
    ModalAnswers::Script({{ModalAnswers::kEnter}});
    AddNewMask(obj.c_str());
    const std::vector<std::string> files = Files("textures/masks");
    ASSERT_EQ(files.size(), 1u);
    // The expression leaves the four digits open, so the test does not depend on how they are
    // chosen. regex_match needs the whole name to fit, so extra characters would fail.
    EXPECT_TRUE(std::regex_match(files[0], std::regex("Chair_[0-9A-F]{4}\\.tga"))) << files[0];
    EXPECT_EQ(GeneralPen::Patterns.NValues, 2);
}

} // namespace
