// The bake as the user sees it: the L of texel faces drawn by the OpenGL device under the test
// display, looking down on the floor; baked with 16 directions into a new Multiply layer, the
// floor by the wall is drawn darker than the floor far from it, and an undo gives back the frame.
#include "tests/paint/texels/PaintFrameFixture.h"

#include "OcclusionFixture.h"

#include "framework/core/cMath.h"
#include "framework/render/IRenderSystem.h"
#include "paint/layers/OcclusionTool.h"
#include "paint/texels/FaceUndoInstall.h"
#include "ui/tools/SurfaceUndo.h"

namespace {

int Red(uint32_t p) { return int(p & 0xFF); }

class OcclusionFrameGLTest : public PaintFrameFixture {
protected:
    void SetUp() override {
        PaintFrameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        InstallFaceUndoHooks();
        UndoMaster::RegisterUndoMaker(new SurfaceUndo);
        UndoMaster::RegisterUndoMaker(new PlanePicUndo);
        comms::cMath::Randomize(1234);
    }
    void ShowL() {
        ModelPointsScope* store = occlusiontest::TexelL();
        MRenderTarget& rt = *PMS.RenderTargets[0];
        rt.UseExternalTexture = true;
        store->CreateTextures(occlusiontest::kW, occlusiontest::kH);
        rt.ColorTexture = store->ColorRT;
        rt.NormalTexture = store->NormalRT;
        PMS.PutFacesInCells();
        store->RefreshAll();
    }
    // The floor beside the wall (x about 6 units) and far from it (about 58), on the middle row.
    void Floor(uint32_t& corner, uint32_t& open) {
        uint32_t pixels[2];
        Frame({{14, 32}, {50, 32}}, pixels);
        corner = pixels[0];
        open = pixels[1];
    }
};

TEST_F(OcclusionFrameGLTest, TheFloorByTheWallIsDrawnDarker) {
    ShowL();
    uint32_t corner = 0, open = 0;
    Floor(corner, open);
    EXPECT_NEAR(Red(corner), 128, 3) << std::hex << corner;
    EXPECT_NEAR(Red(open), 128, 3) << std::hex << open;
    const uint32_t before[2] = {corner, open};

    const int layer = PMS.AddLayer(true, -1, -1);
    PMS.GetLayer(layer)->ColorOp = 3;  // Multiply
    // The bake's progress box draws in the window's viewport, which the program's frame sets
    // again each time; this frame keeps its own.
    const Rct view = IRS->GetViewPort();
    OcclusionTool tool;
    tool.CalcOcclusion(16, 1, 0);
    IRS->SetViewPort(view);
    Floor(corner, open);
    EXPECT_LT(Red(corner) + 15, Red(open)) << std::hex << corner << " " << open;
    EXPECT_GT(Red(open), 60) << "the open floor keeps most of its light";

    UndoMaster::Undo();
    Floor(corner, open);
    EXPECT_EQ(corner, before[0]);
    EXPECT_EQ(open, before[1]);
}

} // namespace
