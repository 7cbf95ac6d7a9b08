/// The walk over a selection outline shared by the curve buffer builds: its integer bounds and
/// its edges in grid coordinates, left end first, skipping the edge after a contour's last point.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ui/tools/PenSelection.h"

#include <algorithm>
#include <cmath>

/// A coordinate truncated to an integer; NaN gives 0 and far values stop at +-1e8, so that a
/// damaged outline cannot overflow the grid arithmetic.
inline int TruncCoord(float v) {
    if (!(v == v)) return 0;
    return static_cast<int>(std::clamp(v, -1e8f, 1e8f));
}

/// Sizes a grid of w x h cells; false (grid left empty) when it is empty or above 2^26 cells.
inline bool GridFits(long long w, long long h) { return w > 0 && h > 0 && w * h <= (1ll << 26); }

/// Bounds of the points' coordinates truncated to integers (x and y exchanged with `swap`).
inline void OutlineBounds(const DynArray<OneSelPoint, 15>& points, bool swap, int& minx, int& miny, int& maxx,
                          int& maxy) {
    minx = miny = 2147483647;
    maxx = maxy = -2147483647 - 1;
    for (int k = 0; k < points.NValues; ++k) {
        const int x = TruncCoord(swap ? points[k].y : points[k].x);
        const int y = TruncCoord(swap ? points[k].x : points[k].y);
        minx = std::min(minx, x);
        miny = std::min(miny, y);
        maxx = std::max(maxx, x);
        maxy = std::max(maxy, y);
    }
}

/// Calls fn(x1, y1, x2, y2) for every edge of the outline relative to (x0, y0), x1 <= x2.
template <class F>
void ForEachOutlineEdge(const DynArray<OneSelPoint, 15>& points, bool swap, int x0, int y0, F fn) {
    const int n = points.NValues;
    for (int k = 0; k < n; ++k) {
        const OneSelPoint& a = points[k];
        if (a.LastPoint) continue;
        const OneSelPoint& b = points[(k + 1) % n];
        float x1 = (swap ? a.y : a.x) - x0, y1 = (swap ? a.x : a.y) - y0;
        float x2 = (swap ? b.y : b.x) - x0, y2 = (swap ? b.x : b.y) - y0;
        if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) continue;
        if (x1 > x2) {
            std::swap(x1, x2);
            std::swap(y1, y2);
        }
        fn(x1, y1, x2, y2);
    }
}
