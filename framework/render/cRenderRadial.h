/// `comms::cRenderRadial`, the soft glows, gradient borders and concave corners of the interface
/// themes: a colour by distance from a segment, drawn as one quad with a scissor box per segment.
/// `comms::cRender` exposes these as its own members.
#pragma once

#include "framework/core/cColor.h"
#include "framework/core/cVec2.h"
#include "framework/render/cRect.h"
#include "framework/render/cRenderBillboards.h"

namespace comms {

class cRenderRadial : public cRenderBillboards {
public:
    /// Flag bits of the segment fill: ends (cave, cut, flat) and one-sided bands.
    enum Flags {
        CaveFrom = 1, CutFrom = 2, FlatFrom = 4, CaveTo = 8, CutTo = 16, FlatTo = 32,
        HalfPlus = 64, HalfPlusFlat = 128, HalfMinus = 256, HalfMinusFlat = 512
    };

    /// The band around the segment from-to (normalised to min and max corner).
    static void FillSegmentRadialGradient(const cVec2& from, const cVec2& to, float segRadius, float gradRadius,
                                          float power, int flags, const cColor& center, const cColor& bound);
    /// A band fitted into the rectangle; a gradient radius of 0 takes the band's radius.
    static void FillSegmentRadialGradient(const cRect& r, float gradRadius, float power, int flags,
                                          const cColor& center, const cColor& bound);
    static void FillCircleRadialGradient(const cVec2& c, float segRadius, float gradRadius, float power,
                                         const cColor& center, const cColor& bound);
    static void FillCircleRadialGradient(float x, float y, float segRadius, float gradRadius, float power,
                                         const cColor& center, const cColor& bound) {
        FillCircleRadialGradient(cVec2(x, y), segRadius, gradRadius, power, center, bound);
    }
    static void FillCircleRadialGradient(int x, int y, int segRadius, int gradRadius, int power, const cColor& center,
                                         const cColor& bound) {
        FillCircleRadialGradient(cVec2(float(x), float(y)), float(segRadius), float(gradRadius), float(power), center,
                                 bound);
    }
    /// Four edge bands of width w and a solid inner rectangle.
    static void FillRectangleRadialGradient(const cRect& r, float w, float gradRadius, float power,
                                            const cColor& center, const cColor& bound);
    /// Two passes around the rectangle's (left, bottom) corner.
    static void DrawCaveCaveCorner(const cRect& r, float gradRadius, float power, const cColor& center,
                                   const cColor& bound);
};

} // namespace comms
