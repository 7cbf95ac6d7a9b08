#include "retopo/quad/raster/RasterOpGeo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr int kSubBits = 10;                 // positions are kept in 1/1024 steps
constexpr double kSub = 1 << kSubBits;
constexpr double kLimit = double(1 << 30);   // fixed-point magnitude that keeps edge products in 64 bits
constexpr long long kMaxPoints = 1000000000;

// Fixed-point position: floor(v * 1024); false when v is not finite or too large.
bool Fixed(float v, std::int64_t& out) {
    const double s = std::floor(double(v) * kSub);
    if (!std::isfinite(s) || std::fabs(s) >= kLimit) return false;
    out = static_cast<std::int64_t>(s);
    return true;
}

struct Edge {
    std::int64_t x0, y0, dx, dy;
    bool owned;  // a point exactly on this edge belongs to the triangle
    Edge(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by)
        : x0(ax), y0(ay), dx(bx - ax), dy(by - ay), owned(dy < 0 || (dy == 0 && dx > 0)) {}
    // Positive on the inner side of a counter-clockwise triangle.
    std::int64_t At(std::int64_t px, std::int64_t py) const { return dx * (py - y0) - dy * (px - x0); }
    bool Covers(std::int64_t e) const { return e > 0 || (e == 0 && owned); }
};

// Smallest lattice coordinate at or above a fixed-point value, largest at or below.
std::int64_t CeilLattice(std::int64_t f) { return -((-f) >> kSubBits); }
std::int64_t FloorLattice(std::int64_t f) { return f >> kSubBits; }

} // namespace

void RasterOpGeo::Rasterize(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c) {
    std::int64_t p[3][2];
    const comms::cVec3* v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        if (!Fixed(v[i]->x, p[i][0]) || !Fixed(v[i]->y, p[i][1]) || !std::isfinite(v[i]->z)) return;
    }
    const std::int64_t area = (p[1][0] - p[0][0]) * (p[2][1] - p[0][1]) - (p[2][0] - p[0][0]) * (p[1][1] - p[0][1]);
    if (area == 0) return;
    // The edges are walked counter-clockwise whatever the corners' order.
    const int i1 = area > 0 ? 1 : 2, i2 = area > 0 ? 2 : 1;
    const Edge e0(p[0][0], p[0][1], p[i1][0], p[i1][1]);   // opposite corner i2
    const Edge e1(p[i1][0], p[i1][1], p[i2][0], p[i2][1]); // opposite corner 0
    const Edge e2(p[i2][0], p[i2][1], p[0][0], p[0][1]);   // opposite corner i1
    const std::int64_t loX = CeilLattice(std::min({p[0][0], p[1][0], p[2][0]}));
    const std::int64_t hiX = FloorLattice(std::max({p[0][0], p[1][0], p[2][0]}));
    const std::int64_t loY = CeilLattice(std::min({p[0][1], p[1][1], p[2][1]}));
    const std::int64_t hiY = FloorLattice(std::max({p[0][1], p[1][1], p[2][1]}));
    if (hiX < loX || hiY < loY) return;
    if (double(hiX - loX + 1) * double(hiY - loY + 1) > double(kMaxPoints)) return;

    const double inv = 1.0 / double(std::llabs(area));
    const float zMin = std::min({a.z, b.z, c.z}), zMax = std::max({a.z, b.z, c.z});
    for (std::int64_t y = loY; y <= hiY; ++y) {
        const std::int64_t fy = y * (std::int64_t(1) << kSubBits);
        for (std::int64_t x = loX; x <= hiX; ++x) {
            const std::int64_t fx = x * (std::int64_t(1) << kSubBits);
            const std::int64_t w0 = e1.At(fx, fy), wi1 = e2.At(fx, fy), wi2 = e0.At(fx, fy);
            if (!e1.Covers(w0) || !e2.Covers(wi1) || !e0.Covers(wi2)) continue;
            const double wb = double(i1 == 1 ? wi1 : wi2) * inv, wc = double(i1 == 1 ? wi2 : wi1) * inv;
            const double z = double(a.z) + wb * double(b.z - a.z) + wc * double(c.z - a.z);
            const float depth = std::clamp(static_cast<float>(z), zMin, zMax);
            OnPoint(static_cast<int>(x), static_cast<int>(y), depth, static_cast<float>(wb), static_cast<float>(wc));
        }
    }
}
