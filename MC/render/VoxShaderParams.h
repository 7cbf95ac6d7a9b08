/// `VoxShaderParams`: the surface shader of one voxel layer (its name, compiled shader, custom
/// textures, the ids of its standard samplers and variables) and its user parameters
/// (`ExShaderParam`, read from the shader folder's "Variables.xml"); and `ActivateMCubes`, the
/// switch of the shadow and AO variants that recompiles every layer.
#pragma once

#include "ClassEngine/reflection/MemberRegistration.h"

#include <string>

class VolumeObject;

class ExShaderParam : public BaseClass {
public:
    /// Parameter kinds, the positions of the enumerator "SHPARAMTYPE".
    enum Kind { kFloat, kFloat3, kFloat4, kSlider01, kSlider010, kSlider0100, kSliderM11, kTexture, kMethod,
                kFloatBool, kDefine };

    _str ID;             // shader variable (macro name for "define")
    _str ShortName;      // text in front of the value
    unsigned Type = 0;   // `Kind`
    int Variable = -1;   // variable id in the current shader
    int TextureIndex = 0;// position among the texture parameters
    float X = 1, Y = 1, Z = 1, W = 1;
    unsigned Color = 0xFF808080;
    bool Flag = false;

    REFLECTION_NAME(ExShaderParam)
    REFLECTION_STORAGE(ExShaderParam)
    void RegisterMembers() override;
    /// Gives the parameter at `data` the values of a new one.
    void reset_class(void* data) override;
    /// 2 shifted left by the type: the members of that type only.
    unsigned GetClassMask() override;
    /// Lets the user pick an image for a "texture" parameter of the parameter set being edited and
    /// stores it as that shader folder's "CustomSampler<n>.dds"; nothing when the question
    /// "AskDuplicateShader" is not answered with OK or no dialog shows the parameter.
    void ChooseTexture();
    /// The value sent to the shader for the types that send four components ("float3", "float4").
    float Value4(float out[4]) const;
};

class VoxShaderParams : public BaseClass {
public:
    _str Name;                 // e.g. "Custom/Default/mcubes"; not a registered member
    int Shader = -1;
    int CustomTextures[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    int ShadowSampler = -1, DepthSampler = -1, CustomSampler3 = -1;
    int du = -1, dv = -1, LDirA = -1, LDir = -1, g_LocalViewPos = -1, ShadowMin = -1, ShadowTM = -1;
    int LightColor = -1;
    bool UsesDepth = false;    // the shader samples scene depth
    ClassArray<ExShaderParam> ExParams;

    VoxShaderParams() = default;
    REFLECTION_NAME(VoxShaderParams)
    REFLECTION_STORAGE(VoxShaderParams)
    void RegisterMembers() override;

    /// Assigns the shader `name`; null re-assigns the current one, keeping the parameter values
    /// when the variables file still lists the same parameters. A shader that does not build
    /// falls back to "Custom/Default/mcubes".
    void AssignShader(const char* name);
    /// Makes the shader current and sends what depends on the layer only; nothing without shader.
    void Activate();
    void CopyTo(VoxShaderParams* other);
    /// Frees the custom textures and the shader (the id keeps its value until the next assignment).
    void UnlinkShader();
    /// Numbers the texture parameters in list order.
    void EnumTextures();
    /// The parameter dialog: 0 for OK, else the answer - 1; with `save` OK writes the list back to
    /// the shader's "Variables.xml".
    int Edit(bool save);
    /// The parameter set whose dialog is open (null when none).
    static inline VoxShaderParams* Editing = nullptr;
};

/// The shader folder of a shader name: everything up to and including its last '/' ("" for "mcubes").
std::string ShaderFolderOf(const char* name);
/// True for a name the scene file may carry: "mcubes", or "Custom/<folder>/mcubes" with one
/// plain folder name.
bool IsValidShaderName(const char* name);

/// Selects the shadow and AO variants of the layer shaders; a change unlinks every layer of the
/// tree (hidden ones too) and re-assigns them all. Answers `GlobalMCubesShaders`.
int ActivateMCubes(bool castShadows, bool aoPass);
/// Nothing sets it: always -1.
extern int GlobalMCubesShaders;

/// The layer's parameter set, made (empty, unassigned) when it has none yet.
VoxShaderParams* ShaderParamsOf(VolumeObject& volume);
