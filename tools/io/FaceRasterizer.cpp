#include "tools/io/FaceRasterizer.h"

#include "paint/mesh/Bilinear.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"
#include "tools/io/FaceStamp.h"
#include "tools/io/RastPN.h"
#include "ui/options/AppOptions.h"

#include <vector>

namespace {

using comms::cVec3;

// The face's first four corner-list entries (a triangle lists its first corner again) and how
// many entries the list has; false when a corner is not a valid record.
bool FirstCorners(PolyMesh& m, int face, unsigned (&c)[4], int& entries) {
    const std::vector<unsigned> ring = texelwalk::FaceRing(&m, face);
    entries = int(ring.size());
    if (entries == 0) return false;
    for (int k = 0; k < 4; ++k) c[k] = k < entries ? ring[size_t(k)] : ring[0];
    for (unsigned k : c)
        if (k >= unsigned(m.UVVerts.NValues)) return false;
    return true;
}

cVec3 SlotNormal(PolyMesh& m, unsigned corner) {
    const int n = m.UVVerts[int(corner)].NormalIndex;
    return n >= 0 && n < m.Normals.NValues ? m.Normals[n] : cVec3::Zero;
}

// Stamp, size and vertices-only mode of the face; the clamped stamp is written back into it.
void SetupTarget(PolyMesh& m, int face, RastPN& target) {
    OneFace& f = m.Faces[face];
    target.Stamp = ChkStamp(f.Stored);
    target.Width = m.TexWidth;
    target.Height = m.TexHeight;
    const int rt = f.RTIdx;
    target.VerticesOnly = rt >= 0 && rt < m.RenderTargets.NValues && m.RenderTargets[rt] != nullptr &&
                       m.RenderTargets[rt]->PatchSpace != nullptr;
}

// The sample grid of a face in texel units: samples (i, j) for i = -1 .. W and j = -1 .. H at
// the face's texel centres, bilinear in the corners' texture coordinates.
class SampleGrid {
public:
    SampleGrid(std::vector<float>& xs, std::vector<float>& ys) : X(xs), Y(ys) {}

    void Build(PolyMesh& m, const OneFace& f, const unsigned (&c)[4], bool original) {
        W = f.TexW;
        H = f.TexH;
        const size_t n = size_t(W + 2) * size_t(H + 2);
        if (X.size() < n) X.resize(n), Y.resize(n);
        float u[4], v[4];
        for (int k = 0; k < 4; ++k) {
            const VertexUV& r = m.UVVerts[int(c[k])];
            u[k] = original ? r.U0 : r.u;
            v[k] = original ? r.V0 : r.v;
        }
        for (int j = -1; j <= H; ++j) {
            for (int i = -1; i <= W; ++i) {
                const float s = (float(i) + 0.5f) / float(W), t = (float(j) + 0.5f) / float(H);
                X[Index(i, j)] = Bilinear(u[0], u[1], u[2], u[3], s, t) * float(m.TexWidth);
                Y[Index(i, j)] = Bilinear(v[0], v[1], v[2], v[3], s, t) * float(m.TexHeight);
            }
        }
    }
    cVec3 At(int i, int j) const { return cVec3(X[Index(i, j)], Y[Index(i, j)], 0); }

