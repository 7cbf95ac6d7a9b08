// One frame of the volume render pass on a recording device: which layers are drawn with which
// culling, the colours layers take, the shadow map and the depth pre-pass, and the state every
// frame leaves behind.
#include "tests/MC/surface/SphereVolume.h"
#include "tests/MC/volume/LayerTreeFixture.h"

#include "MC/render/RenderGlobals.h"
#include "MC/render/RenderParams.h"
#include "MC/render/RenderRoomInstall.h"
#include "MC/render/VolumeRenderHooks.h"
#include "MC/render/VoxShaderParams.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/MCMeshInCell.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/tools/PenFrameState.h"

#include <memory>
#include <vector>

namespace {

using comms::cCullMode;

class RenderPass : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        // The render room frees the shader parameters a drawn volume gets.
        InstallRenderRoomHooks();
        comms::cIO::SetDefaultSourceFolder(folder.c_str());
        comms::cIO::SetDefaultSourceWriteFolder("");
        comms::cRender::SetInstance(&recorder);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        viewer = std::make_unique<comms::cViewer>();
        viewer->SetLookAtViewProjection(comms::cVec3(8, 8, 80), comms::cVec3(8, 8, 8), 60, comms::cRect(0, 0, 64, 64), 1,
                                        1000);
        comms::cRender::SetViewer(viewer.get());
        SetupVPTM();
        VoxelSculptToolState::ShadersState = 0;
        PenFrameState::Color = comms::cVec4(0.2f, 0.4f, 0.6f, 1);
        VolumeObject::Incremental = false;
        VolumeObject::WholeDirty = false;
    }
    void TearDown() override {
        ClearScene();
        comms::cRender::s_Viewer = nullptr;
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
        VoxelSculptToolState::ShadersState = 7;
        PenFrameState::Color = comms::cVec4(0, 0, 0, 0);
        ShadowTextureID = ShadowDepthID = DepthTexureID = DepthBufferID = -1;
        DTexX = DTexY = 0;
        VoxelScene::TearDown();
    }
    // A meshed sphere volume shown by a layer of the root.
    VolumeObject* SphereLayer(const char* name, VoxTreeBranch** layer = nullptr) {
        VolumeObject* v = NewVolume(name);
        surftest::MakeSphere(*v, 8, 5, 0, 1);
        v->UpdateMesh(false);
        VoxTreeBranch* l = NewLayer(&RootVTree, v);
        if (layer != nullptr) *layer = l;
        return v;
    }
    int Chunks(VolumeObject& v) {
        int n = 0;
        hash_context ctx;
        v.MeshCells.start_scan(ctx);
        while (MCMeshInCell** e = v.MeshCells.next(ctx)) n += (*e)->Mesh != nullptr;
        return n;
    }
    // The culling modes set and the draws, in order: 'F' front culled, 'B' back, 'N' none, 'd' a draw.
    std::string CullAndDraws() const {
        std::string out;
        for (const auto& c : recorder.Calls) {
            if (c.Name == "SetCullMode") out += c.Args[0] == cCullMode::Front ? 'F' : c.Args[0] == cCullMode::Back ? 'B' : 'N';
            if (c.Name == "DrawIndexed") out += 'd';
        }
        return out;
    }

    comms::cRecordingDevice recorder;
    std::unique_ptr<comms::cViewer> viewer;
};

TEST_F(RenderPass, MirroredLayerIsDrawnWithFrontFacesCulled) {
    VoxTreeBranch* mirrored = nullptr;
    VolumeObject* a = SphereLayer("a", &mirrored);
    VolumeObject* b = SphereLayer("b");
    ASSERT_GT(Chunks(*a), 0);
    comms::cMat4 flip;
    flip.Scaling(-1, 1, 1);
    mirrored->SetMatrix(flip);
    mirrored->Mirrored = true;
    CurVObj = b;
    recorder.ClearCalls();
    comms::cRender::SetCullMode(cCullMode::None);
    recorder.ClearCalls();
    a->Render(false, false);
    const std::string chunksA(Chunks(*a), 'd'), chunksB(Chunks(*b), 'd');
    // The depth pre-pass (every recorded shader samples depth) and the main pass alike.
    const std::string pass = "F" + chunksA + "B" + chunksB;
    EXPECT_EQ(CullAndDraws(), "B" + pass + pass + "N");
}

TEST_F(RenderPass, EveryFrameResetsTheDirtyRectangleAndWholeDirty) {
    SphereLayer("a");
    CurVObj = VTree[0];
    struct Case {
        bool incremental, wholeDirty;
    } cases[] = {{false, false}, {false, true}, {true, true}};
    for (const Case& c : cases) {
        VolumeObject::Incremental = c.incremental;
        VolumeObject::WholeDirty = c.wholeDirty;
        VolumeObject::DirtRect = Rct{5, 6, 7, 8};
        CurVObj->Render(false, false);
        EXPECT_EQ(VolumeObject::DirtRect.x, 10000);
        EXPECT_EQ(VolumeObject::DirtRect.y, 10000);
        EXPECT_EQ(VolumeObject::DirtRect.width, -20000);
        EXPECT_EQ(VolumeObject::DirtRect.height, -20000);
        EXPECT_FALSE(VolumeObject::WholeDirty);
    }
}

