// The colour modifiers of the change-colour tool: their order in the pen's list, each formula
// and its inverse, and the neighbourhood blends that need a point record.
#include "paint/brush/ColorConversions.h"
#include "paint/brush/ColorShader.h"
#include "paint/brush/GeneralPen.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

using comms::cVec3;
using comms::cVec4;

// Runs the colour modifiers on single colours and compares the results with worked values. Each
// modifier is driven through Modify(colour, inverse, context): the formulas get a null context,
// while smoothing and sharpening get a ColorShader whose point record decides whether they act.
// Colours are on a 0..255 scale and hues run round a circle of 360. The modifiers also read
// process-wide pen state such as GeneralPen::CurrColor1, GeneralPen::Color and GlobalHueShift, so
// a case sets that state before it calls Modify.
float HueOf(const cVec4& c) {
    cVec3 rgb(c.x, c.y, c.z), hsv;
    RGBtoHSV(rgb, hsv);
    return hsv.x;
}

// A colour of the given hue at full saturation and value.
cVec4 WithHue(float hue) {
    cVec3 hsv(hue, 1, 255), rgb;
    HSVtoRGB(hsv, rgb);
    // The alpha of 200 is a marker: the hue steps must hand it back unchanged.
    return cVec4(rgb.x, rgb.y, rgb.z, 200);
}

void ExpectColour(const cVec4& got, const cVec4& want, const char* what) {
    for (int k = 0; k < 4; ++k) EXPECT_NEAR(got[k], want[k], 0.01f) << what << " component " << k;
}

} // namespace

TEST(ColorModifiers, IconsAndTexts) {
    // The three arrays run in step, so a new modifier needs an entry at the same place in each of
    // them and a higher loop bound.
    std::unique_ptr<ColorShader> shaders[] = {
        std::make_unique<ColorShader>(),          std::make_unique<ColorShaderDesaturate>(),
        std::make_unique<ColorShaderColorize>(),  std::make_unique<ColorShaderDarken>(),
        std::make_unique<ColorShaderLighten>(),   std::make_unique<ColorShaderSharpen>(),
        std::make_unique<ColorShaderSmooth>(),    std::make_unique<ColorShaderIncHue>(),
        std::make_unique<ColorShaderDecHue>(),    std::make_unique<ColorShaderSubstHue>(),
        std::make_unique<ColorShaderSubstHueSat>()};
    const char* labels[] = {"COLOROP_DEFAULT",  "COLOROP_DESATURATE", "COLOROP_COLORIZE", "COLOROP_DARKEN",
                            "COLOROP_LIGHTEN",  "COLOROP_SHARPEN",    "COLOROP_SMOOTH",   "COLOROP_INC_HUE",
                            "COLOROP_DEC_HUE",  "COLOROP_SUBST_HUE",  "COLOROP_SUBST_HUESAT"};
    const int icons[] = {30, 31, 32, 33, 34, 30, 30, 30, 30, 30, 30};
    for (int i = 0; i < 11; ++i) {
        ColorShader* s = shaders[i].get();
        EXPECT_STREQ(s->GetMessage(), labels[i]);
        // The hint key is built from the label, for example COLOROP_DARKEN gives
        // COLOROP_DARKEN_HINT.
        EXPECT_EQ(std::string(s->GetHint()), std::string(labels[i]) + "_HINT");
        EXPECT_EQ(s->GetIcon(), icons[i]);
        EXPECT_EQ(s->GetIconTexture(), -1) << "no atlas without the interface";
        EXPECT_EQ(s->VertexPoint, nullptr);
        EXPECT_EQ(s->TexelPoint, nullptr);
    }
}

TEST(ColorModifiers, TargetColourFormulas) {
    struct Case {
        const char* name;
        std::unique_ptr<ColorShader> shader;
        bool inverse;
        cVec4 in, out;
    };
    // Darken and lighten are each other's inverse. Brightening multiplies by 1.5, and only the
    // colour is limited: red 200 would be 300 and stops at 255, while alpha 255 goes on to 382.5.
    // Darkening leaves alpha alone.
    Case cases[] = {
        {"darken", std::make_unique<ColorShaderDarken>(), false, {200, 100, 50, 255}, {0, 0, 0, 255}},
        {"darken inverse", std::make_unique<ColorShaderDarken>(), true, {200, 100, 50, 255}, {255, 150, 75, 382.5f}},
        {"lighten", std::make_unique<ColorShaderLighten>(), false, {200, 100, 50, 255}, {255, 150, 75, 382.5f}},
        {"lighten inverse", std::make_unique<ColorShaderLighten>(), true, {200, 100, 50, 255}, {0, 0, 0, 255}},
        {"desaturate", std::make_unique<ColorShaderDesaturate>(), false, {100, 200, 50, 7}, {140, 140, 140, 7}},
        {"colorize inverse", std::make_unique<ColorShaderColorize>(), true, {100, 200, 50, 7},
         {1550.f / 12, 1550.f / 12, 1550.f / 12, 7}},
    };
    // Taken by reference because a Case owns its modifier through a unique_ptr and so can't be
    // copied.
    for (Case& c : cases) {
        cVec4 colour = c.in;
        c.shader->Modify(colour, c.inverse, nullptr);
        ExpectColour(colour, c.out, c.name);
    }

    // Saturation doubled: limited to 1 for colorize, not for the inverse of desaturate.
    const cVec4 pale(100, 150, 200, 9);
    // The saturation of (100, 150, 200) is (200 - 100) / 200 = 0.5, so doubling it reaches exactly
    // 1.
    cVec4 colorized = pale, resaturated = pale;
    ColorShaderColorize().Modify(colorized, false, nullptr);
    ColorShaderDesaturate().Modify(resaturated, true, nullptr);
    cVec4 hsv = colorized;
    toHSV(hsv);
    EXPECT_NEAR(hsv.y, 1, 1e-4f);
    for (int k = 0; k < 3; ++k) EXPECT_LE(resaturated[k], 255);
    EXPECT_EQ(colorized.w, 9);

    const cVec4 kept = GeneralPen::CurrColor1;
    // The pen colour is held as 0..1 and scaled by 255 on the way out: 0.5 becomes 127.5 and 0.25
    // becomes 63.75. The point's own colour and alpha are replaced entirely.
    GeneralPen::CurrColor1 = cVec4(0.5f, 0.25f, 1, 1);
    GeneralPen::EnableColor = true;
    cVec4 pen(1, 2, 3, 4);
    ColorShader().Modify(pen, false, nullptr);
    ExpectColour(pen, cVec4(127.5f, 63.75f, 255, 255), "pen colour");
    GeneralPen::EnableColor = false;
    ColorShader().Modify(pen, true, nullptr);
    ExpectColour(pen, cVec4(255, 255, 255, 255), "white without the colour");
    GeneralPen::EnableColor = true;
    GeneralPen::CurrColor1 = kept;
}

