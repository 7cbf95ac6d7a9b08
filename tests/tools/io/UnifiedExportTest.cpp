// The unified export: the maps per UV set and their list, the map names by format, the dialog's
// answers, the UV layout mode, failures, and the written files as independent readers see them.
#include "framework/meshes/cMeshIO.h"
#include "paint/brush/GeneralPen.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/tools/io/ExportFixture.h"
#include "tests/tools/io/LayerMapFixture.h"
#include "tools/io/ExportOpt.h"
#include "tools/io/UnifiedExport.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/TextManager.h"

#include <filesystem>

namespace {

using exporttest::LinesStarting;
using exporttest::ReadFile;

// Fixture around the settings in bc, the scene mesh PMS and the list UsedTextures, which the
// export reads or fills. A test builds its scene, adjusts bc, settles the dialog with NoDialog or
// AnswerDialog, and calls Export last, because that call stores bc in the settings file before the
// export runs.
class UnifiedExport : public exporttest::SceneMeshExport {
protected:
    void SetUp() override {
        SceneMeshExport::SetUp();
        comms::cMeshIO::Init();
        // bc outlives a single test, so it is reset before the baseline is set: colour map only,
        // resolution 1, no measurement scaling. A test that needs another map has to switch it on
        // itself.
        bc.reset_class(&bc);
        bc.Morphs.reset_class(&bc.Morphs);
        bc.ExportColor = true;
        bc.ExportSpecular = bc.ExportNormalmap = bc.ExportDispl = false;
        bc.ExportResolution = 1;
        bc.DisplDepth = bc.DisplExt = bc.DisplNorm = 0;
        bc.ApplyMeasurementScale = bc.CoarseMesh = false;
        UsedTextures.clear();
    }
    void TearDown() override {
        // The exchange flags and the texture path sit in the shared scene mesh. Left set, they
        // would make the next test pass over its dialog or send its maps to another folder.
        if (dialog) ModalAnswers::Stop();
        PMS.InExchangeImport = PMS.SkipExport = false;
        PMS.ExchangeTexOutput = "";
        SceneMeshExport::TearDown();
    }
    // Set only once ModalAnswers has started, so TearDown stops it just in the tests that used it.
    bool dialog = false;
    /// Scripts the export dialog's answer (Enter: OK, Escape: Cancel); false without a display.
    bool AnswerDialog(unsigned key) {
        // Returns before anything is scripted, so the caller can skip the test. The key has to be
        // queued before Export is called, since the dialog opens inside that call.
        if (!ModalAnswers::Start()) return false;
        InitStdButtons();
        dialog = true;
        ModalAnswers::Script({{key}});
        return true;
    }
    /// The dialog is passed over, as an exchange request that skips it does.
    static void NoDialog() { PMS.InExchangeImport = PMS.SkipExport = true; }
    /// Two quads of material 0 and 1, both in UV set "skin" (32 x 32 texels), objects "body".
    void TwoMaterialsInOneSet() {
        // BuildScene gives one material. The second one needs three links: an entry in the scene,
        // a slot in the UV set that points at index 1, and the index on face 1. SetupUVIds comes
        // last so that it works from the finished assignment.
        BuildScene(2, 1, 4, 0.0f, 32, "skin");
        AddMaterial("mat1");
        PMS.UVSets[0]->AddMaterial();
        PMS.UVSets[0]->MtlsList[1]->MtlIndex = 1;
        PMS.Faces[1].MtlIdx = 1;
        PMS.SetupUVIds();
    }
    /// A file where a folder would have to be made.
    void Block(const std::string& name) const { std::ofstream(Path(name)) << "x"; }
    /// The names in the folder that end in `suffix`.
    std::vector<std::string> FilesEnding(const std::string& suffix) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.Path())) {
            const std::string n = e.path().filename();
            // The length test comes first because the subtraction is unsigned: for a name shorter
            // than the suffix it would wrap round, and compare would throw for a start past the
            // end.
            if (n.size() >= suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0)
                names.push_back(n);
        }
        // A directory iterator gives no fixed order, so the names are sorted to be comparable with
        // a literal list.
        std::sort(names.begin(), names.end());
        return names;
    }
    /// The export reads "Export.xml" first: the settings as the test left them are stored there
    /// unless `keepFile`.
    int Export(const std::string& name, int mode = 0, bool keepFile = false) {
        // With `keepFile` nothing is stored here, so a test that looks for Export.xml afterwards
        // sees only what the export itself wrote.
        if (!keepFile) SaveExportSettings();
        return PerformUnifiedExport(&PMS, Path(name).c_str(), mode);
    }
};