    int W = 0, H = 0;

private:
    size_t Index(int i, int j) const { return size_t(i + 1) + size_t(W + 2) * size_t(j + 1); }
    std::vector<float>& X;
    std::vector<float>& Y;
};

// One vertex of a cell: the texel that answers it, its place (i, j) in the face's grid and,
// for the layer variants, the layer's value at that texel (null when its face has none).
struct Sample {
    PointInfo P;
    int I, J;
    const OneLayerPoint* Layer = nullptr;
};

// Cells (i, j) for i = -1 .. W - 1, j = -1 .. H - 1, each as its two triangles (A, B, C) and
// (C, B, D) over the samples A (i, j), B (i + 1, j), C (i, j + 1), D (i + 1, j + 1). `fetch`
// returns the four samples of a cell and whether the cell is drawn; `vertex(k, sample)` sets the
// target's values of triangle vertex k from its sample.
template <class Fetch, class Vertex>
void DrawCells(RastPN& target, const SampleGrid& grid, Fetch fetch, Vertex vertex) {
    for (int j = -1; j <= grid.H - 1; ++j) {
        for (int i = -1; i <= grid.W - 1; ++i) {
            Sample s[4];
            if (!fetch(i, j, s)) continue;
            vertex(0, s[0]), vertex(1, s[1]), vertex(2, s[2]);
            target.Rasterize(grid.At(i, j), grid.At(i + 1, j), grid.At(i, j + 1));
            vertex(0, s[2]), vertex(1, s[1]), vertex(2, s[3]);
            target.Rasterize(grid.At(i, j + 1), grid.At(i + 1, j), grid.At(i + 1, j + 1));
        }
    }
}

// A missing sample of a cell takes a present one of the same row, else of the other row, from
// the samples as read.
bool FillMissing(const PointInfo (&r)[4], PointInfo (&o)[4]) {
    const bool a = r[0].Point != nullptr, b = r[1].Point != nullptr, c = r[2].Point != nullptr,
               d = r[3].Point != nullptr;
    if (!a && !b && !c && !d) return false;
    o[0] = a ? r[0] : b ? r[1] : c ? r[2] : r[3];
    o[1] = a ? (b ? r[1] : r[0]) : b ? r[1] : d ? r[3] : r[2];
    o[2] = c ? r[2] : d ? r[3] : a ? r[0] : r[1];
    o[3] = c ? (d ? r[3] : r[2]) : d ? r[3] : b ? r[1] : r[0];
    return true;
}

// The normal-map colour of a surface normal: world components, or its components in the
// sample's frame in the convention of `AppOptions::NormalmapExportType`; each c as 127 c + 128.
comms::cVec4 NormalColor(PolyMesh& m, int face, const unsigned (&c)[4], const Sample& s, bool tangentSpace) {
    const cVec3 n = s.P.Point->N;
    cVec3 q = n;
    if (tangentSpace) {
        cVec3 T, N, B;
        if (GlobalUseN0) {
            s.P.GetTNB(&m, T, N, B);
        } else {
            const OneFace& f = m.Faces[face];
            const float u = (float(s.I) + 0.5f) / float(f.TexW), v = (float(s.J) + 0.5f) / float(f.TexH);
            cVec3 t[4], nn[4], b[4];
            for (int k = 0; k < 4; ++k) {
                t[k] = m.UVVerts[int(c[k])].Tangent;
                b[k] = m.UVVerts[int(c[k])].Binormal;
                nn[k] = SlotNormal(m, c[k]);
            }
            T = Bilinear(t[0], t[1], t[2], t[3], u, v);
            N = Bilinear(nn[0], nn[1], nn[2], nn[3], u, v);
            B = Bilinear(b[0], b[1], b[2], b[3], u, v);
        }
        const float sb = AppOptions::NormalmapExportType == 0 ? -1.0f : 1.0f;
        q = cVec3(cVec3::Dot(n, N), sb * cVec3::Dot(n, B), cVec3::Dot(n, T));
    }
    return comms::cVec4(127 * q.x + 128, 127 * q.y + 128, 127 * q.z + 128, 0);
}

// The layer texel of a sample, null when its face has no record of the layer.
const OneLayerPoint* LayerTexel(PolyMesh& m, const PointInfo& p, int layer) {
    const OneFaceLayer* rec = m.GetSomeLayer(int(p.Face), layer, false);
    if (rec == nullptr || rec->Points == nullptr || p.X < 0 || p.Y < 0 || p.X >= p.W || p.Y >= p.H) return nullptr;
    return &rec->Points[p.X + p.W * p.Y];
}

// The four samples of a cell fetched tolerantly with their texels of `layer`; false when one is
// missing.
bool FetchTolerant(PolyMesh& m, int face, int layer, int i, int j, Sample (&s)[4]) {
    const int di[4] = {0, 1, 0, 1}, dj[4] = {0, 0, 1, 1};
    for (int k = 0; k < 4; ++k) {
        const PointInfo p = m.GetPoint(unsigned(face), i + di[k], j + dj[k], nullptr, false);
        if (p.Point == nullptr) return false;
        s[k] = Sample{p, i + di[k], j + dj[k], LayerTexel(m, p, layer)};
    }
    return true;
}

// The layer variants: setup, corners and sample grid (in the variant's own arrays), then the
// cells of tolerant samples with their texels of `layer`; with `needLayer` a cell with a sample
// whose face lacks the layer is skipped.
// `ownStamp`: the face keeps its stored stamp unclamped and the target draws texels, not points.
template <class Vertex>
void DrawLayerFace(PolyMesh& m, int face, int layer, RastPN& target, std::vector<float> (&arrays)[2], bool needLayer,
                   Vertex vertex, bool ownStamp = false) {
    unsigned c[4];
    int entries = 0;
    if (face < 0 || face >= m.Faces.NValues || m.Faces[face].Points == nullptr || !FirstCorners(m, face, c, entries))
        return;
    if (ownStamp) {
        target.Stamp = m.Faces[face].Stored;
        target.Width = m.TexWidth;
        target.Height = m.TexHeight;
        target.VerticesOnly = false;
    } else {
        SetupTarget(m, face, target);
    }
    SampleGrid grid(arrays[0], arrays[1]);
    grid.Build(m, m.Faces[face], c, PolyMesh::UseOriginalUVforExport);
    const auto fetch = [&](int i, int j, Sample (&s)[4]) {
        if (!FetchTolerant(m, face, layer, i, j, s)) return false;
        for (const Sample& q : s)
            if (needLayer && q.Layer == nullptr) return false;
        return true;
    };
    DrawCells(target, grid, fetch, vertex);
}

} // namespace

