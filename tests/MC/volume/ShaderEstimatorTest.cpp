// Estimators built from shader parameter lists: shader names with kind and presets, the
// parameters that change settings, sampler files, and the final colour adjustment.
#include "MC/volume/ShaderEstimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using K = ShaderParamEntry::Kind;

ShaderParamEntry Str(const std::string& text) { return {"Shader", K::String, text, 0, 0}; }
ShaderParamEntry Num(const std::string& name, float value) { return {name, K::Number, "", value, 0}; }
ShaderParamEntry Col(const std::string& name, unsigned color) { return {name, K::Color, "", 0, color}; }

ShaderParamList List(std::vector<ShaderParamEntry> params) { return {"mcubes/Shader.fx", std::move(params)}; }

std::vector<std::string> Loaded;

struct Estimator : ::testing::Test {
    void SetUp() override {
        Loaded.clear();
        // Every file loads as a 1 x 1 texture whose pixel counts the loads so far, except missing ones.
        EstimateHooks::LoadTexture = [](const char* file, EstimatorTexture& out) {
            Loaded.push_back(file);
            if (std::string(file).find("Missing") != std::string::npos) {
                out.Pixels = {1, 2};  // a loader that gives up half-way
                return false;
            }
            out = {1, 1, {static_cast<unsigned>(Loaded.size())}};
            return true;
        };
    }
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
    float cavityIntensity, lightness, specularity, specularity2;
};

TEST_F(Estimator, ShaderNamesGiveKindAndPresets) {
    const unsigned W = 0xFFFFFFFFu;
    const PresetCase cases[] = {
        {"CubicNormalmap", 1, 0, 0, 0, 1, 0, 0},
        {"PicMat", 2, W, 0, 0, 0.7f, 0, 0},
        {"PicMatRandom", 3, W, 0, 0, 0.7f, 0, 0},
        {"PicMatCavity", 4, W, 33u | 39u << 8 | 29u << 16 | 120u << 24, 25, 0.7f, 0, 0},
        {"Bronze", 7, W, 0xFF4C4834u, 25, 1, 30, 5.0f / 3.0f},
        {"PicMatWax", 4, W, 53u | 52u << 8 | 73u << 16 | 120u << 24, 25, 1, 0, 0},
        {"CubicTopSide", 5, 0, 0, 0, 1, 0, 0},
        {"CubicTexture", 6, 0, 0, 0, 1, 0, 0},
        {"CubicNormalmapBD", 8, 0, 0, 0, 1, 0, 0},
    };
    for (const PresetCase& c : cases) {
        const auto e = BuildShaderEstimator(List({Str(c.text)}));
        ASSERT_NE(e, nullptr) << c.text;
        EXPECT_EQ(e->Kind, c.kind) << c.text;
        EXPECT_EQ(e->ColorModulator, c.modulator) << c.text;
        EXPECT_EQ(e->CavityColor, c.cavityColor) << c.text;
        EXPECT_FLOAT_EQ(e->CavityIntensity, c.cavityIntensity) << c.text;
        EXPECT_FLOAT_EQ(e->LightnessModulator, c.lightness) << c.text;
        EXPECT_FLOAT_EQ(e->Specularity, c.specularity) << c.text;
        EXPECT_FLOAT_EQ(e->Specularity2, c.specularity2) << c.text;
    }
}

TEST_F(Estimator, NamesMatchExactlyAndOnlyAsText) {
    for (const char* text : {"", "picmat", "PicMat ", "PicMa", "CubicNormalmapB", "mcubes"})
        EXPECT_EQ(BuildShaderEstimator(List({Str(text)})), nullptr) << '"' << text << '"';
    // A parameter of another kind carrying a shader name creates nothing, and without an
    // estimator the value and texture parameters are ignored.
    EXPECT_EQ(BuildShaderEstimator(List({{"Shader", K::Number, "PicMat", 1, 0}, Num("Overall_scale", 3),
                                          Num("Texture", 0)})),
              nullptr);
    EXPECT_TRUE(Loaded.empty());
}

