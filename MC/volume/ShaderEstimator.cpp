// Building a colour estimator from a shader's parameter list: the "method" parameter that names
// the kind with its presets, then the parameters (by their shown name) that change the settings,
// then the adjustment of the colour modulator.
#include "MC/volume/ShaderEstimator.h"

#include "framework/core/PackedColors.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace {

constexpr unsigned White = 0xFFFFFFFFu;

// Name is compared with the ID of a "method" parameter; Apply then changes only the fields its
// kind needs in a freshly made estimator, and the others keep their defaults.
struct ShaderPreset {
    const char* Name;
    void (*Apply)(ShaderEstimator& e);
};

// Shared by three presets. The lightness of 0.7 takes effect only in AdjustModulator, so a later
// lightness parameter can still replace it.
void PicMat(ShaderEstimator& e) {
    e.ColorModulator = White;
    e.LightnessModulator = 0.7f;
}

const ShaderPreset Presets[] = {
    {"CubicNormalmap", [](ShaderEstimator& e) { e.Mode = 1; }},
    {"PicMat",
     [](ShaderEstimator& e) {
         e.Mode = 2;
         PicMat(e);
     }},
    {"PicMatRandom",
     [](ShaderEstimator& e) {
         e.Mode = 3;
         PicMat(e);
     }},
    {"PicMatCavity",
     [](ShaderEstimator& e) {
         e.Mode = 4;
         PicMat(e);
         e.CavityColor = V4D2DW(comms::cVec4(33, 39, 29.16f, 120));
         e.CavityIntensity = 25;
     }},
    {"PicMatWax",
     [](ShaderEstimator& e) {
         e.Mode = 4;
         e.ColorModulator = White;
         e.CavityColor = V4D2DW(comms::cVec4(53.64f, 52.2f, 73.8f, 120));
         e.CavityIntensity = 25;
     }},
    {"Bronze",
     [](ShaderEstimator& e) {
         e.Mode = 7;
         e.ColorModulator = White;
         e.CavityColor = 0xFF4C4834u;
         e.CavityIntensity = 25;
         e.Specularity = 30;
         e.Gain = 5.0f / 3.0f;
     }},
    {"CubicTopSide", [](ShaderEstimator& e) { e.Mode = 5; }},
    {"CubicTexture", [](ShaderEstimator& e) { e.Mode = 6; }},
    {"CubicNormalmapBD", [](ShaderEstimator& e) { e.Mode = 8; }},
};

void Load(EstimatorTexture& texture, const std::string& shaderFile, const char* file) {
    texture = EstimatorTexture();
    if (EstimateHooks::LoadTexture == nullptr) return;
    // A failed load must not leave half-filled pixels behind.
    if (!EstimateHooks::LoadTexture(SamplerPath(shaderFile, file).c_str(), texture)) texture = EstimatorTexture();
}

// Keeps a pattern that an earlier parameter loaded, whereas Load replaces it. A tangent normal map
// therefore takes slot 1 even after a side texture, but a side texture does not displace a loaded
// normal map.
void LoadIfEmpty(EstimatorTexture& texture, const std::string& shaderFile, const char* file) {
    if (texture.Empty()) Load(texture, shaderFile, file);
}

// Effects of the parameters, matched by the name they show.
void ApplyParam(ShaderEstimator& e, const ShaderParamEntry& p, const std::string& shaderFile) {
    const std::string& n = p.ShortName;
    if (n == "Color&specular_texture" || n == "TopTexture" || n == "Texture")
        LoadIfEmpty(e.Patterns[0], shaderFile, "CustomSampler1.dds");
    else if (n == "SideTexture")
        LoadIfEmpty(e.Patterns[1], shaderFile, "CustomSampler2.dds");
    else if (n == "Tangent_normalmap")
        Load(e.Patterns[1], shaderFile, "CustomSampler2.dds");
    else if (n == "Color_modulator" || n == "Color_Modulation")
        e.ColorModulator = p.Color;
    else if (n == "Overall_scale")
        e.OverallScale = p.Value;
    else if (n == "Specularity")
        e.Specularity = 2 * p.Value;
    else if (n == "SaturationModulator")
        e.SaturationModulator = p.Value;
    else if (n == "BakingLightnessModulator")
        e.LightnessModulator = p.Value;
    else if (n == "Bump_coefficient")
        e.BumpCoefficient = p.Value;
    else if (n == "Cavity_Intensity")
        e.CavityIntensity = 1.5f * p.Value;
    else if (n == "Cavity_Color")
        e.CavityColor = MulDWORD(p.Color, 210) | 0xFF000000u;
    else if (n == "SpecularityForBaking")
        e.Specularity = 255 * p.Value;
    // Stands outside the name chain because it matches the shader variable, so an entry can take
    // effect both by its shown name and here. Mode has to be set already, which holds because
    // parameters are applied only once a method was found.
    if (e.Mode == 8 && p.ID == "CustomSampler4") {
        if (EstimateHooks::GetAvgColor != nullptr)
            e.Sampler4Color = EstimateHooks::GetAvgColor(SamplerPath(shaderFile, "CustomSampler4.dds").c_str());
        e.Specularity = 2;
    }
}

