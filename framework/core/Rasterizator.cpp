/*
 * Cuts a triangle into pixel rows at their centre heights and sends the span between the outermost
 * edge crossings to `OnPoint` with interpolated depth. `Rasterize` scans twice, the second time
 * with x and y exchanged, and reports the corner pixels in between. `border` describes the pixel
 * being reported, so an override must read it during the call.
 */
#include "framework/core/Rasterizator.h"

#include "framework/core/cMath.h"

#include <cmath>

void Rasterizator::RasterizeInt(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c, bool swap) {
    const int ya = static_cast<int>(std::floor(a.y)), yb = static_cast<int>(std::floor(b.y)),
              yc0 = static_cast<int>(std::floor(c.y));
    const int rowMin = ::min(ya, ::min(yb, yc0));
    const int rowMax = ::max(ya, ::max(yb, yc0));
    const comms::cVec3* edges[3][2] = {{&a, &b}, {&b, &c}, {&c, &a}};
    for (int r = rowMin; r <= rowMax; ++r) {
        const float yc = r + 0.5f;
        float xmin = 1e8f, xmax = -1e8f, zmin = 0, zmax = 0;
        for (auto& e : edges) {
            const comms::cVec3& p0 = *e[0];
            const comms::cVec3& p1 = *e[1];
            // A horizontal edge fails both halves, so the divisor below is never zero. For an edge
            // from (0, 0) to (4, 4), row 1 has yc = 1.5, f = 0.375 and x = 1.5.
            if (!((p0.y <= yc && yc < p1.y) || (p1.y < yc && yc <= p0.y))) continue;
            const float f = (yc - p0.y) / (p1.y - p0.y);
            const float x = p0.x + (p1.x - p0.x) * f;
            const float z = p0.z + (p1.z - p0.z) * f;
            if (x < xmin) {
                xmin = x;
                zmin = z;
            }
            if (x > xmax) {
                xmax = x;
                zmax = z;
            }
        }
        if (xmax < xmin) continue;
        const int first = static_cast<int>(std::floor(xmin - margin));
        const int last = static_cast<int>(std::floor(xmax + margin));
        for (int k = first; k <= last; ++k) {
            const float xc = k + 0.5f;
            border = k == first || k == last;
            // Centres outside the two crossings take the end's depth instead of an extrapolated
            // one.
            const float z = xc <= xmin ? zmin : xc >= xmax ? zmax : zmin + (xc - xmin) * (zmax - zmin) / (xmax - xmin);
            if (swap)
                OnPoint(r, k, z);
            else
                OnPoint(k, r, z);
        }
    }
    border = false;
}

void Rasterizator::RasterizeFast(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c) {
    border = false;
    RasterizeInt(a, b, c, false);
}

void Rasterizator::Rasterize(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c) {
    border = false;
    RasterizeInt(a, b, c, false);
    border = true;
    // A triangle that crosses no row or column centre still yields these pixels.
    for (const comms::cVec3* p : {&a, &b, &c})
        OnPoint(static_cast<int>(std::floor(p->x)), static_cast<int>(std::floor(p->y)), p->z);
    border = false;
    // The corners are by-value copies, so the caller's stay as they were; `swap` restores the
    // order in `OnPoint`.
    std::swap(a.x, a.y);
    std::swap(b.x, b.y);
    std::swap(c.x, c.y);
    RasterizeInt(a, b, c, true);
    border = false;
}
