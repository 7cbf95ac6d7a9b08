/// Small triangle meshes for the mesh library's tests: a unit cube, a tetrahedron and a flat grid,
/// all with automatic vertex ids and outward (counter-clockwise) triangles.
#pragma once

#include "tools/geometry/BasicMesh.h"

#include <initializer_list>

namespace meshtest {

inline unsigned int Add(BasicMesh& m, double x, double y, double z) {
    return m.AddVertex(dVector(x, y, z), BasicMesh::kAutoId, 0xFFFFFFFF, 0, 0);
}

inline dVector P(BasicMesh& m, unsigned int v) { return m.Vertex(v)->Pos; }

// Adds triangle a, b, c turned so that its normal points away from `inside`.
inline unsigned int Outward(BasicMesh& m, unsigned int a, unsigned int b, unsigned int c, const dVector& inside) {
    const dVector n = dVector::Cross(P(m, b) - P(m, a), P(m, c) - P(m, a));
    if (dVector::Dot(n, P(m, a) - inside) < 0) return m.AddTriangle(a, c, b, 0);
    return m.AddTriangle(a, b, c, 0);
}

/// The unit cube: corner (x, y, z) has id x + 2y + 4z; each face is split along one diagonal.
inline void Cube(BasicMesh& m) {
    for (int i = 0; i < 8; ++i) Add(m, i & 1, (i >> 1) & 1, (i >> 2) & 1);
    const dVector centre(0.5, 0.5, 0.5);
    const unsigned int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        Outward(m, f[0], f[1], f[2], centre);
        Outward(m, f[0], f[2], f[3], centre);
    }
}

/// A tetrahedron with corners at the origin and the three unit axes.
inline void Tetra(BasicMesh& m) {
    Add(m, 0, 0, 0), Add(m, 1, 0, 0), Add(m, 0, 1, 0), Add(m, 0, 0, 1);
    const dVector inside(0.2, 0.2, 0.2);
    for (const auto& f : {std::initializer_list<unsigned int>{0, 1, 2}, {0, 1, 3}, {0, 2, 3}, {1, 2, 3}}) {
        const unsigned int* v = f.begin();
        Outward(m, v[0], v[1], v[2], inside);
    }
}

/// An n x n grid of unit squares in the plane z = 0, every square cut along the same diagonal;
/// vertex (i, j) has id i + (n + 1) j.
inline void Grid(BasicMesh& m, int n) {
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i) Add(m, i, j, 0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            const unsigned int a = i + (n + 1) * j, b = a + 1, c = a + n + 2, d = a + n + 1;
            m.AddTriangle(a, b, c, 0);
            m.AddTriangle(a, c, d, 0);
        }
}

inline int Count(BasicMesh& m) { return m.Verts.Blocks.NValues * 512 - m.Verts.FreeNodes.NValues; }
inline int TriCount(BasicMesh& m) { return m.Tris.Blocks.NValues * 512 - m.Tris.FreeNodes.NValues; }

} // namespace meshtest
