// The transfer frames of matched faces: corner matrices from the corner frames of both faces of
// a pair, averaged per vertex into `Mat`, and blended bilinearly over a face.
#include "paint/tools/CopyFaceToFace.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/tools/TopoSymmFaces.h"
#include "paint/tools/TopoSymmTool.h"

namespace {

// Computes 3x3 matrices that relate each face to its matched face, and interpolates them across a
// face. `Check` builds them once: it averages positions and normals, lets `CreateFaceTransform`
// make four corner matrices for each matched pair, and averages these per vertex into `Mat`.
// `Create` then loads one face from `Mat` into `M0` to `M3`, and `GetTransform` evaluates them, so
// it needs a successful `Create` first.
constexpr int kFrameCorner[4] = {0, 1, 3, 2};

comms::cMat3 Combine(const comms::cMat3& a, const comms::cMat3& b, float s) {
    comms::cMat3 out;
    for (int i = 0; i < 9; ++i) out.m[i] = a.m[i] + s * b.m[i];
    return out;
}

// The vertex and normal slot of entry k of a face; false when the entry is missing.
bool CornerAt(int face, int k, int& vertex, int& normal) {
    // Only the vertex is checked against its range. The normal slot may be invalid, and callers
    // read it through `At`, which then yields a zero vector.
    const std::vector<unsigned> entries = topo::Entries(PMS, unsigned(face));
    if (k >= int(entries.size()) || entries[size_t(k)] >= unsigned(PMS.UVVerts.NValues)) return false;
    const VertexUV& c = PMS.UVVerts[int(entries[size_t(k)])];
    vertex = c.PosIndex;
    normal = c.NormalIndex;
    return vertex >= 0 && vertex < PMS.Verts.NValues;
}

template <class T>
T At(const DynArray<T, 15>& a, int i) {
    return i >= 0 && i < a.NValues ? a[i] : T{};
}

} // namespace

bool CopyFaceToFace::CreateFaceTransform(int src, int dst, bool reverse, bool, bool swap) {
    comms::cVec3 Ps[4], Pd[4], Ns[4], Nd[4];
    for (int k = 0; k < 4; ++k) {
        int vs = 0, ns = 0, vd = 0, nd = 0;
        if (!CornerAt(src, kFrameCorner[k], vs, ns) || !CornerAt(dst, kFrameCorner[k], vd, nd)) return false;
        Ps[k] = At(Pos, vs);
        Pd[k] = At(Pos, vd);
        Ns[k] = At(Nrm, ns);
        Nd[k] = At(Nrm, nd);
        // The source face's vertices are kept, because `Check` adds the matrices to `Mat` under
        // these indices.
        Vert[k] = unsigned(vs);
    }
    // Both exchanges can apply. With both set, slots 1 and 2 are swapped twice and end where they
    // began, so only 0 and 3 change places.
    if (swap) std::swap(Pd[1], Pd[2]), std::swap(Nd[1], Nd[2]);
    if (reverse) {
        std::swap(Pd[0], Pd[3]), std::swap(Pd[1], Pd[2]);
        std::swap(Nd[0], Nd[3]), std::swap(Nd[1], Nd[2]);
    }
    comms::cMat3* T[4] = {&M0, &M1, &M2, &M3};
    for (int k = 0; k < 4; ++k) {
        const int a = (k + 3) % 4, b = (k + 1) % 4;
        comms::cMat3 Md(Nd[k], Pd[a] - Pd[k], Pd[b] - Pd[k]);
        const comms::cMat3 Ms(Ns[k], Ps[a] - Ps[k], Ps[b] - Ps[k]);
        // The product T satisfies Md * T = Ms, with Md taken before inversion, so it turns the
        // destination frame into the source frame; equal frames give the identity.
        comms::cMat3::Invert(Md, &Md);
        *T[k] = Md * Ms;
    }
    return true;
}

