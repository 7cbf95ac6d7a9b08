/// `ShaderEstimator`: the processor-side copy of a volume shader's texture lookups, built from the
/// shader's parameters for baking and colour export, and the services that reading them needs from
/// the render room and the paint core (`EstimateHooks`; a null entry does the least).
#pragma once

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

#include <memory>
#include <string>
#include <vector>

class VolumeObject;

/// A loaded image: RGBA pixels, row by row; empty until a file was loaded.
struct EstimatorTexture {
    int Width = 0, Height = 0;
    std::vector<unsigned> Pixels;
    bool Empty() const { return Pixels.empty(); }
    /// Bilinear sample with wrap-around, components 0..255; white for an empty texture.
    comms::cVec4 getPixelUV(float u, float v) const;
};

/// The estimator record; only pattern slots 0 and 1 are ever loaded.
struct ShaderEstimator {
    EstimatorTexture Patterns[8];           // 0: colour or top texture; 1: normal map or side texture
    float OverallScale = 1;                 // divides texture coordinates
    unsigned ColorModulator = 0xFF808080u;  // multiplies texture colours
    float BumpCoefficient = 1;              // normal-map strength
    float Specularity = 0;
    float Gain = 1;                         // extra factor of the random-sphere modes
    int Mode = 0;                           // estimator kind, 1 to 8
    unsigned CavityColor = 0;
    unsigned Sampler4Color = 0xFFFFFFFFu;   // average colour of the fourth custom sampler
    float CavityIntensity = 0;
    float SaturationModulator = 1;
    float LightnessModulator = 1;
};

/// One entry of a volume's shader parameter list, as the render room reports it.
struct ShaderParamEntry {
    /// The parameter type that names an estimator kind by its ID ("method").
    static constexpr int Method = 8;
    std::string ID;         // the shader variable
    std::string ShortName;  // the text shown in front of the value
    int Type = 0;           // position in the parameter type list
    float Value = 0;        // scalar value (1 or 0 for the flag types)
    unsigned Color = 0;     // packed colour of colour parameters
};

/// A volume's shader parameters: the list in order and the shader's name.
struct ShaderParamList {
    std::string ShaderFile;
    std::vector<ShaderParamEntry> Params;
};

struct EstimateHooks {
    /// Fills the list from the volume's `VoxShaderParams`; null (or a volume without shader) leaves it empty.
    static inline void (*ReadShaderParams)(const VolumeObject& volume, ShaderParamList& out) = nullptr;
    /// `TexturePattern::LoadTexture`: false, leaving the texture empty, when the file cannot be read.
    static inline bool (*LoadTexture)(const char* file, EstimatorTexture& out) = nullptr;
    /// `GetAvgColor`: the average colour of an image file.
    static inline unsigned (*GetAvgColor)(const char* file) = nullptr;
    /// `RGBtoHSV` / `HSVtoRGB`: components 0..255, saturation 0..1.
    static inline comms::cVec3 (*RGBtoHSV)(const comms::cVec3& rgb) = nullptr;
    static inline comms::cVec3 (*HSVtoRGB)(const comms::cVec3& hsv) = nullptr;
};

/// Builds an estimator from a parameter list; null when no "method" parameter names an estimator kind.
std::shared_ptr<ShaderEstimator> BuildShaderEstimator(const ShaderParamList& list);

/// The path of a sampler file of the shader: "Shaders/" + the shader path with "mcubes" replaced by `file`.
std::string SamplerPath(const std::string& shaderFile, const char* file);

/// The estimator a volume holds (null when none), its replacement (null removes it) and its
/// release (`ClearEstimateStructures`; also due when the volume is destroyed).
std::shared_ptr<ShaderEstimator> EstimatorOf(const VolumeObject& volume);
void StoreEstimator(const VolumeObject& volume, std::shared_ptr<ShaderEstimator> estimator);
void ReleaseEstimator(const VolumeObject& volume);
