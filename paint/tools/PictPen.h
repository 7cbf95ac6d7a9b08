/// `PictPen`: the pen shape of the curved picture tool, which gives the colour, depth and
/// specular of its pictures at a point of the strip laid along the curve, and `StripWeight`, the
/// fade of the strip towards its edges.
#pragma once

#include "paint/brush/BasicPenShape.h"

class TexturePattern;

/// (1 - 4 offset^2) limited to 0 to 1, raised to 8 falloff^2; `offset` runs across the strip from
/// -0.5 to 0.5.
float StripWeight(float offset, float falloff);

class PictPen : public BasicPenShape {
public:
    /// Colour = the colour picture / 255 with its fourth component faded by the strip weight;
    /// channels = (depth, specular, 0, 0) from the second components of the depth and specular
    /// pictures (depth 0 and specular 1 where a picture is missing). x and y run from -0.5 to 0.5.
    void GetWeight8D(float x, float y, comms::cVec4& color, comms::cVec4& channels) const override;

    // Not owned; the tool fills them for one application.
    TexturePattern* Color = nullptr;
    TexturePattern* Depth = nullptr;
    TexturePattern* Specular = nullptr;
    float Extrusion = 0;
    float Falloff = 0;
};
