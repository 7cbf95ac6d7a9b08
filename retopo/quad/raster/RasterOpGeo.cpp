/*
 * Turns a triangle into one `OnPoint` call per covered integer point, with the depth of the
 * corners' plane there. Each entry point brings the corners to one winding by swapping the second
 * and third, moves the origin to the first corner's whole pixel and hands fixed-point corners to
 * `halfspace::Cover`. The callback gets points relative to that pixel, evaluates the plane and
 * adds the pixel back. The entry points differ in the precision of the winding test and of the
 * depth.
 */
#include "retopo/quad/raster/RasterOpGeo.h"

#include "retopo/quad/raster/HalfSpaceCover.h"

#include <algorithm>
#include <cmath>
#include <utility>

using halfspace::kBits;

namespace {

// The whole pixel at or below a fixed-point coordinate, as a fixed-point value.
std::int64_t PixelFloor(std::int64_t v) { return v & ~(halfspace::kOne - 1); }

bool Finite(const comms::cVec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

} // namespace

void RasterOpGeo::OnPoint(int, int, float, float, float) {}

void RasterOpGeo::Rasterize(comms::cVec3 p0, comms::cVec3 p1, comms::cVec3 p2) {
    comms::cVec3 p[3] = {p0, p1, p2};
    std::int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        if (!Finite(p[i]) || !halfspace::ToFixed(p[i].x, X[i]) || !halfspace::ToFixed(p[i].y, Y[i])) return;
    }
    // Taken from the rounded corners that `Cover` works on, so a sliver that rounding flattens is
    // dropped and one that it flips still gets the right winding.
    const std::int64_t s = halfspace::Orientation(X, Y);
    if (s == 0) return;
    if (s > 0) {
        std::swap(p[1], p[2]), std::swap(X[1], X[2]), std::swap(Y[1], Y[2]);
    }
    // Measuring from the whole pixel of p0 keeps the depth plane's float arithmetic small.
    const std::int64_t OX = PixelFloor(X[0]), OY = PixelFloor(Y[0]);
    // Exact below zero too: x = -0.25 is -256 in steps of 1/1024, its pixel floor is -1024, so px
    // is -1 and rx 0.75.
    const int px = int(OX >> kBits), py = int(OY >> kBits);
    double rx[3], ry[3];
    for (int i = 0; i < 3; ++i) {
        X[i] -= OX, Y[i] -= OY;
        rx[i] = double(p[i].x - float(px)), ry[i] = double(p[i].y - float(py));
    }
    const double e1x = rx[1] - rx[0], e1y = ry[1] - ry[0], e1z = double(p[1].z) - double(p[0].z);
    const double e2x = rx[2] - rx[0], e2y = ry[2] - ry[0], e2z = double(p[2].z) - double(p[0].z);
    const double det = e1x * e2y - e2x * e1y;
    // Slopes of the plane by Cramer's rule: e1 = (0, 4, 0) and e2 = (4, 0, 8) give det -16, gx 2
    // and gy 0.
    const double gx = (e2y * e1z - e1y * e2z) / det, gy = (e2z * e1x - e1z * e2x) / det;
    // Coverage uses rounded corners, so a covered point can lie just outside the real triangle,
    // where a steep plane would overshoot the corners' depths.
    const double zMin = std::min({p[0].z, p[1].z, p[2].z}), zMax = std::max({p[0].z, p[1].z, p[2].z});
    halfspace::Cover(X, Y, true, [&](std::int64_t x, std::int64_t y) {
        const double z = gx * (double(x) - rx[0]) + gy * (double(y) - ry[0]) + double(p[0].z);
        // fmax before fmin: a plane that float rounding left degenerate gives the lowest depth,
        // never a NaN.
        OnPoint(px + int(x), py + int(y), float(std::fmin(std::fmax(z, zMin), zMax)), 0, 0);
    });
}

