/// `RasterOpGeoUV`: the planar triangle rasterizer whose samples carry the barycentric weights
/// of the second and third corner; subclasses receive the covered integer points in `OnPoint`.
#pragma once

#include "framework/core/cVec3.h"

class RasterOpGeoUV {
public:
    virtual ~RasterOpGeoUV() = default;

    /// Visits the integer points of the triangle's x-y projection (corners at 1/1024, the same
    /// fill rule as `RasterOpGeo`) and calls `OnPoint(x, y, z, w1, w2)` with the plane's z and
    /// the weights w1 of p1 and w2 of p2, whatever the winding: P = p0 + w1 (p1 - p0) +
    /// w2 (p2 - p0). Nothing for a zero-area triangle or a coordinate that is not finite; the
    /// box is not limited, so callers keep their triangles small.
    void Rasterize(comms::cVec3 p0, comms::cVec3 p1, comms::cVec3 p2);

    /// One covered point: lattice position, depth and the weights of p1 and p2.
    virtual void OnPoint(int x, int y, float z, float u, float v);
};
