// Each face is a fan of triangles (p, q, C) around its centroid C; each triangle gives the
// gradients of u and v across it through the dual basis of its two edges within its plane.
#include "tools/io/TangentSpace.h"

#include "framework/core/cMat3.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PolyMesh.h"
#include "tools/io/FaceCorners.h"
#include "tools/io/FaceSampling.h"
#include "ui/options/AppOptions.h"

#include <vector>

namespace {

using comms::cVec3;

cVec3 CornerPos(PolyMesh& m, unsigned c) {
    const VertexPos& p = m.Verts[m.UVVerts[int(c)].PosIndex];
    return cVec3(p.x, p.y, p.z);
}

void CornerUV(PolyMesh& m, unsigned c, float& u, float& v) {
    const VertexUV& k = m.UVVerts[int(c)];
    u = PolyMesh::UseOriginalUVforExport ? k.U0 : k.u;
    v = PolyMesh::UseOriginalUVforExport ? k.V0 : k.v;
}

// The corner's entry of the normal array, null when it names none.
cVec3* CornerNormal(PolyMesh& m, unsigned c) {
    const int n = c < unsigned(m.UVVerts.NValues) ? m.UVVerts[int(c)].NormalIndex : -1;
    return n >= 0 && n < m.Normals.NValues ? &m.Normals[n] : nullptr;
}

cVec3 Reject(const cVec3& a, const cVec3& unitDir) { return a - unitDir * cVec3::Dot(a, unitDir); }

// What the fan triangles of a face add up: the gradients of u and v and the edge normals.
struct FanSums {
    cVec3 T = cVec3::Zero, B = cVec3::Zero, EdgeNormals = cVec3::Zero;
};

// Edges i = 0 .. edges - 1 of the ring (edge i from corner i to corner i + 1, cyclic); the
// third column of each triangle's matrix is `planeNormal`, or its own edge normal when null.
FanSums SumFan(PolyMesh& m, const std::vector<unsigned>& ring, size_t edges, const cVec3* planeNormal) {
    FanSums s;
    const size_t n = ring.size();
    cVec3 C = cVec3::Zero;
    float uC = 0, vC = 0;
    for (unsigned c : ring) {
        float u, v;
        CornerUV(m, c, u, v);
        C += CornerPos(m, c);
        uC += u;
        vC += v;
    }
    C /= float(n);
    uC /= float(n);
    vC /= float(n);
    for (size_t i = 0; i < edges; ++i) {
        const unsigned p = ring[i], q = ring[(i + 1) % n];
        const cVec3 P = CornerPos(m, p), e1 = CornerPos(m, q) - P, e2 = C - P;
        const cVec3 en = cVec3::Cross(e1, e2);
        s.EdgeNormals += en;
        const cVec3 third = planeNormal != nullptr ? *planeNormal : en;
        const comms::cMat3 cols(e1.x, e2.x, third.x, e1.y, e2.y, third.y, e1.z, e2.z, third.z);
        comms::cMat3 inv;
        if (!comms::cMat3::Invert(cols, &inv)) continue;
        const cVec3 r0 = inv.GetRow(0), r1 = inv.GetRow(1);
        float up, vp, uq, vq;
        CornerUV(m, p, up, vp);
        CornerUV(m, q, uq, vq);
        s.T += r0 * (uq - up) + r1 * (uC - up);
        s.B += r0 * (vq - vp) + r1 * (vC - vp);
    }
    return s;
}

// The face normal of the fan: the sum of (c(i+1) - c(i)) x (C - c(i)), made unit.
cVec3 FanNormal(PolyMesh& m, const std::vector<unsigned>& ring) {
    cVec3 C = cVec3::Zero;
    for (unsigned c : ring) C += CornerPos(m, c);
    C /= float(ring.size());
    cVec3 n = cVec3::Zero;
    for (size_t i = 0; i < ring.size(); ++i) {
        const cVec3 P = CornerPos(m, ring[i]);
        n += cVec3::Cross(CornerPos(m, ring[(i + 1) % ring.size()]) - P, C - P);
    }
    return Unit(n);
}

void ClearFrames(PolyMesh& m) {
    for (int i = 0; i < m.UVVerts.NValues; ++i) m.UVVerts[i].Tangent = m.UVVerts[i].Binormal = cVec3::Zero;
}

void NormaliseNormals(PolyMesh& m) {
    for (int i = 0; i < m.Normals.NValues; ++i) m.Normals[i].Normalize();
}

// Normals of the listed faces from their corner positions, for a subdivided mesh whose base
// faces alone carry frames.
void BaseFaceNormals(PolyMesh& m, FaceCornerTable& faces, unsigned lastFace) {
    for (int i = 0; i < m.Normals.NValues; ++i) m.Normals[i] = cVec3::Zero;
    for (unsigned f = 0; f <= lastFace; ++f) {
        const std::vector<unsigned> ring = DistinctCorners(m, faces, f);
        const size_t n = ring.size();
        for (size_t i = 0; i < n && n >= 3; ++i) {
            const cVec3 c = CornerPos(m, ring[i]);
            cVec3* N = CornerNormal(m, ring[i]);
            // Oriented as the mesh's own normals are: the next corner first.
            if (N != nullptr)
                *N += cVec3::Cross(CornerPos(m, ring[(i + 1) % n]) - c, CornerPos(m, ring[(i + n - 1) % n]) - c);
        }
    }
    NormaliseNormals(m);
}

// Carries the base corners' frames and normals to the corners that subdivision made.
void ApplySubdivision(PolyMesh& m, bool keepMagnitude) {
    for (int i = 0; i < m.SubdRecords.NValues; ++i) {
        const SubdRecord& r = m.SubdRecords[i];
        if (r.Target >= unsigned(m.UVVerts.NValues) || r.Source >= unsigned(m.UVVerts.NValues)) continue;
        VertexUV& d = m.UVVerts[int(r.Target)];
        const VertexUV& s = m.UVVerts[int(r.Source)];
        d.Tangent += s.Tangent * r.Weight;
        d.Binormal += s.Binormal * r.Weight;
        cVec3* nd = CornerNormal(m, r.Target);
        const cVec3* ns = CornerNormal(m, r.Source);
        if (nd != nullptr && ns != nullptr) *nd += *ns * r.Weight;
    }
    if (!keepMagnitude) {
        for (int i = 0; i < m.UVVerts.NValues; ++i) {
            m.UVVerts[i].Tangent.Normalize();
            m.UVVerts[i].Binormal.Normalize();
        }
    }
    NormaliseNormals(m);
}

void FinishUnitFrame(VertexUV& k, const cVec3& N, bool orthogonal) {
    k.Tangent = Unit(Reject(k.Tangent, N));
    k.Binormal = Unit(Reject(k.Binormal, N));
    if (orthogonal) k.Tangent = Unit(Reject(k.Tangent, k.Binormal));
}

void FinishGradientFrame(VertexUV& k, const cVec3& N, int faceCount) {
    const float d = faceCount != 0 ? 1.0f / float(faceCount) : 1.0f;
    k.Tangent = Reject(k.Tangent, N) * d;
    k.Binormal = Reject(k.Binormal, N) * d;
    switch (AppOptions::TBN_Normalisation) {
    case 0: k.Binormal = Reject(k.Binormal, Unit(k.Tangent)); break;
    case 1: k.Tangent = Reject(k.Tangent, Unit(k.Binormal)); break;
    default: break;
    }
}

cVec3 NormalOf(PolyMesh& m, unsigned c) {
    const cVec3* n = CornerNormal(m, c);
    return n != nullptr ? *n : cVec3::Zero;
}

} // namespace

