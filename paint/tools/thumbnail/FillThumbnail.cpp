// The capture of the visible surface into samples (a triangle rasterizer per face), the
// samples' normals, their tiles' textures and the tiles' drawing.
#include "paint/tools/thumbnail/FillThumbnail.h"

#include "framework/core/cMat4.h"
#include "framework/core/cVec4.h"
#include "framework/images/cImage.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/ImmediateBatches.h"
#include "framework/render/RgbaImages.h"
#include "framework/render/cRender.h"
#include "paint/brush/PenScreenHelpers.h"
#include "paint/mesh/Bilinear.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelRecords.h"
#include "retopo/quad/raster/RasterOp.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using comms::cVec3;

namespace {

// Captures the visible, editable faces inside a screen rectangle as one nearest sample per pixel,
// and turns the samples into textured tiles. CreateFromViewport projects the faces and rasterizes
// their triangles; OnPoint keeps the nearest hit in Points, found through GridIndex while drawing
// and through Grid afterwards. CalcNormals may then replace the sampled normals with ones derived
// from neighbouring positions, so it has to run before FillTextures packs colours and normals for
// Render. Clear releases the textures and empties the capture, and each new capture starts with
// it.
constexpr float kFar = 10000000;
constexpr int kTile = 64;

// One corner of a triangle being drawn: its projected point (relative to the rectangle's
// corner, depth in z) and what it carries.
struct Corner {
    cVec3 screen;
    cVec3 pos, n, t, b;
    float u = 0, v = 0;
    bool inside = false;
};

unsigned PackNormal(const cVec3& n, unsigned top) {
    // Maps -1 to 1, 0 to 128 and 1 to 255; the clamp catches components slightly beyond unit
    // length.
    const auto c = [](float x) { return unsigned(std::clamp(int(x * 127 + 128), 0, 255)); };
    return c(n.x) << 16 | c(n.y) << 8 | c(n.z) | top << 24;
}

// Holds the state of the triangle being drawn. CreateFromViewport sets the face, its sizes, store
// and half, and Draw sets the corners; OnPoint reads them for each pixel, so they must be in place
// before Rasterize.
class RastFPreview : public RasterOp {
public:
    RastFPreview(FillThumbnail& owner, PolyMesh& mesh) : T(owner), M(mesh) {}
    void OnPoint(int col, int row, float depth, float b, float c) override;

