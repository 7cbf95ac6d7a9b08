// Normals at both levels of the paint mesh: the normal slots of the corners from the face
// geometry, and the surface-point normals of each face's grid with its curvature peak, its
// normal-map layers and the corner vertices that paint moved.
#include "paint/mesh/PolyMesh.h"

#include "paint/mesh/Bilinear.h"

#include <cmath>
#include <vector>

// Carries normals both ways between the coarse mesh and the texel grids. Downwards, vertex
// positions give the slot normals, which CreateN0byVN spreads over quads as BaseN. Upwards, texel
// positions give N and, on request, BaseN, from which RederiveTouchedCorners updates marked
// vertices and their slots. That corner step has to follow the texel step, because it reads the
// results, partly across face borders. GlobalUseN0 makes GetTNB build its frame on the texel's
// BaseN instead of the interpolated slot normals.
bool GlobalUseN0 = false;

namespace {

// Corner entries 0..3 of a face's ring (a triangle's fourth is its first again); their count.
int FirstFourCorners(PolyMesh& m, unsigned face, unsigned out[4]) {
    hash_context ctx;
    m.FaceVerts.start_scan(face, ctx);
    int n = 0;
    while (n < 4) {
        const unsigned* c = m.FaceVerts.next(ctx);
        if (c == nullptr) break;
        out[n++] = *c;
    }
    // A ring with fewer than four entries is padded with its first, so callers can index all four.
    // An empty face leaves the array unset and returns 0, which callers must rule out before
    // reading it.
    for (int k = n; k > 0 && k < 4; ++k) out[k] = out[0];
    return n;
}

bool ValidCorner(const PolyMesh& m, unsigned c) { return c < unsigned(m.UVVerts.NValues); }

comms::cVec3 CornerPos(PolyMesh& m, unsigned c) {
    if (!ValidCorner(m, c)) return comms::cVec3::Zero;
    const int p = m.UVVerts[int(c)].PosIndex;
    if (p < 0 || p >= m.Verts.NValues) return comms::cVec3::Zero;
    const VertexPos& v = m.Verts[p];
    return comms::cVec3(v.x, v.y, v.z);
}

comms::cVec3 SlotNormal(PolyMesh& m, unsigned c) {
    if (!ValidCorner(m, c)) return comms::cVec3::Zero;
    const int n = m.UVVerts[int(c)].NormalIndex;
    return n >= 0 && n < m.Normals.NValues ? m.Normals[n] : comms::cVec3::Zero;
}

// The inner and outer texel pairs (column, row) around a corner vertex, relative to the corner:
// each inner texel lies half a texel from the vertex on a diagonal, its outer one one and a half.
struct CornerPair {
    int ix, iy, ox, oy;
};
const CornerPair kCornerPairs[4] = {{-1, -1, -2, -2}, {-1, 0, -2, 1}, {0, -1, 1, -2}, {0, 0, 1, 1}};
// Corner k lies at (kCornerAtW[k] W, kCornerAtH[k] H) of the grid.
const int kCornerAtW[4] = {0, 1, 1, 0};
const int kCornerAtH[4] = {0, 0, 1, 1};

} // namespace

void PolyMesh::CalcNormals() {
    static DynArray<unsigned int, 15> corners;
    // Sums are collected per slot over the whole mesh before any is normalised, so corners sharing
    // a slot are smoothed together while corners with separate slots keep a hard edge.
    std::vector<comms::cVec3> sums(size_t(Normals.NValues), comms::cVec3::Zero);
    for (int f = 0; f < Faces.NValues; ++f) {
        corners.NValues = 0;
        const int n = int(GetFaceVerts(unsigned(f), corners));
        if (n == 0) continue;
        comms::cVec3 sum = comms::cVec3::Zero;
        for (int c = 0; c < n; ++c) {
            const comms::cVec3 P = CornerPos(*this, corners[c]);
            const comms::cVec3 Pp = CornerPos(*this, corners[(c + n - 1) % n]);
            const comms::cVec3 Pq = CornerPos(*this, corners[(c + 1) % n]);
            // The cross products stay unnormalised, so large faces weigh more in a shared slot:
            // with four corners listed, a flat 1 by 1 square adds a vector of length 4, a 2 by 2
            // square one of length 16.
            sum += comms::cVec3::Cross(Pq - P, Pp - P);
        }
        for (int c = 0; c < n; ++c) {
            if (!ValidCorner(*this, corners[c])) continue;
            const int slot = UVVerts[int(corners[c])].NormalIndex;
            if (slot >= 0 && slot < Normals.NValues) sums[size_t(slot)] += sum;
        }
    }
    for (int i = 0; i < Normals.NValues; ++i) Normals[i] = Unit(sums[size_t(i)]);
}

