// Distances between triangle meshes for the decimation checks: the closest point of a triangle,
// and the distance from points to a mesh through a uniform grid of its triangles.
#pragma once

#include "framework/core/cVec3.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace surftest {

using Triangle = std::array<comms::cVec3, 3>;

// The point of triangle (a, b, c) closest to p.
inline comms::cVec3 ClosestOnTriangle(const comms::cVec3& p, const comms::cVec3& a, const comms::cVec3& b,
                                      const comms::cVec3& c) {
    using V = comms::cVec3;
    const V ab = b - a, ac = c - a, ap = p - a;
    const float d1 = V::Dot(ab, ap), d2 = V::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const V bp = p - b;
    const float d3 = V::Dot(ab, bp), d4 = V::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const V cp = p - c;
    const float d5 = V::Dot(ab, cp), d6 = V::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1 / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

// The triangles of a mesh bucketed by their centroids; a distance query looks at the buckets
// around the point, so it is exact up to the bucket size and an upper bound beyond.
class MeshDistance {
public:
    MeshDistance(const std::vector<Triangle>& mesh, float cell) : triangles(mesh), size(cell) {
        for (int i = 0; i < static_cast<int>(mesh.size()); ++i) grid[Key((mesh[i][0] + mesh[i][1] + mesh[i][2]) / 3)].push_back(i);
    }
    float Distance(const comms::cVec3& p) const {
        float best = 1e30f;
        const auto k = Key(p);
        for (int dz = -1; dz <= 1; ++dz)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const auto it = grid.find({std::get<0>(k) + dx, std::get<1>(k) + dy, std::get<2>(k) + dz});
                    if (it == grid.end()) continue;
                    for (int i : it->second) {
                        const Triangle& t = triangles[static_cast<std::size_t>(i)];
                        best = std::min(best, (ClosestOnTriangle(p, t[0], t[1], t[2]) - p).Length());
                    }
                }
        return best;
    }
    // Mean distance of the centroids and edge midpoints of `mesh` to this mesh.
    float MeanDistanceOf(const std::vector<Triangle>& mesh) const {
        double sum = 0;
        long long n = 0;
        for (const Triangle& t : mesh)
            for (const comms::cVec3& q : {(t[0] + t[1] + t[2]) / 3, (t[0] + t[1]) / 2, (t[1] + t[2]) / 2, (t[2] + t[0]) / 2}) {
                sum += Distance(q);
                ++n;
            }
        return n > 0 ? static_cast<float>(sum / n) : 0;
    }

private:
    std::tuple<int, int, int> Key(const comms::cVec3& p) const {
        return {static_cast<int>(std::floor(p.x / size)), static_cast<int>(std::floor(p.y / size)),
                static_cast<int>(std::floor(p.z / size))};
    }
    std::vector<Triangle> triangles;
    float size;
    std::map<std::tuple<int, int, int>, std::vector<int>> grid;
};

} // namespace surftest
