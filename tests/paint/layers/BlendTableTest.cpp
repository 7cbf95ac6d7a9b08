// The blend modes and depth operations of the layer stack, through the composition of a texel
// block: two layers per mode give fixed bytes, and the formulas that divide stay finite.
#include "paint/layers/BlendModes.h"
#include "paint/layers/LayerSums.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/texels/TexelBlocks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

/// One texel block with layers made by the test; the blocks are freed with it.
struct Block {
    MapQuad Quad{};
    std::vector<std::unique_ptr<LayerQuad>> Owned;
    std::vector<std::unique_ptr<OneLayerInfo>> Infos;

    ~Block() { Quad.Layers.Clear(); }

    /// A layer block on top whose 256 texels hold the colour (0xRRGGBB), alpha byte and depth.
    OneLayerInfo& Add(int id, unsigned rgb, unsigned alpha, float depth = 0, int colorOp = 0) {
        Infos.push_back(std::make_unique<OneLayerInfo>());
        OneLayerInfo& info = *Infos.back();
        info.LayerID = id;
        info.ColorOp = colorOp;
        Owned.push_back(std::make_unique<LayerQuad>());
        LayerQuad& b = *Owned.back();
        b.LayerID = id;
        b.Layer = &info;
        for (OneLayerPoint2D& p : b.Points) p = OneLayerPoint2D{depth, (alpha << 24) | rgb, 0, 0, 0};
        Quad.Layers.Add(&b);
        return info;
    }
    const LayersSumm& Sum(int t = 0) {
        UpdateLayersSumm(Quad, nullptr);
        return Quad.Summ[t];
    }
};

unsigned Byte(unsigned word, int i) { return (word >> (8 * i)) & 255u; }

struct ModeCase {
    int Op;
    unsigned Blue, Green, Red;
};

} // namespace

TEST(BlendTable, EveryModeOfAnOpaqueLayerOverAnotherGivesFixedBytes) {
    // Upper layer (blue, green, red) = (60, 200, 130), lower (180, 40, 128), both opaque: the
    // upper layer's blended colour is the result, at full opacity.
    const ModeCase cases[] = {
        {0, 60, 200, 130},   {1, 60, 200, 130},   {2, 60, 40, 128},    {3, 42, 31, 65},     {4, 0, 0, 5},
        {5, 0, 0, 3},        {6, 180, 200, 130},  {7, 197, 208, 192},  {8, 235, 185, 255},  {9, 240, 240, 255},
        {10, 140, 62, 130},  {11, 132, 101, 129}, {12, 84, 162, 130},  {13, 95, 93, 131},   {14, 45, 185, 133},
        {15, 120, 145, 128}, {16, 0, 0, 255},     {17, 120, 160, 2},   {18, 155, 177, 127}, {19, 40, 180, 110},
        {20, 180, 54, 133},  {21, 54, 180, 117},  {22, 200, 44, 142},  {23, 84, 62, 130},   {24, 240, 240, 255},
        {25, 120, 0, 0},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(c.Op);
        Block b;
        b.Add(0, 0x8028B4u, 255);
        b.Add(1, 0x82C83Cu, 255, 0, c.Op);
        const unsigned word = b.Sum().Color;
        // The HSV modes go through float conversions: a byte of rounding is theirs.
        const unsigned slack = c.Op >= 19 && c.Op <= 22 ? 1 : 0;
        EXPECT_NEAR(Byte(word, 0), c.Blue, slack);
        EXPECT_NEAR(Byte(word, 1), c.Green, slack);
        EXPECT_NEAR(Byte(word, 2), c.Red, slack);
        EXPECT_EQ(Byte(word, 3), 255u);
    }
}

TEST(BlendTable, OneStandardLayerKeepsItsColourAndItsAlphaIsTheOpacity) {
    for (unsigned alpha : {255u, 0u}) {
        Block b;
        b.Add(0, 0x1E140Au, alpha);
        const LayersSumm& s = b.Sum();
        // The first layer starts the accumulated colour, so even a clear one leaves it.
        EXPECT_EQ(s.Color & 0xFFFFFFu, 0x1E140Au);
        EXPECT_EQ(Byte(s.Color, 3), alpha);
    }
    Block empty;
    EXPECT_EQ(empty.Sum().Color, 0u);
    EXPECT_EQ(empty.Sum().Depth, 0.0f);
}

