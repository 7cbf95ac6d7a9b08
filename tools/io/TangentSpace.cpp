// Each face is split into a fan from its first corner; every triangle adds its surface
// gradients of u and v (position change per unit of u and of v) to its three corners, and
// the sums are made unit, so that a corner shared by several faces gets their mean direction.
#include "tools/io/TangentSpace.h"

#include "paint/mesh/PolyMesh.h"

namespace {

comms::cVec3 Pos(const PolyMesh& m, const VertexUV& c) {
    const VertexPos& p = m.Verts[c.PosIndex];
    return comms::cVec3(p.x, p.y, p.z);
}

bool ValidCorner(const PolyMesh& m, unsigned corner) {
    return int(corner) < m.UVVerts.NValues && m.UVVerts[int(corner)].PosIndex >= 0 &&
           m.UVVerts[int(corner)].PosIndex < m.Verts.NValues;
}

void AddTriangle(PolyMesh& m, unsigned a, unsigned b, unsigned c) {
    VertexUV& A = m.UVVerts[int(a)];
    VertexUV& B = m.UVVerts[int(b)];
    VertexUV& C = m.UVVerts[int(c)];
    const comms::cVec3 e1 = Pos(m, B) - Pos(m, A), e2 = Pos(m, C) - Pos(m, A);
    const float du1 = B.u - A.u, dv1 = B.v - A.v, du2 = C.u - A.u, dv2 = C.v - A.v;
    const float det = du1 * dv2 - du2 * dv1;
    if (det == 0) return;
    const comms::cVec3 t = (e1 * dv2 - e2 * dv1) * (1.0f / det);
    const comms::cVec3 bn = (e2 * du1 - e1 * du2) * (1.0f / det);
    for (VertexUV* v : {&A, &B, &C}) {
        v->Tangent += t;
        v->Binormal += bn;
    }
}

} // namespace

void CreateTangentSpace(PolyMesh& mesh) {
    for (int i = 0; i < mesh.UVVerts.NValues; ++i) {
        mesh.UVVerts[i].Tangent = comms::cVec3(0, 0, 0);
        mesh.UVVerts[i].Binormal = comms::cVec3(0, 0, 0);
    }
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        ring.Clear();
        const unsigned n = mesh.GetFaceVerts(unsigned(f), ring);
        bool valid = n >= 3;
        for (unsigned k = 0; k < n && valid; ++k) valid = ValidCorner(mesh, ring[k]);
        if (!valid) continue;
        for (unsigned k = 2; k < n; ++k) AddTriangle(mesh, ring[0], ring[k - 1], ring[k]);
    }
    for (int i = 0; i < mesh.UVVerts.NValues; ++i) {
        mesh.UVVerts[i].Tangent.Normalize();
        mesh.UVVerts[i].Binormal.Normalize();
    }
}
