// The shared ray-triangle test and the closest point of a triangle.
#include "framework/core/TriangleQueries.h"

#include <algorithm>
#include <cfloat>

using comms::cVec3;

float RayTri(const cVec3& origin, const cVec3& dir, const cVec3& a, const cVec3& b, const cVec3& c, float& u,
             float& v) {
    const cVec3 e1 = b - a, e2 = c - a;
    const cVec3 p = cVec3::Cross(dir, e2);
    const float det = cVec3::Dot(e1, p);
    if (det == 0) return FLT_MAX;
    // Far from the world origin the products lose their low digits: work from the point of the
    // line nearest to the world origin, taken relative to a.
    const float along = cVec3::Dot(origin, dir);
    const cVec3 o = origin - dir * along - a;
    u = cVec3::Dot(o, p) / det;
    if (double(u) < -0.001 || double(u) > 1.001) return FLT_MAX;
    const cVec3 q = cVec3::Cross(o, e1);
    v = cVec3::Dot(dir, q) / det;
    if (double(v) < -0.001 || double(u) + double(v) > 1.001) return FLT_MAX;
    return cVec3::Dot(e2, q) / det - along;
}

cVec3 GetNearestPointToTriangle(cVec3 p, cVec3 a, cVec3 b, cVec3 c) {
    // Regions of the plane around the triangle in the parameters (s, t) of a + e0 s + e1 t.
    const cVec3 e0 = b - a, e1 = c - a, d = a - p;
    const float A = cVec3::Dot(e0, e0), B = cVec3::Dot(e0, e1), C = cVec3::Dot(e1, e1);
    const float D = cVec3::Dot(e0, d), E = cVec3::Dot(e1, d);
    const float det = A * C - B * B;
    float s = B * E - C * D, t = B * D - A * E;
    const auto clamp01 = [](float x) { return std::min(1.0f, std::max(0.0f, x)); };
    // The edge t = 0 (s free), s = 0 (t free) and s + t = 1.
    const auto onT0 = [&] { return A > 0 ? clamp01(-D / A) : 0.0f; };
    const auto onS0 = [&] { return C > 0 ? clamp01(-E / C) : 0.0f; };
    const auto onDiagonal = [&](float& ss, float& tt) {
        const float numer = (C + E) - (B + D), denom = A - 2 * B + C;
        ss = denom > 0 ? clamp01(numer / denom) : (numer > 0 ? 1.0f : 0.0f);
        tt = 1 - ss;
    };
    if (!(det > 0)) {
        // A degenerate triangle: the best of its three edges as segments.
        const auto onSegment = [](const cVec3& q, const cVec3& x, const cVec3& y) {
            const cVec3 e = y - x;
            const float l = e.LengthSq();
            const float k = l > 0 ? std::min(1.0f, std::max(0.0f, cVec3::Dot(q - x, e) / l)) : 0.0f;
            return x + e * k;
        };
        const cVec3 candidates[3] = {onSegment(p, a, b), onSegment(p, b, c), onSegment(p, c, a)};
        cVec3 best = candidates[0];
        for (const cVec3& q : candidates)
            if (cVec3::DistanceSq(q, p) < cVec3::DistanceSq(best, p)) best = q;
        return best;
    }
    if (s + t <= det) {
        if (s < 0) {
            if (t < 0) {
                // Region 4: the corner a, or the nearer of the two edges through it.
                if (D < 0) {
                    s = onT0();
                    t = 0;
                } else {
                    s = 0;
                    t = onS0();
                }
            } else {
                s = 0;  // region 3
                t = onS0();
            }
        } else if (t < 0) {
            s = onT0();  // region 5
            t = 0;
        } else {
            s /= det;  // region 0: inside
            t /= det;
        }
    } else if (s < 0) {
        // Region 2: the diagonal or the edge s = 0.
        const float tmp0 = B + D, tmp1 = C + E;
        if (tmp1 > tmp0) {
            onDiagonal(s, t);
        } else {
            s = 0;
            t = onS0();
        }
    } else if (t < 0) {
        // Region 6: the diagonal or the edge t = 0.
        const float tmp0 = B + E, tmp1 = A + D;
        if (tmp1 > tmp0) {
            onDiagonal(s, t);
        } else {
            s = onT0();
            t = 0;
        }
    } else {
        onDiagonal(s, t);  // region 1
    }
    return a + e0 * s + e1 * t;
}