// Saturation and value of the colour modulator scaled by the modulators; stored opaque.
void AdjustModulator(ShaderEstimator& e) {
    // Without both conversions the modulator stays exactly as the preset or parameters left it,
    // its alpha included.
    if (EstimateHooks::RGBtoHSV == nullptr || EstimateHooks::HSVtoRGB == nullptr) return;
    const comms::cVec4 c = DW2V4D(e.ColorModulator);
    comms::cVec3 hsv = EstimateHooks::RGBtoHSV(comms::cVec3(c.x, c.y, c.z));
    hsv.y = std::min(1.0f, hsv.y * e.SaturationModulator);
    // White with a lightness of 0.7 gets value 178.5, which is cut to 178 per channel below:
    // 0xFFB2B2B2.
    hsv.z = std::min(255.0f, hsv.z * e.LightnessModulator);
    const comms::cVec3 rgb = EstimateHooks::HSVtoRGB(hsv);
    // Clamped before the cast, since converting a negative float to unsigned is undefined.
    auto byte = [](float f) { return static_cast<unsigned>(std::clamp(f, 0.0f, 255.0f)); };
    e.ColorModulator = byte(rgb.x) | byte(rgb.y) << 8 | byte(rgb.z) << 16 | 0xFF000000u;
}

// Lock guards the map, not the estimators in it; those are shared with whoever fetched them.
struct Registry {
    std::mutex Lock;
    std::map<const VolumeObject*, std::shared_ptr<ShaderEstimator>> Estimators;
};

Registry& Estimators() {
    static Registry registry;
    return registry;
}

// Floor makes negative coordinates wrap as well: -0.25 gives 0.75.
float Frac(float f) { return f - std::floor(f); }

}  // namespace

comms::cVec4 EstimatorTexture::getPixelUV(float u, float v) const {
    if (Empty() || Width <= 0 || Height <= 0) return comms::cVec4(255, 255, 255, 255);
    // Texel centres lie half a texel in, as in the shader's sampler.
    const float x = Frac(u - 0.5f / Width) * Width, y = Frac(v - 0.5f / Height) * Height;
    // Must come before the casts below, as converting an infinite or not-a-number float to int is
    // undefined.
    if (!std::isfinite(x) || !std::isfinite(y)) return comms::cVec4(0, 0, 0, 0);
    // Frac of a tiny negative number can round up to 1, making x equal to Width; the limit keeps
    // the index inside the row.
    const int i = std::min(static_cast<int>(x), Width - 1), j = std::min(static_cast<int>(y), Height - 1);
    // The right and lower neighbours wrap to the opposite edge. With Width 4 and u = 0, x is 3.5,
    // so texels 3 and 0 are blended half and half.
    const int i1 = (i + 1) % Width, j1 = (j + 1) % Height;
    const float fx = x - i, fy = y - j;
    auto at = [&](int a, int b) { return DW2V4D(Pixels[size_t(a) + size_t(Width) * size_t(b)]); };
    return (at(i, j) * (1 - fx) + at(i1, j) * fx) * (1 - fy) + (at(i, j1) * (1 - fx) + at(i1, j1) * fx) * fy;
}

std::string SamplerPath(const std::string& shaderFile, const char* file) {
    std::string path = shaderFile;
    // Only the first "mcubes" is replaced, so "a/mcubes" becomes "Shaders/a/" plus the file name.
    // A path without it just gets the prefix, and file is not used.
    const size_t at = path.find("mcubes");
    if (at != std::string::npos) path.replace(at, 6, file);
    return "Shaders/" + path;
}

std::shared_ptr<ShaderEstimator> BuildShaderEstimator(const ShaderParamList& list) {
    std::shared_ptr<ShaderEstimator> estimator;
    // List order matters: entries before the first recognised method are ignored, and later ones
    // override earlier settings.
    for (const ShaderParamEntry& p : list.Params) {
        if (p.Type == ShaderParamEntry::Method) {
            for (const ShaderPreset& preset : Presets) {
                if (p.ID != preset.Name) continue;
                // A further recognised method starts over from defaults, dropping the settings and
                // textures gathered so far; an unknown one leaves the current estimator in place.
                estimator = std::make_shared<ShaderEstimator>();
                preset.Apply(*estimator);
                break;
            }
        }
        if (estimator != nullptr) ApplyParam(*estimator, p, list.ShaderFile);
    }
    // Runs once after the loop, because colour, saturation and lightness may arrive in any order
    // and a second pass would scale the colour twice.
    if (estimator != nullptr) AdjustModulator(*estimator);
    return estimator;
}

// The returned pointer shares ownership, so the estimator stays alive for the caller even if
// another thread replaces or releases it meanwhile.
std::shared_ptr<ShaderEstimator> EstimatorOf(const VolumeObject& volume) {
    Registry& r = Estimators();
    std::lock_guard<std::mutex> hold(r.Lock);
    const auto it = r.Estimators.find(&volume);
    return it != r.Estimators.end() ? it->second : nullptr;
}

// Entries are keyed by address alone: one left behind by a destroyed volume would be found by a
// new volume at the same address. Releasing a volume without an entry does nothing.
void ReleaseEstimator(const VolumeObject& volume) {
    Registry& r = Estimators();
    std::lock_guard<std::mutex> hold(r.Lock);
    r.Estimators.erase(&volume);
}

void StoreEstimator(const VolumeObject& volume, std::shared_ptr<ShaderEstimator> estimator) {
    // Handed over before the lock is taken, since ReleaseEstimator locks the same non-recursive
    // mutex.
    if (estimator == nullptr) return ReleaseEstimator(volume);
    Registry& r = Estimators();
    std::lock_guard<std::mutex> hold(r.Lock);
    r.Estimators[&volume] = std::move(estimator);
}
