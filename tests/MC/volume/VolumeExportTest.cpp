// Exporting volumes as meshes: the dialog's filters and folder key, the export matrix in the
// paint mesh's units, which volumes each mode takes, and pattern object files.
#include "LayerTreeFixture.h"

#include "ClassEngine/reflection/DString.h"
#include "MC/volume/VolumeExportHooks.h"

#include <regex>

namespace {

// The hooks installed in SetUp are captureless lambdas, so they record what they receive in this
// one shared log, and the tests read it back after an export. The counters add up across the
// exports of a test, so later checks compare against the earlier total.
struct ExportLog {
    std::vector<std::string> filters;
    std::string key, initial, defaultExt, answer = "out.obj";
    // Decides only the dialog's return value; the path is filled in either way, so an export must
    // go by the result and not by a non-empty path.
    bool cancel = false;
    int saves = 0, quads = 0, items = 0;
    bool flag = false, onlyThis = false;
    comms::cMat4 matrix = comms::cMat4::Identity;
    std::string savedPath, itemPath;
    static ExportLog& Get() {
        static ExportLog log;
        return log;
    }
};

class VolumeExport : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // The log outlives a test, so it is replaced here; otherwise counts and filters from the
        // previous test would carry over.
        ExportLog::Get() = ExportLog();
        using H = VolumeExportHooks;
        H::GetCodecsNum = [] { return 3; };
        // Codec 1 ("lwo") is readable by extension but not writable, which gives the filter test
        // something to leave out.
        H::CodecCanExport = [](int codec) { return codec != 1; };
        H::GetCodecExt = [](int codec) { return codec == 0 ? "obj" : codec == 1 ? "lwo" : "stl"; };
        H::ShowFileDialog = [](bool save, const char* const* filters, int count, const char* ext, const char* key,
                               const char* initial, DString& path) {
            ExportLog& log = ExportLog::Get();
            EXPECT_TRUE(save);
            // Filters arrive as pairs of description and pattern, so count is half the number of
            // strings.
            for (int i = 0; i < 2 * count; ++i) log.filters.push_back(filters[i]);
            log.defaultExt = ext, log.key = key, log.initial = initial;
            path.Assign(log.answer.c_str());
            return !log.cancel;
        };
        H::SaveSurfaceMesh = [](VolumeObject&, bool flag, bool onlyThis, const comms::cMat4& m, const char* path) {
            ExportLog& log = ExportLog::Get();
            ++log.saves, log.flag = flag, log.onlyThis = onlyThis, log.matrix = m, log.savedPath = path;
            return true;
        };
        H::SaveGlobalQuads = [](VolumeObject&, const char*) {
            ++ExportLog::Get().quads;
            return true;
        };
        // Together with the scene scale of 2 set below, this gives the factor 6 / 2 = 3 that the
        // matrix test expects.
        H::MeasureScale = [] { return 6.f; };
        H::ObjectsFolder = [] { return "Objects/"; };
        H::AddObjectItem = [](const char* path) {
            ++ExportLog::Get().items;
            ExportLog::Get().itemPath = path;
        };
        LayerTreeHooks::SceneScale = [](float& scale, comms::cVec3& shift, float& cell) {
            scale = 2, shift = comms::cVec3(1, 2, 3), cell = 1;
        };
        v = NewVolume("Vol");
        layer = NewLayer(&RootVTree, v);
        CurVObj = v;
    }
    void TearDown() override {
        // The hooks are global, so they are cleared to keep later tests from calling into this
        // fixture's lambdas.
        VolumeExportHooks::GetCodecsNum = nullptr;
        VolumeExportHooks::CodecCanExport = nullptr;
        VolumeExportHooks::GetCodecExt = nullptr;
        VolumeExportHooks::ShowFileDialog = nullptr;
        VolumeExportHooks::SaveSurfaceMesh = nullptr;
        VolumeExportHooks::SaveGlobalQuads = nullptr;
        VolumeExportHooks::MeasureScale = nullptr;
        VolumeExportHooks::ObjectsFolder = nullptr;
        VolumeExportHooks::AddObjectItem = nullptr;
        LayerTreeHooks::SceneScale = nullptr;
        VoxelScene::TearDown();
    }
    static ExportLog& Log() { return ExportLog::Get(); }
    VolumeObject* v = nullptr;
    VoxTreeBranch* layer = nullptr;
};

