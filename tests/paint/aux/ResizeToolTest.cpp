// The texture resize dialog's rows and sizes: indices from the targets' sizes, the clamp of typed
// sizes, rows that change nothing, real resizes of a per-texel target and of a target painted per
// face, and the hand-over to the per-face tool in per-face mode.
#include "../texels/PtexFixture.h"
#include "../texels/TexelFixture.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "framework/render/AppVertexFormats.h"
#include "paint/aux/LocalResTool.h"
#include "paint/aux/ResizeTool.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds a scene with one target of each kind: "Painted" without a texel store and "Texels" with
// one. The faces belong to target 0 and get a size of 1000 x 1000 written straight into their
// fields, so the row tests have round numbers to count with.
class ResizeRows : public ::testing::Test {
protected:
    void SetUp() override {
        InstallTexelStorageHooks();
        PMS.Clear(true);
        ptextest::BuildRow(PMS, 2, 0);
        Target("Painted", 2048, 1024, false);
        Target("Texels", 64, 128, true);
        for (int f = 0; f < PMS.Faces.NValues; ++f) {
            PMS.Faces[f].RTIdx = 0;
            PMS.Faces[f].TexW = PMS.Faces[f].TexH = 1000;
        }
    }
    void TearDown() override {
        // The face sizes were only written in by SetUp, so they go back to 0 before Clear walks
        // over the faces.
        for (int f = 0; f < PMS.Faces.NValues; ++f) PMS.Faces[f].TexW = PMS.Faces[f].TexH = 0;
        PMS.Clear(true);
        // The tool registry is static, and a tool installed by one test would still be found by
        // the next.
        BasicTool::Tools.Clear();
    }
    // The store decides which list a target's row goes to: DPTexSize with a store, TexSize
    // without. The scene's list takes the new target, and it is not freed here.
    static void Target(const char* name, int w, int h, bool store) {
        auto* rt = new MRenderTarget;
        rt->Name.Assign(name);
        rt->rtSizeX = w;
        rt->rtSizeY = h;
        if (store) rt->Store = new ModelPointsScope;
        PMS.RenderTargets.Add(rt);
    }
};

// Index 0 takes the typed size, held between 1 and 16384, so -5 gives 1 and 20000 gives 16384. Any
// other index ignores the typed size and doubles from 64: index 1 is 64 and index 8 is 64 * 128 =
// 8192, although 7 was typed.
TEST(ResizeSides, TypedSizesStayWithinOneAnd16384) {
    const struct {
        unsigned index;
        int custom, side;
    } cases[] = {{0, 0, 1}, {0, 20000, 16384}, {0, 300, 300}, {0, -5, 1}, {1, 7, 64}, {8, 7, 8192}};
    for (const auto& c : cases) EXPECT_EQ(DPTexSide(c.index, c.custom), c.side) << c.index << " " << c.custom;
}

// The two lists count differently. For a painted target 1024 is index 1 and 2048 is index 2; for a
// texel store 64 is index 1 and 128 is index 2, because index 0 is the custom size. An index
// carried from one list to the other would therefore name another size.
TEST_F(ResizeRows, RowsTakeTheTargetsSizesAndFaceTexels) {
    ResizeTool::FillSizeEnums();
    TempResize rows;
    ResizeTool::BuildRows(rows);
    ASSERT_EQ(rows.TexSize.NValues, 1);
    ASSERT_EQ(rows.DPTexSize.NValues, 1);
    const ImpUVSet2& plain = *rows.TexSize[0];
    EXPECT_EQ(std::string(plain.UVSetName.GetText()), "Painted");
    EXPECT_EQ(plain.TextureSizeX, 2);
    EXPECT_EQ(plain.TextureSizeY, 1);
    // The resolution is in millions of face texels: two faces of 1000 x 1000 give 2.0.
    EXPECT_FLOAT_EQ(plain.MeshResolution, 2.0f);
    const ImpUV2& stored = *rows.DPTexSize[0];
    EXPECT_EQ(stored.TextureSizeX, 1u);
    EXPECT_EQ(stored.TextureSizeY, 2u);
    // The custom field has a value of its own even when the size is in the list. With index 1 it
    // plays no part.
    EXPECT_EQ(stored.CustomSizeX, 256);
    EXPECT_EQ(ENUM.Get("DPTEXTURE_SIZE_ENUM")->GetAmount(), 9);
    ResizeTool::FillSizeEnums();
    EXPECT_EQ(ENUM.Get("DPTEXTURE_SIZE_ENUM")->GetAmount(), 9) << "refilled, not appended";
    EXPECT_EQ(ENUM.Get("TEXTURE_SIZE_ENUM")->GetAmount(), 4);
}