    FillThumbnail& T;
    PolyMesh& M;
    int Face = -1;
    int TexW = 0, TexH = 0;
    // Null for a face whose values come from its grid; OnPoint chooses its source by this.
    ModelPointsScope* Store = nullptr;
    /// 0 the first triangle of a quad (corners 0, 1, 3), 1 the second (2, 3, 1).
    int Half = 0;
    Corner V[3];
};

// A face's grid values at face-local (s, t): bilinear in the four points around it.
struct GridSample {
    cVec3 pos;
    unsigned color = 0;
    unsigned char alpha = 0;
};

// Grid points lie on the face's edges, so s spans TexW - 1 steps: with TexW = 5, s = 0.6 gives
// 2.4, which blends columns 2 and 3 by 0.6 and 0.4. A face without a grid yields zero colour and
// alpha.
GridSample SampleGrid(const OneFace& f, float s, float t) {
    GridSample out;
    if (f.Points == nullptr || f.TexW <= 0 || f.TexH <= 0) return out;
    const float gx = std::clamp(s, 0.f, 1.f) * float(f.TexW - 1), gy = std::clamp(t, 0.f, 1.f) * float(f.TexH - 1);
    const int x0 = std::min(int(gx), f.TexW - 1), y0 = std::min(int(gy), f.TexH - 1);
    // At the far edge the neighbour is clamped to the same column or row; its weight is 0 there.
    const int x1 = std::min(x0 + 1, f.TexW - 1), y1 = std::min(y0 + 1, f.TexH - 1);
    const float fx = gx - float(x0), fy = gy - float(y0);
    const SurfPoint3D* p[4] = {&f.Points[y0 * f.TexW + x0], &f.Points[y0 * f.TexW + x1], &f.Points[y1 * f.TexW + x0],
                               &f.Points[y1 * f.TexW + x1]};
    const float w[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
    comms::cVec4 c(0, 0, 0, 0);
    float opacity = 0;
    out.pos = cVec3(0, 0, 0);
    for (int k = 0; k < 4; ++k) {
        out.pos += p[k]->Pos * w[k];
        c += DW2V4D(p[k]->Color) * w[k];
        opacity += p[k]->Opacity * w[k];
    }
    out.color = V4D2DW(c);
    out.alpha = (unsigned char)std::clamp(int(opacity * 255 + 0.5f), 0, 255);
    return out;
}

// Receives a pixel with its depth and the weights b and c of the triangle's second and third
// corners; the first corner has the rest.
void RastFPreview::OnPoint(int col, int row, float depth, float b, float c) {
    if (col < 0 || row < 0 || col >= T.GridW || row >= T.GridH) return;
    int& index = T.GridIndex[size_t(row) * size_t(T.GridW) + size_t(col)];
    if (index == -1) {
        PreviewPoint fresh{};
        // Starts at the far limit so that the first real hit passes the depth test below.
        fresh.depth = kFar;
        index = T.Points.NValues;
        T.Points.Add(fresh);
    }
    // Taken only after the Add above, which may move the array's storage.
    PreviewPoint& s = T.Points[index];
    // An equal depth lets the later triangle win, and a NaN depth is rejected.
    if (!(depth <= s.depth)) return;
    s.depth = depth;
    const float a = 1 - b - c;
    const cVec3 n = Unit(V[0].n * a + V[1].n * b + V[2].n * c);
    const float u = V[0].u * a + V[1].u * b + V[2].u * c, v = V[0].v * a + V[1].v * b + V[2].v * c;
    // Face-local coordinates of a quadrilateral face.
    const float fu = Half == 0 ? b : 1 - b, fv = Half == 0 ? c : 1 - c;
    if (Store != nullptr) {
        s.position = V[0].pos * a + V[1].pos * b + V[2].pos * c;
        LayersSumm sum{};
        Store->GetInterpLayersSumm(u, v, &sum);
        // The top byte of the colour carries specular here, so the opacity it held is kept
        // separately in alpha.
        s.color = (sum.Color & 0x00FFFFFFu) | unsigned(sum.Specular) << 24;
        s.alpha = (unsigned char)(sum.Color >> 24);
        const comms::cVec2 nxy = Store->GetInterpNXNY(u, v);
        // Recovers the third component of a unit normal; the max keeps interpolated x and y that
        // are slightly too long from giving the root of a negative number.
        const float nz = std::sqrt(std::max(0.f, 1 - nxy.x * nxy.x - nxy.y * nxy.y));
        const cVec3 tn = Unit(V[0].t * a + V[1].t * b + V[2].t * c), bn = Unit(V[0].b * a + V[1].b * b + V[2].b * c);
        s.normalColor = PackNormal(n * nz - bn * nxy.y - tn * nxy.x, 0);
    } else {
        const GridSample g = SampleGrid(M.Faces[Face], fu, fv);
        s.position = g.pos;
        s.color = g.color;
        s.alpha = g.alpha;
        s.normalColor = PackNormal(n, 0);
    }
    // Floor, not truncation, so that a slightly negative coordinate becomes -1 and fails the range
    // test below. A coordinate of exactly 1 gives TexW and fails it too.
    s.tu = short(std::floor(fu * float(TexW)));
    s.tv = short(std::floor(fv * float(TexH)));
    s.face = Face;
    // Reset on each nearer hit, or the value of the surface behind would remain.
    s.layerAlpha = 0;
    if (T.UseLayer != 0) {
        if (Store != nullptr) {
            OneLayerPoint2D layer{};
            Store->GetInterpLayer(u, v, M.CurrLayer, &layer, false);
            s.layerAlpha = (unsigned char)(layer.Color >> 24);
        } else if (const OneFaceLayer* e = M.GetCurrentLayer(Face, false)) {
            if (e->Points != nullptr && s.tu >= 0 && s.tv >= 0 && s.tu < TexW && s.tv < TexH)
                s.layerAlpha = (unsigned char)std::clamp(int(255 * e->Points[s.tv * TexW + s.tu].Opacity), 0, 255);
        }
    }
    s.normal = n;
    s.basePosition = s.position;
    s.u = u;
    s.v = v;
    // Stored in window coordinates; get subtracts the rectangle's corner again.
    s.x = short(col + T.GridX);
    s.y = short(row + T.GridY);
    T.MinX = std::min(T.MinX, int(s.x));
    T.MinY = std::min(T.MinY, int(s.y));
    T.MaxX = std::max(T.MaxX, int(s.x));
    T.MaxY = std::max(T.MaxY, int(s.y));
}

// The mesh point p (mesh units) in window pixels relative to the rectangle's corner, depth in z.
cVec3 Project(const PolyMesh& mesh, const cVec3& p, const Rct& rect) {
    const comms::cMat4& m = *IRS->GetWorldViewProjTM();
    const cVec3 q = p * mesh.Scale;
    comms::cVec4 c;
    for (int k = 0; k < 4; ++k) c[k] = q.x * m(0, k) + q.y * m(1, k) + q.z * m(2, k) + m(3, k);
    // A point not in front of the eye has no usable projection, so it is put far outside the
    // rectangle and fails the inside test.
    if (!(c.w > 0)) return cVec3(-1e9f, -1e9f, kFar);
    float x = c.x / c.w, y = c.y / c.w;
    ProjectionToScreenSpace(x, y);
    return cVec3(x + 0.5f - rect.x, y + 0.5f - rect.y, c.z / c.w);
}

// Bad position or normal indices are skipped rather than read; the UV and tangent vectors come
// from the UV vertex itself.
Corner CornerOf(PolyMesh& mesh, const VertexUV& uv, const Rct& rect) {
    Corner k;
    if (uv.PosIndex >= 0 && uv.PosIndex < mesh.Verts.NValues) {
        const VertexPos& v = mesh.Verts[uv.PosIndex];
        k.pos = cVec3(v.x, v.y, v.z);
    }
    if (uv.NormalIndex >= 0 && uv.NormalIndex < mesh.Normals.NValues) k.n = mesh.Normals[uv.NormalIndex];
    k.t = uv.Tangent;
    k.b = uv.Binormal;
    k.u = uv.u;
    k.v = uv.v;
    k.screen = Project(mesh, k.pos, rect);
    k.inside = k.screen.x >= 0 && k.screen.x < rect.width && k.screen.y >= 0 && k.screen.y < rect.height;
    return k;
}

// The corner order matters: it decides which corners the weights b and c refer to in OnPoint.
void Draw(RastFPreview& r, const Corner& a, const Corner& b, const Corner& c) {
    r.V[0] = a;
    r.V[1] = b;
    r.V[2] = c;
    r.Rasterize(a.screen, b.screen, c.screen);
}

} // namespace

void FillThumbnail::CreateFromViewport(Rct rect) {
    Clear();
    GridW = std::max(0, int(rect.width));
    GridH = std::max(0, int(rect.height));
    GridX = int(rect.x);
    GridY = int(rect.y);
    GridIndex.assign(size_t(GridW) * size_t(GridH), -1);
    // Reversed limits, so that the first sample sets the minimum on both axes.
    MinX = MinY = 1000000;
    MaxX = MaxY = 0;
    PolyMesh& mesh = PMS;
    RastFPreview r(*this, mesh);
    DynArray<Corner, 15> corners;
    for (int face = 0; face < mesh.Faces.NValues && GridW > 0 && GridH > 0 && IRS != nullptr; ++face) {
        const OneFace& f = mesh.Faces[face];
        if (!f.Visible || !f.Editable) continue;
        if (ObjFilter != -1 && int(f.ObjIdx) != ObjFilter) continue;
        if (MtlFilter != -1 && int(f.MtlIdx) != MtlFilter) continue;
        corners.Clear();
        hash_context ctx;
        mesh.FaceVerts.start_scan(unsigned(face), ctx);
        while (unsigned* corner = mesh.FaceVerts.next(ctx))
            if (*corner < unsigned(mesh.UVVerts.NValues)) corners.Add(CornerOf(mesh, mesh.UVVerts[int(*corner)], rect));
        r.Face = face;
        r.TexW = f.TexW;
        r.TexH = f.TexH;
        r.Half = 0;
        if (f.PtArray != nullptr) {
            r.Store = ModelPointsScope::StoreOfFace(&mesh, face);
            // A face that lists store texels but has no store gives no samples; its grid is not
            // used instead.
            if (r.Store == nullptr) continue;
            // A fan from corner 0, so faces with any number of sides can be drawn from a store.
            for (int k = 2; k < corners.NValues; ++k)
                if (corners[0].inside || corners[k - 1].inside || corners[k].inside)
                    Draw(r, corners[0], corners[k - 1], corners[k]);
            continue;
        }
        r.Store = nullptr;
        // A quad has five entries, of which the first four are drawn; grid faces with another
        // count are left out.
        if (corners.NValues != 5) continue;
        if (!(corners[0].inside || corners[1].inside || corners[2].inside || corners[3].inside)) continue;
        Draw(r, corners[0], corners[1], corners[3]);
        r.Half = 1;
        // Starts at corner 2 to match Half = 1; another order would mirror or turn the grid
        // lookup.
        Draw(r, corners[2], corners[3], corners[1]);
    }
    // Pointers replace the indices only after the last face is drawn, since growing Points could
    // move the samples. Points must not grow while Grid is in use.
    Grid.assign(GridIndex.size(), nullptr);
    for (size_t i = 0; i < GridIndex.size(); ++i)
        if (GridIndex[i] >= 0) Grid[i] = &Points[GridIndex[i]];
    GridIndex.clear();
    if (Points.NValues == 0) return;
    // Rounds up over an inclusive range: MinX = 10 and MaxX = 73 span 64 pixels and need one tile,
    // while MaxX = 74 needs two.
    const int cols = (MaxX - MinX + kTile) / kTile, rows = (MaxY - MinY + kTile) / kTile;
    std::vector<int> count(size_t(cols) * size_t(rows), 0);
    for (int i = 0; i < Points.NValues; ++i)
        ++count[size_t((Points[i].y - MinY) / kTile) * size_t(cols) + size_t((Points[i].x - MinX) / kTile)];
    for (int ty = 0; ty < rows; ++ty)
        for (int tx = 0; tx < cols; ++tx)
            if (count[size_t(ty) * size_t(cols) + size_t(tx)] > 0)
                Tiles.Add(PreviewTile{-1, -1, MinX + tx * kTile, MinY + ty * kTile, kTile, kTile});
}

// Takes window coordinates. Null means either a pixel outside the capture or one that no surface
// covered.
PreviewPoint* FillThumbnail::get(int x, int y) {
    const int cx = x - GridX, cy = y - GridY;
    if (Grid.empty() || cx < 0 || cy < 0 || cx >= GridW || cy >= GridH) return nullptr;
    return Grid[size_t(cy) * size_t(GridW) + size_t(cx)];
}

void FillThumbnail::CalcNormals() {
    for (int i = 0; i < Points.NValues; ++i) {
        PreviewPoint& s = Points[i];
        const auto at = [&](int dx, int dy) {
            PreviewPoint* n = get(s.x + dx, s.y + dy);
            // A missing neighbour is replaced by the sample itself, which makes the difference
            // one-sided at silhouettes and borders.
            return n != nullptr ? n : &s;
        };
        const PreviewPoint *l = at(-1, 0), *r = at(1, 0), *u = at(0, -1), *d = at(0, 1);
        const int dx = r->x - l->x, dy = d->y - u->y;
        // Divides by the pixel distance: 2 with both neighbours gives 0.5, 1 with one neighbour
        // gives 1. With neither, the factor is 0, which avoids dividing by zero.
        const float gx = dx > 0 ? 1.f / float(dx) : float(dx), gy = dy > 0 ? 1.f / float(dy) : float(dy);
        const cVec3 tx = (r->basePosition - l->basePosition) * gx, ty = (d->basePosition - u->basePosition) * gy;
        const cVec3 n = Unit(cVec3::Cross(tx, ty));
        // The sign is the reverse of PackNormal's: 1 becomes 1 and -1 becomes 255.
        const auto c = [](float x) { return unsigned(std::clamp(int(128 - 127 * x), 0, 255)); };
        s.normalColor = c(n.x) << 16 | c(n.y) << 8 | c(n.z) | unsigned(s.alpha) << 24;
    }
    NormalCount = Points.NValues;
}

void FillThumbnail::FillTextures() {
    for (int t = 0; t < Tiles.NValues; ++t) {
        PreviewTile& tile = Tiles[t];
        // Frees the textures of an earlier call, so the method can be repeated on the same tiles.
        // If an image cannot be made, the ids stay -1 and Render skips the tile.
        if (tile.colorTexture != -1) IRS->DeleteTexture(tile.colorTexture);
        if (tile.normalTexture != -1) IRS->DeleteTexture(tile.normalTexture);
        tile.colorTexture = tile.normalTexture = -1;
        comms::cImage color, normal;
        if (!CreateRgbaImage(color, kTile, kTile) || !CreateRgbaImage(normal, kTile, kTile)) continue;
        auto* c = reinterpret_cast<unsigned*>(color.GetPixels());
        auto* n = reinterpret_cast<unsigned*>(normal.GetPixels());
        // Pixels without a sample keep 0 in both pictures, so the images must be cleared first.
        std::fill(c, c + kTile * kTile, 0u);
        std::fill(n, n + kTile * kTile, 0u);
        for (int row = 0; row < kTile; ++row)
            for (int col = 0; col < kTile; ++col)
                if (const PreviewPoint* s = get(tile.x0 + col, tile.y0 + row)) {
                    c[row * kTile + col] = s->color;
                    n[row * kTile + col] = s->normalColor;
                }
        // Only the colours are reordered; the normals are uploaded in the byte order in which they
        // were packed.
        ARGB2RGBA(c, kTile * kTile);
        tile.colorTexture = GetTextureByRgbaImage(color);
        tile.normalTexture = GetTextureByRgbaImage(normal);
    }
}

// Offsets the tiles, whose positions are window coordinates, by (dx, dy); with 0, 0 they appear
// where they were captured.
void FillThumbnail::Render(int dx, int dy) {
    rsEnableZ(false);
    if (Tiles.NValues == 0) return;
    static const int shader = IRS->GetScreenShader("preview_fill");
    rsSetShader(shader);
    for (int t = 0; t < Tiles.NValues; ++t) {
        const PreviewTile& tile = Tiles[t];
        if (tile.colorTexture == -1) continue;
        const float w = float(IRS->GetTextureWidth(tile.colorTexture)), h = float(IRS->GetTextureHeight(tile.colorTexture));
        if (!(w > 0 && h > 0)) continue;
        rsSetTexture(tile.colorTexture, 0);
        rsSetTexture(tile.normalTexture, 1);
        // Both rectangles run upwards from the bottom edge, so the two reversals cancel and row 0
        // of the image lands at the top.
        rsRect(Rct{float(dx + tile.x0), float(dy + tile.y0 + tile.height), w, -h}, Rct{0, 1, 1, -1}, 0, 0xFFFFFFFFu);
        // Flushed per tile, because the next tile binds other textures.
        rsFlush(true, false, false, false);
    }
    rsRestoreShader();
}

// The textures are deleted before Tiles is emptied, as their ids are kept there. Grid goes
// together with Points because it points into it.
void FillThumbnail::Clear() {
    Points.Clear();
    Grid.clear();
    GridIndex.clear();
    for (int t = 0; t < Tiles.NValues; ++t) {
        if (Tiles[t].colorTexture != -1 && IRS != nullptr) IRS->DeleteTexture(Tiles[t].colorTexture);
        if (Tiles[t].normalTexture != -1 && IRS != nullptr) IRS->DeleteTexture(Tiles[t].normalTexture);
    }
    Tiles.Clear();
    GridW = GridH = 0;
}