TEST(BlendTable, HalfOpaqueStandardLayerMixesAndAddsOpacity) {
    Block b;
    b.Add(0, 0x000000u, 255).ColorTransparency = 1;
    b.Add(1, 0xC8C8C8u, 255).ColorTransparency = 0.5f;
    const LayersSumm& s = b.Sum();
    EXPECT_EQ(Byte(s.Color, 0), 100u);
    EXPECT_EQ(Byte(s.Color, 3), 255u);
}

TEST(BlendTable, ModesThatDivideStayInRangeAtTheirSingularPoints) {
    struct Edge {
        BlendOp Op;
        float A, B, Alpha;
    };
    const Edge edges[] = {
        {Apply_Op_Blend_VividLight, 255, 0, 1}, {Apply_Op_Blend_VividLight, 0, 0, 1},
        {Apply_Op_Blend_VividLight, 0, 255, 1}, {Apply_Op_Blend_VividLight, 300, 10, 1},
        {Apply_Op_Blend_ColorDodge, 254.99998f, 255, 1}, {Apply_Op_Blend_ColorBurn, 0, 0, 1e-30f},
        {Apply_Op_Blend_ColorBurn, 1e-30f, 0, 1},
    };
    for (const Edge& e : edges) {
        comms::cVec4 a(e.A, e.A, e.A, e.A);
        float alpha = e.Alpha;
        e.Op(a, comms::cVec4(e.B, e.B, e.B, e.B), alpha);
        for (int i = 0; i < 4; ++i) {
            EXPECT_TRUE(std::isfinite(a[i])) << e.A << " " << e.B;
            EXPECT_GE(a[i], 0.0f);
            EXPECT_LE(a[i], 255.0f);
        }
    }
}

TEST(BlendTable, ThresholdsOfTheBranchingModes) {
    struct Point {
        BlendOp Op;
        float A, B, Want;
    };
    const Point points[] = {
        {Apply_Op_Blend_HardMix, 128, 127, 255},   // 255 - 127 = 128 is not above 128
        {Apply_Op_Blend_HardMix, 127, 127, 0},
        {Apply_Op_Blend_ColorDodge, 255, 40, 255}, // no division at 255
        {Apply_Op_Blend_PinLight, 128, 200, 200},  // min(b, 2a) at 128
        {Apply_Op_Blend_PinLight, 129, 10, 10},    // max(b, 2a - 255) above 128
        {Apply_Op_Blend_Overlay, 100, 127, 99},    // the multiply side below 128
        {Apply_Op_Blend_Overlay, 100, 128, 101},   // the screen side from 128 on
    };
    for (const Point& p : points) {
        comms::cVec4 a(p.A, p.A, p.A, p.A);
        float alpha = 1;
        p.Op(a, comms::cVec4(p.B, p.B, p.B, p.B), alpha);
        EXPECT_EQ(int(a.x), int(p.Want)) << p.A << " " << p.B;
    }
}

TEST(BlendTable, BurnModesQuadrupleTheLayerAlphaUpToOne) {
    for (BlendOp op : {Apply_Op_Blend_ColorBurn, Apply_Op_Blend_LinearBurn}) {
        comms::cVec4 a(100, 100, 100, 100);
        float alpha = 0.2f;
        op(a, comms::cVec4(50, 50, 50, 50), alpha);
        EXPECT_FLOAT_EQ(alpha, 0.8f);
        alpha = 0.5f;
        op(a, comms::cVec4(50, 50, 50, 50), alpha);
        EXPECT_FLOAT_EQ(alpha, 1.0f);
    }
    // The quadrupled alpha is the weight: a quarter-opaque burn layer covers fully.
    Block b;
    b.Add(0, 0x808080u, 255);
    b.Add(1, 0xFFFFFFu, 64, 0, 5);
    EXPECT_EQ(Byte(b.Sum().Color, 3), 255u);
}