TEST_F(ResizeRows, RowsThatKeepTheSizesChangeNothingEvenWithANewTexelCount) {
    TempResize rows;
    ResizeTool::BuildRows(rows);
    // The wanted texel count goes from 2 to 9 million while the texture sizes stay. ApplyRows goes
    // by the sizes alone, so it returns false and the faces keep their 1000 texels a side.
    rows.TexSize[0]->MeshResolution = 9;
    EXPECT_FALSE(ResizeTool::ApplyRows(rows));
    EXPECT_EQ(PMS.RenderTargets[0]->rtSizeX, 2048);
    EXPECT_EQ(PMS.RenderTargets[0]->rtSizeY, 1024);
    EXPECT_EQ(PMS.RenderTargets[1]->rtSizeX, 64);
    EXPECT_EQ(PMS.Faces[0].TexW, 1000);
}

TEST_F(ResizeRows, InPerFaceModeTheResolutionToolOpensInstead) {
    // The per-face tool has to be registered before the resize tool is activated, and a patch
    // space on the target is what puts the scene into per-face mode.
    BasicTool::InstallTool(&m_LocalResTool, "PTEX_RES");
    PMS.RenderTargets[0]->PatchSpace = new PtexPatchSpace;
    m_ResizeTool.Activate();
    EXPECT_TRUE(m_LocalResTool.IsActive());
    // The tool is a global object, so it is switched off by hand and doesn't stay active for later
    // tests.
    m_LocalResTool.DeActivate();
}

// The scene mesh as a 2 x 2 grid of unit quads of material 0, whose UV set 0 names the material.
class ResizeApply : public ::testing::Test {
protected:
    // The scene is emptied only after the storage hooks, the recording render and the vertex
    // formats are in place, so everything a test builds afterwards finds them ready.
    void SetUp() override {
        InstallTexelStorageHooks();
        render = std::make_unique<texeltest::RecordingRender>();
        comms::RegisterAppVertexFormats();
        PMS.Clear(true);
    }
    // The render is released last, so it still exists while the scene is taken down. Undo steps
    // written to disk by a resize are removed too.
    void TearDown() override {
        PMS.Clear(true);
        UndoMaster::RemoveAllFromDisk();
        render.reset();
    }
    // The render meshes are rebuilt after a resize.
    std::unique_ptr<texeltest::RecordingRender> render;
    // Called after BuildGrid in each test. The material is added before the set that refers to it,
    // and the set is where a resize also has to write the new texture size.
    static void UVSet() {
        auto* material = new OneMaterial;
        material->Name.Assign("skin");
        PMS.AddMaterial(material);
        auto* set = new RTUVSet;
        set->AddMaterial();
        PMS.UVSets.Add(set);
    }
};

TEST_F(ResizeApply, APerTexelTargetGetsTheTypedSizeAndItsPaintIsResampled) {
    meshtest::BuildGrid(PMS, 2, 2, 0);
    UVSet();
    ModelPointsScope* store = texeltest::ShownSceneStore(32, 32);
    MRenderTarget& rt = *PMS.RenderTargets[0];
    // Rows are built from the target's own fields, so these have to agree with the 32 x 32 store.
    rt.rtSizeX = rt.rtSizeY = 32;
    // A painted spot a quarter of the way into the texture along both axes.
    texeltest::WritePoint(*store, 8, 8, 1).Color = 0xFF2040F0u;
    // The new size has unequal sides, 64 x 48, which tells the two axes apart: the spot at 8 of 32
    // must land at 16 of 64 in x and at 12 of 48 in y.
    TempResize rows;
    ResizeTool::BuildRows(rows);
    ASSERT_EQ(rows.DPTexSize.NValues, 1);
    ImpUV2& row = *rows.DPTexSize[0];
    row.TextureSizeX = 1;  // 64
    row.TextureSizeY = 0;  // custom
    row.CustomSizeY = 48;
    EXPECT_TRUE(ResizeTool::ApplyRows(rows));
    EXPECT_EQ(rt.rtSizeX, 64);
    EXPECT_EQ(rt.rtSizeY, 48);
    ASSERT_NE(rt.Store, nullptr);
    EXPECT_NE(rt.Store, store) << "the store is rebuilt at the new size";
    EXPECT_EQ(rt.Store->Width, 64);
    EXPECT_EQ(rt.Store->Height, 48);
    EXPECT_EQ(PMS.UVSets[0]->uvTexSizeX, 64);
    EXPECT_EQ(PMS.UVSets[0]->uvTexSizeY, 48);
    const OneLayerPoint2D* spot = texeltest::PointAt(*rt.Store, 16, 12, 1);
    ASSERT_NE(spot, nullptr) << "the painted spot moved with the texture";
    // Alpha is masked out, so only the colour has to survive the resampling.
    EXPECT_EQ(spot->Color & 0xFFFFFFu, 0x2040F0u);
    // This is the point three quarters of the way along both axes. Having no texel there is as
    // good as having one of another colour.
    const OneLayerPoint2D* far = texeltest::PointAt(*rt.Store, 48, 36, 1);
    EXPECT_TRUE(far == nullptr || (far->Color & 0xFFFFFFu) != 0x2040F0u) << "and nowhere else";

    // The same sizes again change nothing.
    TempResize again;
    ResizeTool::BuildRows(again);
    // 48 is not one of the listed sizes, so the row is set to custom by hand once more. The x side
    // already reads 64 from the target.
    again.DPTexSize[0]->TextureSizeY = 0;
    again.DPTexSize[0]->CustomSizeY = 48;
    EXPECT_FALSE(ResizeTool::ApplyRows(again));
}

