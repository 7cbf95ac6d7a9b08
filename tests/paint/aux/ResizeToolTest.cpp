// The texture resize dialog's rows and sizes: indices from the targets' sizes, the clamp of typed
// sizes, rows that change nothing, and the hand-over to the per-face tool in per-face mode.
#include "../texels/PtexFixture.h"

#include "paint/aux/LocalResTool.h"
#include "paint/aux/ResizeTool.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
        for (int f = 0; f < PMS.Faces.NValues; ++f) PMS.Faces[f].TexW = PMS.Faces[f].TexH = 0;
        PMS.Clear(true);
        BasicTool::Tools.Clear();
    }
    static void Target(const char* name, int w, int h, bool store) {
        auto* rt = new MRenderTarget;
        rt->Name.Assign(name);
        rt->rtSizeX = w;
        rt->rtSizeY = h;
        if (store) rt->Store = new ModelPointsScope;
        PMS.RenderTargets.Add(rt);
    }
};

TEST(ResizeSides, TypedSizesStayWithinOneAnd16384) {
    const struct {
        unsigned index;
        int custom, side;
    } cases[] = {{0, 0, 1}, {0, 20000, 16384}, {0, 300, 300}, {0, -5, 1}, {1, 7, 64}, {8, 7, 8192}};
    for (const auto& c : cases) EXPECT_EQ(DPTexSide(c.index, c.custom), c.side) << c.index << " " << c.custom;
}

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
    EXPECT_FLOAT_EQ(plain.MeshResolution, 2.0f);
    const ImpUV2& stored = *rows.DPTexSize[0];
    EXPECT_EQ(stored.TextureSizeX, 1u);
    EXPECT_EQ(stored.TextureSizeY, 2u);
    EXPECT_EQ(stored.CustomSizeX, 256);
    EXPECT_EQ(ENUM.Get("DPTEXTURE_SIZE_ENUM")->GetAmount(), 9);
    ResizeTool::FillSizeEnums();
    EXPECT_EQ(ENUM.Get("DPTEXTURE_SIZE_ENUM")->GetAmount(), 9) << "refilled, not appended";
    EXPECT_EQ(ENUM.Get("TEXTURE_SIZE_ENUM")->GetAmount(), 4);
}

TEST_F(ResizeRows, RowsThatKeepTheSizesChangeNothingEvenWithANewTexelCount) {
    TempResize rows;
    ResizeTool::BuildRows(rows);
    rows.TexSize[0]->MeshResolution = 9;
    EXPECT_FALSE(ResizeTool::ApplyRows(rows));
    EXPECT_EQ(PMS.RenderTargets[0]->rtSizeX, 2048);
    EXPECT_EQ(PMS.RenderTargets[0]->rtSizeY, 1024);
    EXPECT_EQ(PMS.RenderTargets[1]->rtSizeX, 64);
    EXPECT_EQ(PMS.Faces[0].TexW, 1000);
}

TEST_F(ResizeRows, InPerFaceModeTheResolutionToolOpensInstead) {
    BasicTool::InstallTool(&m_LocalResTool, "PTEX_RES");
    PMS.RenderTargets[0]->PatchSpace = new PtexPatchSpace;
    m_ResizeTool.Activate();
    EXPECT_TRUE(m_LocalResTool.IsActive());
    m_LocalResTool.DeActivate();
}

} // namespace