TEST(BlendTable, DepthOperationsOnTheRunningSum) {
    struct Case {
        int Op;
        float Sum, D, Want;
    };
    const float e = std::exp(0.8f); // d = 2 at scale 2 over 5
    const Case cases[] = {
        {0, 1, 2, 3}, {1, 1, 2, -1}, {2, 1, -2, -2}, {2, 3, -2, 3}, {3, 1.5f, 2, 1.5f * e},
        {4, 1.5f, 2, 1.5f / e}, {7, 1.5f, 2, 1.5f},
    };
    for (const Case& c : cases) {
        float s = c.Sum;
        ApplyDepthOpScaled(c.Op, s, c.D, 2);
        EXPECT_NEAR(s, c.Want, 1e-5f) << c.Op;
    }
    // Adding does not fall through into the other operations.
    comms::cVec3 v(1, 0, 0);
    ApplyDepthOpScaled(0, v, comms::cVec3(0, 0, 2), comms::cVec3(0, 0, 1), 2);
    EXPECT_EQ(v, comms::cVec3(1, 0, 2));
    ApplyDepthOpScaled(3, v, comms::cVec3(0, 0, 2), comms::cVec3(0, 0, 1), 2);
    EXPECT_NEAR(v.z, 2 * e, 1e-5f);
}

TEST(BlendTable, MagnifyScalesTheDepthBelowItAndNothingAtTheBottom) {
    Block bottom;
    bottom.Add(0, 0, 255, 3, 0).DepthOp = 3;
    EXPECT_EQ(bottom.Sum().Depth, 0.0f);

    Block b;
    b.Add(0, 0, 255, 2);
    b.Add(1, 0, 255, 1).DepthOp = 3;
    EXPECT_NEAR(b.Sum().Depth, 2 * std::exp(1.0 / 5), 1e-5);
}

TEST(BlendTable, LinkedLayersMaskByTheirAlpha) {
    struct Case {
        bool LinkedPresent, LinkedVisible, Inverse;
        unsigned LinkedAlpha, WantBlue;
    };
    // Lower layer blue 0, masked upper layer blue 200; the mask is the linked layer's alpha.
    const Case cases[] = {
        {false, false, false, 0, 0},  {false, false, true, 0, 200}, {true, false, false, 255, 0},
        {true, true, false, 255, 200}, {true, true, false, 0, 0},    {true, true, true, 0, 200},
    };
    for (const Case& c : cases) {
        Block b;
        b.Add(0, 0, 255);
        OneLayerInfo& masked = b.Add(1, 200, 255);
        masked.LinkedLayer = 5;
        masked.InverseLinkage = c.Inverse;
        if (c.LinkedPresent) {
            // Transparent for colour, so only its alpha acts.
            OneLayerInfo& link = b.Add(5, 0, c.LinkedAlpha);
            link.Visible = c.LinkedVisible;
            link.ColorTransparency = 0;
        }
        EXPECT_EQ(Byte(b.Sum().Color, 0), c.WantBlue) << c.LinkedPresent << c.LinkedVisible << c.Inverse << c.LinkedAlpha;
    }
}

TEST(BlendTable, HiddenAndNormalMapLayersAndBlocksPastTheLimitAreSkipped) {
    Block b;
    b.Add(0, 10, 255);
    b.Add(1, 99, 255).Visible = false;
    b.Add(2, 98, 255, 0, kNormalMapOp);
    EXPECT_EQ(Byte(b.Sum().Color, 0), 10u);

    Block many;
    for (int i = 0; i < 1024; ++i) many.Add(i, 10, 255, 1);
    many.Add(2000, 99, 255, 1);
    const LayersSumm& s = many.Sum();
    EXPECT_EQ(Byte(s.Color, 0), 10u);
    EXPECT_EQ(s.Depth, 1024.0f);
}

TEST(BlendTable, DissolveShowsAShareOfTexelsAndRepeatsItself) {
    auto shown = [](unsigned alpha, std::vector<unsigned>& words) {
        Block b;
        b.Add(0, 0, 255);
        b.Add(1, 200, alpha, 0, kDissolveOp);
        UpdateLayersSumm(b.Quad, nullptr);
        int n = 0;
        words.clear();
        for (const LayersSumm& s : b.Quad.Summ) {
            n += Byte(s.Color, 0) == 200u;
            words.push_back(s.Color);
        }
        return n;
    };
    std::vector<unsigned> first, again;
    EXPECT_EQ(shown(255, first), 256);
    EXPECT_EQ(shown(0, first), 0);
    const int half = shown(128, first);
    EXPECT_GT(half, 80);
    EXPECT_LT(half, 176);
    shown(128, again);
    EXPECT_EQ(first, again);
}
