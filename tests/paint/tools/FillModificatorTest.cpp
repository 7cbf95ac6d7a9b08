// The fill modificator's adjustments, the pattern frame and gradient factor, and the two
// helpers `GetUVfrmPI` and `nequalM`.
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/RenderTargets.h"
#include "paint/tools/FillModificator.h"
#include "paint/tools/FillTool.h"
#include "tests/paint/mesh/MeshFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using comms::cVec3;
using comms::cVec4;

namespace {

// Checks the fill's arithmetic point by point: how a pattern value changes depth, colour, opacity,
// specular and freeze, and how the gradient and the pattern frame are worked out. The Mod calls
// take the pattern value from the w of a vector and change their arguments in place. Settings are
// static, so the fixture resets them before and after a test. Tests that blend pattern colours
// call Setup before ModColor, and frame tests call BuildPatternFrame after changing settings and
// before reading Transform or DistPower. The two aliases share this fixture but give their tests
// separate suite names.
class FillSettings : public ::testing::Test {
protected:
    void SetUp() override { Defaults(); }
    void TearDown() override {
        Defaults();
        GLMOD = nullptr;
    }
    // Used on both sides of a test, so a test may change any setting listed here without putting
    // it back. The expected numbers below rely on these values, such as Amplitude 0.25 and a
    // distance of 200 between the two points.
    static void Defaults() {
        FillTool::LinesMode = false;
        FillTool::GradientType = FillTool::GradientShape = 0;
        FillTool::Pos1 = cVec3(0, 0, 0);
        FillTool::Pos2 = cVec3(0, 200, 0);
        FillTool::R1 = FillTool::R2 = 10;
        FillTool::Scale = FillTool::Anisotropy = 1;
        FillTool::DistortDepth = FillTool::DistortColor = FillTool::DistortSpecular = true;
        FillTool::Amplitude = 0.25f;
        FillTool::ExtrudeValue = FillTool::ColorShift = 0;
        FillTool::Opacity1 = FillTool::Opacity2 = FillTool::Specular1 = FillTool::Specular2 = 1;
        FillTool::FreezeDegree = 1;
        FillTool::DistortionType = 0;
        FillTool::COLOR1 = 0xFFAA7080u;
        FillTool::COLOR2 = 0xFF403020u;
        GeneralPen::EnableColor = true;
    }
};

using FillModificatorOps = FillSettings;
using FillFrame = FillSettings;

TEST_F(FillModificatorOps, DepthFollowsThePatternValue) {
    struct Case {
        float w, extrude, expected;
    };
    // The expected values fit depth * Amplitude * (2w - 1 + extrude). With depth 8, w 0.5 is
    // neutral and gives 0, w 1 gives 2, w 0 gives -2, and an extrude of 1 lifts the neutral point
    // to 2.
    const Case cases[] = {{0.5f, 0, 0}, {1, 0, 8 * 0.25f}, {0, 0, -8 * 0.25f}, {0.5f, 1, 8 * 0.25f}};
    for (const Case& c : cases) {
        FillTool::ExtrudeValue = c.extrude;
        float depth = 8;
        const cVec4 v(1, 1, 1, c.w);
        FillMOD.ModDepth(depth, &v);
        EXPECT_FLOAT_EQ(depth, c.expected) << c.w << " " << c.extrude;
    }
    // With the switch off the depth passes through as 8, where w 1 would otherwise have made it 2.
    FillTool::DistortDepth = false;
    float depth = 8;
    const cVec4 v(1, 1, 1, 1);
    FillMOD.ModDepth(depth, &v);
    EXPECT_EQ(depth, 8);
}

TEST_F(FillModificatorOps, ColourBlendsBetweenTheTwoPatternColours) {
    FillMOD.Setup();
    struct Case {
        float w, shift;
        cVec4 target;
    };
    // A shift of 1 already brings w 0.5 to the second colour, and w 1 with the same shift stays
    // there, so the blend stops at COLOR2 and does not run past it.
    const Case cases[] = {{0, 0, DW2V4D(FillTool::COLOR1)}, {0.5f, 1, DW2V4D(FillTool::COLOR2)}, {1, 1, DW2V4D(FillTool::COLOR2)}};
    for (const Case& c : cases) {
        FillTool::ColorShift = c.shift;
        // The pen paints 128 in every channel: the factor c / 128 turns it into c.
        cVec4 colour(128, 128, 128, 255);
        float opacity = 1;
        const cVec4 v(1, 1, 1, c.w);
        FillMOD.ModColor(colour, opacity, &v);
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(colour[k], c.target[k], 1e-3f) << c.w << " " << k;
        EXPECT_FLOAT_EQ(opacity, 1);
    }
    // ColorShift is still 1 from the last case above, yet opacity comes out at 0.4, midway between
    // 0.2 and 0.6. The shift moves the colour blend and not the opacity.
    FillTool::Opacity1 = 0.2f;
    FillTool::Opacity2 = 0.6f;
    cVec4 colour(250, 250, 250, 255);
    float opacity = 1;
    const cVec4 v(1, 1, 1, 0.5f);
    FillMOD.ModColor(colour, opacity, &v);
    EXPECT_FLOAT_EQ(opacity, 0.4f);
    for (int k = 0; k < 3; ++k) EXPECT_LE(colour[k], 255) << "clamped";
}

TEST_F(FillModificatorOps, SpecularAndFreeze) {
    FillTool::Specular1 = 0;
    FillTool::Specular2 = 4;
    float s = 100, unused = 7;
    const cVec4 half(1, 1, 1, 0.5f);
    FillMOD.ModSpecl(s, unused, &half);
    // At w 0.5 the factor is midway between 0 and 4, so 100 becomes 200. At w 1 the factor 4 would
    // give 400, which is held at 255.
    EXPECT_FLOAT_EQ(s, 200);
    s = 100;
    const cVec4 full(1, 1, 1, 1);
    FillMOD.ModSpecl(s, unused, &full);
    EXPECT_FLOAT_EQ(s, 255) << "clamped";
    // Freeze takes the larger of the old value and the pattern: 0 and 0.3 rise to 0.5, while 0.9
    // stays.
    for (float before : {0.f, 0.3f, 0.9f}) {
        float f = before;
        FillMOD.ModFreeze(f, &half);
        EXPECT_FLOAT_EQ(f, std::max(before, 0.5f)) << "never lowered";
    }
}

TEST_F(FillFrame, LinearGradientRunsFromPos1ToPos2AndIsHalfWhereThePointsMeet) {
    FillTool::LinesMode = true;
    struct Case {
        cVec3 q;
        float t;
    };
    // Only the position along the line from Pos1 to Pos2 counts, so the x and z of the midpoint
    // case have no effect. Points beyond either end keep that end's value.
    const Case cases[] = {{cVec3(0, 0, 0), 1}, {cVec3(0, 200, 0), 0}, {cVec3(5, 100, 3), 0.5f},
                          {cVec3(0, -50, 0), 1}, {cVec3(0, 300, 0), 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(FillTool::GradientFactor(c.q), c.t) << c.q.y;
    // Coinciding points leave no direction to measure along, so any position must give the neutral
    // 0.5 and not the result of a division by zero.
    FillTool::Pos2 = FillTool::Pos1;
    EXPECT_FLOAT_EQ(FillTool::GradientFactor(cVec3(3, 4, 5)), 0.5f);
}

TEST_F(FillFrame, SphericalGradientIsFullAtPos1AndEndsAtTheDistance) {
    FillTool::LinesMode = true;
    FillTool::GradientShape = 1;
    // Set by hand to match the distance from Pos1 to Pos2, since this test never builds the frame.
    FillTool::Dist12 = 200;
    EXPECT_FLOAT_EQ(FillTool::GradientFactor(cVec3(0, 0, 0)), 1);
    EXPECT_FLOAT_EQ(FillTool::GradientFactor(cVec3(0, 200, 0)), 0);
    EXPECT_FLOAT_EQ(FillTool::GradientFactor(cVec3(0, 0, 500)), 0);
}

TEST_F(FillFrame, CoincidingPointsGiveNoPerspectiveAndFiniteColours) {
    FillTool::LinesMode = true;
    FillTool::Pos2 = FillTool::Pos1 = cVec3(3, 4, 5);
    // Covers equal radii (10 and 10) and unequal ones (10 and 20). The perspective power is
    // divided by the distance between the points, which is zero here, so it has to be forced to 0.
    for (float r2 : {10.f, 20.f}) {
        FillTool::R2 = r2;
        FillTool::BuildPatternFrame(true);
        EXPECT_EQ(FillTool::DistPower, 0) << r2;
        SinualShape pattern;
        FillMOD.Setup();
        FillMOD.Pattern = &pattern;
        for (const cVec3& q : {cVec3(3, 4, 5), cVec3(0, 0, 0), cVec3(-40, 7, 90)}) {
            const cVec4 v = FillMOD.Prepare(q, cVec3(0, 0, 1), comms::cVec2(0, 0));
            cVec4 colour(128, 128, 128, 255);
            float opacity = 1;
            FillMOD.ModColor(colour, opacity, &v);
            // This has to hold before the colour is packed, because converting a non-finite float
            // to an integer is undefined. Hence an assertion that ends the test.
            for (int k = 0; k < 4; ++k) ASSERT_TRUE(std::isfinite(v[k]) && std::isfinite(colour[k])) << k;
            const unsigned packed = V4D2DW(colour);
            EXPECT_EQ(packed >> 24, 255u);
        }
        // The pattern is a local of this loop pass, so the modificator must let go of it before it
        // goes out of scope.
        FillMOD.ClearPattern();
    }
}

TEST_F(FillFrame, TheFrameScalesAndOrientsAlongTheGradient) {
    FillTool::Scale = 2;
    FillTool::BuildPatternFrame(false);
    EXPECT_FLOAT_EQ(FillTool::Transform(0, 0), 0.01f);
    EXPECT_FLOAT_EQ(FillTool::Transform(2, 2), 0.01f);
    FillTool::Anisotropy = 3;
    FillTool::BuildPatternFrame(true);
    // Anisotropy stretches the third axis alone: 0.01 * 3 = 0.03.
    EXPECT_FLOAT_EQ(FillTool::Transform(2, 2), 0.03f);
    FillTool::LinesMode = true;
    FillTool::R2 = 20;
    FillTool::BuildPatternFrame(false);
    // The third axis runs from Pos1 to Pos2 (along y).
    const cVec3 third(FillTool::Transform(0, 2), FillTool::Transform(1, 2), FillTool::Transform(2, 2));
    EXPECT_NEAR(third.y, 0.03f, 1e-6f);
    // The 0.5 is R1 / R2 = 10 / 20, 3 is the anisotropy, 0.01 the frame scale and 200 the distance
    // between the points.
    EXPECT_NEAR(FillTool::DistPower, -std::log(0.5f) / 3 / 0.01f / 200, 1e-5f);
}

TEST(FillHelpers, NequalMSeesATranslationOfAHundredth) {
    comms::cMat4 a = comms::cMat4::Identity, b = comms::cMat4::Identity;
    EXPECT_FALSE(nequalM(a, b));
    // Row 3 of the matrix holds the translation. A shift of 0.01 counts as a change, while 0.0001
    // falls within the tolerance.
    b(3, 1) = 0.01f;
    EXPECT_TRUE(nequalM(a, b));
    b(3, 1) = 0.0001f;
    EXPECT_FALSE(nequalM(a, b));
}

TEST(FillHelpers, TextureCoordinatesOfAGridPointAreTakenAtItsCentre) {
    // PMS is global, so it is emptied first to make the grid's face number 0, and again at the end
    // so that later tests do not meet this mesh or target.
    PMS.Clear(true);
    meshtest::BuildGrid(PMS, 1, 1, 2);
    auto* rt = new MRenderTarget;
    rt->rtSizeX = 64;
    rt->rtSizeY = 32;
    PMS.RenderTargets.Add(rt);
    struct Case {
        int x, y;
        float u, v;
    };
    // Two points a side on a 64 x 32 target give cells of 32 x 16, with centres at 16 and 48
    // across and 8 and 24 down. The result is in texels, not in 0..1.
    for (const Case& c : {Case{0, 0, 16, 8}, Case{1, 0, 48, 8}, Case{1, 1, 48, 24}}) {
        ModPointInfo p;
        p.Face = 0;
        p.Column = c.x;
        p.Row = c.y;
        const comms::cVec2 uv = GetUVfrmPI(p);
        EXPECT_FLOAT_EQ(uv.x, c.u) << c.x << c.y;
        EXPECT_FLOAT_EQ(uv.y, c.v) << c.x << c.y;
    }
    // A texel point already carries its own coordinates, which come back as they are, with no
    // half-cell offset.
    ModPointInfoPL t{};
    t.TexX = 5;
    t.TexY = 9;
    EXPECT_EQ(GetUVfrmPI(t).x, 5);
    EXPECT_EQ(GetUVfrmPI(t).y, 9);
    PMS.Clear(true);
}

TEST_F(FillFrame, TheColourGradientPaintsColourAtPos1AndColour2AtPos2) {
    FillTool::LinesMode = true;
    GeneralPen::Color = cVec4(1, 0, 0, 1);
    GeneralPen::Color2 = cVec4(0, 0, 1, 0.5f);
    const float scale = PMS.Scale;
    struct Case {
        cVec3 at;
        cVec4 expected;
    };
    for (const Case& c : {Case{cVec3(0, 0, 0), GeneralPen::Color}, Case{cVec3(0, 200, 0), GeneralPen::Color2},
                          Case{cVec3(0, 400, 0), GeneralPen::Color2}, Case{cVec3(0, -10, 0), GeneralPen::Color}}) {
        ModPointInfo p;
        // Pos1 and Pos2 are in scaled units while a point's Position is not, so the wanted place
        // is divided by PMS.Scale first. The callback leaves its colour in the static CurrColor1,
        // which is read before the next case overwrites it.
        p.Position = c.at / scale;
        FillTool::ModifyPointFill(0, p, 1, 1);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(GeneralPen::CurrColor1[k], c.expected[k]) << c.at.y << " " << k;
    }
}

} // namespace
