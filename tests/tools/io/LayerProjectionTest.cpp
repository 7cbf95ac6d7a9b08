// The projection of layers through the view: the packed coordinates, the depth buffer sample
// with hole filling, the viewing-angle weight, the pixel entries of a rasterized view, the layer
// image made from them and the edited image taken back onto the texels.
#include "tools/io/LayerProjection.h"

#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PolyMesh.h"
#include "tests/tools/io/SamplingFixture.h"
#include "ui/options/AppOptions.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

TEST(ProjectionCoordinates, PackAndUnpackWithinTheirRange) {
    for (float t : {-0.5f, 0.0f, 0.25f, 0.7f, 1.0f, 1.49f}) {
        float u, v;
        UnpackProjectionUV(PackProjectionUV(t, 1 - t), u, v);
        EXPECT_NEAR(u, t, 1.0f / 32768) << t;
        EXPECT_NEAR(v, 1 - t, 1.0f / 32768) << t;
    }
    EXPECT_EQ(PackProjectionUV(0, 0), 16384u | 16384u << 16);
}

TEST(ProjectionDepth, SamplesAreCompletedFromThePresentOnes) {
    const float E = kNoDepth;
    struct Case {
        std::vector<float> Depth;  // 4 x 2, index x + 4 y
        float X, Y, Want;
    };
    const Case cases[] = {
        {{1, 2, 3, 4, 5, 6, 7, 8}, 0.5f, 0.5f, 3.5f},  // all present: bilinear
        {{E, 2, 3, 4, 5, 6, 7, 8}, 0, 0, 1.0f},         // d0 = d1 + d2 - d3 = 2 + 5 - 6
        {{1, 2, 3, 4, 5, 6, E, 8}, 1.5f, 0.5f, 4.5f},   // d3 = d1 + d2 - d0 = 3 + 6 - 2
        // Two missing at x = 1: each mirrored through its present neighbour at x = 2.
        {{1, E, 3, 4, 5, E, 7, 8}, 1, 0, 2.0f},
        {{1, 2, 3, 4, 5, 6, 7, 8}, 3, 0, 1000000.0f},   // the last column has no right neighbour
        {{1, 2, 3, 4, 5, 6, 7, 8}, -0.5f, 0, 1000000.0f},
    };
    for (const Case& c : cases) EXPECT_NEAR(GetInterpZB(c.Depth.data(), 4, 2, c.X, c.Y), c.Want, 1e-4f) << c.X;
}

TEST(ProjectionDepth, AnEmptyAreaIsNotMixedIn) {
    const float E = kNoDepth;
    // Row 0: 1 2 E E; row 1: 1 2 E E. At x = 1.5 the right samples are mirrored through x = 1.
    const std::vector<float> d = {1, 2, E, E, 1, 2, E, E};
    EXPECT_NEAR(GetInterpZB(d.data(), 4, 2, 1.5f, 0), 2.5f, 1e-4f);
}

TEST(ProjectionFade, FollowsTheAngleToTheView) {
    struct Case {
        float Dot;
        float Want;
    };
    const Case cases[] = {{-1, 1}, {-0.5f, 1}, {-0.375f, 0.5f}, {-0.25f, 0}, {0, 0}, {0.5f, 0}};
    for (const Case& c : cases) {
        FadeState s;
        s.M = comms::cMat4::Identity;
        // The eye of the identity is the origin: dir = +z at (0, 0, 5).
        const comms::cVec3 n(std::sqrt(1 - c.Dot * c.Dot), 0, c.Dot);
        EXPECT_NEAR(CalcFade(comms::cVec3(0, 0, 5), n, s), c.Want, 1e-4f) << c.Dot;
    }
}

// Two faces (x 0..2, y 0..1) with 4 x 4 surface points facing -z, seen through a matrix that
// puts world (x, y) at screen (5 x + 10, 5 y + 10) of a 20 x 20 image with depth z + 5.
struct Projection : ::testing::Test {
    static constexpr int kSide = 20;
    comms::cMat4 M = comms::cMat4::Identity;
    int layer = 0;

    void SetUp() override {
        meshtest::BuildGrid(PMS, 2, 1, 4);
        for (int f = 0; f < 2; ++f) {
            iotest::PlaceOnQuad(PMS, f, f, 0, 0);
            iotest::EditPoints(PMS, f, [](SurfPoint3D& p, int, int) { p.N = comms::cVec3(0, 0, -1); });
        }
        layer = PMS.AddLayer(true, -1, -1);
        M.m[0] = M.m[5] = 0.5f;
        M.m[14] = 5;
        IRS->SetWorldViewProjTM(M);
        AppOptions::ProjectionThrough = false;
    }
    void TearDown() override {
        PMS.Clear(false);
        AppOptions::ProjectionThrough = false;
    }
    static size_t Pixel(int x, int y) { return size_t(x) + size_t(kSide - 1 - y) * kSide; }
    OneFaceLayer* Record(int face) { return PMS.GetSomeLayer(face, layer, false); }
};

