/// Paint meshes for the limit-surface and coarsening tests, built from positions and polygons
/// through the mesh's own construction operations; corners use the given normal slots.
#pragma once

#include "paint/mesh/PolyMesh.h"
#include "tests/retopo/polysculpt/subdiv/SubdMeshes.h"

#include <cmath>
#include <memory>
#include <vector>

namespace limit_test {

using subd_test::CubeCorners;
using subd_test::CubeFaces;
using subd_test::GridPositions;
using subd_test::GridQuads;
using subd_test::Polygon;

/// One normal slot per position unless `normals` gives each polygon corner its own slot index
/// (then `normalSlots` slots exist).
inline std::unique_ptr<PolyMesh> MakePaintMesh(const std::vector<comms::cVec3>& positions, const std::vector<Polygon>& polygons,
                                               const std::vector<Polygon>& normals = {}, int normalSlots = 0) {
    auto m = std::make_unique<PolyMesh>();
    for (const comms::cVec3& p : positions) m->AddVertexPos(p);
    const int slots = normals.empty() ? static_cast<int>(positions.size()) : normalSlots;
    for (int s = 0; s < slots; ++s) m->AddVertexN(comms::cVec3(0, 0, 1));
    for (std::size_t f = 0; f < polygons.size(); ++f) {
        std::vector<unsigned> corners;
        for (std::size_t c = 0; c < polygons[f].size(); ++c) {
            VertexUV corner{};
            corner.PosIndex = polygons[f][c];
            corner.NormalIndex = normals.empty() ? polygons[f][c] : normals[f][c];
            corners.push_back(m->AddVertexUV(&corner));
        }
        corners.push_back(corners.front());
        for (unsigned c : corners) m->AddFaceVertex(static_cast<unsigned>(f), c);
        m->FinalizeFace(static_cast<unsigned>(f));
    }
    return m;
}

/// A flat fan of n quads around vertex 0 at (0, 0, h): ring vertex 1 + 2i on the unit circle
/// (edge neighbours), 2 + 2i between them further out (diagonals).
inline void Fan(int n, float h, std::vector<comms::cVec3>& p, std::vector<Polygon>& f) {
    p.assign(1, comms::cVec3(0, 0, h));
    for (int i = 0; i < n; ++i) {
        const float a = 6.2831853f * float(i) / float(n), b = 6.2831853f * (float(i) + 0.5f) / float(n);
        p.emplace_back(std::cos(a), std::sin(a), 0.0f);
        p.emplace_back(2 * std::cos(b), 2 * std::sin(b), 0.0f);
    }
    f.clear();
    for (int i = 0; i < n; ++i) f.push_back({0, 1 + 2 * i, 2 + 2 * i, 1 + 2 * ((i + 1) % n)});
}

inline comms::cVec3 PositionOf(PolyMesh& m, int v) { return comms::cVec3(m.Verts[v].x, m.Verts[v].y, m.Verts[v].z); }

} // namespace limit_test
