// Estimators built from shader parameter lists: the "method" parameter naming the kind with its
// presets, the parameters (by shown name) that change settings, sampler files, and the final
// colour adjustment.
#include "MC/volume/ShaderEstimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Type codes for the entries built below. Several tests pass texture parameters through Num, with
// the float code, and they still load, because the shown name decides what such a parameter does.
constexpr int kFloat = 0, kFloat4 = 2, kTexture = 7;

// A "method" parameter whose ID names the estimator kind.
ShaderParamEntry Method(const std::string& id) { return {id, "", ShaderParamEntry::Method, 1, 0}; }
// Value and colour parameters matched by the name they show.
ShaderParamEntry Num(const std::string& shortName, float value) { return {"v", shortName, kFloat, value, 0}; }
ShaderParamEntry Col(const std::string& shortName, unsigned color) { return {"c", shortName, kFloat4, 0, color}; }

// The path contains "mcubes" because sampler paths are made by replacing that part:
// CustomSampler1.dds becomes Shaders/CustomSampler1.dds/Shader.fx.
ShaderParamList List(std::vector<ShaderParamEntry> params) { return {"mcubes/Shader.fx", std::move(params)}; }

// Files asked for, in order. It is a global because the hook lambdas capture nothing and so can't
// reach a member of the fixture.
std::vector<std::string> Loaded;

struct Estimator : ::testing::Test {
    void SetUp() override {
        Loaded.clear();
        // Every file loads as a 1 x 1 texture whose pixel counts the loads so far, except missing ones.
        EstimateHooks::LoadTexture = [](const char* file, EstimatorTexture& out) {
            // The name is logged before the check for a missing file, so a failed request is
            // recorded too.
            Loaded.push_back(file);
            if (std::string(file).find("Missing") != std::string::npos) {
                out.Pixels = {1, 2};  // a loader that gives up half-way
                return false;
            }
            // The size is taken after the push, so the first load gives pixel 1 and the second
            // gives 2. Tests use this to tell which load filled a texture.
            out = {1, 1, {static_cast<unsigned>(Loaded.size())}};
            return true;
        };
    }
    // The hooks are shared by the whole process, so one left in place would change the results of
    // later tests.
    void TearDown() override {
        EstimateHooks::LoadTexture = nullptr;
        EstimateHooks::GetAvgColor = nullptr;
        EstimateHooks::RGBtoHSV = nullptr;
        EstimateHooks::HSVtoRGB = nullptr;
    }
};

struct PresetCase {
    const char* text;
    int kind;
    unsigned modulator, cavityColor;
    float cavityIntensity, lightness, specularity, gain;
};

// PicMatCavity and PicMatWax share kind 4 and differ in cavity colour and lightness, so the
// presets depend on the name and not just on the kind. Cavity colours hold red in the low byte:
// 33, 39, 29 and 120 pack to 0x781D2721.
TEST_F(Estimator, ShaderNamesGiveKindAndPresets) {
    const unsigned W = 0xFFFFFFFFu, G = 0xFF808080u;
    const PresetCase cases[] = {
        {"CubicNormalmap", 1, G, 0, 0, 1, 0, 1},
        {"PicMat", 2, W, 0, 0, 0.7f, 0, 1},
        {"PicMatRandom", 3, W, 0, 0, 0.7f, 0, 1},
        {"PicMatCavity", 4, W, 33u | 39u << 8 | 29u << 16 | 120u << 24, 25, 0.7f, 0, 1},
        {"Bronze", 7, W, 0xFF4C4834u, 25, 1, 30, 5.0f / 3.0f},
        {"PicMatWax", 4, W, 53u | 52u << 8 | 73u << 16 | 120u << 24, 25, 1, 0, 1},
        {"CubicTopSide", 5, G, 0, 0, 1, 0, 1},
        {"CubicTexture", 6, G, 0, 0, 1, 0, 1},
        {"CubicNormalmapBD", 8, G, 0, 0, 1, 0, 1},
    };
    for (const PresetCase& c : cases) {
        const auto e = BuildShaderEstimator(List({Method(c.text)}));
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(e->Mode, c.kind) << c.text;
        EXPECT_EQ(e->ColorModulator, c.modulator) << c.text;
        EXPECT_EQ(e->CavityColor, c.cavityColor) << c.text;
        EXPECT_FLOAT_EQ(e->CavityIntensity, c.cavityIntensity) << c.text;
        EXPECT_FLOAT_EQ(e->LightnessModulator, c.lightness) << c.text;
        EXPECT_FLOAT_EQ(e->Specularity, c.specularity) << c.text;
        EXPECT_FLOAT_EQ(e->Gain, c.gain) << c.text;
        // From here on the values are the same for all nine names: no preset touches these
        // settings, so they keep the record defaults.
        EXPECT_FLOAT_EQ(e->OverallScale, 1) << c.text;
        EXPECT_FLOAT_EQ(e->BumpCoefficient, 1) << c.text;
        EXPECT_EQ(e->Sampler4Color, 0xFFFFFFFFu) << c.text;
        EXPECT_FLOAT_EQ(e->SaturationModulator, 1) << c.text;
    }
}

