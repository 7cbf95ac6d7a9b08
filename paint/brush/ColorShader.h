/// `ColorShader` and its family: the colour modifiers of the change-colour tool, one instance
/// each in `GeneralPen::Shaders` (index `GeneralPen::ColorOpType`). `Modify` turns a point's
/// colour (four floats 0..255, alpha last) into the colour the tool paints there, or its
/// inverse. The instances are shared and only read; per-point data travels in the caller's
/// context object, whose record fields only the smoothing and sharpening modifiers read.
#pragma once

#include "framework/core/cVec4.h"

struct ModPointInfo;
struct ModPointInfoPL;

class ColorShader {
public:
    virtual ~ColorShader() = default;
    /// The pen colour (white without `EnableColor`) times 255; the input is ignored.
    virtual void Modify(comms::cVec4& color, bool inverse, ColorShader* context);
    /// Index into the interface's icon atlas.
    virtual int GetIcon() { return 30; }
    /// The atlas texture; -1 while the interface has none.
    virtual int GetIconTexture();
    virtual const char* GetHint() { return "COLOROP_DEFAULT_HINT"; }
    virtual const char* GetMessage() { return "COLOROP_DEFAULT"; }

    /// The point being painted, in one of the two (the other null).
    ModPointInfo* VertexPoint = nullptr;
    ModPointInfoPL* TexelPoint = nullptr;
};

/// The hue step of the hue modifiers, degrees.
extern float GlobalHueShift;

/// The services the modifiers reach above the pen: the neighbourhood averages of the point
/// routines and the interface's icon atlas. Installed at start-up; null: no average (the
/// colour stays), no atlas.
struct ColorShaderHooks {
    static inline void (*PerformCOP)(ModPointInfo* p, float amount, comms::cVec4& color) = nullptr;
    static inline void (*PerformCOPL)(ModPointInfoPL* p, float amount, comms::cVec4& color) = nullptr;
    static inline int (*IconsTexture)() = nullptr;
};

#define MORV_COLOR_SHADER(Name, Icon, Label)                                      \
    class Name : public ColorShader {                                             \
    public:                                                                       \
        void Modify(comms::cVec4& color, bool inverse, ColorShader* context) override; \
        int GetIcon() override { return Icon; }                                   \
        const char* GetHint() override { return Label "_HINT"; }                  \
        const char* GetMessage() override { return Label; }                       \
    }

MORV_COLOR_SHADER(ColorShaderDesaturate, 31, "COLOROP_DESATURATE");
MORV_COLOR_SHADER(ColorShaderColorize, 32, "COLOROP_COLORIZE");
MORV_COLOR_SHADER(ColorShaderDarken, 33, "COLOROP_DARKEN");
MORV_COLOR_SHADER(ColorShaderLighten, 34, "COLOROP_LIGHTEN");
MORV_COLOR_SHADER(ColorShaderSharpen, 30, "COLOROP_SHARPEN");
MORV_COLOR_SHADER(ColorShaderSmooth, 30, "COLOROP_SMOOTH");
MORV_COLOR_SHADER(ColorShaderIncHue, 30, "COLOROP_INC_HUE");
MORV_COLOR_SHADER(ColorShaderDecHue, 30, "COLOROP_DEC_HUE");
MORV_COLOR_SHADER(ColorShaderSubstHue, 30, "COLOROP_SUBST_HUE");
MORV_COLOR_SHADER(ColorShaderSubstHueSat, 30, "COLOROP_SUBST_HUESAT");

#undef MORV_COLOR_SHADER