void CopyFaceToFace::Check() {
    if (Mat.NValues == PMS.Verts.NValues) return;
    CopyFaceToFace work;
    const int nv = PMS.Verts.NValues;
    DynArray<float, 15> weight;
    if (nv > 0) {
        work.Pos.Add(comms::cVec3::Zero, nv);
        weight.Add(0.0f, nv);
    }
    static const float kCornerUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        // Five entries mean four corners plus a last entry that the loops leave out.
        if (PMS.Faces[f].Points == nullptr || PMS.FaceVerts.size(unsigned(f)) != 5) continue;
        const std::vector<int> v = topo::EntryVertices(PMS, unsigned(f));
        for (int k = 0; k < 4; ++k) {
            if (v[size_t(k)] < 0 || v[size_t(k)] >= nv) continue;
            work.Pos[v[size_t(k)]] += PMS.GetInterpLayerPointPos(f, kCornerUV[k][0], kCornerUV[k][1], 0);
            weight[v[size_t(k)]] += 1;
        }
    }
    for (int i = 0; i < nv; ++i)
        if (weight[i] > 0) work.Pos[i] *= 1 / weight[i];

    if (PMS.Normals.NValues > 0) work.Nrm.Add(comms::cVec3::Zero, PMS.Normals.NValues);
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        const std::vector<unsigned> e = topo::Entries(PMS, unsigned(f));
        const int n = int(e.size()) - 1;
        for (int i = 0; i < n; ++i) {
            const auto corner = [&](int k) -> const VertexUV* {
                // Adding n before the remainder wraps both ends: with n = 4, corner -1 reads entry
                // 3 and corner 4 reads entry 0.
                const unsigned c = e[size_t((k + n) % n)];
                return c < unsigned(PMS.UVVerts.NValues) ? &PMS.UVVerts[int(c)] : nullptr;
            };
            const VertexUV *p = corner(i - 1), *c = corner(i), *q = corner(i + 1);
            if (p == nullptr || c == nullptr || q == nullptr) continue;
            if (c->NormalIndex < 0 || c->NormalIndex >= work.Nrm.NValues) continue;
            const comms::cVec3 P = At(work.Pos, c->PosIndex);
            // The cross product is not normalised here, so larger corners weigh more in a shared
            // normal.
            work.Nrm[c->NormalIndex] -= comms::cVec3::Cross(At(work.Pos, p->PosIndex) - P, At(work.Pos, q->PosIndex) - P);
        }
    }
    for (int i = 0; i < work.Nrm.NValues; ++i)
        if (work.Nrm[i].Length() > 0) work.Nrm[i].Normalize();

    Mat.Clear();
    if (nv > 0) Mat.Add(comms::cMat3::Zero, nv);
    for (int i = 0; i < nv; ++i) weight[i] = 0;
    for (int a = 0; a < PMS.Faces.NValues; ++a) {
        const FaceToFace* rec = TopoSymmTool::SymmMap[unsigned(a)];
        // Unmatched faces add nothing; a vertex touched by no matched face keeps a zero matrix.
        if (rec == nullptr) continue;
        const unsigned t = rec->shift;
        if (!work.CreateFaceTransform(a, int(rec->opposite), t == 0 || t == 3, t == 2 || t == 3, t == 1 || t == 3))
            continue;
        const comms::cMat3* T[4] = {&work.M0, &work.M1, &work.M2, &work.M3};
        for (int k = 0; k < 4; ++k) {
            Mat[int(work.Vert[k])] = Combine(Mat[int(work.Vert[k])], *T[k], 1);
            weight[int(work.Vert[k])] += 1;
        }
    }
    for (int i = 0; i < nv; ++i)
        if (weight[i] > 0)
            for (float& x : Mat[i].m) x /= weight[i];
}

// `Check` compares only the counts of `Mat` and the vertices, so a mesh change that keeps the
// vertex count needs this call to force a rebuild.
void CopyFaceToFace::Clear() { Mat.Clear(); }

bool CopyFaceToFace::Create(int face) {
    Check();
    comms::cMat3 T[4];
    for (int k = 0; k < 4; ++k) {
        int v = 0, n = 0;
        if (!CornerAt(face, kFrameCorner[k], v, n) || v >= Mat.NValues) return false;
        Vert[k] = unsigned(v);
        T[k] = Mat[v];
    }
    // These are bilinear coefficients, no longer corner matrices. At u = v = 1 they add up to
    // T[3], at u = 1, v = 0 to T[1], and at the middle to the mean of all four.
    M0 = T[0];
    M1 = Combine(T[1], T[0], -1);
    M2 = Combine(T[2], T[0], -1);
    M3 = Combine(Combine(Combine(T[3], T[1], -1), T[2], -1), T[0], 1);
    return true;
}

comms::cMat3 CopyFaceToFace::GetTransform(float u, float v) const {
    return Combine(Combine(Combine(M0, M1, u), M2, v), M3, u * v);
}
