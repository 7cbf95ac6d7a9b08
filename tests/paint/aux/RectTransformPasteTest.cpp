// The rectangle transform tool's paste and erase callbacks on single vertex and texel records:
// the pen-space weight, the map into the source rectangle, the depth modes, the colour "over"
// composition, specular that adds up, and the erase that keeps (1 - s)^2 at a soft edge.
#include "tests/paint/aux/RectTransformFixture.h"

#include "paint/modificator/ScreenProjection.h"
#include "tests/paint/tools/PenPointRecords.h"

#include <cmath>

namespace {

using pentest::TexelRecord;
using pentest::VertexRecord;
using recttest::T;

// One scene point (the origin) and where the view shows it; the captured image is uniform
// around that place, the source rectangle a 40 x 40 square about it shown where it was taken.
class RectPaste : public recttest::RectTool {
protected:
    void SetUp() override {
        RectTool::SetUp();
        // The tests fill pixels around wherever the origin lands under this matrix instead of
        // assuming a fixed screen position.
        IRS->SetWorldViewProjTM(comms::cMat4::Identity);
        const comms::cVec3 q = GetWorldToScreenSpace(comms::cVec3(0, 0, 0));
        at = Vector2D{q.x, q.y};
        // Fill casts its coordinates to unsigned, so they must not go below zero. The furthest
        // fill starts 130 pixels left of the point and 30 above it, and the bounds leave room for
        // both.
        ASSERT_GT(at.x, 130);
        ASSERT_GT(at.y, 40);
        // HoldRect gives the source rectangle and the quadrilateral the same corners, so the scene
        // point maps onto its own pixel until a test moves the corners.
        HoldRect(std::floor(at.x) - 20, std::floor(at.y) - 20, 40, 40);
        // The filled square reaches about 10 pixels past the source rectangle on every side, so
        // the rectangle's edge and the edge of the captured paint can be told apart.
        Fill(int(at.x) - 30, int(at.y) - 30, 60, 60, sample);
        GeneralPen::EnableChannel[0] = GeneralPen::EnableChannel[1] = GeneralPen::EnableChannel[3] = true;
        GeneralPen::DepthAction = false;
        // Erasing leaves depth alone on layer 0, so the depth checks need a layer above it.
        PMS.CurrLayer = 1;
    }
    void TearDown() override {
        // ResetTool does not touch the channel switches, the depth action or the current layer, so
        // they are put back here, or later tests would inherit them.
        GeneralPen::EnableChannel[3] = false;
        GeneralPen::DepthAction = true;
        PMS.CurrLayer = 0;
        RectTool::TearDown();
    }
    // Shows the source rectangle 100 pixels further right: the point now maps 100 pixels left
    // of it.
    static void MoveQuadRight() {
        // BasicRect stays where it was. Moving the corners has no effect on the mapping until
        // CreateTransform has run again.
        for (Vector2D& c : T::Current) c.x += 100;
        T::CreateTransform();
    }