void PolyMesh::CalcNormal(PointInfo& p) {
    if (p.Point == nullptr) return;
    // A neighbour that GetPoint cannot supply is replaced by the point itself, so the central
    // difference becomes one-sided there.
    const auto at = [&](int dx, int dy) {
        const PointInfo q = GetPoint(p.Face, p.X + dx, p.Y + dy, nullptr, true);
        return q.Point != nullptr ? q.Point->Pos : p.Point->Pos;
    };
    comms::cVec3 n = comms::cVec3::Cross(at(1, 0) - at(-1, 0), at(0, 1) - at(0, -1));
    n.Normalize();
    p.Point->N = n;
}

void PolyMesh::CreateFaceNormals(int face, bool setBaseN) {
    CreateFaceTexelNormals(face, setBaseN);
    RederiveTouchedCorners(face);
}

void PolyMesh::CreateFaceTexelNormals(int face, bool setBaseN) {
    if (face < 0 || face >= Faces.NValues) return;
    OneFace& f = Faces[face];
    if (f.Points == nullptr || f.TexW <= 0 || f.TexH <= 0) return;
    const int W = f.TexW, H = f.TexH;
    const comms::cVec3 P00 = f.Points[0].Pos, P10 = f.Points[W - 1].Pos;
    const comms::cVec3 P01 = f.Points[(H - 1) * W].Pos, P11 = f.Points[W - 1 + (H - 1) * W].Pos;

    // Texel normals and the point farthest from the bilinear patch of the corner texels.
    float best = 0;
    int peakX = W / 2, peakY = H / 2;
    for (int k = 0; k < H; ++k) {
        for (int l = 0; l < W; ++l) {
            PointInfo p{&f.Points[l + k * W], l, k, unsigned(face), W, H};
            CalcNormal(p);
            // Copied before the layers below bend N, so BaseN stays free of normal-map detail.
            if (setBaseN) p.Point->BaseN = p.Point->N;
            const float s = float(l) / float(W - 1), r = float(k) / float(H - 1);
            const comms::cVec3 B = P00 + (P10 - P00) * s + (P01 - P00) * r + (P11 - P10 - P01 + P00) * (s * r);
            const float d = comms::cVec3::DistanceSq(p.Point->Pos, B);
            if (d > best) {
                best = d;
                peakX = l;
                peakY = k;
            }
        }
    }
    const double D = std::sqrt(double(best));
    // Dividing by the summed lengths of the two sides makes the test independent of mesh scale.
    // With both sides 10 long, a peak 0.3 off the patch gives 0.3 / 20 = 0.015 and counts as
    // curved; 0.1 gives 0.005 and does not.
    const double q = D / (double((P01 - P00).Length()) + double((P11 - P10).Length()));
    f.Curved = (q > 0.01 && W > 2 && H > 2) ? 1 : 0;
    f.PeakX = (unsigned char)peakX;
    f.PeakY = (unsigned char)peakY;

    // Tangent-space normal-map layers, one after the other.
    unsigned corners[4];
    if (FirstFourCorners(*this, unsigned(face), corners) == 0) return;
    for (int li = 0; li < f.NumLayers && f.Layers != nullptr; ++li) {
        const OneFaceLayer& layer = f.Layers[li];
        if (layer.Layer == nullptr || !layer.Layer->Visible || layer.Layer->ColorOp != 26 || layer.Points == nullptr)
            continue;
        comms::cVec3 Tc[4], Bc[4];
        for (int k = 0; k < 4; ++k) {
            const VertexUV* uv = ValidCorner(*this, corners[k]) ? &UVVerts[int(corners[k])] : nullptr;
            const comms::cVec3 T = uv != nullptr ? uv->Tangent : comms::cVec3::Zero;
            const comms::cVec3 Bn = uv != nullptr ? uv->Binormal : comms::cVec3::Zero;
            // The cross products make each axis perpendicular to the other original one, which
            // matters when tangent and binormal are skewed; a perpendicular unit pair comes back
            // unchanged.
            const comms::cVec3 M = comms::cVec3::Cross(T, Bn);
            Tc[k] = comms::cVec3::Cross(Bn, M);
            Bc[k] = comms::cVec3::Cross(M, T);
        }
        for (int j = 0; j < H; ++j) {
            for (int i = 0; i < W; ++i) {
                const OneLayerPoint& lp = layer.Points[i + j * W];
                const unsigned c = lp.Color;
                const float o = lp.Opacity;
                // Channel value 128 means no tilt, and falling opacity fades the vector towards
                // (0, 0, 127), which leaves the direction of N as it is. Colour 0xFF80FF at
                // opacity 0.5 gives (63.5, 0, 127): x is 127 * 0.5, z is 63.5 + 63.5.
                comms::cVec3 m(float(int((c >> 16) & 255) - 128) * o, float(int((c >> 8) & 255) - 128) * o,
                               127.0f * (1 - o) + float(int(c & 255) - 128) * o);
                m.Normalize();
                const float u = (float(i) + 0.5f) / float(W), v = (float(j) + 0.5f) / float(H);
                const comms::cVec3 T = Bilinear(Tc[0], Tc[1], Tc[2], Tc[3], u, v);
                const comms::cVec3 B = Bilinear(Bc[0], Bc[1], Bc[2], Bc[3], u, v);
                SurfPoint3D& sp = f.Points[i + j * W];
                // The N read here is the one left by earlier layers, so layer order matters. The
                // binormal term is subtracted, so a second channel above 128 tilts the normal
                // against B.
                sp.N = Unit(T * m.x + sp.N * m.z - B * m.y);
            }
        }
    }
}