void RasterizeQuad(PolyMesh& mesh, int face, cVec3* positions, cVec3* normals, RastPN& target, bool,
                   bool tangentSpace) {
    if (face < 0 || face >= mesh.Faces.NValues) return;
    SetupTarget(mesh, face, target);
    target.PosOut = positions;
    target.NrmOut = normals;
    target.ValOut = nullptr;
    unsigned c[4];
    int entries = 0;
    if (mesh.Faces[face].Points == nullptr || !FirstCorners(mesh, face, c, entries) || entries <= 4) return;
    static std::vector<float> xs, ys;
    SampleGrid grid(xs, ys);
    grid.Build(mesh, mesh.Faces[face], c, PolyMesh::UseOriginalUVforExport);
    const auto fetch = [&](int i, int j, Sample (&s)[4]) {
        const int di[4] = {0, 1, 0, 1}, dj[4] = {0, 0, 1, 1};
        PointInfo read[4], used[4];
        for (int k = 0; k < 4; ++k) read[k] = mesh.GetPoint(unsigned(face), i + di[k], j + dj[k], nullptr, true);
        if (!FillMissing(read, used)) return false;
        for (int k = 0; k < 4; ++k) s[k] = Sample{used[k], i + di[k], j + dj[k]};
        return true;
    };
    const auto vertex = [&](int k, const Sample& v) {
        const SurfPoint3D& p = *v.P.Point;
        target.VPos[k] = p.Pos;
        target.VNrm[k] = p.N;
        if (target.NormalMapOut != nullptr) {
            target.VCol[k] = NormalColor(mesh, face, c, v, tangentSpace);
            target.VCol[k].w = float(p.Color >> 24);
        }
        if (target.ColorOut != nullptr) {
            target.VCol[k] = DW2V4D(p.Color);
            target.VCol[k].w = 255 * p.Opacity;
        }
        if (target.SpecOut != nullptr) {
            const float sp = float(p.Color >> 24);
            target.VCol[k] = comms::cVec4(sp, sp, sp, 1);
        }
    };
    DrawCells(target, grid, fetch, vertex);
}

void RasterizeLayerQuad(PolyMesh& mesh, int face, float* values, int layer, RastPN& target, bool) {
    static std::vector<float> arrays[2];
    target.PosOut = nullptr;
    target.NrmOut = nullptr;
    target.ValOut = values;
    const float f = layer == -1 ? 1.0f : mesh.GetLayer(layer)->DepthTransparency;
    DrawLayerFace(mesh, face, layer, target, arrays, false, [&](int k, const Sample& v) {
        const SurfPoint3D& p = *v.P.Point;
        const OneLayerPoint* l = v.Layer;
        target.VVal[k] = l == nullptr  ? 0.0f
                         : layer == 0 ? cVec3::Dot(p.Pos - l->Disp, p.BaseN)
                                      : cVec3::Dot(l->Disp, p.BaseN) * f;
    });
}

void RasterizeOpacityQuad(PolyMesh& mesh, int face, float* values, RastPN& target) {
    static std::vector<float> arrays[2];
    target.PosOut = nullptr;
    target.NrmOut = nullptr;
    target.ValOut = values;
    DrawLayerFace(
        mesh, face, mesh.CurrLayer, target, arrays, false,
        [&](int k, const Sample& v) { target.VVal[k] = v.P.Point->Opacity; }, true);
}

void RasterizeLayerQuadColor(PolyMesh& mesh, int face, unsigned* colours, int layer, RastPN& target, bool) {
    static std::vector<float> arrays[2];
    target.ColorOut = colours;
    target.PosOut = nullptr;
    target.NrmOut = nullptr;
    target.ValOut = nullptr;
    DrawLayerFace(mesh, face, layer, target, arrays, true, [&](int k, const Sample& v) {
        target.VCol[k] = DW2V4D(v.Layer->Color);
        target.VCol[k].w = 255 * v.Layer->Opacity;
    });
}

void RasterizeLayerQuadVD2(PolyMesh& mesh, int face, int, RastPN2& target, bool, int) {
    if (face < 0 || face >= mesh.Faces.NValues || mesh.Faces[face].Points == nullptr) return;
    unsigned c[4];
    int entries = 0;
    if (!FirstCorners(mesh, face, c, entries)) return;
    SetupTarget(mesh, face, target);
    target.PosOut = nullptr;
    target.NrmOut = nullptr;
    target.ValOut = nullptr;
    target.Mesh = &mesh;
    target.Face = face;
    const auto half = [&](bool second, unsigned a, unsigned b, unsigned d) {
        const unsigned k[3] = {a, b, d};
        cVec3 p[3];
        for (int q = 0; q < 3; ++q) {
            const VertexUV& r = mesh.UVVerts[int(k[q])];
            target.CornerT[q] = r.Tangent;
            target.CornerB[q] = r.Binormal;
            target.CornerN[q] = SlotNormal(mesh, k[q]);
            p[q] = cVec3(r.u * float(mesh.TexWidth), r.v * float(mesh.TexHeight), 0);
        }
        target.SecondHalf = second;
        target.Rasterize(p[0], p[1], p[2]);
    };
    half(false, c[0], c[1], c[3]);
    half(true, c[2], c[3], c[1]);
}
