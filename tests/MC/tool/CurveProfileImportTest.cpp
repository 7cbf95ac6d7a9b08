// The imports into the voxel libraries: a curve profile saved spanning y from 0 to 1 (x and z
// by the same height, then divided by the dialog's step) only on OK, and merge objects copied
// under names not taken yet.
#include "tests/MC/tool/VoxelToolFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "MC/tool/CurveProfileImport.h"
#include "MC/tool/GuideDrawingHooks.h"
#include "MC/tool/VoxelCurveHooks.h"
#include "MC/volume/VolumeExportHooks.h"
#include "framework/meshes/MeshCodecsInstall.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/render/BaseMesh.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/StdButtons.h"

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Both item hooks, the one for splines and the one for objects, append to this single list. It
// lasts for the whole process, so SetUp has to empty it or a test would count items left by the
// one before.
std::vector<std::string>& Added() {
    static std::vector<std::string> items;
    return items;
}

class ProfileImport : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        comms::InstallMeshCodecs();
        comms::cMeshIO::Init();
        Added().clear();
        std::filesystem::create_directories(folder + "/Splines");
        std::filesystem::create_directories(folder + "/Objects");
        // The folder hooks hand out raw c_str() pointers and capture nothing, so the strings
        // behind them need static storage. They are assigned again in each SetUp and must not be
        // changed while an import still holds a pointer.
        static std::string splines, objects;
        splines = folder + "/Splines/";
        objects = folder + "/Objects/";
        VoxelCurveHooks::SplinesFolder = [] { return splines.c_str(); };
        VoxelCurveHooks::AddSplineItem = [](const char* p) { Added().push_back(p); };
        VolumeExportHooks::ObjectsFolder = [] { return objects.c_str(); };
        VolumeExportHooks::AddObjectItem = [](const char* p) { Added().push_back(p); };
        // One triangle with y from -5 to 5, so its height is 10, while x runs from -10 to 10 and z
        // from 0 to 20. The saved numbers checked below all derive from these: y -5 becomes 0, y 5
        // becomes 1, x -10 becomes -1 and z 20 becomes 2 at step 1.
        std::ofstream(folder + "/profile.obj") << "v -10 -5 0\nv 10 5 0\nv 0 5 20\nf 1 2 3\n";
    }
    void TearDown() override {
        VoxelCurveHooks::SplinesFolder = nullptr;
        VoxelCurveHooks::AddSplineItem = nullptr;
        VolumeExportHooks::ObjectsFolder = nullptr;
        VolumeExportHooks::AddObjectItem = nullptr;
        VoxelToolScene::TearDown();
    }
};

TEST_F(ProfileImport, AProfileIsSavedSpanningUnitHeightOnlyOnOk) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();
    // Escape answers the dialog, so an import that saved before asking, or ignored the answer,
    // would leave an item in Added().
    ModalAnswers::Script({{ModalAnswers::kEscape}});
    ImportCurveProfile((folder + "/profile.obj").c_str());
    ModalAnswers::Stop();
    EXPECT_TRUE(Added().empty()) << "cancelled";

    // Two steps tell the division by height from the division by step. At 0.5 each size doubles:
    // the top vertex lands on y = 2, the first on x = -2 and the third on z = 4.
    for (float step : {1.0f, 0.5f}) {
        Added().clear();
        ModalAnswers::Script({{ModalAnswers::kEnter, [step](BaseClass* o) {
                                   // A failed ASSERT here leaves the lambda and not the test, so
                                   // StepY would then keep its start value and the size checks
                                   // after the import would still run.
                                   ASSERT_EQ(o, &cuimp);
                                   EXPECT_EQ(cuimp.StepY, 1) << "a profile with height starts at step 1";
                                   cuimp.StepY = step;
                               }}});
        ImportCurveProfile((folder + "/profile.obj").c_str());
        ModalAnswers::Stop();
        ASSERT_EQ(Added().size(), 1u) << step;
        // rfind with start position 0 can match nowhere but at the beginning, which makes it a
        // starts-with test. The rest of the file name is left open on purpose.
        EXPECT_EQ(Added()[0].rfind(folder + "/Splines/zvox_spl_", 0), 0u) << Added()[0];
        // The file is read back through the mesh codecs, which is why SetUp installs them, and the
        // loaded mesh belongs to the test.
        std::unique_ptr<comms::cMeshConatainer> saved(comms::cMeshIO::LoadMesh(Added()[0].c_str()));
        ASSERT_NE(saved, nullptr);
        ASSERT_EQ(saved->Positions.Count(), 3);
        EXPECT_FLOAT_EQ(saved->Positions[0].y, 0) << step;
        EXPECT_FLOAT_EQ(saved->Positions[1].y, 1 / step) << step;
        EXPECT_FLOAT_EQ(saved->Positions[0].x, -1 / step) << "x divided by the height of 10";
        EXPECT_FLOAT_EQ(saved->Positions[2].z, 2 / step) << "z divided by the height of 10";
        // Without the removal the second step would run with the first step's file still in the
        // Splines folder.
        std::filesystem::remove(Added()[0]);
    }
}