// Without a store the paint lives on the faces, so a resize changes their texel counts too. The
// wanted 0.0256 million is 25600, four times the 6400 there are. At 4 : 1 that makes about 40 x
// 160 texels for each of the four faces.
TEST_F(ResizeApply, ATargetPaintedPerFaceTakesTheTextureSizeAndTheWantedFaceTexels) {
    // 40 x 40 points a face, 6400 in all, on a 2048 x 2048 texture.
    meshtest::BuildGrid(PMS, 2, 2, 40);
    UVSet();
    auto* rt = new MRenderTarget;
    rt->Name.Assign("Painted");
    rt->rtSizeX = rt->rtSizeY = 2048;
    PMS.RenderTargets.Add(rt);
    TempResize rows;
    ResizeTool::BuildRows(rows);
    ASSERT_EQ(rows.TexSize.NValues, 1);
    EXPECT_FLOAT_EQ(rows.TexSize[0]->MeshResolution, 0.0064f);
    rows.TexSize[0]->TextureSizeX = 1;  // 1024
    rows.TexSize[0]->TextureSizeY = 3;  // 4096
    rows.TexSize[0]->MeshResolution = 0.0256f;
    EXPECT_TRUE(ResizeTool::ApplyRows(rows));
    EXPECT_EQ(rt->rtSizeX, 1024);
    EXPECT_EQ(rt->rtSizeY, 4096);
    EXPECT_EQ(PMS.UVSets[0]->uvTexSizeX, 1024);
    EXPECT_EQ(PMS.UVSets[0]->uvTexSizeY, 4096);
    int texels = 0;
    for (int f = 0; f < 4; ++f) texels += PMS.Faces[f].TexW * PMS.Faces[f].TexH;
    // The sides of a face are whole numbers, so the total can only come near the wanted count; a
    // tenth is allowed.
    EXPECT_NEAR(texels, 25600, 2560) << "about four times the face texels";
    // A texel of the new texture is four times as tall as it is wide on the model.
    EXPECT_NEAR(double(PMS.Faces[0].TexH) / PMS.Faces[0].TexW, 4.0, 0.2);
}

TEST_F(ResizeApply, TheCommandShowsTheRowsAndOnlyOKResizes) {
    if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    meshtest::BuildGrid(PMS, 2, 2, 0);
    UVSet();
    texeltest::ShownSceneStore(64, 64);
    MRenderTarget& rt = *PMS.RenderTargets[0];
    rt.Name.Assign("Texels");
    rt.rtSizeX = rt.rtSizeY = 64;
    // Static so that the lambda can write it without a capture.
    static std::string shown;
    const auto look = [](BaseClass* panel) {
        auto* rows = dynamic_cast<TempResize*>(panel);
        shown = rows == nullptr ? "no rows" : std::to_string(rows->TexSize.NValues) + " " + std::to_string(rows->DPTexSize.NValues);
        // The edit is made in both runs, before the answering key. Cancel therefore has a real
        // change to throw away, and only x may differ after OK.
        if (rows != nullptr && rows->DPTexSize.NValues == 1) rows->DPTexSize[0]->TextureSizeX = 2;  // 128
    };
    ModalAnswers::Script({{ModalAnswers::kEscape, look}});
    m_ResizeTool.PerformCommand(0);
    EXPECT_EQ(shown, "0 1") << "one row for the per-texel target";
    EXPECT_EQ(rt.rtSizeX, 64) << "cancel changes nothing";
    ASSERT_EQ(ModalAnswers::Texts().size(), 1u);
    // The hint is looked up through the text manager, so the check holds in whatever language is
    // loaded.
    EXPECT_NE(ModalAnswers::Texts()[0].find(TextManager::GetText("RESIZE_HINT")), std::string::npos);
    ModalAnswers::Script({{ModalAnswers::kEnter, look}});
    m_ResizeTool.PerformCommand(0);
    EXPECT_EQ(rt.rtSizeX, 128);
    EXPECT_EQ(rt.rtSizeY, 64);
    EXPECT_FALSE(m_ResizeTool.IsActive()) << "the tool never stays active";
    ModalAnswers::Stop();
}

} // namespace