TEST(FreshEstimator, HasTheRecordDefaults) {
    const ShaderEstimator e;
    for (const EstimatorTexture& t : e.Patterns) EXPECT_TRUE(t.Empty());
    EXPECT_FLOAT_EQ(e.OverallScale, 1);
    EXPECT_EQ(e.ColorModulator, 0xFF808080u);
    EXPECT_FLOAT_EQ(e.BumpCoefficient, 1);
    EXPECT_FLOAT_EQ(e.Specularity, 0);
    EXPECT_FLOAT_EQ(e.Gain, 1);
    // Mode 0 belongs to no named kind; the names give 1 to 8.
    EXPECT_EQ(e.Mode, 0);
    EXPECT_EQ(e.CavityColor, 0u);
    EXPECT_EQ(e.Sampler4Color, 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(e.CavityIntensity, 0);
    EXPECT_FLOAT_EQ(e.SaturationModulator, 1);
    EXPECT_FLOAT_EQ(e.LightnessModulator, 1);
}

TEST_F(Estimator, KindsMatchExactlyAndOnlyAsMethodIDs) {
    // Covers an empty ID, wrong case, a trailing space, names cut short and a word that names no
    // kind. Each must give null rather than the nearest match.
    for (const char* text : {"", "picmat", "PicMat ", "PicMa", "CubicNormalmapB", "mcubes"})
        EXPECT_EQ(BuildShaderEstimator(List({Method(text)})), nullptr) << '"' << text << '"';
    // A parameter of another type with a kind's ID, or a method showing a kind's name, creates
    // nothing, and without an estimator the value and texture parameters are ignored.
    EXPECT_EQ(BuildShaderEstimator(List({{"PicMat", "", kFloat, 1, 0}, {"m", "PicMat", ShaderParamEntry::Method, 1, 0},
                                          Num("Overall_scale", 3), Num("Texture", 0)})),
              nullptr);
    // The list above had a Texture parameter, yet no load was tried, since there was no estimator
    // to hold the result.
    EXPECT_TRUE(Loaded.empty());
    // Settings are matched by the shown name, not by the ID.
    const auto e = BuildShaderEstimator(List({Method("CubicTexture"), {"Overall_scale", "x", kFloat, 3, 0}}));
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->OverallScale, 1);
}

// The member pointer lets one loop check a different setting in each case.
struct EffectCase {
    ShaderParamEntry param;
    float ShaderEstimator::*field;
    float expected;
};

TEST_F(Estimator, ValueParametersSetTheirSettings) {
    // Some values are scaled on the way in: Specularity doubles (0.3 to 0.6), SpecularityForBaking
    // is multiplied by 255 (0.2 to 51) and Cavity_Intensity by 1.5 (10 to 15). CubicTexture starts
    // with 0 in both settings, so the result comes from the parameter alone.
    const EffectCase cases[] = {
        {Num("Overall_scale", 2.5f), &ShaderEstimator::OverallScale, 2.5f},
        {Num("Specularity", 0.3f), &ShaderEstimator::Specularity, 0.6f},
        {Num("SpecularityForBaking", 0.2f), &ShaderEstimator::Specularity, 51.0f},
        {Num("SaturationModulator", 0.4f), &ShaderEstimator::SaturationModulator, 0.4f},
        {Num("BakingLightnessModulator", 1.3f), &ShaderEstimator::LightnessModulator, 1.3f},
        {Num("Bump_coefficient", 0.8f), &ShaderEstimator::BumpCoefficient, 0.8f},
        {Num("Cavity_Intensity", 10), &ShaderEstimator::CavityIntensity, 15.0f},
        {Num("overall_scale", 9), &ShaderEstimator::OverallScale, 1.0f},  // names are matched exactly
    };
    for (const EffectCase& c : cases) {
        const auto e = BuildShaderEstimator(List({Method("CubicTexture"), c.param}));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ((*e).*c.field, c.expected) << c.param.ShortName;
    }
}

TEST_F(Estimator, ColourParameters) {
    struct Case {
        ShaderParamEntry param;
        unsigned modulator, cavity;
    };
    // For the cavity colour, 255 x 210 >> 8 is 209 (D1), 128 gives 105 (69) and 16 gives 13 (0D).
    // The modulators keep their own alpha here because the HSV hooks are unset; once those are
    // set, the final adjustment stores the colour opaque.
    const Case cases[] = {
        {Col("Color_modulator", 0x80112233u), 0x80112233u, 0},
        {Col("Color_Modulation", 0x01020304u), 0x01020304u, 0},
        // Each channel x 210 >> 8, alpha forced to 255.
        {Col("Cavity_Color", 0x00FF8010u), 0xFF808080u, 0xFFD1690Du},
    };
    for (const Case& c : cases) {
        const auto e = BuildShaderEstimator(List({Method("CubicTopSide"), c.param}));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ColorModulator, c.modulator) << c.param.ShortName;
        EXPECT_EQ(e->CavityColor, c.cavity) << c.param.ShortName;
    }
}

