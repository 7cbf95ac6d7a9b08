#include "retopo/quad/raster/RasterOp.h"

#include <cmath>

namespace {

// What the edges carry to a row's span ends: position, value and the weights of corners b, c.
struct Carried {
    float x, value, w1, w2;
};

Carried Mix(const Carried& p, const Carried& q, float t) {
    return Carried{p.x + (q.x - p.x) * t, p.value + (q.value - p.value) * t, p.w1 + (q.w1 - p.w1) * t,
                   p.w2 + (q.w2 - p.w2) * t};
}

bool Usable(const comms::cVec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && std::fabs(v.x) <= RasterOp::kMaxCoord &&
           std::fabs(v.y) <= RasterOp::kMaxCoord;
}

} // namespace

void RasterOp::Rasterize(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c) {
    if (!Usable(a) || !Usable(b) || !Usable(c)) return;
    if (PointMode) {
        OnPoint(int(std::floor(a.x)), int(std::floor(a.y)), a.z, 0, 0);
        OnPoint(int(std::floor(b.x)), int(std::floor(b.y)), b.z, 1, 0);
        OnPoint(int(std::floor(c.x)), int(std::floor(c.y)), c.z, 0, 1);
        return;
    }
    const comms::cVec3* pos[3] = {&a, &b, &c};
    const Carried corner[3] = {{a.x, a.z, 0, 0}, {b.x, b.z, 1, 0}, {c.x, c.z, 0, 1}};
    const float yMin = std::fmin(a.y, std::fmin(b.y, c.y)), yMax = std::fmax(a.y, std::fmax(b.y, c.y));
    const int k0 = int(std::floor(yMin)), k1 = int(std::floor(yMax));
    if (k1 - k0 + 1 > kMaxRows) return;
    for (int k = k0; k <= k1; ++k) {
        const float yk = float(k) + 0.5001f;
        bool any = false;
        Carried left{}, right{};
        for (int e = 0; e < 3; ++e) {
            const int p = e, q = (e + 1) % 3;
            const float py = pos[p]->y, qy = pos[q]->y;
            if (py == qy || yk < std::fmin(py, qy) || yk > std::fmax(py, qy)) continue;
            const Carried at = Mix(corner[p], corner[q], (yk - py) / (qy - py));
            if (!any || at.x < left.x) left = at;
            if (!any || at.x > right.x) right = at;
            any = true;
        }
        if (!any) continue;
        const int x0 = int(std::floor(left.x + 0.4999f)), x1 = int(std::floor(right.x + 0.4999f));
        const float span = right.x - left.x;
        for (int x = x0; x < x1; ++x) {
            const Carried v = span > 0 ? Mix(left, right, (float(x) + 0.5f - left.x) / span) : left;
            OnPoint(x, k, v.value, v.w1, v.w2);
        }
    }
}
