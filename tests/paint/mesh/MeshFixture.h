// Small paint meshes for the tests: a grid of quads with corners, rings, edges, point grids and
// neighbour links, built through the mesh's own construction operations.
#pragma once

#include "paint/mesh/PolyMesh.h"

#include <vector>

namespace meshtest {

/// The point grid of a face, each point at its grid position on the face's quad. The face's layer
/// values go with its old grid: every layer array holds one value per point of the grid.
inline void GiveGrid(PolyMesh& m, int face, int w, int h) {
    OneFace& f = m.Faces[face];
    FreeFaceGrids(f);
    f.TexW = short(w);
    f.TexH = short(h);
    f.Points = new SurfPoint3D[size_t(w) * size_t(h)];
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SurfPoint3D& p = f.Points[x + y * w];
            p = SurfPoint3D{comms::cVec3(float(face * 100 + x), float(y), 0), comms::cVec3(0, 0, 1), 0u, 0.0f, 0.0f,
                            comms::cVec3(0, 0, 1)};
        }
}

/// A w x h grid of unit quads in the plane z = 0 (face j * w + i at column i, row j), material,
/// sub-object and render target 0, point grids of g x g (none for g = 0) linked to their
/// neighbours the way the grid lies (x along +x, y along +y).
inline void BuildGrid(PolyMesh& m, int w, int h, int g) {
    for (int j = 0; j <= h; ++j)
        for (int i = 0; i <= w; ++i) {
            m.AddVertexPos(comms::cVec3(float(i), float(j), 0));
            m.AddVertexN(comms::cVec3(0, 0, 2));
            VertexUV c{};
            c.PosIndex = c.NormalIndex = j * (w + 1) + i;
            c.u = c.U0 = float(i) / float(w);
            c.v = c.V0 = float(j) / float(h);
            m.AddVertexUV(&c);
        }
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const unsigned f = unsigned(j * w + i);
            const unsigned v0 = unsigned(j * (w + 1) + i);
            const unsigned ring[5] = {v0, v0 + 1, v0 + 1 + unsigned(w + 1), v0 + unsigned(w + 1), v0};
            for (unsigned c : ring) {
                m.AddFaceVertex(f, c);
                m.BaseFaceVerts.add(f, c);
            }
            OneFace& face = m.Faces[int(f)];
            face.MtlIdx = face.ObjIdx = 0;
            face.RTIdx = 0;
            face.Neib[0] = j > 0 ? f - unsigned(w) : 0xFFFFFFFFu;
            face.Neib[1] = j + 1 < h ? f + unsigned(w) : 0xFFFFFFFFu;
            face.Neib[2] = i > 0 ? f - 1 : 0xFFFFFFFFu;
            face.Neib[3] = i + 1 < w ? f + 1 : 0xFFFFFFFFu;
            if (g > 0) GiveGrid(m, int(f), g, g);
        }
    for (int f = 0; f < w * h; ++f) m.FinalizeFace(unsigned(f));
}

/// The entries of a key in a table, in chain order.
template <class T, class K, int NB, int BS>
std::vector<T> EntriesOf(uni_hash<T, K, NB, BS>& table, K key) {
    std::vector<T> out;
    hash_context ctx;
    table.start_scan(key, ctx);
    while (const T* e = table.next(ctx)) out.push_back(*e);
    return out;
}

} // namespace meshtest
