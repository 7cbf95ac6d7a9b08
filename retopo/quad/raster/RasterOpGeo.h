/// `RasterOpGeo`: visits the integer lattice points that a triangle covers in its plane, with
/// the triangle's depth at each; a subclass receives them in `OnPoint`. Neighbouring triangles
/// that share an edge visit each point of it once between them.
#pragma once

#include "framework/core/cVec.h"
#include "framework/core/cVec3.h"

class RasterOpGeo {
public:
    virtual ~RasterOpGeo() = default;

    /// x and y of the corners are plane positions (rounded down to 1/1024), z a depth. Calls
    /// `OnPoint(x, y, z, 0, 0)` once for every integer point strictly inside the triangle or on
    /// an edge that the fill rule gives it (the edges facing smaller x, and a horizontal edge
    /// facing smaller y), with the depth of the corners' plane clamped to their range. Nothing
    /// for a triangle of zero area at that precision, a coordinate that is not finite or not
    /// representable at 1/1024 in 32 bits, or a bounding box of more than 10^9 points.
    void Rasterize(comms::cVec3 p0, comms::cVec3 p1, comms::cVec3 p2);
    /// The same for fixed-point corners whose x and y carry `shift` fraction bits (11..30; other
    /// shifts draw nothing), rounded to 1/1024 for the coverage; the third component is unused.
    /// The depth is the plane through the full-precision corners, not clamped.
    void iRasterize(comms::cVec<int, 3> a, float za, comms::cVec<int, 3> b, float zb, comms::cVec<int, 3> c,
                    float zc, int shift);
    /// A variant of `Rasterize` that orients the triangle on the float corners, measures from the
    /// whole pixel of p0, and gives the plane's depth in single precision, not clamped.
    void Rasterize2(comms::cVec3 p0, comms::cVec3 p1, comms::cVec3 p2);

    /// One covered point: lattice position and depth; the last two arguments are 0.
    virtual void OnPoint(int x, int y, float z, float u, float v);
};