void CreateTangentSpace(PolyMesh& mesh, FaceCornerTable& faces, bool, bool keepMagnitude) {
    if (!keepMagnitude && mesh.GetMPS(mesh.CurrRT) != nullptr) return;
    unsigned lastCorner = 0, lastFace = 0;
    hash_context ctx;
    faces.start_scan(ctx);
    for (int node = faces.next_i(ctx); node >= 0; node = faces.next_i(ctx)) {
        lastCorner = std::max(lastCorner, *faces.elem(node));
        lastFace = std::max(lastFace, *faces.key(node));
    }
    if (lastCorner == 0 || lastFace == 0) return;
    const bool subdivided = lastFace + 1 < unsigned(mesh.Faces.NValues);
    // The sums start from zero on every call, so that building the frames twice gives the same
    // frames.
    ClearFrames(mesh);
    if (subdivided) BaseFaceNormals(mesh, faces, lastFace);
    std::vector<int> count(size_t(mesh.UVVerts.NValues), 0);
    for (unsigned f = 0; f <= lastFace; ++f) {
        const std::vector<unsigned> ring = DistinctCorners(mesh, faces, f);
        if (ring.empty()) continue;
        FanSums s;
        const size_t m = ring.size();
        if (m >= 2) {
            const cVec3 Nf = FanNormal(mesh, ring);
            s = SumFan(mesh, ring, m, &Nf);
            if (!keepMagnitude) {
                s.T = Unit(s.T) * float(m);
                s.B = Unit(s.B) * float(m);
            }
        }
        for (unsigned c : ring) {
            mesh.UVVerts[int(c)].Tangent += s.T;
            mesh.UVVerts[int(c)].Binormal += s.B;
            ++count[c];
        }
    }
    if (subdivided) ApplySubdivision(mesh, keepMagnitude);
    for (int i = 0; i < mesh.UVVerts.NValues; ++i) {
        const cVec3 N = NormalOf(mesh, unsigned(i));
        if (keepMagnitude)
            FinishGradientFrame(mesh.UVVerts[i], N, count[size_t(i)]);
        else
            FinishUnitFrame(mesh.UVVerts[i], N, true);
    }
}

