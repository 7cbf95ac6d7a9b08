// The normal-map merge over a voxel sphere: the volume, not the painted scene mesh, is projected,
// the layer of a volume that coloured nothing goes, and merging twice leaves one occlusion layer,
// the last of the stack.
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/Main.h"
#include "framework/render/AppVertexFormats.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStorageInstall.h"
#include "paint/tools/TopoSymmTool.h"
#include "retopo/tools/BakeProjection.h"
#include "retopo/tools/RetopoTool.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"
#include "tests/MC/volume/ModalAnswers.h"
#include "tests/retopo/tools/BakeFixture.h"
#include "tests/retopo/tools/UVFixtures.h"
#include "tools/io/ImportQuestionHooks.h"
#include "tools/io/MeshConversionCheck.h"
#include "ui/files/AskAboutUV.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/StdButtons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The import's question answered as the user keeping the model's UVs would.
int KeepUVs(float& resolution, bool&, float&, bool&, int&, int&, PolyMesh*) {
    resolution = 0.002f;
    return 1;
}

std::vector<std::string> LayerNames() {
    std::vector<std::string> out;
    for (int k = 0; k < PMS.Layers.NValues; ++k)
        out.push_back(PMS.Layers[k]->Name.GetText() != nullptr ? PMS.Layers[k]->Name.GetText() : "");
    return out;
}

int Named(const std::string& name) {
    int n = 0;
    for (const std::string& l : LayerNames()) n += l == name;
    return n;
}

class RetopoMergeDPNM : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
        InitStdButtons();
        comms::RegisterAppVertexFormats();
        // As at the program's start: a merged mesh's texel stores move to the scene with their
        // mesh, and a mesh frees its own.
        InstallTexelStorageHooks();
        savedWork = cMain_WorkPath.ToCharPtr() != nullptr ? cMain_WorkPath.ToCharPtr() : "";
        cMain_WorkPath = (folder + "/").c_str();
        kept = ImportQuestionHooks::AskAboutUV;
        ImportQuestionHooks::AskAboutUV = KeepUVs;
        PMS.Clear(false);
        ClearVolLayers();
        // A painted scene face, which would be a source were there no volume.
        baketest::AddMaterials(PMS, {}, 1);
        baketest::AddQuad(PMS, -4, -4, 4, 4, [](float, float) { return 0.0f; }, 0, 0, 1, 1);
        sphere = NewVolume("Sphere");
        NewLayer(&RootVTree, sphere)->Name.Assign("Sphere");
        surftest::FillCells(*sphere, -2, 1, [](int x, int y, int z) {
            return surftest::SphereDensity(float(x), float(y), float(z), 0.3f, 0.2f, 0.1f, 11.0f);
        });
        sphere->UpdateMesh(true);
        CurVObj = sphere;
        // The retopology patch: 2 x 2 unit quads with their UVs.
        uvtest::UVGrid(m_RetopoTool.Mesh, 2);
        m_RetopoTool.Mesh.CalcFacesNormals();
    }
    void TearDown() override {
        ModalAnswers::Stop();
        m_RetopoTool.Mesh.Clear();
        ClearVolLayers();
        PMS.Clear(false);
        ImportQuestionHooks::AskAboutUV = kept;
        cMain_WorkPath = savedWork.c_str();
        VoxelScene::TearDown();
    }
    // Runs the merge with its two boxes (the occlusion settings, the per-texel import) confirmed.
    void Merge() {
        ModalAnswers::Script({{ModalAnswers::kEnter}, {ModalAnswers::kEnter}});
        m_RetopoTool.MergeIntoSceneDPNM();
        ModalAnswers::Stop();
    }

    VolumeObject* sphere = nullptr;
    std::string savedWork;
    int (*kept)(float&, bool&, float&, bool&, int&, int&, PolyMesh*) = nullptr;
};

TEST_F(RetopoMergeDPNM, OnlyTheVolumeIsProjectedOverAPaintedScene) {
    AskAboutScan();
    EXPECT_TRUE(GlobalScanVoxels);
    EXPECT_FALSE(GlobalScanPolygons) << "with a volume the painted faces are no source";
    const int faces = PMS.Faces.NValues;
    Merge();
    ASSERT_EQ(PMS.Faces.NValues, faces + 4) << "the patch is merged";
    EXPECT_EQ(Named("Color"), 0) << "no layer takes the scene's paint";
    EXPECT_EQ(Named("Normalmap"), 1);
    EXPECT_EQ(Named("Sphere"), 0) << "the unpainted volume coloured no texel: its layer is gone";
    EXPECT_FALSE(AcceptWrong);
}