// The body is empty because the address is what counts: the test searches ExtraPostRender for this
// very function to see whether the import has hooked the preview in.
void DrawPreviewForTest() {}

TEST_F(ProfileImport, ThePreviewIsDrawnOverAFrozenSceneOnlyWhileTheDialogIsUp) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    InitStdButtons();
    // All three vertices have y = 2, so the height is 0 and there is nothing to divide by. The
    // dialog still opens for such a profile, but without a preview mesh.
    std::ofstream(folder + "/flat.obj") << "v 0 2 0\nv 1 2 0\nv 0 2 1\nf 1 2 3\n";
    GuideDrawingHooks::DrawTempCurvMesh = DrawPreviewForTest;
    const struct {
        const char* file;
        bool preview;
    } rows[] = {{"/profile.obj", true}, {"/flat.obj", false}};
    // The order of the rows matters: the flat profile comes second and expects TempCurvMesh to be
    // null, so a preview left over from the first row would be caught.
    for (const auto& row : rows) {
        // The checks inside the callback run while the dialog is up. If no dialog opened they
        // would be skipped silently, and this flag turns that case into a failure.
        bool seen = false;
        ModalAnswers::Script({{ModalAnswers::kEscape, [&](BaseClass*) {
                                   seen = true;
                                   EXPECT_EQ(TempCurvMesh != nullptr, row.preview) << row.file;
                                   EXPECT_GE(BasicTool::ExtraPostRender.IndexOf(DrawPreviewForTest), 0) << row.file;
                                   EXPECT_TRUE(BasicTool::IgnoreRender) << row.file;
                               }}});
        ImportCurveProfile((folder + row.file).c_str());
        ModalAnswers::Stop();
        EXPECT_TRUE(seen) << row.file;
        // A negative index means the function is not in the list, so the entry added for the
        // dialog must be gone once the import returns.
        EXPECT_LT(BasicTool::ExtraPostRender.IndexOf(DrawPreviewForTest), 0) << row.file << ": removed again";
        EXPECT_FALSE(BasicTool::IgnoreRender) << row.file;
    }
    GuideDrawingHooks::DrawTempCurvMesh = nullptr;
    delete TempCurvMesh;
    TempCurvMesh = nullptr;
}

TEST_F(ProfileImport, AMissingOrCutProfileIsRefusedByNameAndKeepsThePreview) {
    TempCurvMesh = new StaticMesh;  // the preview of an earlier import
    // The address is remembered so that a refused import can be shown to have neither replaced the
    // global mesh nor set it to null.
    StaticMesh* const kept = TempCurvMesh;
    // Cut after the first face: the second names a vertex the file never got to.
    std::ofstream(folder + "/cut.obj") << "v 0 0 0\nv 1 2 0\nv 0 1 0\nf 1 2 3\nf 1 3 4\n";
    for (const std::string& path : {folder + "/none.obj", folder + "/cut.obj"}) {
        // Emptied for each path, so that the single message counted below belongs to this import
        // and the path found in it is not the previous one.
        Messages().clear();
        ImportCurveProfile(path.c_str());
        ASSERT_EQ(Messages().size(), 1u) << path;
        EXPECT_NE(Messages()[0].find(path), std::string::npos) << Messages()[0];
        EXPECT_TRUE(Added().empty()) << path;
        EXPECT_EQ(TempCurvMesh, kept) << path;
    }
    delete TempCurvMesh;
    TempCurvMesh = nullptr;
}

// The first copy keeps the name of its source. The second has to choose another, and the test asks
// merely that it differ and that both files exist, not how the new name is formed.
TEST_F(ProfileImport, TwoMergeObjectsOfOneNameBecomeTwoFiles) {
    ImportMergeProfile((folder + "/profile.obj").c_str());
    ImportMergeProfile((folder + "/profile.obj").c_str());
    ASSERT_EQ(Added().size(), 2u);
    EXPECT_NE(Added()[0], Added()[1]);
    for (const std::string& p : Added()) EXPECT_TRUE(std::filesystem::exists(p)) << p;
    EXPECT_EQ(Added()[0], folder + "/Objects/profile.obj");
}

}  // namespace
