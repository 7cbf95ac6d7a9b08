// The painted model in a real frame: a quad with a 64 x 64 texel store, painted red on layer 1
// the way a stroke writes, its step recorded, one frame of the frame step's paint-mesh part drawn
// by the OpenGL device under the test display and read back; then undone.
#include "PaintFrameFixture.h"

#include "paint/texels/TexelChannels.h"
#include "ui/tools/SurfaceUndo.h"

#include <memory>

using namespace texeltest;

namespace {

int Red(uint32_t p) { return int(p & 0xFF); }
int Green(uint32_t p) { return int((p >> 8) & 0xFF); }
int Blue(uint32_t p) { return int((p >> 16) & 0xFF); }

class PaintedFrameGLTest : public PaintFrameFixture {
protected:
    void SetUp() override {
        PaintFrameFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        UndoMaster::RegisterUndoMaker(new PlanePicUndo);
    }
    // The face's texels in [x0, x1) x [y0, y1) red on layer 1, as a stroke writes them: a write
    // access, the layer backup, the channels, the block marked.
    void PaintRed(int x0 = 0, int y0 = 0, int x1 = kSide, int y1 = kSide) {
        ShortPtArray* list = PMS.Faces[0].PtArray;
        ASSERT_NE(list, nullptr);
        MapQuadRef ref;
        for (int i = 0; i < list->Count; ++i) {
            const ShortPoint& p = list->Points()[i];
            if (p.X < x0 || p.X >= x1 || p.Y < y0 || p.Y >= y1) continue;
            ASSERT_TRUE(store->GetQuadRef(ref, p.X, p.Y, true, true, true));
            ref.Quad->DropLayerToLBackup(1);
            ASSERT_NE(ref.Quad->CurrentBlock, nullptr);
            OneLayerPoint2D* v = &ref.Quad->CurrentBlock->Points[ref.Index];
            for (int channel : {0, 1, 2, 4}) {
                const float value = channel == 0 || channel == 4 ? 1.0f : 0.0f;
                SetChannel(&ref.Summ(), v, channel, 0, comms::cVec2(value, 1), 1, true);
            }
            ref.Quad->Dirty = 1;
            ref.Quad->Changed = 1;
        }
    }

    using PaintFrameFixture::Frame;
    // The frame step's part for the paint mesh; the centre pixel of the frame.
    uint32_t Frame(int x = kSide / 2, int y = kSide / 2) {
        uint32_t pixel[1];
        Frame({{x, y}}, pixel);
        return pixel[0];
    }
    ModelPointsScope* store = nullptr;
};

TEST_F(PaintedFrameGLTest, PaintShowsOnTheModelAndGoesWithItsUndo) {
    store = TexelQuad();
    const uint32_t before = Frame();
    EXPECT_NEAR(Red(before), 128, 3) << std::hex << before;
    EXPECT_NEAR(Green(before), 128, 3);
    EXPECT_NEAR(Blue(before), 128, 3);

    PaintRed();
    PlanePicUndo::DropSurfaceUndo(true);
    ASSERT_EQ(UndoMaster::UndoLevel, 1);
    const uint32_t painted = Frame();
    EXPECT_GT(Red(painted), 240) << std::hex << painted;
    EXPECT_LT(Green(painted), 10);
    EXPECT_LT(Blue(painted), 10);

    UndoMaster::Undo();
    const uint32_t undone = Frame();
    EXPECT_NEAR(Red(undone), 128, 3) << std::hex << undone;
    EXPECT_NEAR(Green(undone), 128, 3);
    EXPECT_NEAR(Blue(undone), 128, 3);
}

TEST_F(PaintedFrameGLTest, TexelsLandWhereTheyLieOnTheModel) {
    // The bottom eight texel rows of the left half: the bottom eighth of the quad's left half
    // on screen (the quad spans about pixels 10 to 54; world y 3 is pixel 12, y 12 pixel 18).
    store = TexelQuad();
    PaintRed(0, 0, kSide / 2, 8);
    const int at[4][2] = {{17, 12}, {17, 18}, {44, 12}, {17, 44}};
    uint32_t p[4];
    Frame(at, p);
    EXPECT_GT(Red(p[0]), 240) << std::hex << p[0];
    EXPECT_LT(Green(p[0]), 10);
    for (int i = 1; i < 4; ++i) EXPECT_NEAR(Green(p[i]), 128, 3) << i << " " << std::hex << p[i];
}

TEST_F(PaintedFrameGLTest, SurfacePointPaintIsDrawnIntoTheTargetAndShowsWhereItLies) {
    // A quad of 64 x 64 units with a 4 x 4 point grid, its lower two rows red, on a target that
    // keeps its own textures.
    meshtest::BuildGrid(PMS, 1, 1, 4);
    for (int v = 0; v < PMS.Verts.NValues; ++v) {
        PMS.Verts[v].x *= kSide;
        PMS.Verts[v].y *= kSide;
    }
    for (int i = 0; i < 16; ++i) {
        SurfPoint3D& p = PMS.Faces[0].Points[i];
        p.N = comms::cVec3(0, 0, 1);
        p.Color = i < 8 ? 0x00FF0000u : 0x00808080u;
        p.Opacity = i < 8 ? 1.0f : 0.0f;
    }
    auto* rt = new MRenderTarget;
    rt->rtSizeX = rt->rtSizeY = kSide;
    PMS.RenderTargets.Add(rt);
    PMS.CreateMultiRenderTargets(-1);
    PMS.PutFacesInCells();
    PMS.SetAllDirty();
    const int at[2][2] = {{32, 16}, {32, 48}};
    uint32_t p[2];
    Frame(at, p);
    EXPECT_GT(Red(p[0]), 240) << std::hex << p[0];
    EXPECT_LT(Green(p[0]), 10);
    EXPECT_NEAR(Green(p[1]), 128, 3) << std::hex << p[1];
}

} // namespace