TEST_F(RetopoMergeDPNM, ASecondMergeLeavesOneOcclusionLayerAndItIsLast) {
    ASSERT_TRUE(DPParam.BakeLocalOcclusion);
    const int faces = PMS.Faces.NValues;
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        Merge();
        ASSERT_EQ(PMS.Faces.NValues, faces + 4 * run);
        EXPECT_EQ(Named("BakedOcclusion"), 1);
        ASSERT_FALSE(LayerNames().empty());
        EXPECT_EQ(LayerNames().back(), "BakedOcclusion");
        EXPECT_EQ(Named("Later paint"), run - 1);
        EXPECT_EQ(Named("Normalmap"), 1);
        EXPECT_EQ(PMS.CurrLayer, 1);
        // The user paints on a layer of their own above it; the next merge moves the occlusion
        // layer up again rather than adding one.
        if (run == 1) PMS.AddLayer(false, "Later paint");
    }
    EXPECT_EQ(ModalAnswers::Texts().size(), 4u) << "each merge asked its two questions";
}

const OneLayerInfo* LayerNamed(const std::string& name) {
    for (int k = 0; k < PMS.Layers.NValues; ++k)
        if (PMS.Layers[k]->Name.GetText() != nullptr && name == PMS.Layers[k]->Name.GetText()) return PMS.Layers[k];
    return nullptr;
}

// The normal-map layer is known by its kind, not its name: one the user renamed is reused, and
// the layers the merge makes carry the normal-map and occlusion kinds.
TEST_F(RetopoMergeDPNM, TheNormalMapLayerIsFoundByItsKindAndTheMadeLayersHaveTheirKinds) {
    Merge();
    const OneLayerInfo* normals = LayerNamed("Normalmap");
    ASSERT_NE(normals, nullptr);
    EXPECT_EQ(normals->ColorOp, 26);
    const OneLayerInfo* occlusion = LayerNamed("BakedOcclusion");
    ASSERT_NE(occlusion, nullptr);
    EXPECT_EQ(occlusion->ColorOp, 23);

    const_cast<OneLayerInfo*>(normals)->Name.Assign("My normals");
    Merge();
    EXPECT_EQ(Named("Normalmap"), 0) << "a second normal-map layer was made beside the renamed one";
    ASSERT_NE(LayerNamed("My normals"), nullptr);
    int normalMaps = 0;
    for (int k = 0; k < PMS.Layers.NValues; ++k) normalMaps += PMS.Layers[k]->ColorOp == 26;
    EXPECT_EQ(normalMaps, 1);
    EXPECT_EQ(Named("BakedOcclusion"), 1);
}

// The model merge of a patch that the import subdivides: many workers project the volume onto
// the finer faces at once, each looking up its face's parent, and the merged faces all arrive.
TEST_F(RetopoMergeDPNM, AModelMergeOfASubdividedPatchProjectsOnManyWorkers) {
    struct Kept {
        int processors = AppOptionsFrameState::NumProcessors;
        bool multiCore = AppOptionsFrameState::UseMultiCore;
        void (*parents)(PolyMesh&) = PaintMeshHooks::CreateParentList;
        ~Kept() {
            AppOptionsFrameState::NumProcessors = processors;
            AppOptionsFrameState::UseMultiCore = multiCore;
            PaintMeshHooks::CreateParentList = parents;
        }
    } kept;
    AppOptionsFrameState::NumProcessors = 16;
    AppOptionsFrameState::UseMultiCore = true;
    // The program's parent list of subdivided faces, as its start-up installs it.
    PaintMeshHooks::CreateParentList = [](PolyMesh& mesh) { TopoSymmTool::CreateParentList(mesh, mesh.ParentList); };
    m_RetopoTool.Mesh.Clear();
    uvtest::UVGrid(m_RetopoTool.Mesh, 24);
    for (int v = 0; v < m_RetopoTool.Mesh.Verts.NValues; ++v) m_RetopoTool.Mesh.Verts[v] -= comms::cVec3(12, 12, 0);
    m_RetopoTool.Mesh.CalcFacesNormals();
    PMS.Clear(false);
    // The import's own question, confirmed as it stands: the patch is subdivided.
    ImportQuestionHooks::AskAboutUV = AskAboutUV;
    for (int run = 1; run <= 3; ++run) {
        SCOPED_TRACE(run);
        ModalAnswers::Script({{ModalAnswers::kEnter}});
        m_RetopoTool.MergeIntoScene(0);
        ModalAnswers::Stop();
        ASSERT_EQ(PMS.Faces.NValues, run * 24 * 24 * 64) << "three subdivision steps of the 576 quads";
    }
}

} // namespace
