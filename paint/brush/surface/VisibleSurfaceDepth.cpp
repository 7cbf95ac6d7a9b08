// Drawing the paint mesh into the depth buffer of a screen rectangle: a face's screen box is
// tested against the rectangle before its grid is walked, and each grid cell again.
#include "paint/brush/surface/VisibleSurfaceDepth.h"

#include "paint/brush/ZChecker.h"
#include "paint/mesh/PolyMesh.h"

#include <algorithm>
#include <initializer_list>

namespace {

// The screen box of projected points.
struct ScreenBox {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(const comms::cVec3& s) {
        x0 = std::min(x0, s.x);
        y0 = std::min(y0, s.y);
        x1 = std::max(x1, s.x);
        y1 = std::max(y1, s.y);
    }
    // Inclusive bounds: a box touching the rectangle's edge counts. A box is tested rather than
    // its corners, so that a face or cell larger than the rectangle is still drawn.
    bool Meets(const Rct& r) const { return x1 >= r.x && y1 >= r.y && x0 <= r.x + r.width && y0 <= r.y + r.height; }
};

void DrawProjected(ZChecker& z, const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
    if (a.z <= 0 || b.z <= 0 || c.z <= 0) return;
    z.Rasterize(a, b, c);
}

void DrawGridFace(PolyMesh& m, unsigned f, ZChecker& z, const Rct& r) {
    const OneFace& face = m.Faces[int(f)];
    const int w = face.TexW, h = face.TexH;
    const float scale = m.Scale;
    ScreenBox box;
    for (int k : {0, w - 1, (h - 1) * w, w * h - 1}) box.Add(GetScreenDepth(face.Points[k].Pos * scale));
    if (!box.Meets(r)) return;
    for (int j = -1; j < h; ++j)
        for (int i = -1; i < w; ++i) {
            const SurfPoint3D* p[4] = {m.GetPoint(f, i, j, nullptr, true).Point, m.GetPoint(f, i + 1, j, nullptr, true).Point,
                                       m.GetPoint(f, i, j + 1, nullptr, true).Point,
                                       m.GetPoint(f, i + 1, j + 1, nullptr, true).Point};
            if (p[0] == nullptr || p[1] == nullptr || p[2] == nullptr || p[3] == nullptr) continue;
            comms::cVec3 s[4];
            ScreenBox cell;
            for (int k = 0; k < 4; ++k) {
                s[k] = GetScreenDepth(p[k]->Pos * scale);
                cell.Add(s[k]);
            }
            if (!cell.Meets(r)) continue;
            DrawProjected(z, s[0], s[1], s[2]);
            DrawProjected(z, s[3], s[2], s[1]);
        }
}

void DrawRingFace(PolyMesh& m, unsigned f, ZChecker& z) {
    DynArray<unsigned int, 15> ring;
    const int n = int(m.GetFaceVerts(f, ring));
    comms::cVec3 s[3];
    int have = 0;
    for (int k = 0; k < n; ++k) {
        const unsigned corner = ring[k];
        if (corner >= unsigned(m.UVVerts.NValues)) return;
        const int pos = m.UVVerts[int(corner)].PosIndex;
        if (pos < 0 || pos >= m.Verts.NValues) return;
        const VertexPos& v = m.Verts[pos];
        const comms::cVec3 p = GetScreenDepth(comms::cVec3(v.x, v.y, v.z) * m.Scale);
        if (have < 2) {
            s[have++] = p;
            continue;
        }
        DrawProjected(z, s[0], s[1], p);
        s[1] = p;
    }
}

} // namespace

void RasterizeVisibleSurface(PolyMesh& mesh, ZChecker& buffer, const Rct& r) {
    for (int f = 0; f < mesh.Faces.NValues; ++f) {
        const OneFace& face = mesh.Faces[f];
        if (!face.Visible) continue;
        if (face.Points != nullptr && face.TexW > 0 && face.TexH > 0)
            DrawGridFace(mesh, unsigned(f), buffer, r);
        else
            DrawRingFace(mesh, unsigned(f), buffer);
    }
}
