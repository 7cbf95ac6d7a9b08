/// The smoothing steps the fill tool's routines and its connected fill share: the average of
/// a texel's four edge neighbours in one layer, blending a texel value toward it, and the
/// smoothing of a surface point toward its neighbourhood.
#pragma once

#include "framework/core/cVec4.h"

class ModelPointsScope;
struct ModPointInfo;
struct OneLayerPoint2D;

namespace FillPointSteps {

struct TexelAverage {
    /// The alpha-weighted colour with the mean alpha in w, clamped to 0..255.
    comms::cVec4 Colour = comms::cVec4(0, 0, 0, 0);
    float Alpha = 0, Depth = 0, Specular = 0;
    int Count = 0;
};

/// Averages the layer's values of the edge neighbours of texel (x, y); a neighbour without a
/// texel is skipped, a seam copy is followed to its texel. False when none was found.
bool AverageTexelNeighbours(ModelPointsScope& scope, int layer, int x, int y, TexelAverage& out);
/// v becomes avg * w + v * (1 - w) in the chosen channels; the alpha byte stays with `lockAlpha`.
void BlendTexel(OneLayerPoint2D& v, const TexelAverage& avg, float w, bool colour, bool depth, bool specular,
                bool lockAlpha);
/// The point's current-layer value becomes e * its neighbourhood's average + (1 - e) * itself.
void SmoothVertex(ModPointInfo& p, float e, bool colour, bool depth, bool specular);

} // namespace FillPointSteps
