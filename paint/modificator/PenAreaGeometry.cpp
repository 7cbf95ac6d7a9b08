// The segment queries run for every point under the pen: plain float arithmetic, no allocation.
#include "paint/modificator/PenAreaGeometry.h"

#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenHooks.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/UVReference.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

// Works on its own copy of p: the projection overwrites it with window x, y and depth, which the
// weight lookup then reads.
float PointWeightInRct(Rct&, comms::cVec3 p, float) {
    WorldToScreenSpaceZ(p);
    return GeneralPen::GetSelWeightZ(p.x, p.y, p.z);
}

float PointWeightInRctUV(Rct&, comms::cVec2 uv, float) {
    // Without the hook there is no UV view to map into, so the point counts as unselected.
    if (PenHooks::UVToS == nullptr) return 0;
    ConvToRefUV(uv);
    comms::cVec3 s(uv.x, uv.y, 0);
    PenHooks::UVToS(s);
    return GeneralPen::GetSelWeight(s.x, s.y);
}

// Screen bounds of the projected corners against r. The bits of c choose Min or Max per axis: c =
// 5 takes Max.x, Min.y, Max.z. The bounds can be wider than the box's outline, so a true answer
// may still be a near miss.
bool ABInRct(Rct& r, AABoundBox& box, float scale) {
    float x0 = 100000, y0 = 100000, x1 = -100000, y1 = -100000;
    for (int c = 0; c < 8; ++c) {
        comms::cVec3 p((c & 1) ? box.Max.x : box.Min.x, (c & 2) ? box.Max.y : box.Min.y, (c & 4) ? box.Max.z : box.Min.z);
        p *= scale;
        WorldToScreenSpace(p);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return !(x0 > r.x + r.width || r.x > x1 || y0 > r.y + r.height || r.y > y1);
}

namespace {

bool Overlap(const Rct& a, const Rct& b) {
    return !(b.x > a.x + a.width || a.x > b.x + b.width || b.y > a.y + a.height || a.y > b.y + b.height);
}

// The multiple of `tile` that brings centre a nearest to centre b, found by whole steps.
float NearestShift(float a, float b, float tile) {
    float shift = 0;
    float best = std::fabs(a - b);
    bool moved = false;
    // With a = 10, b = 250, tile = 100 the distance falls 240, 140, 40 and would then rise to 60,
    // so the shift is 200. The strict comparison ends the loop on a tie and for a tile of 0.
    while (std::fabs(a + shift + tile - b) < best) {
        shift += tile;
        best = std::fabs(a + shift - b);
        moved = true;
    }
    if (moved) return shift;
    while (std::fabs(a + shift - tile - b) < best) {
        shift -= tile;
        best = std::fabs(a + shift - b);
    }
    return shift;
}

} // namespace

// Each axis is shifted on its own. Testing the one nearest copy is enough, because overlap depends
// only on the distance between centres and farther copies have larger ones.
bool TiledOverlap(Rct a, Rct b, float tileW, float tileH) {
    if (Overlap(a, b)) return true;
    a.x += NearestShift(a.x + a.width / 2, b.x + b.width / 2, tileW);
    a.y += NearestShift(a.y + a.height / 2, b.y + b.height / 2, tileH);
    return Overlap(a, b);
}

comms::cVec3 GetPointToLineDV(comms::cVec3 p, comms::cVec3 a, comms::cVec3 b, float& t) {
    const comms::cVec3 d = b - a;
    const float l2 = d.LengthSq();
    if (l2 == 0) {
        t = 0.5f;
        return p - a;
    }
    const float j = comms::cVec3::Dot(p - a, d) / l2;
    // t keeps the raw parameter while the vector is clamped: a = (0,0,0), b = (4,0,0), p = (6,3,0)
    // gives t = 1.5 and the vector (2,3,0).
    t = j;
    if (j < 0) return p - a;
    if (j > 1) return p - b;
    return p - (a + d * j);
}

namespace {

// 1 / sqrt(x) from the bit pattern estimate and one Newton step.
float FastInvSqrt(float x) {
    std::uint32_t i;
    std::memcpy(&i, &x, sizeof i);
    i = 0x5f3759dfu - (i >> 1);
    float y;
    std::memcpy(&y, &i, sizeof y);
    return y * (1.5f - 0.5f * x * y * y);
}

} // namespace

comms::cVec3 GetPointToLineDV01(comms::cVec3 p, comms::cVec3 a, comms::cVec3 b, float& t) {
    const comms::cVec3 d = b - a;
    const float l2 = d.LengthSq();
    if (!(l2 > 0)) {
        t = 0;
        return p - a;
    }
    const float inv = FastInvSqrt(l2);
    const comms::cVec3 dir = d * inv;
    const float along = comms::cVec3::Dot(p - a, dir);
    // Using the same inv as dir cancels the approximation error in the end test and in t; only the
    // foot point carries it.
    const float length = l2 * inv;
    if (along <= 0) {
        t = 0;
        return p - a;
    }
    if (along >= length) {
        t = 1;
        return p - b;
    }
    t = along / length;
    return p - (a + dir * along);
}

float GetPointToLineDist3D(comms::cVec3 p, comms::cVec3 a, comms::cVec3 b, float& t) {
    const comms::cVec3 d = b - a;
    const float l2 = d.LengthSq();
    if (l2 == 0) {
        t = 0.5f;
        return (p - a).Length();
    }
    t = std::clamp(comms::cVec3::Dot(p - a, d) / l2, 0.f, 1.f);
    return (p - (a + d * t)).Length();
}

float GetPointToLineDist2D(comms::cVec2 p, comms::cVec2 a, comms::cVec2 b, float& t) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float l2 = dx * dx + dy * dy;
    if (l2 == 0) {
        t = 0.5f;
        return std::hypot(p.x - a.x, p.y - a.y);
    }
    t = std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.f, 1.f);
    return std::hypot(p.x - (a.x + dx * t), p.y - (a.y + dy * t));
}
