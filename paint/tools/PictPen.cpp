// The curved picture tool's pen shape: its pictures sampled at a point of the strip.
#include "paint/tools/PictPen.h"

#include "paint/brush/TexturePattern.h"

#include <cmath>

namespace {

// The tool sets the picture pointers even when a buffer was left empty, so a pointer alone does
// not show that there are pixels to sample.
bool Holds(const TexturePattern* p) { return p != nullptr && p->ActivePixels() != nullptr; }

} // namespace

float StripWeight(float offset, float falloff) {
    // Offset 0.25 gives 0.75, which falloff 0.5 squares to 0.5625. Falloff 0 makes the exponent 0
    // and so the weight 1 everywhere.
    float e = 1 - 4 * offset * offset;
    e = e < 0 ? 0 : e > 1 ? 1 : e;
    return std::pow(e, 8 * falloff * falloff);
}

void PictPen::GetWeight8D(float x, float y, comms::cVec4& color, comms::cVec4& channels) const {
    const float a = x + 0.5f, c = 0.5f - y;
    color = Color != nullptr ? Color->getPixelUV(a, c) / 255.0f : comms::cVec4(1, 1, 1, 1) / 255.0f;
    const float l = StripWeight(y, Falloff);
    color.w *= l;
    // Extrusion 0 makes a picture value of 128 neutral, while 1 drops the shift so that values
    // only raise.
    const float depth = Holds(Depth) ? ((1 - Extrusion) * -128.0f + Depth->getPixelUV(a, c).y) * l / 255.0f : 0.0f;
    const float specular = Holds(Specular) ? Specular->getPixelUV(a, c).y / 255.0f : 1.0f;
    channels = comms::cVec4(depth, specular, 0, 0);
}