struct EffectCase {
    ShaderParamEntry param;
    float ShaderEstimator::*field;
    float expected;
};

TEST_F(Estimator, ValueParametersSetTheirSettings) {
    const EffectCase cases[] = {
        {Num("Overall_scale", 2.5f), &ShaderEstimator::Scale, 2.5f},
        {Num("Specularity", 0.3f), &ShaderEstimator::Specularity, 0.6f},
        {Num("SpecularityForBaking", 0.2f), &ShaderEstimator::Specularity, 51.0f},
        {Num("SaturationModulator", 0.4f), &ShaderEstimator::SaturationModulator, 0.4f},
        {Num("BakingLightnessModulator", 1.3f), &ShaderEstimator::LightnessModulator, 1.3f},
        {Num("Bump_coefficient", 0.8f), &ShaderEstimator::BumpCoefficient, 0.8f},
        {Num("Cavity_Intensity", 10), &ShaderEstimator::CavityIntensity, 15.0f},
        {Num("overall_scale", 9), &ShaderEstimator::Scale, 1.0f},  // names are matched exactly
    };
    for (const EffectCase& c : cases) {
        const auto e = BuildShaderEstimator(List({Str("CubicTexture"), c.param}));
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ((*e).*c.field, c.expected) << c.param.Name;
    }
}

TEST_F(Estimator, ColourParameters) {
    struct Case {
        ShaderParamEntry param;
        unsigned modulator, cavity;
    };
    const Case cases[] = {
        {Col("Color_modulator", 0x80112233u), 0x80112233u, 0},
        {Col("Color_Modulation", 0x01020304u), 0x01020304u, 0},
        // Each channel x 210 >> 8, alpha forced to 255.
        {Col("Cavity_Color", 0x00FF8010u), 0, 0xFFD1690Du},
    };
    for (const Case& c : cases) {
        const auto e = BuildShaderEstimator(List({Str("CubicTopSide"), c.param}));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ColorModulator, c.modulator) << c.param.Name;
        EXPECT_EQ(e->CavityColor, c.cavity) << c.param.Name;
    }
}

TEST_F(Estimator, TextureParametersLoadSamplersBesideTheShader) {
    struct Case {
        std::vector<ShaderParamEntry> params;
        std::vector<std::string> loaded;
        unsigned first, second;  // the pixel of each texture, 0 for empty
    };
    const std::string s1 = "Shaders/CustomSampler1.dds/Shader.fx", s2 = "Shaders/CustomSampler2.dds/Shader.fx";
    const Case cases[] = {
        {{Num("Color&specular_texture", 0)}, {s1}, 1, 0},
        {{Num("TopTexture", 0), Num("Texture", 0)}, {s1}, 1, 0},  // the second finds it filled
        {{Num("SideTexture", 0), Num("SideTexture", 0)}, {s2}, 0, 1},
        {{Num("SideTexture", 0), Num("Tangent_normalmap", 0)}, {s2, s2}, 0, 2},  // always reloads
    };
    for (const Case& c : cases) {
        Loaded.clear();
        std::vector<ShaderParamEntry> params = {Str("CubicTopSide")};
        params.insert(params.end(), c.params.begin(), c.params.end());
        const auto e = BuildShaderEstimator(List(params));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(Loaded, c.loaded) << c.params[0].Name;
        EXPECT_EQ(e->Texture1.Empty() ? 0u : e->Texture1.Pixels[0], c.first) << c.params[0].Name;
        EXPECT_EQ(e->Texture2.Empty() ? 0u : e->Texture2.Pixels[0], c.second) << c.params[0].Name;
    }
}

TEST_F(Estimator, MissingTextureLeavesTheTextureEmpty) {
    const auto e = BuildShaderEstimator({"mcubesMissing.fx", {Str("CubicTexture"), Num("Texture", 0),
                                                              Num("Tangent_normalmap", 0)}});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Loaded, (std::vector<std::string>{"Shaders/CustomSampler1.ddsMissing.fx",
                                                 "Shaders/CustomSampler2.ddsMissing.fx"}));
    EXPECT_TRUE(e->Texture1.Empty());
    EXPECT_TRUE(e->Texture2.Empty());
    EXPECT_EQ(e->Texture1.Width, 0);
    EstimateHooks::LoadTexture = nullptr;  // no loader at all: empty as well
    EXPECT_TRUE(BuildShaderEstimator(List({Str("CubicTexture"), Num("Texture", 0)}))->Texture1.Empty());
}

