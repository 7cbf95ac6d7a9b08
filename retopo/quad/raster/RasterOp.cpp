#include "retopo/quad/raster/RasterOp.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kMaxCoord = 100000.0f;
constexpr int kMaxRowSpan = 2000;

// What the edges carry to a row's span ends: position, value and the weights of corners p1, p2.
struct Carried {
    float x, z, u, v;
};

Carried Mix(const Carried& p, const Carried& q, float t) {
    return Carried{p.x + (q.x - p.x) * t, p.z + (q.z - p.z) * t, p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
}

bool Within(float c) { return c >= -kMaxCoord && c <= kMaxCoord; }

} // namespace

bool InRange(const comms::cVec3& v) {
    // Written so that a NaN or an infinity in any coordinate fails: neither has a row to go to.
    return Within(v.x) && Within(v.y) && Within(v.z);
}

void RasterOp::OnPoint(int, int, float, float, float) {}

void RasterOp::RasterizePt(comms::cVec3 p) {
    const float x = std::floor(p.x + 0.5f), y = std::floor(p.y + 0.5f);
    // No range test, but a position that is no int (a NaN, or beyond 2^31) has no pixel to go to.
    if (!(x >= -2147483648.0f && x < 2147483648.0f && y >= -2147483648.0f && y < 2147483648.0f)) return;
    OnPoint(int(x), int(y), p.z, 0, 0);
}

void RasterOp::Rasterize(comms::cVec3 p0, comms::cVec3 p1, comms::cVec3 p2) {
    if (!InRange(p0) || !InRange(p1) || !InRange(p2)) return;
    if (VerticesOnly) {
        OnPoint(int(std::floor(p0.x)), int(std::floor(p0.y)), p0.z, 0, 0);
        OnPoint(int(std::floor(p1.x)), int(std::floor(p1.y)), p1.z, 1, 0);
        OnPoint(int(std::floor(p2.x)), int(std::floor(p2.y)), p2.z, 0, 1);
        return;
    }
    const comms::cVec3* pos[3] = {&p0, &p1, &p2};
    const Carried corner[3] = {{p0.x, p0.z, 0, 0}, {p1.x, p1.z, 1, 0}, {p2.x, p2.z, 0, 1}};
    const int r0 = int(std::floor(p0.y)), r1 = int(std::floor(p1.y)), r2 = int(std::floor(p2.y));
    const int yMin = std::min(r0, std::min(r1, r2)), yMax = std::max(r0, std::max(r1, r2));
    if (yMax - yMin > kMaxRowSpan) return;
    for (int k = yMin; k <= yMax; ++k) {
        const float yc = float(k) + 0.5001f;
        Carried left{1000000.0f, 0, 0, 0}, right{-1000000.0f, 0, 0, 0};
        for (int e = 0; e < 3; ++e) {
            const int from = e, to = (e + 1) % 3;
            const float a = pos[from]->y, b = pos[to]->y;
            // An edge running to larger y takes a corner on the sample line at its start only,
            // one running to smaller y at neither end, so each corner row is cut consistently.
            if (!((a <= yc && yc < b) || (b < yc && yc < a))) continue;
            // Measured from the lower end whichever way the edge runs, so that two triangles
            // sharing it find the same crossing to the last bit and cover its pixels once.
            const Carried at = a < b ? Mix(corner[from], corner[to], (yc - a) / (b - a))
                                     : Mix(corner[to], corner[from], (yc - b) / (a - b));
            if (at.x < left.x) left = at;
            if (at.x > right.x) right = at;
        }
        if (!(right.x > left.x)) continue;
        const int xs = int(std::floor(left.x + 0.4999f)), xe = int(std::floor(right.x + 0.4999f));
        const float span = right.x - left.x;
        for (int x = xs; x < xe; ++x) {
            const float s = (float(x) + 0.5f - left.x) / span;
            OnPoint(x, k, left.z + s * (right.z - left.z), left.u + s * (right.u - left.u),
                    left.v + s * (right.v - left.v));
        }
    }
}