    Vector2D at{0, 0};
    // Cell takes blue, green, red in that order, so this sample packs to 0x1E140A: red 30, green
    // 20, blue 10.
    PixCell sample = Cell(0.5f, 10, 20, 30, 100, 1);
};

TEST_F(RectPaste, APointOutsideThePenDiscIsLeftAlone) {
    // The weight is 1 - r * r, which is already 0 at r = 1, so the rim itself counts as outside.
    // The vertex is moved along X and the texel along Y to cover both axes.
    for (float x : {1.0f, 1.5f}) {
        VertexRecord v;
        v.P.X = x;
        v.P.Y = 0;
        v.Layer.Color = 0x11223344u;
        EXPECT_EQ(T::ModifyPoint(1, v.P, 0, 0), 0);
        EXPECT_EQ(v.Layer.Color, 0x11223344u);
        TexelRecord t;
        t.P.X = 0;
        t.P.Y = x;
        t.Layer.Depth = 0.25f;
        EXPECT_EQ(T::ModifyPointPL(1, t.P, 0, 0), 0);
        EXPECT_EQ(T::ModifyPointErasePL(1, t.P, 0, 0), 0);
        EXPECT_EQ(T::ModifyPointErase(1, v.P, 0, 0), 0);
        EXPECT_EQ(t.Layer.Depth, 0.25f);
    }
}

TEST_F(RectPaste, TexelsTakeTheSampleOverTheirColourDepthAndSpecular) {
    struct Case {
        float X, SampleOpacity, OpacityMod;
        bool DepthAction;
        float Depth0;
        unsigned char Spec0;
        unsigned Colour0;
        float WantW, WantDepth;
        unsigned char WantSpec;
        unsigned WantColour;
        const char* What;
    };
    // Worked row for X = 0.5: w = 1 - 0.25 = 0.75, so depth is 0.5 * 0.75 = 0.375 and specular 100
    // * 0.75 = 75. Over black the colour becomes 22, 15, 7, since 22.5 and 7.5 are cut down, which
    // packs to 0x160F07.
    const Case cases[] = {
        {0, 1, 1, false, 0.2f, 0, 0x00000000u, 1, 0.5f, 100, 0xFF1E140Au, "full coverage: the sample's colour, opaque"},
        {0, 1, 1, false, 0.9f, 0, 0x00000000u, 1, 0.9f, 100, 0xFF1E140Au, "the deeper layer depth stays"},
        {0, 1, 1, true, 0.9f, 0, 0x00000000u, 1, 1.4f, 100, 0xFF1E140Au, "the depth action adds"},
        {0, 1, 1, false, 0, 200, 0x00000000u, 1, 0.5f, 255, 0xFF1E140Au, "specular adds up and stops at 255"},
        {0, 0.75f, 2, false, 0, 0, 0x00000000u, 1, 0.5f, 100, 0xFF1E140Au, "OpacityMod 2 on 0.75: full coverage"},
        {0.5f, 1, 1, false, 0, 0, 0xFF000000u, 0.75f, 0.375f, 75, 0xFF160F07u, "w = 0.75 over black"},
        {0, 0, 1, false, -0.25f, 7, 0xFF405060u, 1, -0.25f, 7, 0xFF405060u,
         "an empty sample keeps the colour and the carved depth"},
        {0, 0, 1, false, 0.3f, 7, 0xFF405060u, 1, 0.3f, 7, 0xFF405060u, "an empty sample keeps a raised depth"},
    };
    for (const Case& c : cases) {
        // For the empty rows every field is zero, not just the opacity. Taking the larger of the
        // two depths would then lift the carved -0.25 to 0, which is what those rows rule out.
        Fill(int(at.x) - 30, int(at.y) - 30, 60, 60, Cell(c.SampleOpacity == 0 ? 0 : 0.5f, c.SampleOpacity == 0 ? 0 : 10,
                                                          c.SampleOpacity == 0 ? 0 : 20, c.SampleOpacity == 0 ? 0 : 30,
                                                          c.SampleOpacity == 0 ? 0 : 100, c.SampleOpacity));
        T::OpacityMod = c.OpacityMod;
        GeneralPen::DepthAction = c.DepthAction;
        TexelRecord t;
        t.P.X = c.X;
        t.P.Y = 0;
        t.Layer.Depth = c.Depth0;
        t.Layer.Specular = c.Spec0;
        t.Layer.Color = c.Colour0;
        // The result is the pen's weight, not the paint's coverage: an empty sample at the centre
        // still returns 1.
        EXPECT_FLOAT_EQ(T::ModifyPointPL(1, t.P, 0, 0), c.WantW) << c.What;
        EXPECT_FLOAT_EQ(t.Layer.Depth, c.WantDepth) << c.What;
        EXPECT_EQ(int(t.Layer.Specular), int(c.WantSpec)) << c.What;
        EXPECT_EQ(t.Layer.Color, c.WantColour) << std::hex << t.Layer.Color << " " << c.What;
    }
}

TEST_F(RectPaste, VerticesTakeTheSampleInsideTheSourceRectangleOnly) {
    VertexRecord v;
    v.P.X = v.P.Y = 0;
    v.Layer.Color = 0x00FFFFFFu;
    v.Layer.Opacity = 0;
    v.Layer.Disp = comms::cVec3(0, 0, 0.1f);
    EXPECT_FLOAT_EQ(T::ModifyPoint(1, v.P, 0, 0), 1);
    // A vertex keeps specular in the top byte of its colour (0x64 is 100) and its coverage in
    // Opacity, whereas a texel has opacity in that byte and a separate Specular field.
    EXPECT_EQ(v.Layer.Color, 0x641E140Au) << std::hex << v.Layer.Color;
    EXPECT_FLOAT_EQ(v.Layer.Opacity, 1);
    EXPECT_FLOAT_EQ(v.Layer.Disp.z, 0.5f) << "the deeper value wins";

    // Mapped outside the source rectangle a vertex keeps its paint; a texel is painted from the
    // captured image there all the same.
    MoveQuadRight();
    VertexRecord kept;
    kept.P.X = kept.P.Y = 0;
    kept.Layer.Color = 0x01020304u;
    // The pen weight is still returned in full although nothing is painted, so callers cannot read
    // it as a sign of change.
    EXPECT_FLOAT_EQ(T::ModifyPoint(1, kept.P, 0, 0), 1);
    EXPECT_EQ(kept.Layer.Color, 0x01020304u);
    TexelRecord t;
    t.P.X = t.P.Y = 0;
    // The point now maps to at.x - 100, so this square is centred there, wholly left of the source
    // rectangle.
    Fill(int(at.x) - 130, int(at.y) - 30, 60, 60, sample);
    T::ModifyPointPL(1, t.P, 0, 0);
    EXPECT_EQ(t.Layer.Color, 0xFF1E140Au) << std::hex << t.Layer.Color;
}

TEST_F(RectPaste, AnEmptySampleLeavesAVertexCarvedDepth) {
    Fill(int(at.x) - 30, int(at.y) - 30, 60, 60, Cell(0, 0, 0, 0, 0, 0));
    VertexRecord v;
    v.P.X = v.P.Y = 0;
    // A vertex holds its depth in Disp.z; a plain maximum with the empty sample's 0 would flatten
    // this carving.
    v.Layer.Disp = comms::cVec3(0, 0, -0.2f);
    EXPECT_FLOAT_EQ(T::ModifyPoint(1, v.P, 0, 0), 1);
    EXPECT_FLOAT_EQ(v.Layer.Disp.z, -0.2f);
}

TEST_F(RectPaste, VertexCoverageMixesByTheSampleOpacityAndTheChannelsChosen) {
    struct Case {
        float SampleOpacity, OpacityMod;
        bool Colour, Specular;
        unsigned WantColour;
        float WantWeight;
        const char* What;
    };
    // The old value: white, specular 0, weight 1; the sample: (10, 20, 30), specular 100.
    const Case cases[] = {
        {0.5f, 1, true, true, 0x328E8984u, 1, "half the sample over white"},
        {0.75f, 2, true, true, 0x641E140Au, 1, "OpacityMod 2 on 0.75: full coverage"},
        {1, 1, false, true, 0x64FFFFFFu, 1, "colour off: only specular"},
        {1, 1, true, false, 0x001E140Au, 1, "specular off: only colour"},
    };
    // First row: coverage 0.5 gives specular 50 (0x32) and red (255 + 30) / 2 = 142.5, cut to 142
    // (0x8E). The weight stays 1 because 0.5 + 1 * (1 - 0.5) = 1.
    for (const Case& c : cases) {
        Fill(int(at.x) - 30, int(at.y) - 30, 60, 60, Cell(0.5f, 10, 20, 30, 100, c.SampleOpacity));
        T::OpacityMod = c.OpacityMod;
        // Channel 1 switches colour and channel 3 specular. TearDown does not reset channel 1, so
        // the last row leaves it on.
        GeneralPen::EnableChannel[1] = c.Colour;
        GeneralPen::EnableChannel[3] = c.Specular;
        VertexRecord v;
        v.P.X = v.P.Y = 0;
        v.Layer.Color = 0x00FFFFFFu;
        v.Layer.Opacity = 1;
        T::ModifyPoint(1, v.P, 0, 0);
        EXPECT_EQ(v.Layer.Color, c.WantColour) << std::hex << v.Layer.Color << " " << c.What;
        EXPECT_FLOAT_EQ(v.Layer.Opacity, c.WantWeight) << c.What;
    }
}

TEST_F(RectPaste, EraseRemovesEverythingAtFullSelectionAndKeepsAQuarterAtHalf) {
    struct Case {
        float X, Keep;
    };
    // At X = 0.5 the returned weight is 0.75 and a quarter remains: depth 0.8 becomes 0.2, and
    // specular and opacity both go from 200 to 50.
    for (const Case& c : {Case{0, 0}, Case{0.5f, 0.25f}}) {
        TexelRecord t;
        t.P.X = c.X;
        t.P.Y = 0;
        t.Layer.Depth = 0.8f;
        t.Layer.Specular = 200;
        t.Layer.Color = 0xC8102030u;
        EXPECT_FLOAT_EQ(T::ModifyPointErasePL(1, t.P, 0, 0), 1 - c.X * c.X);
        EXPECT_FLOAT_EQ(t.Layer.Depth, 0.8f * c.Keep);
        EXPECT_EQ(int(t.Layer.Specular), int(200 * c.Keep));
        // Only the opacity byte fades; the texel's red, green and blue stay as they were.
        EXPECT_EQ(t.Layer.Color, (unsigned(200 * c.Keep) << 24) | 0x102030u);
        VertexRecord v;
        v.P.X = c.X;
        v.P.Y = 0;
        v.Layer.Disp = comms::cVec3(0.4f, 0, 0.8f);
        v.Layer.Opacity = 1;
        v.Layer.Color = 0x11223344u;
        T::ModifyPointErase(1, v.P, 0, 0);
        EXPECT_FLOAT_EQ(v.Layer.Disp.z, 0.8f * c.Keep);
        EXPECT_FLOAT_EQ(v.Layer.Disp.x, 0.4f * c.Keep);
        EXPECT_FLOAT_EQ(v.Layer.Opacity, c.Keep);
        // A vertex fades through Disp and Opacity, so its colour word, specular byte included, is
        // left whole even at full weight.
        EXPECT_EQ(v.Layer.Color, 0x11223344u);
    }
    // Depth is not erased on the base layer.
    PMS.CurrLayer = 0;
    // This texel sits at the pen's centre, where the same call on layer 1 took the depth to 0.
    TexelRecord t;
    t.P.X = t.P.Y = 0;
    t.Layer.Depth = 0.8f;
    T::ModifyPointErasePL(1, t.P, 0, 0);
    EXPECT_FLOAT_EQ(t.Layer.Depth, 0.8f);
}

} // namespace
