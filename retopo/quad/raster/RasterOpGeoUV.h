/// `RasterOpGeoUV`: the planar triangle rasterizer whose samples carry the barycentric weights
/// of the second and third corner; subclasses receive the covered integer points in `OnPoint`.
#pragma once

#include "retopo/quad/raster/RasterOpGeo.h"

/// `Rasterize(a, b, c)` visits the integer points of the triangle's x-y projection (corners at
/// 1/1024 precision, top-left rule) and calls `OnPoint(x, y, z, u, v)` with the plane-interpolated
/// third coordinate and the weights u of b and v of c; a zero-area triangle gives nothing.
class RasterOpGeoUV : public RasterOpGeo {};
