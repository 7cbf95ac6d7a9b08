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
    /// Nothing when a corner fails `InRange` or the corners' rows lie more than 2000 apart.
    /// With `VerticesOnly` each corner alone is drawn: `OnPoint` once at (floor x, floor y) of
    /// p0, p1 and p2 with the weights (0, 0), (1, 0) and (0, 1).
    void Rasterize(comms::cVec3 p0, comms::cVec3 p1, comms::cVec3 p2);
    /// One `OnPoint` at the pixel nearest to p (halves round up), with p's z and weights 0; no
    /// range test, only a position that is not a number or does not fit an int draws nothing.
    void RasterizePt(comms::cVec3 p);

    /// One covered pixel: its position, the interpolated value and the weights of corners p1, p2.
    virtual void OnPoint(int x, int y, float z, float u, float v);

    /// Draws only the pixels that hold the corners (for layouts where each corner is a texel).
    bool VerticesOnly = false;
};

/// Whether a corner can be rasterised: x, y and z finite and within -100000..100000.
bool InRange(const comms::cVec3& v);
