/*
 * Reports the integer points a triangle covers, each with its depth and the weights of the second
 * and third corner. The corners are brought to one winding for `halfspace::Cover`, and the
 * callback solves for the weights in that order, then undoes the swap.
 */
#include "retopo/quad/raster/RasterOpGeoUV.h"

#include "retopo/quad/raster/HalfSpaceCover.h"

#include <cmath>
#include <utility>

void RasterOpGeoUV::OnPoint(int, int, float, float, float) {}

void RasterOpGeoUV::Rasterize(comms::cVec3 p0, comms::cVec3 p1, comms::cVec3 p2) {
    const float s = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
    if (s == 0) return;
    const bool swapped = s > 0;
    if (swapped) std::swap(p1, p2);
    const comms::cVec3* p[3] = {&p0, &p1, &p2};
    std::int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        if (!std::isfinite(p[i]->z) || !halfspace::ToFixed(p[i]->x, X[i]) || !halfspace::ToFixed(p[i]->y, Y[i])) return;
    }
    const comms::cVec3 e1 = p1 - p0, e2 = p2 - p0;
    const float det = e1.x * e2.y - e2.x * e1.y;
    const float dz1 = p1.z - p0.z, dz2 = p2.z - p0.z;
    halfspace::Cover(X, Y, false, [&](std::int64_t x, std::int64_t y) {
        const float dx = float(x) - p0.x, dy = float(y) - p0.y;
        float w1 = (dx * e2.y - dy * e2.x) / det, w2 = (dy * e1.x - dx * e1.y) / det;
        // For (0, 0), (4, 0), (0, 4) the corners are swapped; point (1, 2) gives 0.5 and 0.25,
        // exchanged back to 0.25 and 0.5.
        if (swapped) std::swap(w1, w2);
        const float z = p0.z + dx * (e2.y * dz1 - e1.y * dz2) / det + dy * (e1.x * dz2 - e2.x * dz1) / det;
        OnPoint(int(x), int(y), z, w1, w2);
    });
}