void RasterOpGeo::iRasterize(comms::cVec<int, 3> a, float za, comms::cVec<int, 3> b, float zb, comms::cVec<int, 3> c,
                             float zc, int shift) {
    if (shift < 11 || shift > 30) return;
    std::int64_t full[3][2] = {{a[0], a[1]}, {b[0], b[1]}, {c[0], c[1]}};
    float z[3] = {za, zb, zc};
    std::int64_t X[3], Y[3];
    // Half a step of 1/1024, so the shift below rounds to nearest: with shift 16, half is 32 and
    // 65568 becomes 65600 >> 6 = 1025, while 65567 becomes 1024.
    const std::int64_t half = std::int64_t(1) << (shift - 11);
    for (int i = 0; i < 3; ++i) {
        X[i] = (full[i][0] + half) >> (shift - kBits);
        Y[i] = (full[i][1] + half) >> (shift - kBits);
    }
    const std::int64_t s = halfspace::Orientation(X, Y);
    if (s == 0) return;
    if (s > 0) {
        std::swap(full[1], full[2]), std::swap(z[1], z[2]), std::swap(X[1], X[2]), std::swap(Y[1], Y[2]);
    }
    const std::int64_t OX = PixelFloor(X[0]), OY = PixelFloor(Y[0]);
    const std::int64_t px = OX >> kBits, py = OY >> kBits;
    for (int i = 0; i < 3; ++i) {
        X[i] -= OX, Y[i] -= OY;
        // The full-precision corners move by the same whole pixels as X and Y, so plane and
        // coverage share one origin.
        full[i][0] -= px * (std::int64_t(1) << shift), full[i][1] -= py * (std::int64_t(1) << shift);
    }
    const double scale = 1.0 / double(std::int64_t(1) << shift);
    const double e1x = double(full[1][0] - full[0][0]) * scale, e1y = double(full[1][1] - full[0][1]) * scale;
    const double e2x = double(full[2][0] - full[0][0]) * scale, e2y = double(full[2][1] - full[0][1]) * scale;
    const double dz1 = double(z[1]) - double(z[0]), dz2 = double(z[2]) - double(z[0]);
    const double det = e1x * e2y - e2x * e1y;
    // Rounding can give collinear corners an area, so a nonzero s does not rule out a zero det
    // here.
    if (det == 0) return;
    const double gx = (e2y * dz1 - e1y * dz2) / det, gy = (dz2 * e1x - dz1 * e2x) / det;
    const double ax = double(full[0][0]) * scale, ay = double(full[0][1]) * scale;
    halfspace::Cover(X, Y, true, [&](std::int64_t x, std::int64_t y) {
        const double depth = gx * (double(x) - ax) + gy * (double(y) - ay) + double(z[0]);
        OnPoint(int(px + x), int(py + y), float(depth), 0, 0);
    });
}

void RasterOpGeo::Rasterize2(comms::cVec3 p0, comms::cVec3 p1, comms::cVec3 p2) {
    comms::cVec3 p[3] = {p0, p1, p2};
    const float s = (p[2].y - p[0].y) * (p[1].x - p[0].x) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    // An infinite or NaN x or y makes s non-finite as well; z is tested in the loop below.
    if (s == 0 || !std::isfinite(s)) return;
    if (s > 0) std::swap(p[1], p[2]);
    std::int64_t ox, oy;
    // Only the success of these conversions matters: it ensures that the whole pixel of p0 fits an
    // int before the casts.
    if (!halfspace::ToFixed(p[0].x, ox) || !halfspace::ToFixed(p[0].y, oy)) return;
    const int px = int(std::floor(p[0].x)), py = int(std::floor(p[0].y));
    std::int64_t X[3], Y[3];
    for (int i = 0; i < 3; ++i) {
        p[i].x -= float(px), p[i].y -= float(py);
        if (!std::isfinite(p[i].z) || !halfspace::ToFixed(p[i].x, X[i]) || !halfspace::ToFixed(p[i].y, Y[i])) return;
    }
    const comms::cVec3 e1 = p[1] - p[0], e2 = p[2] - p[0];
    const float det = e1.x * e2.y - e2.x * e1.y;
    const float gx = (e2.y * e1.z - e1.y * e2.z) / det, gy = (e2.z * e1.x - e1.z * e2.x) / det;
    halfspace::Cover(X, Y, true, [&](std::int64_t x, std::int64_t y) {
        OnPoint(px + int(x), py + int(y), gx * (float(x) - p[0].x) + gy * (float(y) - p[0].y) + p[0].z, 0, 0);
    });
}
