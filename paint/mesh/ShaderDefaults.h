/// `SetShaderDefaults`: the standard variables and samplers that every surface shader of the
/// scene shares (pen colour, light, shadow map, custom textures), set on the current shader.
#pragma once

/// Sets the variables the shader has ("CurrColor", "LightColor", "ShadowTM", "LDir" = the main
/// light in world space times -lightScale) and binds "CustomSampler1".."CustomSampler8" to
/// `UserSamplerTes` (an entry of -1 first loads "Shaders/CustomSampler%d.dds" and becomes -2 when
/// that is missing) and "s_ShadowSampler" to the shadow map. Nothing for shader -1.
void SetShaderDefaults(int shader, float lightScale);