void PolyMesh::RederiveTouchedCorners(int face) {
    if (face < 0 || face >= Faces.NValues) return;
    const OneFace& f = Faces[face];
    if (f.Points == nullptr || f.TexW <= 0 || f.TexH <= 0) return;
    unsigned corners[4];
    if (FirstFourCorners(*this, unsigned(face), corners) == 0) return;
    const int W = f.TexW, H = f.TexH;
    for (int k = 0; k < 4; ++k) {
        if (!ValidCorner(*this, corners[k])) continue;
        VertexUV& corner = UVVerts[int(corners[k])];
        if (corner.PosIndex < 0 || corner.PosIndex >= Verts.NValues) continue;
        VertexPos& vertex = Verts[corner.PosIndex];
        if (!vertex.Touched) continue;
        // Cleared before the work, so a vertex shared by several faces, or met again as the fourth
        // entry of a triangle's ring, is moved only by the first corner that reaches it.
        vertex.Touched = false;
        comms::cVec3 pos = comms::cVec3::Zero, normal = comms::cVec3::Zero;
        int count = 0;
        // On an 8 by 8 grid corner 1 sits at (8, 0): its inner texels are (7, 0) inside the face
        // and (7, -1), (8, -1), (8, 0) beyond it, which are left to GetPoint to resolve.
        const int bx = kCornerAtW[k] * W, by = kCornerAtH[k] * H;
        for (const CornerPair& pair : kCornerPairs) {
            const PointInfo inner = GetPoint(unsigned(face), bx + pair.ix, by + pair.iy, nullptr, true);
            if (inner.Point == nullptr) continue;
            const PointInfo outer = GetPoint(unsigned(face), bx + pair.ox, by + pair.oy, nullptr, true);
            // Extends the line from outer through inner by half a texel to the vertex: a
            // coordinate of 7 at outer and 5 at inner gives 5 * 1.5 - 7 * 0.5 = 4.
            pos += outer.Point != nullptr ? inner.Point->Pos * 1.5f - outer.Point->Pos * 0.5f : inner.Point->Pos;
            // Taking BaseN rather than N keeps the layers' bending out of the vertex normal.
            normal += inner.Point->BaseN;
            ++count;
        }
        if (count == 0) continue;
        pos /= float(count);
        vertex.x = pos.x;
        vertex.y = pos.y;
        vertex.z = pos.z;
        vertex.W = 1.0f;
        if (corner.NormalIndex >= 0 && corner.NormalIndex < Normals.NValues) Normals[corner.NormalIndex] = Unit(normal);
    }
}

