/// `ShaderEstimator`: the colour-estimate settings of a volume shader, built from the shader's
/// parameters for baking and colour export, and the services that reading them needs from the
/// render room and the paint core (`EstimateHooks`; a null entry does the least).
#pragma once

#include "framework/core/cVec3.h"

#include <memory>
#include <string>
#include <vector>

class VolumeObject;

/// A loaded image: RGBA pixels, row by row; empty until a file was loaded.
struct EstimatorTexture {
    int Width = 0, Height = 0;
    std::vector<unsigned> Pixels;
    bool Empty() const { return Pixels.empty(); }
};

/// Settings whose meaning the render room's colour estimation defines; stored as built.
struct ShaderEstimator {
    EstimatorTexture Texture1, Texture2;
    float Scale = 1;
    unsigned ColorModulator = 0;
    float BumpCoefficient = 0;
    float Specularity = 0;
    float Specularity2 = 0;  // the second specular setting
    int Kind = 0;
    unsigned CavityColor = 0;
    unsigned MeanColor = 0;
    float CavityIntensity = 0;
    float SaturationModulator = 1;
    float LightnessModulator = 1;
};

/// One entry of a volume's shader parameter list, as the render room reports it.
struct ShaderParamEntry {
    enum class Kind { String, Number, Color, Other };
    std::string Name;
    Kind Type = Kind::Other;
    std::string Text;
    float Value = 0;
    unsigned Color = 0;
};

/// A volume's shader parameters: the list in order and the shader's file path.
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

/// Builds an estimator from a parameter list; null when no parameter names an estimator shader.
std::shared_ptr<ShaderEstimator> BuildShaderEstimator(const ShaderParamList& list);

/// The path of a sampler file of the shader: "Shaders/" + the shader path with "mcubes" replaced by `file`.
std::string SamplerPath(const std::string& shaderFile, const char* file);

/// The estimator a volume holds (null when none), its replacement (null removes it) and its
/// release (`ClearEstimateStructures`; also due when the volume is destroyed).
std::shared_ptr<ShaderEstimator> EstimatorOf(const VolumeObject& volume);
void StoreEstimator(const VolumeObject& volume, std::shared_ptr<ShaderEstimator> estimator);
void ReleaseEstimator(const VolumeObject& volume);
