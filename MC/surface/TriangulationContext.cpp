/*
 * Empties the mesh and derives normals from it: CalcNormals sums one contribution per face corner
 * into Normals and then normalises, while GetFNormal works out a single triangle straight from
 * Verts and leaves Normals alone.
 */
#include "MC/surface/TriangulationContext.h"

void TriangulationContext::Clear() {
    DeadFaces.clear();
    DeadVerts.clear();
    BorderVerts.clear();
    Edges.reset();
    Verts.Clear();
    Faces.Clear();
    EdgeVerts.reset();
}

void TriangulationContext::CalcNormals() {
    Normals.Clear();
    Normals.Check(Verts.NValues + 15);
    for (int i = 0; i < Verts.NValues; ++i) Normals.Add(comms::cVec3::Zero);
    for (int f = 0; f + 2 < Faces.NValues; f += 3) {
        const int a = Faces[f] & kFaceVertexMask, b = Faces[f + 1] & kFaceVertexMask, c = Faces[f + 2] & kFaceVertexMask;
        if (a >= Verts.NValues || b >= Verts.NValues || c >= Verts.NValues) continue;
        const comms::cVec3 u = (Verts[b] - Verts[a]).ToNormal();
        const comms::cVec3 v = (Verts[c] - Verts[b]).ToNormal();
        const comms::cVec3 w = (Verts[a] - Verts[c]).ToNormal();
        // Crossing two unit sides gives the face normal with the sine of the corner angle as its
        // length: a 90 degree corner counts 1, a 30 degree one 0.5.
        Normals[a] += comms::cVec3::Cross(w, u);
        Normals[b] += comms::cVec3::Cross(u, v);
        Normals[c] += comms::cVec3::Cross(v, w);
    }
    for (int i = 0; i < Normals.NValues; ++i) Normals[i].Normalize();
}

comms::cVec3 TriangulationContext::GetFNormal(int i, int j, int k) const {
    return comms::cVec3::Cross(Verts[j] - Verts[i], Verts[k] - Verts[i]).ToNormal();
}
