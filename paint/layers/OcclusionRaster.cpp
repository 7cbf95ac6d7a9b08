/*
 * Draws faces as seen along one light direction into a square depth buffer, then tells how deep a
 * point lies against the frontmost surface there. RqZB passes the shared projection globals to
 * RasterizeQuadZB, which cuts the face into triangles by its kind of storage and sends them
 * through a Projector to RastZB. OcclusionDepthAt reads the same globals, so they must stay
 * unchanged from the first face drawn until the last lookup of that direction. A larger depth is
 * nearer the light.
 */
#include "paint/layers/OcclusionRaster.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"

#include <cmath>
#include <vector>

using comms::cVec3;

// Points to mp_zLx times mp_zLx floats. Since drawing only ever raises a cell, the buffer has to
// start each direction at values below any depth of the mesh.
float* mp_Depth = nullptr;
int mp_zLx = 2048;
cVec3 mpoc_T, mpoc_B, mpoc_N, mp_Center;

// Relaxed ordering is enough because a cell's value stands alone and announces no other data. A
// depth that is not a number fails the comparison and is dropped.
void RastZB::OnPoint(int x, int y, float depth, float, float) {
    if (x < 0 || y < 0 || x >= Width || y >= Height) return;
    float* cell = Buffer + size_t(y) * size_t(Width) + size_t(x);
    float seen;
    __atomic_load(cell, &seen, __ATOMIC_RELAXED);
    // A failed exchange reloads `seen`, so the loop ends once the cell holds depth or more.
    while (depth > seen && !__atomic_compare_exchange(cell, &seen, &depth, true, __ATOMIC_RELAXED, __ATOMIC_RELAXED)) {
    }
}

namespace {

// One corner of a texel face: position, normal and texture coordinates.
struct Corner {
    cVec3 Pos, N;
    float U, V;
};

struct Projector {
    cVec3 T, B, N, Centre;
    float Half;
    RastZB* Raster;

    // Adding Half puts the centre in the middle of the buffer: with a side of 2048, q == Centre
    // lands at (1024, 1024) with depth 0.
    cVec3 Screen(const cVec3& q) const {
        const cVec3 d = q - Centre;
        return cVec3(cVec3::Dot(T, d) + Half, cVec3::Dot(B, d) + Half, cVec3::Dot(N, d));
    }
    void Triangle(const cVec3& a, const cVec3& b, const cVec3& c) const { Raster->Rasterize(Screen(a), Screen(b), Screen(c)); }
};

// An index out of range leaves the position or normal as initialised instead of reading past the
// array.
Corner CornerOf(PolyMesh& m, unsigned corner) {
    const VertexUV& c = m.UVVerts[int(corner)];
    Corner out{};
    if (c.PosIndex >= 0 && c.PosIndex < m.Verts.NValues) {
        const VertexPos& p = m.Verts[c.PosIndex];
        out.Pos = cVec3(p.x, p.y, p.z);
    }
    if (c.NormalIndex >= 0 && c.NormalIndex < m.Normals.NValues) out.N = m.Normals[c.NormalIndex];
    out.U = c.u;
    out.V = c.v;
    return out;
}

// The point of triangle (a, b, c) with weights wb on b and wc on c, moved along its normal by the
// painted depth of the store there.
cVec3 CellPoint(const Corner& a, const Corner& b, const Corner& c, float wb, float wc, ModelPointsScope* store) {
    const float wa = 1 - wb - wc;
    const cVec3 pos = a.Pos * wa + b.Pos * wb + c.Pos * wc;
    // Blended unit normals come out shorter than 1, so they are normalised again; otherwise the
    // painted depth would displace the surface too little between corners.
    const cVec3 n = (a.N * wa + b.N * wb + c.N * wc).ToNormal();
    const float u = a.U * wa + b.U * wb + c.U * wc, v = a.V * wa + b.V * wb + c.V * wc;
    const float t = store != nullptr ? store->GetInterpDv(u, v) : 0.0f;
    return pos + n * t;
}

void TexelFace(PolyMesh& m, unsigned face, const Projector& pr) {
    const OneFace& f = m.Faces[int(face)];
    const int n = f.PtArray->Count;
    // Becomes the smallest whole number whose square reaches the texel count: 10 texels give 4,
    // and each triangle of the face is then cut into 16 small ones.
    int i = 1;
    while (i * i < n) ++i;
    const float step = 1.0f / float(i);
    ModelPointsScope* store = m.GetMPS(f.RTIdx);
    DynArray<unsigned int, 15> ids;
    m.GetFaceVerts(face, ids);
    std::vector<Corner> corners;
    for (int k = 0; k < ids.NValues; ++k) corners.push_back(CornerOf(m, ids[k]));
    // Fans the polygon out from its first corner: a quad gives corners 0, 1, 2 and 0, 2, 3. Fewer
    // than three corners draw nothing.
    for (size_t k = 2; k < corners.size(); ++k) {
        const Corner &A = corners[0], &B = corners[k - 1], &C = corners[k];
        for (int a = 0; a < i; ++a) {
            for (int b = 0; b < i - a; ++b) {
                const float a0 = float(a) * step, a1 = float(a + 1) * step, b0 = float(b) * step, b1 = float(b + 1) * step;
                const cVec3 p00 = CellPoint(A, B, C, a0, b0, store), p10 = CellPoint(A, B, C, a1, b0, store);
                const cVec3 p01 = CellPoint(A, B, C, a0, b1, store);
                pr.Triangle(p00, p10, p01);
                // Cells on the slanted edge have only their first half inside the triangle. With 4
                // steps, a = 1 and b = 1 reach 0.5 + 0.5 = 1 and are drawn, while b = 2 reaches
                // 1.25 and is skipped. The 0.001 absorbs rounding.
                if (a1 + b1 < 1.001f) pr.Triangle(p10, p01, CellPoint(A, B, C, a1, b1, store));
            }
        }
    }
}

void GridFace(PolyMesh& m, unsigned face, const Projector& pr) {
    const OneFace& f = m.Faces[int(face)];
    const int W = f.TexW, H = f.TexH;
    // Starting at -1 and running through H takes in points across the borders, so no gap opens
    // between adjoining grids for light to leak through. A cell lacking one of its four points is
    // skipped.
    for (int r = -1; r <= H; ++r) {
        for (int c = -1; c <= W; ++c) {
            const SurfPoint3D* p00 = m.GetPoint(face, c, r, nullptr, true).Point;
            const SurfPoint3D* p10 = m.GetPoint(face, c + 1, r, nullptr, true).Point;
            const SurfPoint3D* p01 = m.GetPoint(face, c, r + 1, nullptr, true).Point;
            const SurfPoint3D* p11 = m.GetPoint(face, c + 1, r + 1, nullptr, true).Point;
            if (p00 == nullptr || p10 == nullptr || p01 == nullptr || p11 == nullptr) continue;
            pr.Triangle(p00->Pos, p10->Pos, p01->Pos);
            pr.Triangle(p11->Pos, p10->Pos, p01->Pos);
        }
    }
}

} // namespace

