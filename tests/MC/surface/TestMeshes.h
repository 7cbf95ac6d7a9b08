// Small triangle meshes for the decimation and component tests, written into triangulation
// contexts: a closed torus grid (every vertex of valence 6) and an open flat grid.
#pragma once

#include "MC/surface/TriangulationContext.h"

#include <cmath>

namespace surftest {

// nu x nv vertices on a torus (radii 10 and 4), two triangles per quad, wrapping both ways;
// `offset` moves it.
inline void AddTorus(TriangulationContext& ctx, int nu, int nv, comms::cVec3 offset = comms::cVec3::Zero) {
    const int base = ctx.Verts.NValues;
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            const float u = 6.2831853f * i / nu, v = 6.2831853f * j / nv;
            ctx.Verts.Add(offset + comms::cVec3((10 + 4 * std::cos(v)) * std::cos(u), (10 + 4 * std::cos(v)) * std::sin(u),
                                                4 * std::sin(v)));
        }
    const auto at = [&](int i, int j) { return base + (i % nu) + nu * (j % nv); };
    for (int j = 0; j < nv; ++j)
        for (int i = 0; i < nu; ++i) {
            const int a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            for (int k : {a, b, c, a, c, d}) ctx.Faces.Add(k);
        }
}

// An open n x n vertex grid in the plane z = 0 (unit spacing), two triangles per square.
inline void AddGrid(TriangulationContext& ctx, int n) {
    const int base = ctx.Verts.NValues;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) ctx.Verts.Add(comms::cVec3(float(i), float(j), 0));
    for (int j = 0; j + 1 < n; ++j)
        for (int i = 0; i + 1 < n; ++i) {
            const int a = base + i + n * j, b = a + 1, c = a + 1 + n, d = a + n;
            for (int k : {a, b, c, a, c, d}) ctx.Faces.Add(k);
        }
}

} // namespace surftest