void CreateTangentSpace(PolyMesh& mesh) { CreateTangentSpace(mesh, mesh.FaceVerts, false, true); }

void CreateTangentSpaceFromBasicNormals(PolyMesh& mesh, bool) {
    static const float cu[4] = {0, 1, 1, 0}, cv[4] = {0, 0, 1, 1};
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        if (mesh.Faces[f].Points == nullptr) continue;
        hash_context ctx;
        mesh.FaceVerts.start_scan(unsigned(f), ctx);
        for (int k = 0; k < 4; ++k) {
            const unsigned* c = mesh.FaceVerts.next(ctx);
            if (c == nullptr) break;
            if (cVec3* N = CornerNormal(mesh, *c)) *N = GetInterpPointN0(mesh, f, cu[k], cv[k]);
        }
    }
    ClearFrames(mesh);
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        const std::vector<unsigned> ring = DistinctCorners(mesh, mesh.FaceVerts, unsigned(f));
        if (ring.size() < 2) continue;
        // The closing edge from the last corner back to the first is left out.
        FanSums s = SumFan(mesh, ring, ring.size() - 1, nullptr);
        const float w = s.EdgeNormals.Length();
        s.T = Unit(s.T) * w;
        s.B = Unit(s.B) * w;
        for (unsigned c : ring) {
            mesh.UVVerts[int(c)].Tangent += s.T;
            mesh.UVVerts[int(c)].Binormal += s.B;
        }
    }
    for (int i = 0; i < mesh.UVVerts.NValues; ++i) FinishUnitFrame(mesh.UVVerts[i], NormalOf(mesh, unsigned(i)), false);
    // The render meshes already built carry the old corner normals and frames, which the lighting
    // would keep using: their vertices are rewritten from the corners.
    hash_context cells;
    mesh.CellMeshes.start_scan(cells);
    while (MeshInCell** cell = mesh.CellMeshes.next(cells)) mesh.RefineMeshOfOneCell(*cell);
}

void CreateTangentSpaceBYLayer0(PolyMesh& mesh) {
    std::vector<VertexPos> saved(mesh.Verts.Values, mesh.Verts.Values + mesh.Verts.NValues);
    std::vector<bool> touched(saved.size(), false);
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        const OneFace& face = mesh.Faces[f];
        if (mesh.FaceVerts.size(unsigned(f)) != 5) continue;
        const std::vector<unsigned> ring = DistinctCorners(mesh, mesh.FaceVerts, unsigned(f));
        if (ring.size() != 4) continue;
        const int W = face.TexW, H = face.TexH;
        // The four texels meeting at each corner, as (column, row) of the face's grid.
        const int tx[4][4] = {{-1, -1, 0, 0}, {W - 1, W - 1, W, W}, {W - 1, W - 1, W, W}, {-1, -1, 0, 0}};
        const int ty[4][4] = {{-1, 0, -1, 0}, {-1, 0, -1, 0}, {H - 1, H, H - 1, H}, {H - 1, H, H - 1, H}};
        for (int k = 0; k < 4; ++k) {
            const int v = mesh.UVVerts[int(ring[size_t(k)])].PosIndex;
            if (touched[size_t(v)]) continue;
            touched[size_t(v)] = true;
            cVec3 sum = cVec3::Zero;
            int n = 0;
            for (int q = 0; q < 4 && face.Points != nullptr; ++q) {
                const PointInfo p = mesh.GetPoint(unsigned(f), tx[k][q], ty[k][q], nullptr, true);
                if (p.Point == nullptr || p.X < 0 || p.Y < 0 || p.X >= p.W || p.Y >= p.H) continue;
                const OneFaceLayer* l0 = mesh.GetSomeLayer(int(p.Face), 0, false);
                if (l0 == nullptr || l0->Points == nullptr) continue;
                sum += l0->Points[p.X + p.W * p.Y].Disp;
                ++n;
            }
            if (n == 0) continue;
            sum /= float(n);
            mesh.Verts[v].x = sum.x;
            mesh.Verts[v].y = sum.y;
            mesh.Verts[v].z = sum.z;
        }
    }
    mesh.CalcNormals();
    CreateTangentSpace(mesh, mesh.FaceVerts, false, false);
    for (size_t i = 0; i < saved.size(); ++i) mesh.Verts[int(i)] = saved[i];
}

void InvertTangentSpace(PolyMesh& mesh) {
    for (int i = 0; i < mesh.UVVerts.NValues; ++i) {
        VertexUV& k = mesh.UVVerts[i];
        comms::cMat3 inv;
        if (!comms::cMat3::Invert(comms::cMat3(k.Tangent, k.Binormal, NormalOf(mesh, unsigned(i))), &inv)) continue;
        const comms::cMat3 it = inv.ToTransposed();
        k.Tangent = it.GetRow(0);
        k.Binormal = it.GetRow(1);
    }
}