// Accepting the dialog stores the settings, and one map file serves both materials of the set.
TEST_F(UnifiedExport, TwoMaterialsOfOneUVSetShareOneColourFileAndListEightEntries) {
    TwoMaterialsInOneSet();
    if (!AnswerDialog(ModalAnswers::kEnter)) GTEST_SKIP() << "no display";
    ASSERT_EQ(Export("model.obj", 0, true), 0);
    EXPECT_TRUE(std::filesystem::exists(Path("Export.xml")));
    EXPECT_EQ(FilesEnding("_color.tga"), std::vector<std::string>{"model_skin_color.tga"});
    const std::string colour = Path("model_skin_color.tga");
    // The list is flat, four strings per material and map: material, UV set, kind, path. Two
    // materials with one colour map make 2 x 4 = 8 entries, and the path appears twice although
    // only one file exists.
    const std::vector<std::string> expected = {"mat0", "skin", "color", colour, "mat1", "skin", "color", colour};
    EXPECT_EQ(UsedTextures, expected);
    const std::string mtl = ReadFile(Path("model.mtl"));
    EXPECT_EQ(LinesStarting(mtl, "map_Kd "), (std::vector<std::string>{"map_Kd " + colour, "map_Kd " + colour}));
    EXPECT_EQ(LinesStarting(ReadFile(Path("model.obj")), "f ").size(), 2u);
}