TEST_F(Estimator, TextureParametersLoadSamplersBesideTheShader) {
    struct Case {
        std::vector<ShaderParamEntry> params;
        std::vector<std::string> loaded;
        unsigned first, second;  // the pixel of each texture, 0 for empty
    };
    const std::string s1 = "Shaders/CustomSampler1.dds/Shader.fx", s2 = "Shaders/CustomSampler2.dds/Shader.fx";
    // A filled texture is not loaded again by a second parameter for the same slot, except by
    // Tangent_normalmap. In the last case SideTexture loads pixel 1 and Tangent_normalmap replaces
    // it with pixel 2.
    const Case cases[] = {
        {{Num("Color&specular_texture", 0)}, {s1}, 1, 0},
        {{Num("TopTexture", 0), Num("Texture", 0)}, {s1}, 1, 0},  // the second finds it filled
        {{Num("SideTexture", 0), Num("SideTexture", 0)}, {s2}, 0, 1},
        {{Num("SideTexture", 0), Num("Tangent_normalmap", 0)}, {s2, s2}, 0, 2},  // always reloads
    };
    for (const Case& c : cases) {
        // The pixel values count the entries in Loaded, so without this the numbers would carry on
        // from the case before.
        Loaded.clear();
        // The method has to come first, because parameters that precede any estimator are ignored.
        std::vector<ShaderParamEntry> params = {Method("CubicTopSide")};
        params.insert(params.end(), c.params.begin(), c.params.end());
        const auto e = BuildShaderEstimator(List(params));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Loaded, c.loaded) << c.params[0].ShortName;
        EXPECT_EQ(e->Patterns[0].Empty() ? 0u : e->Patterns[0].Pixels[0], c.first) << c.params[0].ShortName;
        EXPECT_EQ(e->Patterns[1].Empty() ? 0u : e->Patterns[1].Pixels[0], c.second) << c.params[0].ShortName;
    }
}

TEST_F(Estimator, MissingTextureLeavesTheTextureEmpty) {
    // Replacing "mcubes" in this path leaves "Missing" in the sampler path, which is what makes
    // the test loader fail.
    const auto e = BuildShaderEstimator({"mcubesMissing.fx", {Method("CubicTexture"), Num("Texture", 0),
                                                              Num("Tangent_normalmap", 0)}});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Loaded, (std::vector<std::string>{"Shaders/CustomSampler1.ddsMissing.fx",
                                                 "Shaders/CustomSampler2.ddsMissing.fx"}));
    // The failing loader left two pixels in its output. They must be thrown away, or the texture
    // would count as filled while having no size.
    EXPECT_TRUE(e->Patterns[0].Empty());
    EXPECT_TRUE(e->Patterns[1].Empty());
    EXPECT_EQ(e->Patterns[0].Width, 0);
    EstimateHooks::LoadTexture = nullptr;  // no loader at all: empty as well
    EXPECT_TRUE(BuildShaderEstimator(List({Method("CubicTexture"), Num("Texture", 0)}))->Patterns[0].Empty());
}

TEST_F(Estimator, SamplerPathReplacesTheShaderFolderPart) {
    EXPECT_EQ(SamplerPath("mcubes/PicMat.fx", "CustomSampler1.dds"), "Shaders/CustomSampler1.dds/PicMat.fx");
    // The first "mcubes" is replaced and the later one stays. Where the path has none, as in the
    // next check, the sampler name isn't used and the path just gains the Shaders folder.
    EXPECT_EQ(SamplerPath("Vox/mcubes_x/mcubes", "A.dds"), "Shaders/Vox/A.dds_x/mcubes");
    EXPECT_EQ(SamplerPath("Other/file", "A.dds"), "Shaders/Other/file");
}

