/*
 * Implements the colour operations of the brush, each changing one colour with components 0..255
 * in place. Opposite operations share a helper and swap roles through the inverse flag. Hue and
 * saturation changes pass through HSV, while smoothing and sharpening need the point carried by
 * the context and a hook that blends its neighbours.
 */
#include "paint/brush/ColorShader.h"

#include "paint/brush/ColorConversions.h"
#include "paint/brush/GeneralPen.h"

#include <algorithm>

// In degrees, read at each call by the two hue operations.
float GlobalHueShift = 64;

namespace {

using comms::cVec3;
using comms::cVec4;

void LimitColour(cVec4& c) {
    for (int k = 0; k < 3; ++k) c[k] = std::min(c[k], 255.f);
}

// c0, c1 and c2 all become the weighted mean (weights w0, w1, w2 over their sum).
void Grey(cVec4& c, float w0, float w1, float w2) {
    // Dividing by the sum keeps white at 255: weights 3, 5, 2 turn (100, 200, 50) into 1400 / 10 =
    // 140.
    const float g = (w0 * c.x + w1 * c.y + w2 * c.z) / (w0 + w1 + w2);
    c.x = c.y = c.z = g;
}

// The saturation doubled (limited to 1 when asked), then the colour limited to 255.
void Saturate(cVec4& c, bool limit) {
    toHSV(c);
    c.y *= 2;
    // A saturation of 0.8 doubles to 1.6 and is cut to 1, which holds the smallest component at 0.
    if (limit) c.y = std::min(c.y, 1.f);
    toRGB(c);
    LimitColour(c);
}

void Black(cVec4& c) {
    toHSV(c);
    c.z = 0;
    toRGB(c);
}

void Brighten(cVec4& c) {
    c *= 1.5f;
    LimitColour(c);
}

// The colour's hue, saturation and value changed by `change`; alpha kept.
template <class Change>
void ChangeHSV(cVec4& c, Change change) {
    cVec3 rgb(c.x, c.y, c.z), hsv;
    // This leaves rgb with two components exchanged, which does no harm because HSVtoRGB
    // overwrites it.
    RGBtoHSV(rgb, hsv);
    change(hsv);
    HSVtoRGB(hsv, rgb);
    c = cVec4(rgb.x, rgb.y, rgb.z, c.w);
}

void ShiftHue(cVec4& c, float by) {
    ChangeHSV(c, [by](cVec3& hsv) {
        hsv.x += by;
        // One turn is enough for shifts up to 360: 350 + 64 = 414 becomes 54, and 30 - 64 = -34
        // becomes 326.
        if (hsv.x < 0) hsv.x += 360;
        if (hsv.x > 360) hsv.x -= 360;
    });
}

// The pen colour's hue and saturation (its components 0..1, which hue and saturation ignore).
cVec3 PenHSV() {
    cVec3 rgb(GeneralPen::Color.x, GeneralPen::Color.y, GeneralPen::Color.z), hsv;
    RGBtoHSV(rgb, hsv);
    return hsv;
}

// The neighbourhood blend of the point the context carries, then the colour limited.
void Neighbourhood(cVec4& c, float factor, const ColorShader* context) {
    if (context == nullptr) return;
    // A texel point takes precedence over a vertex point. Without a context, a point or the
    // matching hook the colour stays as it was, not even limited.
    if (context->TexelPoint != nullptr) {
        if (ColorShaderHooks::PerformCOPL == nullptr) return;
        ColorShaderHooks::PerformCOPL(context->TexelPoint, factor, c);
    } else if (context->VertexPoint != nullptr) {
        if (ColorShaderHooks::PerformCOP == nullptr) return;
        ColorShaderHooks::PerformCOP(context->VertexPoint, factor, c);
    } else {
        return;
    }
    // The negative factor used for sharpening can push components past either end of the range.
    clamp4D(c);
}

} // namespace

void ColorShader::Modify(cVec4& color, bool, ColorShader*) {
    // Pen components run from 0 to 1, hence the scaling, which covers alpha too. With colour
    // switched off the result is white.
    const cVec4 pen = GeneralPen::EnableColor ? GeneralPen::CurrColor1 : cVec4(1, 1, 1, 1);
    color = pen * 255.f;
}

int ColorShader::GetIconTexture() { return ColorShaderHooks::IconsTexture != nullptr ? ColorShaderHooks::IconsTexture() : -1; }

void ColorShaderDesaturate::Modify(cVec4& c, bool inverse, ColorShader*) {
    if (inverse)
        Saturate(c, false);
    else
        Grey(c, 3, 5, 2);
}

void ColorShaderColorize::Modify(cVec4& c, bool inverse, ColorShader*) {
    if (inverse)
        Grey(c, 4, 5, 3);
    else
        Saturate(c, true);
}

void ColorShaderDarken::Modify(cVec4& c, bool inverse, ColorShader*) {
    if (inverse)
        Brighten(c);
    else
        Black(c);
}

void ColorShaderLighten::Modify(cVec4& c, bool inverse, ColorShader*) {
    if (inverse)
        Black(c);
    else
        Brighten(c);
}

// Factor 1 smooths and -0.5 sharpens; the inverse of either operation is exactly the other one.
void ColorShaderSmooth::Modify(cVec4& c, bool inverse, ColorShader* context) { Neighbourhood(c, inverse ? -0.5f : 1.f, context); }

void ColorShaderSharpen::Modify(cVec4& c, bool inverse, ColorShader* context) { Neighbourhood(c, inverse ? 1.f : -0.5f, context); }

// Plain use lowers the HSV hue, so 90 becomes 26, and the inverse raises it to 154.
void ColorShaderIncHue::Modify(cVec4& c, bool inverse, ColorShader*) { ShiftHue(c, inverse ? GlobalHueShift : -GlobalHueShift); }

void ColorShaderDecHue::Modify(cVec4& c, bool inverse, ColorShader*) { ShiftHue(c, inverse ? -GlobalHueShift : GlobalHueShift); }

// Ignores the inverse flag and keeps saturation and value. A grey pen has hue 0, so it turns the
// paint towards red.
void ColorShaderSubstHue::Modify(cVec4& c, bool, ColorShader*) {
    const cVec3 pen = PenHSV();
    ChangeHSV(c, [&pen](cVec3& hsv) { hsv.x = pen.x; });
}

// Only the value of the paint survives; a grey pen has saturation 0 and therefore turns the paint
// grey.
void ColorShaderSubstHueSat::Modify(cVec4& c, bool, ColorShader*) {
    const cVec3 pen = PenHSV();
    ChangeHSV(c, [&pen](cVec3& hsv) {
        hsv.x = pen.x;
        hsv.y = pen.y;
    });
}
