/// `ColorShader` and its family: the colour modifiers of the change-colour tool, indexed by
/// their place in `GeneralPen::Shaders`. Stand-ins until the colour modifiers land: the
/// classes exist under their names and change no colour.
#pragma once

class ColorShader {
public:
    virtual ~ColorShader() = default;
};

class ColorShaderDesaturate : public ColorShader {};
class ColorShaderColorize : public ColorShader {};
class ColorShaderDarken : public ColorShader {};
class ColorShaderLighten : public ColorShader {};
class ColorShaderSharpen : public ColorShader {};
class ColorShaderSmooth : public ColorShader {};
class ColorShaderIncHue : public ColorShader {};
class ColorShaderDecHue : public ColorShader {};
class ColorShaderSubstHue : public ColorShader {};
class ColorShaderSubstHueSat : public ColorShader {};
