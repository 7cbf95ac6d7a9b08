// The interactive collapse view drawn with the OpenGL device and the program's own shaders: a
// flat grid read back from the frame shows its faces in the view's green, chequered cell by cell,
// under black wires, with the proposed edge drawn over them.
#include "VolumeFrameFixture.h"

#include "MC/render/CollapseViewInstall.h"
#include "MC/surface/GlobalTCView.h"
#include "MC/surface/HalfEdgeMesh.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/ImmediateBatches.h"
#include "tests/MC/surface/TestMeshes.h"

namespace {

using namespace rendertest;

class CollapseViewFrame : public gltest::GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        if (IsSkipped()) return;
        UseShipped({"raw", "raw_chess", "Colored", "hud_smooth", "RenderSystem", "LinesPointsUI"});
        // The 8 x 8 cells of the grid, centred on the origin, fill the middle of the frame.
        viewer->SetLookAtViewProjection(cVec3(0, 0, 12), cVec3(0, 0, 0), 60, comms::cRect(0, 0, 64, 64), 1, 1000);
        SetupVPTM();
        VolumeRenderHooks::SetShaderDefaults = SetShaderDefaults;
        InstallCollapseViewHooks();
    }
    void TearDown() override {
        delete GlobalTCMesh;
        GlobalTCMesh = nullptr;
        GlobalTC = nullptr;
        GlobalHE = nullptr;
        GlobalTCVs = GlobalTCVd = -1;
        VolumeRenderHooks::SetShaderDefaults = nullptr;
        GlDeviceTest::TearDown();
    }
};

} // namespace

TEST_F(CollapseViewFrame, GreenChequeredFacesUnderBlackWires) {
    TriangulationContext ctx;
    surftest::AddGrid(ctx, 9);
    for (int i = 0; i < ctx.Verts.NValues; ++i) ctx.Verts[i] -= cVec3(4, 4, 0);
    HalfEdgeMesh he;
    he.CreateFromTC(&ctx);
    GlobalTC = &ctx;
    GlobalHE = &he;
    ClearWindow(0.5f, 0.5f, 0.5f);
    GlobalTCRender();

    // Inside the grid: the view's green at full and at three quarters (the chequer) and the black
    // wires; the proposed edge (on the grid's border) in its white-to-red line on top.
    int full = 0, shaded = 0, wire = 0, red = 0, other = 0;
    // Pixels read back hold red in the lowest byte.
    const auto near = [](uint32_t p, int r, int g, int b) {
        return std::abs(Channel(p, 0) - r) <= 3 && std::abs(Channel(p, 8) - g) <= 3 && std::abs(Channel(p, 16) - b) <= 3;
    };
    for (int y = 14; y < 50; ++y)
        for (int x = 14; x < 50; ++x) {
            const uint32_t p = Pixel(x, y);
            if (near(p, 0x60, 0xa0, 0x60)) {
                ++full;
            } else if (near(p, 0x48, 0x78, 0x48)) {
                ++shaded;
            } else if (near(p, 0, 0, 0)) {
                ++wire;
            } else {
                ++other;
            }
        }
    EXPECT_GT(full, 200);
    EXPECT_GT(shaded, 200);
    EXPECT_GT(wire, 200);
    EXPECT_LT(other, 40);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) red += Channel(Pixel(x, y), 0) > Channel(Pixel(x, y), 8) + 60;
    EXPECT_GT(red, 0);
    // Outside it the clear colour stays.
    for (const auto& at : {std::make_pair(4, 4), std::make_pair(60, 32), std::make_pair(32, 60)})
        EXPECT_TRUE(near(Pixel(at.first, at.second), 0x80, 0x80, 0x80)) << std::hex << Pixel(at.first, at.second);
}
