// Small meshes for the subdivision and welding tests: cubes with soft or hard edges, a
// triangle, face division over every face, and byte views of the mesh arrays.
#pragma once

#include "MeshFixture.h"

#include <cstring>
#include <string>

namespace subdivtest {

/// A cube of corners (+-1, +-1, +-1). `hard`: one normal slot per face and corner (every edge
/// a hard edge); otherwise one slot per vertex. One corner per face and vertex, u v from the face.
inline void BuildCube(PolyMesh& m, bool hard) {
    for (int i = 0; i < 8; ++i) {
        const comms::cVec3 p(i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f);
        m.AddVertexPos(p);
        if (!hard) m.AddVertexN(p);
    }
    // Outward faces, counter-clockwise seen from outside.
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (unsigned f = 0; f < 6; ++f) {
        unsigned first = 0;
        for (int k = 0; k < 4; ++k) {
            VertexUV c{};
            c.PosIndex = quads[f][k];
            c.NormalIndex = hard ? int(m.AddVertexN(comms::cVec3(1, 1, 1))) : quads[f][k];
            c.u = c.U0 = uv[k][0];
            c.v = c.V0 = uv[k][1];
            const unsigned corner = m.AddVertexUV(&c);
            if (k == 0) first = corner;
            m.AddFaceVertex(f, corner);
        }
        m.AddFaceVertex(f, first);
        m.Faces[int(f)].MtlIdx = m.Faces[int(f)].ObjIdx = 0;
    }
    for (unsigned f = 0; f < 6; ++f) m.FinalizeFace(f);
}

/// One triangle with its own corners.
inline void BuildTriangle(PolyMesh& m) {
    const comms::cVec3 p[3] = {comms::cVec3(0, 0, 0), comms::cVec3(3, 0, 0), comms::cVec3(0, 3, 0)};
    for (int i = 0; i < 3; ++i) {
        m.AddVertexPos(p[i]);
        m.AddVertexN(comms::cVec3(0, 0, 1));
        VertexUV c{};
        c.PosIndex = c.NormalIndex = i;
        c.u = p[i].x / 3;
        c.v = p[i].y / 3;
        m.AddVertexUV(&c);
    }
    for (unsigned c : {0u, 1u, 2u, 0u}) m.AddFaceVertex(0, c);
    m.FinalizeFace(0);
}

/// The topology of one smoothing level: every face that exists now divided once, in order.
inline comms::cList<unsigned char> DivideAll(PolyMesh& m) {
    comms::cList<unsigned char> kinds;
    kinds.Add(0, m.Verts.NValues);
    const int faces = m.Faces.NValues;
    for (int f = 0; f < faces; ++f) m.DivideFace(unsigned(f), false, kinds, false);
    return kinds;
}

inline comms::cVec3 Pos(PolyMesh& m, int v) { return comms::cVec3(m.Verts[v].x, m.Verts[v].y, m.Verts[v].z); }

/// The bytes of an array, for exact comparisons.
template <class T, int G>
std::string Bytes(const DynArray<T, G>& a) {
    return std::string(reinterpret_cast<const char*>(a.Values), size_t(a.NValues) * sizeof(T));
}

} // namespace subdivtest