// The extension follows from depth and format together. Depth 2 gives exr for format 1 and tiff
// for format 0, depth 1 gives tif for both formats tried, and depth 0 gives bmp or png.
TEST_F(UnifiedExport, DisplacementMapsAreNamedByDepthAndFormat) {
    struct Case {
        unsigned depth, ext;
        const char* suffix;
    } cases[] = {{2, 1, "_disp.exr"}, {2, 0, "_disp.tiff"}, {1, 0, "_disp.tif"}, {1, 2, "_disp.tif"},
                 {0, 0, "_disp.bmp"}, {0, 2, "_disp.png"}};
    TwoMaterialsInOneSet();
    PMS.GetLayer(1);
    for (const Case& c : cases) {
        // The settings are assigned afresh on each pass, because the export reads them back from
        // the file that Export has just stored.
        bc.ExportColor = false;
        bc.ExportDispl = true;
        bc.DisplDepth = c.depth;
        bc.DisplExt = c.ext;
        NoDialog();
        ASSERT_EQ(Export("model.obj"), 0);
        // Four entries mean one listing for the whole set, although it has two materials. The
        // count stays at 4 on each pass without a clear here, so an export starts the list anew
        // instead of adding to it.
        ASSERT_EQ(UsedTextures.size(), 4u) << c.suffix;
        const std::string path = Path(std::string("model_skin") + c.suffix);
        EXPECT_EQ(UsedTextures[3], path);
        // The third entry carries more text after the kind, so only its first 13 characters are
        // compared: the word and the space behind it.
        EXPECT_EQ(UsedTextures[2].compare(0, 13, "displacement "), 0) << UsedTextures[2];
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
}

TEST_F(UnifiedExport, FloatDisplacementMapOpensInAnImageToolAsOneFloatChannel) {
    if (!maptest::HaveTool("oiiotool")) GTEST_SKIP() << "oiiotool is not installed (package openimageio-tools)";
    TwoMaterialsInOneSet();
    PMS.GetLayer(1);
    bc.ExportColor = false;
    bc.ExportDispl = true;
    bc.DisplDepth = 2;
    bc.DisplExt = 1;
    NoDialog();
    ASSERT_EQ(Export("model.obj"), 0);
    const std::string info = maptest::Run("oiiotool --info -v " + Path("model_skin_disp.exr"));
    // The blanks belong to the match: oiiotool pads width and height to a fixed number of columns.
    EXPECT_NE(info.find(":   32 x   32, "), std::string::npos) << info;
    EXPECT_NE(info.find(" float openexr"), std::string::npos) << info;
    EXPECT_NE(info.find("oiio:subimages: 1"), std::string::npos) << info;
}

TEST_F(UnifiedExport, ExportedModelOpensInAnotherReaderWithItsMaterialsAndMaps) {
    if (!maptest::HaveTool("assimp") || !maptest::HaveTool("identify"))
        GTEST_SKIP() << "assimp or identify is not installed (packages assimp-utils, imagemagick)";
    BuildScene(2, 1, 4, 0.0f, 32, "skin");
    AddMaterial("mat1");
    // The second set is 16 texels wide against 32 for "skin", so a map written at the wrong set's
    // size shows up in the identify checks below.
    AddUVSet("eyes", 16, {1});
    PMS.Faces[1].MtlIdx = 1;
    PMS.SetupUVIds();
    bc.ExportSpecular = bc.ExportNormalmap = true;
    NoDialog();
    ASSERT_EQ(Export("model.obj"), 0);
    const std::string info = maptest::Run("assimp info " + Path("model.obj"));
    EXPECT_NE(info.find("mat0"), std::string::npos) << info;
    EXPECT_NE(info.find("mat1"), std::string::npos) << info;
    // Three kinds of map for two sets make six files, and each must be reachable through the
    // material file that assimp follows from the model.
    for (const char* map : {"model_skin_color.tga", "model_skin_specular.bmp", "model_skin_nmap.bmp",
                            "model_eyes_color.tga", "model_eyes_specular.bmp", "model_eyes_nmap.bmp"})
        EXPECT_NE(info.find(map), std::string::npos) << map << "\n" << info;
    EXPECT_EQ(maptest::Run("identify -format '%w %h' " + Path("model_skin_color.tga")), "32 32");
    EXPECT_EQ(maptest::Run("identify -format '%w %h' " + Path("model_eyes_specular.bmp")), "16 16");
}

TEST_F(UnifiedExport, CancellingTheDialogWritesNothing) {
    TwoMaterialsInOneSet();
    if (!AnswerDialog(ModalAnswers::kEscape)) GTEST_SKIP() << "no display";
    // A cancelled export returns 1 rather than 0. `keepFile` matters here: otherwise Export would
    // create the very settings file whose absence is checked below.
    EXPECT_EQ(Export("model.obj", 0, true), 1);
    EXPECT_FALSE(std::filesystem::exists(Path("model.obj")));
    EXPECT_TRUE(FilesEnding(".tga").empty());
    EXPECT_FALSE(std::filesystem::exists(Path("Export.xml")));
}

TEST_F(UnifiedExport, TheUVLayoutModeAsksNothingAndWritesNoMap) {
    TwoMaterialsInOneSet();
    // Neither NoDialog nor AnswerDialog is called, so mode 1 has to get by without the dialog on
    // its own. The log is searched for the dialog's caption to confirm that.
    ASSERT_EQ(Export("layout.obj", 1, true), 0);
    EXPECT_TRUE(std::filesystem::exists(Path("layout.obj")));
    EXPECT_TRUE(FilesEnding(".tga").empty());
    EXPECT_TRUE(UsedTextures.empty());
    EXPECT_FALSE(std::filesystem::exists(Path("Export.xml")));
    EXPECT_EQ(LogSince().find(TextManager::GetText("EXPORT_CAPTION")), std::string::npos);
}

TEST_F(UnifiedExport, LowPolyWithoutLowPolyFacesExportsThePaintedResolution) {
    TwoMaterialsInOneSet();
    // Without these base faces resolution 0 has nothing to write. The export then switches bc to
    // resolution 1, and that change stays visible to the caller.
    PMS.BaseFaceVerts.reset();
    bc.ExportResolution = 0;
    NoDialog();
    ASSERT_EQ(Export("model.obj"), 0);
    EXPECT_EQ(bc.ExportResolution, 1u);
    EXPECT_EQ(LinesStarting(ReadFile(Path("model.obj")), "f ").size(), 2u);
}

TEST_F(UnifiedExport, AModelThatCannotBeWrittenIsReportedAsFailed) {
    TwoMaterialsInOneSet();
    bc.ExportColor = false;
    NoDialog();
    // "blocker" is a plain file, so no path below it can be opened. Colour is off, which leaves
    // the model as the only thing that can fail.
    Block("blocker");
    EXPECT_EQ(Export("blocker/model.obj"), kUnifiedExportFailed);
    EXPECT_NE(LogSince().find(Path("blocker/model.obj")), std::string::npos);
}

TEST_F(UnifiedExport, MapsThatCannotBeWrittenAreNotListed) {
    TwoMaterialsInOneSet();
    NoDialog();
    Block("blocker");
    // Only the maps are sent to the blocked path. The model still goes to the test folder, so the
    // export succeeds with 0 while the list of maps stays empty.
    PMS.ExchangeTexOutput = Path("blocker/x.tga").c_str();
    ASSERT_EQ(Export("model.obj"), 0);
    EXPECT_TRUE(std::filesystem::exists(Path("model.obj")));
    EXPECT_TRUE(UsedTextures.empty());
    // The surfaces keep the bare names.
    EXPECT_EQ(LinesStarting(ReadFile(Path("model.mtl")), "map_Kd "),
              (std::vector<std::string>{"map_Kd model_skin_color.tga", "map_Kd model_skin_color.tga"}));
}

TEST_F(UnifiedExport, AnExchangeRequestsTextureFolderReceivesTheMaps) {
    TwoMaterialsInOneSet();
    std::filesystem::create_directory(Path("tex"));
    NoDialog();
    // Just the folder of the requested path counts: the map keeps its own name,
    // model_skin_color.tga, and "out" is not used.
    PMS.ExchangeTexOutput = Path("tex/out.tga").c_str();
    ASSERT_EQ(Export("model.obj"), 0);
    EXPECT_TRUE(std::filesystem::exists(Path("tex/model_skin_color.tga")));
    ASSERT_EQ(UsedTextures.size(), 8u);
    EXPECT_EQ(UsedTextures[3], Path("tex/model_skin_color.tga"));
}

} // namespace