// A task receives just a face number, so everything else comes from the globals.
void RqZB(int face) {
    RasterizeQuadZB(&PMS, unsigned(face), mp_Depth, nullptr, mpoc_T, mpoc_B, mpoc_N, mp_zLx, mp_Center);
}

void RasterizeQuadZB(PolyMesh* mesh, unsigned face, float* depth, float*, cVec3 T, cVec3 B, cVec3 N, int side,
                     cVec3 centre) {
    if (mesh == nullptr || depth == nullptr || face >= unsigned(mesh->Faces.NValues)) return;
    const OneFace& f = mesh->Faces[int(face)];
    // Hidden faces cast no shadow. Editable is not tested, so locked faces still do.
    if (!f.Visible) return;
    RastZB raster(depth, side, side);
    const Projector pr{T, B, N, centre, float(side / 2), &raster};
    if (f.PtArray != nullptr) {
        TexelFace(*mesh, face, pr);
    } else if (f.Points != nullptr && f.TexW > 0 && f.TexH > 0) {
        GridFace(*mesh, face, pr);
    }
}

bool OcclusionDepthAt(const cVec3& p, float& own, float& buffer) {
    const int side = mp_zLx, half = side / 2;
    // The half unit moves whole numbers to the cell centres: with a side of 2048, T.p = 0.75 gives
    // sx = 1024.25, which blends cells 1024 and 1025 with a weight of 0.25 on the second. The
    // limit of side - 1 in the test below keeps the next column and row readable.
    const float sx = cVec3::Dot(mpoc_T, p) + float(half) - 0.5f, sy = cVec3::Dot(mpoc_B, p) + float(half) - 0.5f;
    // Also false for a coordinate that is not a number.
    if (!(sx >= 0 && sy >= 0 && sx < float(side - 1) && sy < float(side - 1))) return false;
    const int ix = int(std::floor(sx)), iy = int(std::floor(sy));
    const float fx = sx - float(ix), fy = sy - float(iy);
    const float* row = mp_Depth + size_t(iy) * size_t(side) + size_t(ix);
    const float z00 = row[0], z10 = row[1], z01 = row[side], z11 = row[side + 1];
    buffer = z00 + (z10 - z00) * fx + (z01 - z00) * fy + (z00 + z11 - z10 - z01) * fx * fy;
    own = cVec3::Dot(mpoc_N, p);
    return true;
}