TEST_F(Estimator, MeanColourSamplerOnlyForTheBlendedNormalmap) {
    EstimateHooks::GetAvgColor = [](const char* file) {
        Loaded.push_back(file);
        return 0xFF102030u;
    };
    // The shown name is "Colour", so this parameter is recognised by its ID, unlike the settings
    // above.
    const ShaderParamEntry sampler4 = {"CustomSampler4", "Colour", kTexture, 0, 0};
    const auto bd = BuildShaderEstimator(List({Method("CubicNormalmapBD"), sampler4}));
    ASSERT_NE(bd, nullptr);
    EXPECT_EQ(bd->Sampler4Color, 0xFF102030u);
    // The preset for this kind is 0, as the table of presets shows; it is the sampler parameter
    // that raises it to 2.
    EXPECT_FLOAT_EQ(bd->Specularity, 2);
    EXPECT_EQ(Loaded, (std::vector<std::string>{"Shaders/CustomSampler4.dds/Shader.fx"}));
    Loaded.clear();
    const auto other = BuildShaderEstimator(List({Method("CubicNormalmap"), sampler4}));
    // Other kinds ignore the sampler: the colour stays white and the file isn't even asked for.
    EXPECT_EQ(other->Sampler4Color, 0xFFFFFFFFu);
    EXPECT_TRUE(Loaded.empty());
}

TEST_F(Estimator, LaterShaderNameStartsAFreshEstimator) {
    // Parameters act on the estimator in force when they are reached. The scale of 4 goes to the
    // Bronze one and is lost with it, along with its cavity colour, while the bump of 2 reaches
    // the second.
    const auto e = BuildShaderEstimator(
        List({Method("Bronze"), Num("Overall_scale", 4), Method("CubicTexture"), Num("Bump_coefficient", 2)}));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Mode, 6);
    EXPECT_FLOAT_EQ(e->OverallScale, 1);
    EXPECT_FLOAT_EQ(e->BumpCoefficient, 2);
    EXPECT_EQ(e->CavityColor, 0u);
}

// A plain HSV conversion (hue 0..360, saturation 0..1, value 0..255) for the adjustment step.
comms::cVec3 ToHsv(const comms::cVec3& c) {
    const float mx = std::max({c.x, c.y, c.z}), mn = std::min({c.x, c.y, c.z}), d = mx - mn;
    float h = 0;
    // Greys have no spread between channels, so hue stays 0 and the division by d is avoided.
    if (d > 0) {
        // Adding 6 before the remainder keeps the hue from going negative: (2, 0, 1) gives -0.5 +
        // 6 = 5.5, which is 330 degrees.
        if (mx == c.x) h = 60 * std::fmod((c.y - c.z) / d + 6, 6.0f);
        else if (mx == c.y) h = 60 * ((c.z - c.x) / d + 2);
        else h = 60 * ((c.x - c.y) / d + 4);
    }
    // Black has a maximum of 0, so its saturation is set to 0 instead of dividing by it.
    return {h, mx > 0 ? d / mx : 0, mx};
}
comms::cVec3 ToRgb(const comms::cVec3& hsv) {
    // c is the spread between the largest and smallest channel, x the middle channel's share and m
    // the amount added to all three. Hue 0, saturation 0.5 and value 128 give c = 64, x = 0 and m
    // = 64, hence (128, 64, 64).
    const float c = hsv.z * hsv.y, x = c * (1 - std::fabs(std::fmod(hsv.x / 60, 2.0f) - 1)), m = hsv.z - c;
    // The remainder sends a hue of 360 back to sector 0; without it the index would be 6, one past
    // the table.
    const int sector = static_cast<int>(hsv.x / 60) % 6;
    const comms::cVec3 t[] = {{c, x, 0}, {x, c, 0}, {0, c, x}, {0, x, c}, {x, 0, c}, {c, 0, x}};
    return {t[sector].x + m, t[sector].y + m, t[sector].z + m};
}

TEST_F(Estimator, ModulatorSaturationAndValueAreScaledAndCapped) {
    EstimateHooks::RGBtoHSV = ToHsv;
    EstimateHooks::HSVtoRGB = ToRgb;
    struct Case {
        unsigned color;
        float saturation, lightness;
        unsigned expected;
    };
    // In the first case 128 and 64 halve to 64 and 32. In the second, saturation 0.5 x 4 is capped
    // at 1, so the two lower channels drop to 0. In the third, 64 x 10 is capped at 255. In the
    // last, 255 x 0.7 = 178.5 is cut to 178, which is B2.
    const Case cases[] = {
        {0x40804040u, 1, 0.5f, 0xFF402020u},   // value halved, stored opaque
        {0x7F804040u, 4, 1, 0xFF800000u},      // saturation capped at 1
        {0x00404040u, 1, 10, 0xFFFFFFFFu},     // value capped at 255
        {0xFFFFFFFFu, 1, 0.7f, 0xFFB2B2B2u},   // the PicMat lightness on white
    };
    for (const Case& c : cases) {
        // CubicTexture presets both multipliers to 1, so the change in colour comes from the
        // numbers of the case.
        const auto e = BuildShaderEstimator(List({Method("CubicTexture"), Col("Color_modulator", c.color),
                                                  Num("SaturationModulator", c.saturation),
                                                  Num("BakingLightnessModulator", c.lightness)}));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ColorModulator, c.expected) << std::hex << c.color;
    }
}

}  // namespace
