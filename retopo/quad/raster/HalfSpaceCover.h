/// The lattice coverage shared by the half-space rasterizers: which integer points a triangle
/// of fixed-point corners (10 fraction bits) covers, each point on a shared edge given to one side.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace halfspace {

constexpr int kBits = 10;
constexpr std::int64_t kOne = std::int64_t(1) << kBits;

/// floor(1024 v) into `out`; false when v is not finite or the result does not fit 32 bits.
inline bool ToFixed(double v, std::int64_t& out) {
    const double s = std::floor(v * double(kOne));
    if (!(s >= -2147483648.0 && s <= 2147483647.0)) return false;
    out = static_cast<std::int64_t>(s);
    return true;
}

/// Twice the signed area of the fixed-point triangle, positive for counter-clockwise corners
/// when y points up.
inline std::int64_t Orientation(const std::int64_t (&X)[3], const std::int64_t (&Y)[3]) {
    return (Y[2] - Y[0]) * (X[1] - X[0]) - (Y[1] - Y[0]) * (X[2] - X[0]);
}

/// Calls visit(x, y) for every lattice point of the clockwise (y up) triangle, rows ascending
/// and x ascending within a row. A point is covered when all three edge values are positive;
/// an edge with DY < 0, or DY = 0 and DX > 0, is biased by 1 so that it keeps its own points.
/// With `limitSize`, nothing when the bounding box holds more than 10^9 points.
template <class Visit>
void Cover(const std::int64_t (&X)[3], const std::int64_t (&Y)[3], bool limitSize, Visit&& visit) {
    const std::int64_t DX[3] = {X[0] - X[1], X[1] - X[2], X[2] - X[0]};
    const std::int64_t DY[3] = {Y[0] - Y[1], Y[1] - Y[2], Y[2] - Y[0]};
    auto lattice = [](std::int64_t lo) { return (lo + kOne - 1) >> kBits; };
    const std::int64_t minx = lattice(std::min(X[0], std::min(X[1], X[2])));
    const std::int64_t maxx = lattice(std::max(X[0], std::max(X[1], X[2])));
    const std::int64_t miny = lattice(std::min(Y[0], std::min(Y[1], Y[2])));
    const std::int64_t maxy = lattice(std::max(Y[0], std::max(Y[1], Y[2])));
    if (limitSize && float(maxx - minx) * float(maxy - miny) > 1e9f) return;
    if (miny >= maxy) return;
    // Edge values at the box's first point, measured from each edge's start so that they stay
    // exact (64 bits) for any box small enough to be walked.
    std::int64_t rowE[3];
    for (int k = 0; k < 3; ++k) {
        const bool keeps = DY[k] < 0 || (DY[k] == 0 && DX[k] > 0);
        rowE[k] = DX[k] * (miny * kOne - Y[k]) - DY[k] * (minx * kOne - X[k]) + (keeps ? 1 : 0);
    }
    for (std::int64_t y = miny; y < maxy; ++y) {
        std::int64_t e0 = rowE[0], e1 = rowE[1], e2 = rowE[2];
        for (std::int64_t x = minx; x < maxx; ++x) {
            if (e0 > 0 && e1 > 0 && e2 > 0) visit(x, y);
            e0 -= DY[0] * kOne, e1 -= DY[1] * kOne, e2 -= DY[2] * kOne;
        }
        for (int k = 0; k < 3; ++k) rowE[k] += DX[k] * kOne;
    }
}

} // namespace halfspace