// A new layer takes the pen colour once; the current layer follows the pen; the pen colour is
// back as it was after the frame.
TEST_F(RenderPass, LayerColoursFollowThePenOnlyWhereTheyShould) {
    VolumeObject* a = SphereLayer("a");
    VolumeObject* b = SphereLayer("b");
    CurVObj = a;
    a->Render(false, false);
    EXPECT_EQ(b->Color, 0xFF996633u) << "first component in the lowest byte";
    EXPECT_EQ(a->Color, 0xFF996633u);
    PenFrameState::Color = comms::cVec4(1, 0, 0, 1);
    a->Render(false, false);
    EXPECT_EQ(a->Color, 0xFF0000FFu);
    EXPECT_EQ(b->Color, 0xFF996633u);
    EXPECT_EQ(PenFrameState::Color.x, 1);
    EXPECT_EQ(PenFrameState::Color.y, 0);
    ASSERT_NE(b->ShaderParams, nullptr);
    // While a layer's shader is activated the pen holds the layer's colour.
    static std::vector<comms::cVec4> seen;
    seen.clear();
    VolumeRenderHooks::SetShaderDefaults = [](int, float) { seen.push_back(PenFrameState::Color); };
    a->Render(false, false);
    VolumeRenderHooks::SetShaderDefaults = nullptr;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].x, 1);
    EXPECT_FLOAT_EQ(seen[1].x, 0x33 / 255.0f);
    EXPECT_FLOAT_EQ(seen[1].z, 0x99 / 255.0f);
    EXPECT_STREQ(b->ShaderParams->Name.GetText(), "mcubes") << "an unassigned layer gets the default shader";
}

TEST_F(RenderPass, HiddenVolumeAndEmptyTreeDrawNothing) {
    VolumeObject* a = SphereLayer("a");
    CurVObj = a;
    a->Visible = false;
    recorder.ClearCalls();
    a->Render(false, false);
    EXPECT_EQ(recorder.CountCalls("DrawIndexed"), Chunks(*a)) << "only the depth pre-pass draws a hidden volume";
    EXPECT_EQ(a->RenderBox.Min.x, 0);
    EXPECT_EQ(a->RenderBox.Max.x, 0) << "nothing drawn: the box is all zeros";
    EXPECT_EQ(NumRendTri, 0);
    a->Visible = true;
    a->Render(false, false);
    EXPECT_GT(recorder.CountCalls("DrawIndexed"), 0);
    EXPECT_EQ(NumRendTri, a->GetPolycount());
    EXPECT_EQ(CurrObjTris, NumRendTri);
    EXPECT_LT(a->RenderBox.Min.x, a->RenderBox.Max.x);

    ClearScene();
    VolumeObject lone;
    recorder.ClearCalls();
    lone.Render(false, false);
    EXPECT_EQ(recorder.CountCalls("DrawIndexed"), 0);
    EXPECT_EQ(VolumeObject::DirtRect.width, -20000);
}

TEST_F(RenderPass, SkipRenderingDrawsNothingAtAll) {
    VolumeObject* a = SphereLayer("a");
    CurVObj = a;
    VoxelSculptToolState::SkipRendering = true;
    VolumeObject::DirtRect = Rct{1, 2, 3, 4};
    recorder.ClearCalls();
    a->Render(false, false);
    VoxelSculptToolState::SkipRendering = false;
    EXPECT_TRUE(recorder.Calls.empty());
    EXPECT_EQ(VolumeObject::DirtRect.x, 1);
}

// With shadows on the map is made once, cleared, drawn with the caster shader, and its
// transform reaches the layer shader; a frame without shadows leaves it alone.
TEST_F(RenderPass, ShadowMapPass) {
    VolumeObject* a = SphereLayer("a");
    CurVObj = a;
    ActivateMCubes(true, false);
    a->Render(false, false);
    ASSERT_NE(ShadowTextureID, -1);
    EXPECT_EQ(recorder.Textures[ShadowTextureID].Width, ShadowMapSide);
    EXPECT_TRUE(recorder.Textures[ShadowTextureID].RenderTarget);
    EXPECT_NE(ShadowDepthID, -1);
    const int maps = recorder.CountCalls("AddRenderTarget");
    a->Render(false, false);
    EXPECT_EQ(recorder.CountCalls("AddRenderTarget"), maps) << "the map is kept";
    int caster = -1;
    for (size_t i = 0; i < recorder.Shaders.size(); ++i) {
        if (recorder.Shaders[i].Name == "shadowcast") caster = static_cast<int>(i);
    }
    ASSERT_NE(caster, -1);
    EXPECT_FALSE(recorder.FindConstant(caster, "ShadowTM")->Values.empty());
    EXPECT_EQ(recorder.Shaders[a->ShaderParams->Shader].Defines, "#define SHADOWS\n");
    // The map of the second frame is centred on the box of the chunks drawn in the first: the
    // centre of the one chunk (6 cells of 8 voxels) lands in the middle of the map.
    comms::cVec3 centre(24, 24, 24);
    centre.TransformCoordinate(ShdTransform);
    EXPECT_NEAR(centre.x, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.y, 0.5f, 1e-4f);
    EXPECT_NEAR(centre.z, 0.5f, 1e-4f);
}

// The depth pre-pass runs only for layers whose shader samples depth, into a target of the
// viewport's size that follows a resize.
TEST_F(RenderPass, DepthPrePassFollowsTheViewport) {
    VolumeObject* a = SphereLayer("a");
    CurVObj = a;
    a->Render(false, false);
    ASSERT_TRUE(a->ShaderParams->UsesDepth) << "every recorded shader has a depth sampler";
    ASSERT_NE(DepthTexureID, -1);
    EXPECT_EQ(DTexX, 64);
    EXPECT_EQ(DTexY, 64);
    viewer->SetLookAtViewProjection(comms::cVec3(8, 8, 80), comms::cVec3(8, 8, 8), 60, comms::cRect(0, 0, 48, 32), 1, 1000);
    a->Render(false, false);
    EXPECT_EQ(DTexX, 48);
    EXPECT_EQ(DTexY, 32);
    EXPECT_EQ(recorder.Textures[DepthTexureID].Width, 48);
}

} // namespace
