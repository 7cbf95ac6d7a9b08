// Small meshes for the quadrangulation tests: containers of polygons given by their corners,
// and readers of a container's polygons and edges.
#pragma once

#include "framework/meshes/cMeshConatainer.h"

#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace quadtest {

using Polygon = std::vector<int>;

inline void AddPolygon(comms::cMeshConatainer& m, std::initializer_list<int> corners) {
    m.Raw.Add(comms::cVec<int, 3>{int(corners.size()), 0, 0});
    for (int c : corners) m.Raw.Add(comms::cVec<int, 3>{c, -1, -1});
}

inline std::vector<Polygon> Polygons(const comms::cMeshConatainer& m) {
    std::vector<Polygon> out;
    for (int i = 0; i < m.Raw.Count();) {
        const int n = m.Raw[i][0];
        Polygon p;
        for (int k = 1; k <= n; ++k) p.push_back(m.Raw[i + k][0]);
        out.push_back(p);
        i += n + 1;
    }
    return out;
}

/// An (n + 1) x (n + 1) grid of unit quads in z = 0, counter-clockwise from +z, with the quads
/// whose index (y n + x) is listed left out.
inline void Grid(comms::cMeshConatainer& m, int n, std::initializer_list<int> missing = {}) {
    for (int y = 0; y <= n; ++y)
        for (int x = 0; x <= n; ++x) m.Positions.Add(comms::cVec3(float(x), float(y), 0));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool skip = false;
            for (int q : missing) skip = skip || q == y * n + x;
            if (skip) continue;
            const int a = y * (n + 1) + x;
            AddPolygon(m, {a, a + 1, a + n + 2, a + n + 1});
        }
}

/// Each undirected edge with the number of polygons using it.
inline std::map<std::pair<int, int>, int> EdgeUse(const comms::cMeshConatainer& m) {
    std::map<std::pair<int, int>, int> out;
    for (const Polygon& p : Polygons(m))
        for (size_t i = 0; i < p.size(); ++i) {
            const int a = p[(i + p.size() - 1) % p.size()], b = p[i];
            ++out[{std::min(a, b), std::max(a, b)}];
        }
    return out;
}

} // namespace quadtest
