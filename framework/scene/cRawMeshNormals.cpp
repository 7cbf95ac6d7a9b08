// Normals and tangent frames of the raw mesh, from the face normal of each polygon's first three
// corners.
#include "framework/scene/cRawMesh.h"

#include "framework/core/cMat3.h"
#include "framework/scene/RawPolygons.h"

namespace comms {

void cRawMesh::CalcNormals(bool flat) {
    Normals.SetCount(0);
    const int target = flat ? GetPolyCount() : Positions.Count();
    if (target < 1 || !Normals.SetCount(target)) return;
    for (int i = 0; i < target; i++) Normals[i] = cVec3(0, 0, 0);

    int p = 0;
    RawPolygons::ForEach(Raw, [&](int head, int n) {
        for (int c = 1; c <= n; c++) Raw[head + c][2] = flat ? p : Raw[head + c][0];
        cVec3 e1, e2, f;
        if (RawPolygons::FaceEdges(*this, head, n, &e1, &e2, &f)) {
            if (flat) {
                Normals[p] = f;
            } else {
                // Weighting by the squared length makes large faces dominate a shared normal.
                const cVec3 weighted = f * cVec3::Dot(f, f);
                for (int c = 1; c <= n; c++) {
                    const int ni = Raw[head + c][2];
                    if (ni >= 0 && ni < target) Normals[ni] += weighted;
                }
            }
        }
        p++;
    });
    for (int i = 0; i < target; i++) Normals[i] = RawPolygons::UnitOrZ(Normals[i]);
}

void cRawMesh::CalcTangents() {
    Tangents.SetCount(0);
    if (Normals.Count() == 0 || TexCoords.Count() == 0 || !Tangents.SetCount(Normals.Count())) return;
    for (int i = 0; i < Tangents.Count(); i++) Tangents[i] = TangentFrame{cVec3(0, 0, 0), cVec3(0, 0, 0)};

    RawPolygons::ForEach(Raw, [&](int head, int n) {
        cVec3 e1, e2, f;
        if (!RawPolygons::FaceEdges(*this, head, n, &e1, &e2, &f)) return;
        const cVec2* uv[3];
        for (int c = 0; c < 3; c++) {
            const int ti = Raw[head + 1 + c][1];
            if (ti < 0 || ti >= TexCoords.Count()) return;
            uv[c] = &TexCoords[ti];
        }
        // The columns e1, e2 and f: a row vector times the inverse gives the vector in the
        // polygon's plane whose dot products with e1 and e2 are the given differences.
        cMat3 m(e1.x, e2.x, f.x, e1.y, e2.y, f.y, e1.z, e2.z, f.z);
        // A polygon whose first corners are collinear spans no plane and adds nothing.
        if (!cMat3::Invert(m, &m)) return;
        cVec3 t = cVec3(uv[1]->x - uv[0]->x, uv[2]->x - uv[0]->x, 0) * m;
        cVec3 b = cVec3(uv[1]->y - uv[0]->y, uv[2]->y - uv[0]->y, 0) * m;
        // Each gradient over its squared length: its length becomes the reciprocal of the
        // gradient's, so polygons stretched in uv count less.
        t = t / cVec3::Dot(t, t);
        b = b / cVec3::Dot(b, b);
        for (int c = 1; c <= n; c++) {
            const int ni = Raw[head + c][2];
            if (ni < 0 || ni >= Tangents.Count()) continue;
            Tangents[ni].Tangent += t;
            Tangents[ni].BiTangent += b;
        }
    });
    for (int i = 0; i < Tangents.Count(); i++) {
        Tangents[i].Tangent = RawPolygons::UnitOrZ(Tangents[i].Tangent);
        Tangents[i].BiTangent = RawPolygons::UnitOrZ(Tangents[i].BiTangent);
    }
}

} // namespace comms
