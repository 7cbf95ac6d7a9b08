// Closed triangle meshes for the voxelizer tests, wound with outward normals (b - a) x (c - a).
#pragma once

#include "framework/core/cVec3.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace pickingtest {

using Tri = std::array<comms::cVec3, 3>;

inline std::vector<Tri> Reversed(std::vector<Tri> mesh) {
    for (Tri& t : mesh) std::swap(t[1], t[2]);
    return mesh;
}

// The box lo .. hi, two triangles per face.
inline std::vector<Tri> Box(const comms::cVec3& lo, const comms::cVec3& hi) {
    auto P = [&](int i) { return comms::cVec3((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z); };
    // Each face's corners counter-clockwise seen from outside.
    const int faces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<Tri> out;
    for (const auto& f : faces) {
        out.push_back({P(f[0]), P(f[1]), P(f[2])});
        out.push_back({P(f[0]), P(f[2]), P(f[3])});
    }
    return out;
}

// A latitude-longitude sphere.
inline std::vector<Tri> Sphere(const comms::cVec3& c, float r, int rings, int segments) {
    const float pi = 3.14159265358979f;
    auto P = [&](int i, int j) {
        const float th = pi * float(i) / float(rings), ph = 2 * pi * float(j) / float(segments);
        return c + comms::cVec3(std::sin(th) * std::cos(ph), std::sin(th) * std::sin(ph), std::cos(th)) * r;
    };
    std::vector<Tri> out;
    for (int i = 0; i < rings; ++i)
        for (int j = 0; j < segments; ++j) {
            const comms::cVec3 a = P(i, j), b = P(i + 1, j), d = P(i, j + 1), e = P(i + 1, j + 1);
            if (i > 0) out.push_back({a, b, d});
            if (i + 1 < rings) out.push_back({b, e, d});
        }
    return out;
}

} // namespace pickingtest
