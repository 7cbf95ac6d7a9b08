// Packing cases of a few islands, each face of a small retopology mesh an island of its own
// whose UVs lie apart from the others' (so that none is a copy of another): the six sides of a
// cube as equal squares, and nine unequal trapezoids.
#pragma once

#include "tests/retopo/mesh/MeshFixtures.h"

#include <cmath>

namespace unwraptest {

/// Gives face f of `m` UV vertices of its own: its corners at `at` + corner[i] in ring order.
inline void OwnIsland(ClusteredMesh& m, int f, comms::cVec2 at, const comms::cVec2 (&corner)[4]) {
    DynArray<unsigned int, 15> verts, uvs;
    const int n = m.ToDA(unsigned(f), verts);
    for (int i = 0; i < n; ++i) uvs.Add(unsigned(m.UVVerts.Add(UVVert{int(verts[i]), 0, at + corner[i % 4]})));
    m.FromDAUV(unsigned(f), uvs);
}

/// A unit cube whose sides are six squares of one density, each a sixth of the unit square's
/// area (as the unwrap leaves them), in two rows of three; `aspect` is the UV aspect ratio.
inline void CubeOfSixIslands(ClusteredMesh& m, float aspect) {
    retopotest::Cube(m);
    m.AutoEdges(true);
    m.UVAspectRatio = aspect;
    const float side = std::sqrt(1.0f / 6.0f);
    for (int f = 0; f < m.Faces.NValues; ++f)
        OwnIsland(m, f, comms::cVec2(0.5f * float(f % 3), 0.5f * float(f / 3)), {{0, 0}, {side, 0}, {side, side}, {0, side}});
    m.CreateUVedges();
}

/// The nine quads of a 3 x 3 grid, each a trapezoid of its own size: none is symmetric, so each
/// of the four orientations lays it out differently.
inline void NineTrapezoids(ClusteredMesh& m, float aspect) {
    retopotest::Grid(m, 3);
    m.UVAspectRatio = aspect;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        const float a = 0.08f + 0.03f * float(f % 4), b = 0.06f + 0.05f * float(f % 3);
        OwnIsland(m, f, comms::cVec2(0.4f * float(f % 3), 0.4f * float(f / 3)), {{0, 0}, {a, 0}, {0.6f * a, b}, {0, b}});
    }
    m.CreateUVedges();
}

} // namespace unwraptest