TEST_F(Projection, EntriesTellTheVisibleFaceAndItsCoordinates) {
    ProjectionRef ref;
    CreateProjection(PMS, ref, kSide, kSide);
    std::unique_ptr<float[]> depth(ref.Depth);
    ASSERT_EQ(ref.W, kSide);
    // Nothing left of the mesh.
    EXPECT_EQ(ref.Entries[2 * Pixel(2, 12)], 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(depth[Pixel(2, 12)], kNoDepth);
    // Screen (12, 12) is world (0.4..0.6, 0.4..0.6): face 0 at about (0.5, 0.5).
    EXPECT_EQ(ref.Entries[2 * Pixel(12, 12)], 0u);
    EXPECT_NEAR(depth[Pixel(12, 12)], 5.0f, 1e-4f);
    float u, v;
    UnpackProjectionUV(ref.Entries[2 * Pixel(12, 12) + 1], u, v);
    EXPECT_NEAR(u, 0.5f, 0.15f);
    EXPECT_NEAR(v, 0.5f, 0.15f);
    EXPECT_EQ(ref.Entries[2 * Pixel(17, 12)], 1u);
}

TEST_F(Projection, TheLayerImageHoldsColourAndOpacityWhereTheMeshIs) {
    for (int f = 0; f < 2; ++f)
        iotest::FillLayer(PMS, f, layer, [](int, int) {
            OneLayerPoint p = OneLayerPoint::Fresh();
            p.Color = 0x00336699u;
            p.Opacity = 1;
            return p;
        });
    ProjectionRef ref;
    CreateProjection(PMS, ref, kSide, kSide);
    delete[] ref.Depth;
    std::unique_ptr<unsigned[]> image(GetLayerColorAndMaskByProjection(PMS, ref, layer));
    EXPECT_EQ(image[Pixel(12, 12)], 0xFF336699u);
    EXPECT_EQ(image[Pixel(2, 12)], 0u);
    std::unique_ptr<unsigned[]> shade(GetShadingByProjection(PMS, ref, nullptr));
    EXPECT_EQ(shade[Pixel(2, 12)], 0u);
    EXPECT_NE(shade[Pixel(12, 12)], 0u);
}

TEST_F(Projection, AnImageEqualToTheExportedOneChangesNothing) {
    ProjectionRef ref;
    CreateProjection(PMS, ref, kSide, kSide);
    std::unique_ptr<float[]> depth(ref.Depth);
    std::vector<unsigned> image(kSide * kSide, 0xFF00FF00u);
    SetLayerProjection(PMS, layer, kSide, kSide, M, depth.get(), image.data(), image.data());
    EXPECT_EQ(Record(0), nullptr);
    EXPECT_EQ(Record(1), nullptr);
}

TEST_F(Projection, TexelsTakeTheImageWeightedByTheirDepthAgreement) {
    struct Case {
        float Offset;
        bool Through;
        float Opacity;  // of a texel seen at full alpha
    };
    const Case cases[] = {{0, false, 1.0f}, {7.5f, false, 0.5f}, {10, false, -1}, {10, true, 1.0f}};
    for (const Case& c : cases) {
        TearDown();
        SetUp();
        AppOptions::ProjectionThrough = c.Through;
        ProjectionRef ref;
        CreateProjection(PMS, ref, kSide, kSide);
        std::unique_ptr<float[]> depth(ref.Depth);
        for (int k = 0; k < kSide * kSide; ++k)
            if (depth[k] < kNoDepth) depth[k] += c.Offset;
        std::vector<unsigned> image(kSide * kSide, 0xFF123456u);
        SetLayerProjection(PMS, layer, kSide, kSide, M, depth.get(), image.data(), nullptr);
        OneFaceLayer* r = Record(0);
        if (c.Opacity < 0) {
            EXPECT_EQ(r, nullptr) << "hidden texels leave no record";
        } else {
            ASSERT_NE(r, nullptr) << c.Offset;
            const OneLayerPoint& p = r->Points[1 + 4 * 1];
            EXPECT_NEAR(p.Opacity, c.Opacity, 1e-3f) << c.Offset;
            EXPECT_EQ(p.Color & 0xFFFFFFu, 0x123456u) << c.Offset;
        }
    }
}

TEST_F(Projection, ATexelAtAGrazingAngleKeepsItsColour) {
    iotest::EditPoints(PMS, 0, [](SurfPoint3D& p, int, int) { p.N = comms::cVec3(1, 0, 0); });
    ProjectionRef ref;
    CreateProjection(PMS, ref, kSide, kSide);
    std::unique_ptr<float[]> depth(ref.Depth);
    std::vector<unsigned> image(kSide * kSide, 0xFF123456u);
    SetLayerProjection(PMS, layer, kSide, kSide, M, depth.get(), image.data(), nullptr);
    EXPECT_EQ(Record(0), nullptr);
    EXPECT_NE(Record(1), nullptr);
}

} // namespace
