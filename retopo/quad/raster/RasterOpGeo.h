/// `RasterOpGeo`: visits the integer lattice points that a triangle covers in its plane, with
/// the triangle's depth at each; a subclass receives them in `OnPoint`. Neighbouring triangles
/// that share an edge visit each point of it once between them (top-left rule).
#pragma once

#include "framework/core/cVec3.h"

class RasterOpGeo {
public:
    virtual ~RasterOpGeo() = default;

    /// x and y of the corners are plane positions (rounded down to 1/1024), z a depth. Calls
    /// `OnPoint` once for every integer point strictly inside the triangle or on an edge that
    /// the top-left rule gives it, with the depth interpolated over the triangle's plane and
    /// clamped to the corners' range. Nothing for a triangle of zero area at that precision, a
    /// corner that is not finite or lies beyond 2^30 / 1024, or a box of more than 10^9 points.
    void Rasterize(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c);

    /// One covered point: lattice position, depth, and the barycentric weights of corners b and c.
    virtual void OnPoint(int x, int y, float depth, float wb, float wc) = 0;
};
