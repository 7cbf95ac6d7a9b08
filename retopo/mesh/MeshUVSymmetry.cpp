// The mirror correspondence of UV vertices: the opposite UV vertex across the symmetry and the
// map that carries a UV displacement from one side's neighbourhood to the other's.
#include "retopo/mesh/ClusteredMesh.h"

#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/SymmMirror.h"

#include <cmath>

VertCorrespondence* ClusteredMesh::GetUvCorrespondence(int uvVert) {
    if (GeneralPen::SymmetryMask == 0) return nullptr;
    if (VertCorrespondence* cached = UVCorrCache.get(unsigned(uvVert), 0, false)) return cached;
    DynArray<unsigned int, 15> uvs;
    for (int k = 0; k < Faces.NValues; ++k) {
        const int n = ToDAUV(unsigned(k), uvs);
        bool has = false;
        for (int i = 0; i < n && !has; ++i) has = int(uvs[i]) == uvVert;
        if (!has) continue;
        VertCorrespondence record{-1, 0, 0, 1, 0, 0, 1};
        const int h = GetOppFace(k);
        if (h != -1) CalcCorrespondence(uvVert, h, k, record);
        return UVCorrCache.add(unsigned(uvVert), record);
    }
    return nullptr;
}

int ClusteredMesh::GetOppUvVert(int uvVert) {
    if (GeneralPen::SymmetryMask == 0) return uvVert;
    const VertCorrespondence* c = GetUvCorrespondence(uvVert);
    return c == nullptr ? uvVert : c->opposite;
}

void ClusteredMesh::CalcCorrespondence(int uvVert, int oppFace, int face, VertCorrespondence& out) {
    out.opposite = -1;
    if (GetOppFace(face) == -1 || uvVert < 0 || uvVert >= UVVerts.NValues) return;
    comms::cVec3 M = Verts[UVVerts[uvVert].Vert];
    SymmMirror(M);
    DynArray<unsigned int, 15> opp, own;
    const int nh = ToDAUV(unsigned(oppFace), opp), nk = ToDAUV(unsigned(face), own);
    int e = -1;
    float best = 0;
    for (int j = 0; j < nh; ++j) {
        const float d = comms::cVec3::DistanceSq(Verts[UVVerts[int(opp[j])].Vert], M);
        if (e < 0 || d < best) best = d, e = j;
    }
    int i = -1;
    for (int j = 0; j < nk && i < 0; ++j)
        if (int(own[j]) == uvVert) i = j;
    if (i < 0 || e < 0 || nh < 3 || nk < 3) return;
    const auto UV = [&](DynArray<unsigned int, 15>& list, int n, int j) { return UVVerts[int(list[(j % n + n) % n])].UV; };
    const comms::cVec2 x = UV(own, nk, i), o = UV(opp, nh, e);
    const comms::cVec2 a1 = UV(own, nk, i - 1) - x, a2 = UV(own, nk, i + 1) - x;
    const comms::cVec2 b1 = UV(opp, nh, e + 1) - o, b2 = UV(opp, nh, e - 1) - o;
    // T = A^-1 B with A's rows a1, a2 and B's rows b1, b2. When the edges at x are parallel or
    // empty there is no such map: displacements are mirrored in u instead, which keeps every UV
    // finite and matches the usual mirrored layout.
    const float det = a1.x * a2.y - a1.y * a2.x;
    float T[4] = {-1, 0, 0, 1};
    if (det != 0 && std::isfinite(det)) {
        const float i00 = a2.y / det, i01 = -a1.y / det, i10 = -a2.x / det, i11 = a1.x / det;
        const float m[4] = {i00 * b1.x + i01 * b2.x, i00 * b1.y + i01 * b2.y, i10 * b1.x + i11 * b2.x, i10 * b1.y + i11 * b2.y};
        bool finite = true;
        for (float v : m) finite = finite && std::isfinite(v);
        if (finite)
            for (int k = 0; k < 4; ++k) T[k] = m[k];
    }
    out = VertCorrespondence{int(opp[e]), x.x - o.x, x.y - o.y, T[0], T[1], T[2], T[3]};
}
