/// `RasterOp`: the scan-line triangle rasteriser; a subclass receives every covered pixel of a
/// triangle in `OnPoint`, with a value carried by the corners and the corners' weights there.
#pragma once

#include "framework/core/cVec3.h"

class RasterOp {
public:
    virtual ~RasterOp() = default;

    /// x and y of the corners are pixel positions, z a value per corner. Rows k from the lowest
    /// to the highest corner's row are cut at y = k + 0.5001; a row's span covers the pixels x
    /// from floor(left + 0.4999) up to, not including, floor(right + 0.4999), sampled at x + 0.5.
    /// Nothing for a coordinate that is not finite or lies outside -100000..100000, or for a
    /// triangle spanning more than `kMaxRows` rows.
    /// In point mode each corner alone is drawn: `OnPoint` once at (floor x, floor y) of a, b and
    /// c with the weights (0, 0), (1, 0) and (0, 1).
    void Rasterize(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c);

    /// One covered pixel: its position, the interpolated value and the weights of corners b, c.
    virtual void OnPoint(int x, int y, float value, float w1, float w2) = 0;

    /// Draws only the pixels that hold the corners (for layouts where each corner is a texel).
    bool PointMode = false;

    static constexpr int kMaxRows = 2000;
    static constexpr float kMaxCoord = 100000.0f;
};