TEST_F(VolumeExport, DialogOffersTheWritableCodecsUnderTheFolderKey) {
    ExportVox(1, comms::cMat4::Identity, "UserData/");
    // Two of the three codecs can export, which makes four strings; the middle codec leaves no gap
    // between its neighbours.
    EXPECT_EQ(Log().filters, (std::vector<std::string>{"obj files", "*.obj", "stl files", "*.stl"}));
    EXPECT_EQ(Log().defaultExt, "obj");
    EXPECT_EQ(Log().key, "ExpObjUserData/");
    EXPECT_EQ(Log().initial, "UserData/");
}

TEST_F(VolumeExport, TheMatrixPutsVolumesIntoThePaintMeshUnits) {
    const comms::cMat4 m = comms::cMat4().Scaling(2);
    ExportVox(0, m, "F/");
    ASSERT_EQ(Log().saves, 1);
    EXPECT_FALSE(Log().onlyThis) << "the scene: every drawn volume";
    EXPECT_TRUE(Log().flag);
    comms::cVec3 p(1, 1, 1);
    // The order of the steps shows in the result: adding the shift before the factor 3 would give
    // (2 + 1) x 3 = 9 for x instead of 7. The three unequal shifts would also reveal swapped axes.
    p.TransformCoordinate(Log().matrix);
    // (1, 1, 1) x 2 x (6 / 2) + (1, 2, 3).
    EXPECT_FLOAT_EQ(p.x, 7);
    EXPECT_FLOAT_EQ(p.y, 8);
    EXPECT_FLOAT_EQ(p.z, 9);
}

TEST_F(VolumeExport, ModesChooseTheVolumesAndCancelDoesNothing) {
    // Exporting from a layer is limited to its own volume, unlike mode 0 above, and takes the path
    // the dialog answered.
    layer->ExportObject();
    EXPECT_TRUE(Log().onlyThis);
    EXPECT_EQ(Log().savedPath, "out.obj");
    ExportVox(2, comms::cMat4::Identity, "F/");
    EXPECT_EQ(Log().quads, 1);
    // Still the one save made by ExportObject; mode 2 goes to SaveGlobalQuads instead.
    EXPECT_EQ(Log().saves, 1) << "dense quads are not a surface export";
    Log().cancel = true;
    ExportVox(1, comms::cMat4::Identity, "F/");
    ExportVox(2, comms::cMat4::Identity, "F/");
    EXPECT_EQ(Log().saves, 1);
    EXPECT_EQ(Log().quads, 1);
}

TEST_F(VolumeExport, PatternFilesAreNamedByTheClockInHex) {
    // Short values are padded with zeros to eight upper-case digits, so the names have equal
    // length; the next case fills all eight and must not be treated as negative.
    EXPECT_EQ(PatternFileName(0xAB12), "zvox_obj_0000AB12.obj");
    EXPECT_EQ(PatternFileName(0xFFFFFFFFu), "zvox_obj_FFFFFFFF.obj");
    layer->ExportPatternForMerge();
    ASSERT_EQ(Log().items, 1);
    // The clock value can't be known in advance, so only the form of the name is checked.
    EXPECT_TRUE(std::regex_match(Log().itemPath, std::regex("Objects/zvox_obj_[0-9A-F]{8}\\.obj"))) << Log().itemPath;
    // The mesh must be written to the very path registered as an item, or the item would point to
    // no file.
    EXPECT_EQ(Log().savedPath, Log().itemPath);
    EXPECT_TRUE(Log().flag);
    EXPECT_TRUE(Log().onlyThis);
}

TEST(IfSTL, FindsTheExtensionInAnyCase) {
    // The search is for ".stl" anywhere in the name, so "x.Stl.obj" counts although it ends in
    // another extension, while "stl" without the dot does not.
    const std::pair<const char*, bool> cases[] = {{"a.stl", true}, {"A.STL", true}, {"x.Stl.obj", true}, {"a.obj", false}, {"stl", false}};
    for (const auto& c : cases) EXPECT_EQ(IfSTL(c.first), c.second) << c.first;
    EXPECT_FALSE(IfSTL(nullptr));
}

} // namespace
