// Sampling a store: bilinear layer samples weighted by opacity, sums, depth, freeze and the depth
// normal, wrapping at the edges, the backup-reading form, the cavity and the float image sampler.
#include "TexelFixture.h"

using namespace texeltest;

namespace {

// A 32 x 16 store whose texels can be set one by one in layer 1 and in the sums.
struct Samples : StoreMesh {
    Samples() : StoreMesh(32, 16) { M().GetLayer(1); }
    OneLayerPoint2D& P(int x, int y) { return WritePoint(S(), x, y, 1); }
    LayersSumm& Sum(int x, int y) {
        MapQuadRef ref;
        S().GetQuadRef(ref, x, y, true, false, false);
        return ref.Summ();
    }
    // The UV of a point between texel centres: texel (x + fx, y + fy).
    float U(float x) const { return (x + 0.5f) / 32; }
    float V(float y) const { return (y + 0.5f) / 16; }
};

TEST(TexelSampling, ColourIsWeightedByOpacity) {
    Samples s;
    s.P(4, 4).Color = 0xFFFF0000u;  // opaque red
    s.P(5, 4).Color = 0u;           // transparent, colour word zero
    OneLayerPoint2D out{};
    EXPECT_TRUE(s.S().GetInterpLayer(s.U(4.5f), s.V(4), 1, &out, false));
    EXPECT_EQ(out.Color & 0x00FFFFFFu, 0x00FF0000u) << "red, not a darker red";
    EXPECT_EQ(out.Color >> 24, 127u);
    s.P(4, 4).Color = 0x00FF0000u;
    EXPECT_TRUE(s.S().GetInterpLayer(s.U(4.5f), s.V(4), 1, &out, false));
    EXPECT_EQ(out.Color, 0u) << "four transparent corners";
    EXPECT_FALSE(s.S().GetInterpLayer(s.U(20), s.V(4), 1, &out, false)) << "no block there";
}

TEST(TexelSampling, DepthAndSpecularAreBilinearAndACentreIsExact) {
    Samples s;
    s.P(2, 2) = OneLayerPoint2D{1.0f, 0xFF000000u, 0, 200, 0};
    s.P(3, 2) = OneLayerPoint2D{3.0f, 0xFF000000u, 0, 100, 0};
    s.P(2, 3).Depth = 5.0f;
    s.P(3, 3).Depth = 7.0f;
    OneLayerPoint2D out{};
    s.S().GetInterpLayer(s.U(2), s.V(2), 1, &out, false);
    EXPECT_EQ(out.Depth, 1.0f);
    EXPECT_EQ(out.Specular, 200);
    s.S().GetInterpLayer(s.U(2.25f), s.V(2.5f), 1, &out, false);
    EXPECT_NEAR(out.Depth, 1 + 2 * 0.25f + 4 * 0.5f, 1e-5);
    EXPECT_EQ(out.Specular, int((200 - 100 * 0.25f) * 0.5f));
    EXPECT_TRUE(s.S().CheckLayerPresence(s.U(2.5f), s.V(2.5f), 1, false));
    EXPECT_FALSE(s.S().CheckLayerPresence(s.U(2.5f), s.V(2.5f), 3, false));
}

TEST(TexelSampling, SamplesWrapAroundTheEdges) {
    Samples s;
    s.Sum(0, 5).Depth = 2;
    s.Sum(31, 5).Depth = 4;
    EXPECT_NEAR(s.S().GetInterpDv(0.0f, s.V(5)), 3.0f, 1e-5) << "u = 0 lies between the last and the first column";
    s.Sum(7, 0).Depth = 6;
    EXPECT_NEAR(s.S().GetInterpDv(s.U(7), 1.0f), 3.0f, 1e-5) << "v = 1 lies between the last and the first row";
}

TEST(TexelSampling, FreezeAndDepthNormalOfTheSums) {
    Samples s;
    for (int x : {10, 11}) s.Sum(x, 8).Freeze = 65535;
    for (int x : {10, 11}) s.Sum(x, 9).Freeze = 65535;
    EXPECT_EQ(s.S().GetInterpFreeze(s.U(10.5f), s.V(8.5f)), 65535);
    // Two corners in an absent block: the weights are not renormalised.
    s.Sum(15, 8).Freeze = 65535;
    s.Sum(15, 9).Freeze = 65535;
    EXPECT_EQ(s.S().GetInterpFreeze(s.U(15.5f), s.V(8)), 32767);
    s.Sum(20, 2).NX = 255;
    s.Sum(20, 2).NY = 1;
    const comms::cVec2 n = s.S().GetInterpNXNY(s.U(20), s.V(2));
    EXPECT_NEAR(n.x, 1.0f, 1e-5);
    EXPECT_NEAR(n.y, -1.0f, 1e-5);
    LayersSumm out{};
    s.Sum(20, 2).Color = 0x80402010u;
    s.Sum(20, 2).Specular = 90;
    s.S().GetInterpLayersSumm(s.U(20), s.V(2), &out);
    EXPECT_EQ(out.Color, 0x80402010u);
    EXPECT_EQ(out.Specular, 90);
}

TEST(TexelSampling, ReadingTheStrokeBackupsMakesThemFirst) {
    Samples s;
    s.M().CurrLayer = 1;
    s.P(6, 6).Depth = 1;
    MapQuadRef ref;
    s.S().GetQuadRef(ref, 6, 6, false, false, false);
    ref.Quad->CurrentBlock = ref.Quad->FindLayer(1);
    OneLayerPoint2D out{};
    EXPECT_TRUE(s.S().GetInterpLayer(s.U(6), s.V(6), 1, &out, true));
    ASSERT_NE(ref.Quad->StrokeBackup, nullptr);
    EXPECT_NE(ref.Quad->FreezeSnapshot, nullptr);
    s.P(6, 6).Depth = 9;
    s.S().GetInterpLayer(s.U(6), s.V(6), 1, &out, true);
    EXPECT_EQ(out.Depth, 1.0f) << "the values from before the stroke";
}

TEST(TexelSampling, TheCavityNeedsFaceTexelsWithFrames) {
    StoreMesh sm(32, 32);
    Rect(sm.M(), 0, 0, 16, 16, 32, 32);
    sm.Build();
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) {
            LayersSumm* s = SumAt(sm.S(), x, y);
            s->NX = s->NY = s->MapNX = s->MapNY = 128;  // flat, as the dirty cycle leaves them
        }
    sm.S().AddFaceToWorldNrm(0, 1);
    EXPECT_NEAR(QuadAt(sm.S(), 8, 8)->WorldNrm2[8 * 16 + 9].WorldNormal.z, 1.0f, 1e-5);
    EXPECT_NEAR(sm.S().GetCavity(8, 8), 0.0f, 1e-4) << "flat";
    EXPECT_EQ(sm.S().GetCavity(24, 24), 0.0f) << "no candidate";
    // Tilting the left neighbour's normal along +u: its part along the texel's first frame row
    // (the stored tangent, -u), times the texel scale, 10, 30.
    MapQuad* q = QuadAt(sm.S(), 8, 8);
    ASSERT_NE(q->WorldNrm2, nullptr);
    const comms::cVec3 tilted = comms::cVec3(0.75f, 0, 1).ToNormal();
    q->WorldNrm2[8 * 16 + 7].WorldNormal = tilted;
    EXPECT_NEAR(sm.S().GetCavity(8, 8), tilted.x * (4.0f / 32) * 300, 1e-3);
}

TEST(TexelSampling, FloatImagesWrap) {
    const float img[6] = {1, 2, 3, 4, 5, 6};  // 3 x 2
    EXPECT_EQ(GetInterpFloat(img, 3, 2, 0, 0), 1);
    EXPECT_EQ(GetInterpFloat(img, 3, 2, 1, 0), 1) << "u = 1 wraps to the first column";
    EXPECT_NEAR(GetInterpFloat(img, 3, 2, 0.5f, 0), 2.5f, 1e-5);
    EXPECT_NEAR(GetInterpFloat(img, 3, 2, 0, 0.25f), 2.5f, 1e-5);
    EXPECT_EQ(GetInterpFloat(img, 0, 2, 0.5f, 0.5f), 0) << "an image without width";
    EXPECT_EQ(GetInterpFloat(nullptr, 3, 2, 0.5f, 0.5f), 0);
}

} // namespace