TEST(ColorModifiers, HueSteps) {
    GlobalHueShift = 64;
    struct Case {
        std::unique_ptr<ColorShader> shader;
        bool inverse;
        float from, to;
    };
    // With a step of 64, IncHue lowers the number and DecHue raises it, both wrapping at 360: 10 -
    // 64 = -54 becomes 306, and 300 + 64 = 364 becomes 4. HueOf results are compared without
    // wrapping, so the expected hues must stay further than the tolerance from the 0/360 seam.
    Case cases[] = {{std::make_unique<ColorShaderIncHue>(), false, 10, 306},
                    {std::make_unique<ColorShaderIncHue>(), true, 300, 4},
                    {std::make_unique<ColorShaderDecHue>(), false, 300, 4},
                    {std::make_unique<ColorShaderDecHue>(), true, 100, 36}};
    for (Case& c : cases) {
        cVec4 colour = WithHue(c.from);
        c.shader->Modify(colour, c.inverse, nullptr);
        EXPECT_NEAR(HueOf(colour), c.to, 0.5f) << c.from << " inverse " << c.inverse;
        EXPECT_EQ(colour.w, 200);
    }
    // The pen's hue (and saturation) replace the point's; the value stays.
    const cVec4 kept = GeneralPen::Color;
    // The substituting modifiers take their hue from GeneralPen::Color, not from the CurrColor1
    // that the default modifier uses. Pure blue has saturation 1, which tells the two apart:
    // SubstHue keeps the point's 60 / 90, SubstHueSat raises it to 1.
    GeneralPen::Color = cVec4(0, 0, 1, 1);
    cVec4 grey = cVec4(60, 30, 90, 5), original = grey;
    ColorShaderSubstHue().Modify(grey, false, nullptr);
    EXPECT_NEAR(HueOf(grey), HueOf(cVec4(0, 0, 255, 0)), 0.5f);
    cVec4 before = original, after = grey;
    toHSV(before);
    toHSV(after);
    EXPECT_NEAR(after.z, before.z, 0.5f);
    EXPECT_NEAR(after.y, before.y, 1e-3f);
    cVec4 both = original;
    ColorShaderSubstHueSat().Modify(both, false, nullptr);
    toHSV(both);
    EXPECT_NEAR(both.y, 1, 1e-3f);
    GeneralPen::Color = kept;
}

TEST(ColorModifiers, NeighbourhoodBlendsNeedAPointRecord) {
    ColorShader context;
    for (bool inverse : {false, true}) {
        // Components outside 0..255 on both sides, so that even a bare clamp would show up as a
        // change.
        cVec4 c(300, -5, 20, 400);
        ColorShaderSmooth().Modify(c, inverse, &context);
        ExpectColour(c, cVec4(300, -5, 20, 400), "smooth without a record: unchanged, not clamped");
        ColorShaderSharpen().Modify(c, inverse, nullptr);
        ExpectColour(c, cVec4(300, -5, 20, 400), "sharpen without a context");
    }
    // With a record the blend goes through the installed average with the modifier's factor.
    static float factor = 0;
    // The blend writes a red of 300 so that the clamp after it can be seen. The factor is static
    // because a lambda without captures can't reach an ordinary local.
    ColorShaderHooks::PerformCOPL = [](ModPointInfoPL*, float amount, cVec4& color) {
        factor = amount;
        color = cVec4(300, 10, 10, 10);
    };
    // The installed blend ignores its record argument, so any non-null address can stand for a
    // point record.
    context.TexelPoint = reinterpret_cast<ModPointInfoPL*>(&context);
    cVec4 c(0, 0, 0, 0);
    ColorShaderSmooth().Modify(c, false, &context);
    EXPECT_EQ(factor, 1);
    EXPECT_EQ(c.x, 255) << "clamped after the blend";
    ColorShaderSharpen().Modify(c, false, &context);
    EXPECT_EQ(factor, -0.5f);
    // Inverse smoothing is sharpening: both pass -0.5, where plain smoothing passes 1.
    ColorShaderSmooth().Modify(c, true, &context);
    EXPECT_EQ(factor, -0.5f);
    // The hook is process-wide, so it must not stay pointed at this blend for later tests.
    ColorShaderHooks::PerformCOPL = nullptr;
}