namespace {

// The two quads span x from 0 to 2, so the widest x is 2 unscaled, 2 x 2 = 4 at scale 2 and 2 x
// 0.5 = 1 at scale 0.5. The first case shows that a scale without the switch has no effect.
TEST_F(UnifiedExport, MeasurementScalingMultipliesEveryPosition) {
    struct Case {
        bool apply;
        float scale, widest;
    } cases[] = {{false, 2.0f, 2.0f}, {true, 2.0f, 4.0f}, {true, 0.5f, 1.0f}};
    TwoMaterialsInOneSet();
    bc.ExportColor = false;
    NoDialog();
    // The scale is a static member that the fixture does not reset, so the test keeps the old
    // value and puts it back after the loop.
    const float kept = GeneralPen::MeasureScale;
    for (const Case& c : cases) {
        bc.ApplyMeasurementScale = c.apply;
        GeneralPen::MeasureScale = c.scale;
        ASSERT_EQ(Export("model.obj"), 0);
        float widest = 0;
        // The blank after "v" keeps "vt" and "vn" lines out.
        for (const std::string& line : LinesStarting(ReadFile(Path("model.obj")), "v ")) {
            float x = 0, y = 0, z = 0;
            ASSERT_EQ(std::sscanf(line.c_str(), "v %f %f %f", &x, &y, &z), 3);
            widest = std::max(widest, x);
        }
        EXPECT_NEAR(widest, c.widest, 1e-3f) << c.apply << " " << c.scale;
    }
    GeneralPen::MeasureScale = kept;
}

} // namespace

