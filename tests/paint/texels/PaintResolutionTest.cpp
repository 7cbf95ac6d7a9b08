// Paint resolution: grid sizes chosen towards a number of points, the capping of large faces,
// resampled layers with the smoothing of grown grids, and what a resize leaves of undo.
#include "TexelFixture.h"

#include "paint/mesh/Bilinear.h"
#include "paint/texels/GridSizeCap.h"
#include "tools/io/ModelIOInstall.h"
#include "ui/tools/UndoHooks.h"
#include "ui/tools/UndoMaster.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace {

TEST(GridSizeCap, LargeFacesShrinkInProportionAndSmallOnesGetTwoByTwo) {
    const std::tuple<int, int, int, int> cases[] = {
        {300, 100, 219, 73}, {200, 200, 126, 126}, {16001, 2, 16000, 2}, {0, 1, 2, 2}, {100, 160, 100, 160},
    };
    for (const auto& [w0, h0, w, h] : cases) {
        int a = w0, b = h0;
        CapGridSize(a, b);
        EXPECT_EQ(a, w) << w0 << " x " << h0;
        EXPECT_EQ(b, h) << w0 << " x " << h0;
    }
}

// The 2 x 2 grid of unit quads with 40 x 40 points each on a 160 x 160 target: every face
// covers 80 x 80 texels, so 25,600 points fit the texel area exactly.
class Resolution : public ::testing::Test {
protected:
    void SetUp() override {
        UndoHooks::FreeMegabytes = [] { return 100000; };
        InstallTexelStorageHooks();
        meshtest::BuildGrid(PMS, 2, 2, kOld);
        auto* rt = new MRenderTarget;
        rt->rtSizeX = rt->rtSizeY = 160;
        PMS.RenderTargets.Add(rt);
        PMS.CurrLayer = 1;
        for (int f = 0; f < 4; ++f) PMS.GetSomeLayer(f, 1, true);
        PMS.GetLayer(1);
    }
    void TearDown() override {
        PMS.Clear(true);
        UndoMaster::RemoveAllFromDisk();
        UndoHooks::FreeMegabytes = nullptr;
    }
    static constexpr int kOld = 40;
};

TEST_F(Resolution, FourTimesThePointsResamplesAndSmoothsOnce) {
    // A single raised point of face 0.
    PMS.GetSomeLayer(0, 1, false)->Points[20 + 20 * kOld].Disp = comms::cVec3(100, 0, 0);
    PMS.Faces[0].Points[20 + 20 * kOld].Freeze = 1;
    PMS.ResizeMesh(4 * 4 * kOld * kOld, 0);
    for (int f = 0; f < 4; ++f) {
        EXPECT_EQ(PMS.Faces[f].TexW, 80);
        EXPECT_EQ(PMS.Faces[f].TexH, 80);
        EXPECT_NE(PMS.DirtyFaces.get(unsigned(f), 0, false), nullptr);
    }
    EXPECT_EQ(PMS.TotalPoints, 25600);
    const OneLayerPoint* v = PMS.GetSomeLayer(0, 1, false)->Points;
    // Resampling alone gives 100 x 0.75 x 0.75 at the four points nearest the raised one; the
    // smoothing pass lowers them and spreads the height to their neighbours.
    EXPECT_GT(v[40 + 40 * 80].Disp.x, 1.0f);
    EXPECT_LT(v[40 + 40 * 80].Disp.x, 56.0f);
    EXPECT_GT(v[38 + 40 * 80].Disp.x, 0.0f);
    EXPECT_FLOAT_EQ(v[0].Disp.x, 0.0f);
    // Freeze amounts are resampled with the points.
    EXPECT_NEAR(PMS.Faces[0].Points[40 + 40 * 80].Freeze, 0.5625f, 1e-5f);
}

TEST_F(Resolution, TotalsWithin5000OfThePresentOnlyMarkTheFaces) {
    PMS.ResizeMesh(4 * kOld * kOld + 4000, 0);
    EXPECT_EQ(PMS.Faces[0].TexW, kOld);
    EXPECT_NE(PMS.DirtyFaces.get(3u, 0, false), nullptr);
}

TEST_F(Resolution, KeepingTheCountNeverEndsBelowIt) {
    // 20 x 20 points per face on 80 x 80 texels: the same count at a coarser cell.
    PMS.Clear(true);
    meshtest::BuildGrid(PMS, 2, 2, 20);
    auto* rt = new MRenderTarget;
    rt->rtSizeX = rt->rtSizeY = 160;
    PMS.RenderTargets.Add(rt);
    PMS.ResizeMesh(0, 0);
    int total = 0;
    for (int f = 0; f < 4; ++f) total += PMS.Faces[f].TexW * PMS.Faces[f].TexH;
    EXPECT_GE(total, 1600);
    EXPECT_LE(total, 1600 + 1600 / 10);
}

} // namespace

namespace {

// Rebuilding a texel store first rebuilds the corners' tangent frames from the UV layout: the
// directions in which u and v grow over the surface, whatever the frames held before.
TEST(TexelStoreRebuild, TangentFramesFollowTheUVLayout) {
    struct Case {
        const char* Name;
        bool SwapUV, MirrorU;
        comms::cVec3 Tangent, Binormal;
    };
    const Case cases[] = {
        {"u along x", false, false, comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0)},
        {"u mirrored", false, true, comms::cVec3(-1, 0, 0), comms::cVec3(0, 1, 0)},
        {"u along y", true, false, comms::cVec3(0, 1, 0), comms::cVec3(1, 0, 0)},
    };
    texeltest::RecordingRender render;
    InstallTexelStorageHooks();
    InstallModelIOHooks();
    for (const Case& c : cases) {
        meshtest::BuildGrid(PMS, 2, 2, 0);
        for (int i = 0; i < PMS.UVVerts.NValues; ++i) {
            VertexUV& v = PMS.UVVerts[i];
            if (c.SwapUV) std::swap(v.u, v.v);
            if (c.MirrorU) v.u = 1 - v.u;
            v.U0 = v.u;
            v.V0 = v.v;
            v.Tangent = v.Binormal = comms::cVec3(0, 0, 7);
        }
        ModelPointsScope* old = texeltest::StoreMesh::AddTarget(PMS, 32, 32);
        PMS.RenderTargets[0]->rtSizeX = PMS.RenderTargets[0]->rtSizeY = 64;
        PMS.ResizeMesh(-1, 0);
        ASSERT_NE(PMS.RenderTargets[0]->Store, old) << c.Name;
        EXPECT_EQ(PMS.RenderTargets[0]->Store->Width, 64) << c.Name;
        for (int i = 0; i < PMS.UVVerts.NValues; ++i) {
            const VertexUV& v = PMS.UVVerts[i];
            // The frames keep the texture gradients' lengths (2 here); their directions matter.
            EXPECT_NEAR((Unit(v.Tangent) - c.Tangent).Length(), 0, 1e-5f) << c.Name << ", corner " << i;
            EXPECT_NEAR((Unit(v.Binormal) - c.Binormal).Length(), 0, 1e-5f) << c.Name << ", corner " << i;
        }
        PMS.Clear(true);
    }
    PaintMeshHooks::CreateTangentSpace = nullptr;
}

} // namespace