void PolyMesh::CreateN0byVN() {
    CalcNormals();
    for (int face = 0; face < Faces.NValues; ++face) {
        OneFace& f = Faces[face];
        // A ring of five entries is a quad with its closing repeat; other faces keep the BaseN
        // they had.
        if (f.Points == nullptr || f.TexW <= 0 || f.TexH <= 0 || FaceVerts.size(unsigned(face)) != 5) continue;
        unsigned corners[4];
        FirstFourCorners(*this, unsigned(face), corners);
        comms::cVec3 N[4];
        for (int k = 0; k < 4; ++k) N[k] = SlotNormal(*this, corners[k]);
        for (int j = 0; j < f.TexH; ++j)
            for (int i = 0; i < f.TexW; ++i) {
                const float u = (float(i) + 0.5f) / float(f.TexW), v = (float(j) + 0.5f) / float(f.TexH);
                f.Points[i + j * f.TexW].BaseN = Unit(Bilinear(N[0], N[1], N[2], N[3], u, v));
            }
    }
}

void PointInfo::GetTNB(PolyMesh* mesh, comms::cVec3& tangent, comms::cVec3& normal, comms::cVec3& binormal) const {
    // Zeroed up front, so an unknown face, an empty ring or an empty grid yields zero vectors.
    tangent = normal = binormal = comms::cVec3::Zero;
    if (mesh == nullptr || Face >= unsigned(mesh->Faces.NValues)) return;
    const OneFace& f = mesh->Faces[int(Face)];
    unsigned corners[4];
    if (FirstFourCorners(*mesh, Face, corners) == 0 || f.TexW <= 0 || f.TexH <= 0) return;
    comms::cVec3 T[4], B[4], N[4];
    for (int k = 0; k < 4; ++k) {
        const bool ok = ValidCorner(*mesh, corners[k]);
        T[k] = ok ? mesh->UVVerts[int(corners[k])].Tangent : comms::cVec3::Zero;
        B[k] = ok ? mesh->UVVerts[int(corners[k])].Binormal : comms::cVec3::Zero;
        N[k] = SlotNormal(*mesh, corners[k]);
    }
    const float u = (float(X) + 0.5f) / float(f.TexW), v = (float(Y) + 0.5f) / float(f.TexH);
    tangent = Bilinear(T[0], T[1], T[2], T[3], u, v);
    binormal = Bilinear(B[0], B[1], B[2], B[3], u, v);
    normal = Bilinear(N[0], N[1], N[2], N[3], u, v);
    if (!GlobalUseN0 || Point == nullptr) return;
    normal = Unit(Point->BaseN);
    // Removes the part of the axis that lies along the normal: tangent (1, 0, 1) with normal (0,
    // 0, 1) becomes (1, 0, 0). Both axes end up perpendicular to the normal, but not necessarily
    // to each other.
    tangent = Unit(tangent - normal * comms::cVec3::Dot(tangent, normal));
    binormal = Unit(binormal - normal * comms::cVec3::Dot(binormal, normal));
}