TEST_F(Estimator, SamplerPathReplacesTheShaderFolderPart) {
    EXPECT_EQ(SamplerPath("mcubes/PicMat.fx", "CustomSampler1.dds"), "Shaders/CustomSampler1.dds/PicMat.fx");
    EXPECT_EQ(SamplerPath("Vox/mcubes_x/mcubes", "A.dds"), "Shaders/Vox/A.dds_x/mcubes");
    EXPECT_EQ(SamplerPath("Other/file", "A.dds"), "Shaders/Other/file");
}

TEST_F(Estimator, MeanColourSamplerOnlyForTheBlendedNormalmap) {
    EstimateHooks::GetAvgColor = [](const char* file) {
        Loaded.push_back(file);
        return 0xFF102030u;
    };
    const auto bd = BuildShaderEstimator(List({Str("CubicNormalmapBD"), Str("CustomSampler4")}));
    ASSERT_NE(bd, nullptr);
    EXPECT_EQ(bd->MeanColor, 0xFF102030u);
    EXPECT_FLOAT_EQ(bd->Specularity, 2);
    EXPECT_EQ(Loaded, (std::vector<std::string>{"Shaders/CustomSampler4.dds/Shader.fx"}));
    Loaded.clear();
    const auto other = BuildShaderEstimator(List({Str("CubicNormalmap"), Str("CustomSampler4")}));
    EXPECT_EQ(other->MeanColor, 0u);
    EXPECT_TRUE(Loaded.empty());
}

TEST_F(Estimator, LaterShaderNameStartsAFreshEstimator) {
    const auto e = BuildShaderEstimator(
        List({Str("Bronze"), Num("Overall_scale", 4), Str("CubicTexture"), Num("Bump_coefficient", 2)}));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->Kind, 6);
    EXPECT_FLOAT_EQ(e->Scale, 1);
    EXPECT_FLOAT_EQ(e->BumpCoefficient, 2);
    EXPECT_EQ(e->CavityColor, 0u);
}

// A plain HSV conversion (hue 0..360, saturation 0..1, value 0..255) for the adjustment step.
comms::cVec3 ToHsv(const comms::cVec3& c) {
    const float mx = std::max({c.x, c.y, c.z}), mn = std::min({c.x, c.y, c.z}), d = mx - mn;
    float h = 0;
    if (d > 0) {
        if (mx == c.x) h = 60 * std::fmod((c.y - c.z) / d + 6, 6.0f);
        else if (mx == c.y) h = 60 * ((c.z - c.x) / d + 2);
        else h = 60 * ((c.x - c.y) / d + 4);
    }
    return {h, mx > 0 ? d / mx : 0, mx};
}
comms::cVec3 ToRgb(const comms::cVec3& hsv) {
    const float c = hsv.z * hsv.y, x = c * (1 - std::fabs(std::fmod(hsv.x / 60, 2.0f) - 1)), m = hsv.z - c;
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
    const Case cases[] = {
        {0x40804040u, 1, 0.5f, 0x40402020u},   // value halved, alpha kept
        {0x7F804040u, 4, 1, 0x7F800000u},      // saturation capped at 1
        {0x00404040u, 1, 10, 0x00FFFFFFu},     // value capped at 255
        {0xFFFFFFFFu, 1, 0.7f, 0xFFB2B2B2u},   // the PicMat lightness on white
    };
    for (const Case& c : cases) {
        const auto e = BuildShaderEstimator(List({Str("CubicTexture"), Col("Color_modulator", c.color),
                                                  Num("SaturationModulator", c.saturation),
                                                  Num("BakingLightnessModulator", c.lightness)}));
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->ColorModulator, c.expected) << std::hex << c.color;
    }
}

}  // namespace