namespace {

// The stored import record of the two quads (positions 0 1 4 3 and 1 2 5 4), every corner with
// texture coordinate `tex` and normal `normal` (-1: none, as a model without "vt" or "vn" lines).
void StoreImportRecord(int tex, int normal) {
    // Polygons is one flat list: a record with the corner count, then one record per corner
    // holding position, texture coordinate and normal. Each quad takes 1 + 4 = 5 records. The
    // store is freed first so that a repeated call replaces the record instead of adding to it.
    OneUVSet& set = PMS.UVSetStore;
    set.Free();
    set.TexCoords.Add(OneUVSet::UV{0.5f, 0.5f});
    for (const auto& quad : {std::vector<int>{0, 1, 4, 3}, std::vector<int>{1, 2, 5, 4}}) {
        set.Polygons.Add(OneUVSet::PolyRecord{int(quad.size()), 0, 0});
        for (int p : quad) set.Polygons.Add(OneUVSet::PolyRecord{p, tex, normal});
    }
}

// OBJ indices start at 1, so positions 0 1 4 3 are written as 1 2 5 4. An index of -1 must vanish
// from the face line: a missing texture coordinate leaves "1//1", a missing normal "1/1", and with
// both missing just "1" remains.
TEST_F(UnifiedExport, TheStoredImportRecordKeepsCornersWithoutTextureCoordinateOrNormal) {
    struct Case {
        int tex, normal;
        const char* face;  // the first face line as written
    } cases[] = {{-1, -1, "f 1 2 5 4"}, {0, -1, "f 1/1 2/1 5/1 4/1"}, {-1, 0, "f 1//1 2//1 5//1 4//1"}};
    TwoMaterialsInOneSet();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        StoreImportRecord(c.tex, c.normal);
        for (int mode : {1, 0}) {
            // Mode 0 takes the record at the low-polygon resolution.
            bc.ExportColor = false;
            bc.ExportResolution = 0;
            NoDialog();
            ASSERT_EQ(Export("layout.obj", mode), 0) << mode;
            const std::string obj = ReadFile(Path("layout.obj"));
            // The quads have eight corners but share positions 1 and 4, so six lines are expected.
            EXPECT_EQ(LinesStarting(obj, "v ").size(), 6u) << mode;
            const std::vector<std::string> faces = LinesStarting(obj, "f ");
            ASSERT_EQ(faces.size(), 2u) << mode;
            // Cuts a trailing carriage return, so the comparison holds for either kind of line
            // end.
            EXPECT_EQ(faces[0].substr(0, faces[0].find_last_not_of('\r') + 1), c.face) << mode;
        }
    }
}

TEST_F(UnifiedExport, AnExportWithNothingToWriteIsReportedAsFailed) {
    struct Case {
        const char* what;
        bool record;
    } cases[] = {{"an empty scene", false}, {"an import record whose corners reach no position", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PMS.Clear(true);
        if (c.record) {
            TwoMaterialsInOneSet();
            PMS.UVSetStore.Free();
            // The header promises three corners, but the scene has only positions 0 to 5, so 7, 8
            // and 9 match none of them and no face is left to write.
            PMS.UVSetStore.Polygons.Add(OneUVSet::PolyRecord{3, 0, 0});
            for (int p : {7, 8, 9}) PMS.UVSetStore.Polygons.Add(OneUVSet::PolyRecord{p, -1, -1});
        }
        std::filesystem::remove(Path("nothing.obj"));
        // Both passes use the same file name, so the log is searched only from this point. The
        // message of the first pass would otherwise satisfy the second.
        const size_t logged = Log().size();
        EXPECT_EQ(Export("nothing.obj", 1), kUnifiedExportFailed);
        EXPECT_FALSE(std::filesystem::exists(Path("nothing.obj")));
        EXPECT_NE(Log().substr(logged).find(Path("nothing.obj")), std::string::npos);
    }
}

// The layout export writes no settings file, so it must leave the settings in memory as it found
// them: a later export or exchange request without the file would take them over.
TEST_F(UnifiedExport, TheUVLayoutExportLeavesTheSettingsAsItFoundThem) {
    TwoMaterialsInOneSet();
    bc.ExportResolution = 1;
    // Every map is switched on, so a layout export that cleared a flag and did not restore it
    // would be caught, as would one that wrote a map.
    bc.ExportColor = bc.ExportSpecular = bc.ExportNormalmap = bc.ExportDispl = true;
    bc.PickDepthFromLayer0 = true;
    // `keepFile` leaves the folder without a settings file, so the values checked below are those
    // in memory and not ones read back from disk.
    ASSERT_EQ(Export("layout.obj", 1, true), 0);
    EXPECT_FALSE(std::filesystem::exists(Path("Export.xml")));
    EXPECT_TRUE(FilesEnding(".tga").empty());
    EXPECT_EQ(bc.ExportResolution, 1u);
    EXPECT_TRUE(bc.ExportColor && bc.ExportSpecular && bc.ExportNormalmap && bc.ExportDispl);
    EXPECT_TRUE(bc.PickDepthFromLayer0);
}

} // namespace
