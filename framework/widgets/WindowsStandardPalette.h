/// The standard skin's twelve colours (opaque; each rule gives the alpha it draws with) and the
/// small colour operations its drawing uses.
#pragma once

#include "framework/core/cColor.h"
#include "framework/render/cRenderUI.h"

namespace comms {
namespace WindowsStandardPalette {

constexpr cColor Bytes(int r, int g, int b) { return cColor(r / 255.0f, g / 255.0f, b / 255.0f, 1.0f); }

constexpr cColor Face = Bytes(212, 208, 200);
constexpr cColor Highlight = Bytes(255, 255, 255);
constexpr cColor Shadow = Bytes(128, 128, 128);
constexpr cColor DarkShadow = Bytes(64, 64, 64);
constexpr cColor Black = Bytes(0, 0, 0);
constexpr cColor CaptionBlue = Bytes(10, 36, 106);
constexpr cColor CaptionLightBlue = Bytes(166, 202, 240);
constexpr cColor InactiveCaptionEnd = Bytes(192, 192, 192);
constexpr cColor FocusBand = Bytes(147, 158, 170);
constexpr cColor FocusDots = Bytes(43, 47, 55);
constexpr cColor SelectionDots = Bytes(245, 219, 149);
constexpr cColor ToolTip = Bytes(255, 255, 225);

/// The colour at that alpha.
inline cColor At(const cColor& c, float alpha) { return cColor(c.r, c.g, c.b, alpha); }
/// One minus each colour component, alpha kept.
inline cColor Complement(const cColor& c) { return cColor(1 - c.r, 1 - c.g, 1 - c.b, c.a); }
/// The opaque vertex colour word of a glyph point.
inline unsigned int Word(const cColor& c) { return cRenderUI::ToColorWord(c); }

} // namespace WindowsStandardPalette
} // namespace comms
