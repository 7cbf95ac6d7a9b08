// The capture of a clip: the faces near the pen are projected into the pen's tangent plane and
// rasterised into a square grid of clip pixels, each sampling the current layer (per-texel
// faces through their texel store, grid faces through their surface points); the clip's picture
// goes to the clipboard and, with Shift, the clip becomes a pen pattern.
#include "paint/aux/CopyPaste.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelBlocks.h"
#include "paint/texels/TexelRecords.h"
#include "framework/render/IRenderSystem.h"
#include "retopo/quad/raster/RasterOp.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

using SM = SurfaceModificator;
using comms::cVec3;

namespace {

// A corner indexes `UVVerts`, and its `PosIndex` leads on to `Verts`, so corners that differ only
// in texture coordinates get the same position.
cVec3 Position(const PolyMesh& m, unsigned corner) {
    const VertexPos& v = m.Verts[m.UVVerts[int(corner)].PosIndex];
    return cVec3(v.x, v.y, v.z);
}

// Bilinear mix of four values at fractional parts fx, fy.
float Mix(float a, float b, float c, float d, float fx, float fy) {
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

// Each byte is mixed on its own so that no channel carries into the next; adding 0.5 rounds to
// nearest. Bytes 0 and 255 at fx = 0.5, fy = 0 give 127.5, which is stored as 128.
unsigned MixColour(const unsigned q[4], float fx, float fy) {
    unsigned out = 0;
    for (int k = 0; k < 4; ++k) {
        const auto byte = [&](int i) { return float((q[i] >> (8 * k)) & 0xFF); };
        const float v = Mix(byte(0), byte(1), byte(2), byte(3), fx, fy);
        out |= unsigned(std::clamp(int(v + 0.5f), 0, 255)) << (8 * k);
    }
    return out;
}

} // namespace

/// The rasteriser of a capture: every covered pixel of a projected triangle takes the current
/// layer's sample at the matching place of the face.
class RenderImg : public RasterOp {
public:
    // Both arrays belong to `CreateImage`, hold Side x Side entries and are written at the same
    // index.
    unsigned* Pixels = nullptr;
    OneSavedPoint* Points = nullptr;
    int Side = 0;
    cVec3 T, B, N;
    int GridW = 0, GridH = 0;
    // Texture coordinates of the triangle's corners, in the order the corners go to `Rasterize`;
    // read only when `Store` is set.
    float U[3] = {}, V[3] = {};
    // Chooses the way of sampling: set for a per-texel face, null for a grid face.
    ModelPointsScope* Store = nullptr;
    int Face = 0;
    // Which half of a grid quad is being drawn: 0 for corners 0, 1, 3 and 1 for corners 2, 3, 1.
    int Half = 0;

    // `d` and `b` are the weights of the triangle's second and third corners; the first has what
    // is left, 1 - d - b.
    void OnPoint(int x, int y, float, float d, float b) override {
        if (x < 0 || y < 0 || x >= Side || y >= Side) return;
        const std::size_t at = std::size_t(y) * std::size_t(Side) + std::size_t(x);
        if (Store != nullptr) {
            const float w0 = 1 - d - b;
            const float u = U[0] * w0 + U[1] * d + U[2] * b, v = V[0] * w0 + V[1] * d + V[2] * b;
            OneLayerPoint2D s{};
            // A place without a sample leaves the pixel at its initial zero, that is, with no
            // coverage.
            if (!Store->GetInterpLayer(u, v, PMS.CurrLayer, &s, false)) return;
            // The layer keeps its opacity in the top byte, but a clip pixel keeps specular there,
            // so the opacity moves to the float field.
            const unsigned colour = (s.Color & 0x00FFFFFFu) | unsigned(s.Specular) << 24;
            Pixels[at] = colour;
            Points[at] = OneSavedPoint{colour, float(s.Color >> 24) / 255, s.Depth};
            return;
        }
        // The first corner is the origin of each half. Half 1 starts at the opposite corner, hence
        // 1 - d and 1 - b. Points sit at cell centres, hence the -0.5: with GridW = 8 and d = 0.5,
        // gx is 3.5, midway between points 3 and 4.
        const float gx = Half == 0 ? d * GridW - 0.5f : (1 - d) * GridW - 0.5f;
        const float gy = Half == 0 ? b * GridH - 0.5f : (1 - b) * GridH - 0.5f;
        // `floor`, not a plain cast: at gx = -0.5 it gives ix = -1 and fx = 0.5, where a cast
        // would give 0 and a negative fraction.
        const int ix = int(std::floor(gx)), iy = int(std::floor(gy));
        const float fx = gx - float(ix), fy = gy - float(iy);
        unsigned colours[4];
        float opacity[4], freeze[4], depth[4];
        for (int k = 0; k < 4; ++k) {
            // Bit 0 of k steps in x, bit 1 in y. The indices can run one past the grid's edge, so
            // the point found may lie on another face; its layer and offset are therefore taken
            // from `p`, not from `Face`.
            const PointInfo p = PMS.GetPoint(unsigned(Face), ix + (k & 1), iy + (k >> 1), nullptr, false);
            if (p.Point == nullptr) return;
            OneFaceLayer* layer = PMS.GetCurrentLayer(int(p.Face), false);
            // A face without points in the current layer counts as all zeros, so it still takes
            // part in the mix.
            const OneLayerPoint value = layer != nullptr && layer->Points != nullptr
                                            ? layer->Points[std::size_t(p.Y) * std::size_t(p.W) + std::size_t(p.X)]
                                            : OneLayerPoint{cVec3(0, 0, 0), 0, 0, 0};
            colours[k] = value.Color;
            opacity[k] = value.Opacity;
            freeze[k] = p.Point->Freeze;
            // Only the part of the displacement along the base normal is kept, as a signed height.
            depth[k] = cVec3::Dot(value.Disp, p.Point->BaseN);
        }
        const unsigned colour = MixColour(colours, fx, fy);
        // Frozen surface lowers the coverage: opacity 0.8 with freeze 0.25 gives 0.6.
        const float a = Mix(opacity[0], opacity[1], opacity[2], opacity[3], fx, fy) *
                        (1 - Mix(freeze[0], freeze[1], freeze[2], freeze[3], fx, fy));
        Pixels[at] = colour;
        Points[at] = OneSavedPoint{colour, a, Mix(depth[0], depth[1], depth[2], depth[3], fx, fy)};
    }
};

namespace {

// The clip as a pattern pen: N x N texels saved to the first free "zData" name of the current
// pen folder and appended to the pen shapes.
void MakePatternPen(const OneSavedPoint* points, int side) {
    PatternPen* pen = new (std::nothrow) PatternPen;
    // Without memory the pattern is skipped; the clip itself is unaffected.
    if (pen == nullptr) return;
    pen->Pattern.CreateEmpty(side, side);
    MCLTexel* texels = pen->Pattern.Texels();
    // Turns depths from mesh units into fractions of the pen radius: depth 0.5 at mesh scale 2 and
    // radius 4 becomes 0.25. A zero radius gives a flat pattern.
    const float scale = CopyPaste::LastR > 0 ? PMS.Scale / CopyPaste::LastR : 0;
    for (std::size_t i = 0; i < std::size_t(side) * std::size_t(side); ++i) {
        const OneSavedPoint& p = points[i];
        // Here the top byte is opacity again, and specular goes to its own float field. The clamp
        // keeps the product within a byte before it is shifted.
        texels[i].Color = (p.Color & 0x00FFFFFFu) | unsigned(std::clamp(p.Opacity, 0.0f, 1.0f) * 255) << 24;
        texels[i].Height = p.Depth * scale;
        texels[i].Specular = float(p.Color >> 24) / 255;
        texels[i].EraseMask = 0;
    }
    const std::string name = FreeClipPatternName(GeneralPen::PFolder.GetCurrFolder());
    // A failed save skips `Add`; the pen is deleted here unless it was both saved and added.
    if (!pen->Pattern.SaveToFile(name.c_str()) || GeneralPen::RadialShapes.Add(pen) < 0) delete pen;
}

} // namespace

// The greatest distance of the inside vertices from C, measured in the tangent plane in mesh
// units, so height along the normal does not count. Capture and paste both scale the clip by it.
// It is 0 with no inside vertices, and both callers then stop.
float TangentSpread(const cVec3& C, const cVec3& T, const cVec3& B) {
    float G = 0;
    for (int i = 0; i < SM::InsideVerts.NValues; ++i) {
        const VertexPos& v = PMS.Verts[SM::InsideVerts[i]];
        const cVec3 d = cVec3(v.x, v.y, v.z) - C;
        G = std::max(G, std::sqrt(cVec3::Dot(d, T) * cVec3::Dot(d, T) + cVec3::Dot(d, B) * cVec3::Dot(d, B)));
    }
    return G;
}

// `size` comes in as the wished side and goes out as the real one; it is unchanged when null is
// returned. The vertex and face lists must already be built for the pen's place, as `CopyImage`
// does.
std::unique_ptr<OneSavedPoint[]> CreateImage(int& size) {
    cVec3 T, N, B;
    SM::GetTNB(T, N, B, false);
    // Remembered for `RestoreImage`, which lays the clip back here when the pen is off the mesh.
    CopyPaste::LastPos = PMS.LastPick.Pos;
    CopyPaste::LastT = T;
    CopyPaste::LastB = B;
    CopyPaste::LastN = N;
    CopyPaste::LastR = SM::Radius;
    if (!(PMS.Scale > 0) || SM::InsideVerts.NValues == 0) return nullptr;
    // The pick is in world units and the vertices in mesh units, so it is divided by the scale
    // before they are compared.
    const cVec3 C = PMS.LastPick.Pos / PMS.Scale;
    const float G = TangentSpread(C, T, B);
    if (!(G > 0)) return nullptr;
    long long texels = 0;
    for (int i = 0; i < SM::NearFaces.NValues; ++i) {
        const OneFace& f = PMS.Faces[SM::NearFaces[i]];
        texels += (long long)f.TexW * f.TexH;
        if (f.Points == nullptr && f.PtArray != nullptr) texels += 2LL * f.PtArray->Count;
    }
    // With 10000 texels the target is 2 * 100 = 200, so a wish of 128 is doubled once to 256.
    const int side = ClipSideFor(size, texels);
    const float F = float(side) / G;
    size = side;
    const std::size_t count = std::size_t(side) * std::size_t(side);
    std::vector<unsigned> colour(count, 0);
    std::unique_ptr<OneSavedPoint[]> points(new OneSavedPoint[count]);

    RenderImg r;
    r.Pixels = colour.data();
    r.Points = points.get();
    r.Side = side;
    r.T = T;
    r.B = B;
    r.N = N;
    // Maps -G..G to 0..side with C in the middle. For side 256 and G = 2, F is 128, and an offset
    // of 1 lands at (128 + 256) / 2 = 192.
    const auto project = [&](const cVec3& P) {
        const cVec3 d = P - C;
        return cVec3((cVec3::Dot(d, T) * F + float(side)) / 2, (cVec3::Dot(d, B) * F + float(side)) / 2, 0);
    };
    DynArray<unsigned int, 15> corners;
    for (int i = 0; i < SM::NearFaces.NValues; ++i) {
        const int face = SM::NearFaces[i];
        const OneFace& f = PMS.Faces[face];
        corners.Clear();
        const int n = int(PMS.GetFaceVerts(unsigned(face), corners));
        if (n < 3) continue;
        r.Face = face;
        r.GridW = f.TexW;
        r.GridH = f.TexH;
        if (f.Points == nullptr) {
            r.Store = PMS.GetMPS(f.RTIdx);
            if (r.Store == nullptr) continue;
            // The face is cut into a fan around its first corner: a quad gives corners 0, 1, 2 and
            // then 0, 2, 3.
            for (int k = 2; k < n; ++k) {
                const unsigned c[3] = {corners[0], corners[k - 1], corners[k]};
                for (int j = 0; j < 3; ++j) {
                    r.U[j] = PMS.UVVerts[int(c[j])].u;
                    r.V[j] = PMS.UVVerts[int(c[j])].v;
                }
                r.Rasterize(project(Position(PMS, c[0])), project(Position(PMS, c[1])), project(Position(PMS, c[2])));
            }
        } else if (n == 4) {
            // Cleared because an earlier per-texel face may have set it, which would send
            // `OnPoint` down the wrong path. Grid faces are drawn only with four corners.
            r.Store = nullptr;
            const cVec3 V0 = project(Position(PMS, corners[0])), V1 = project(Position(PMS, corners[1])),
                        V2 = project(Position(PMS, corners[2])), V3 = project(Position(PMS, corners[3]));
            // `Half` and the corner order must agree with the formulas in `OnPoint`. The two
            // triangles share the diagonal V1-V3.
            r.Half = 0;
            r.Rasterize(V0, V1, V3);
            r.Half = 1;
            r.Rasterize(V2, V3, V1);
        }
    }

    // The clipboard's picture: the colours, or the depth as grey levels when only depth (or a
    // pattern) is wanted, or an opaque mid grey for specular alone.
    float D = 0;
    for (std::size_t i = 0; i < count; ++i) D = std::max(D, std::fabs(points[i].Depth));
    // A flat clip would otherwise divide by zero; with 1 its grey is 128 throughout.
    if (!(D > 0)) D = 1;
    // Depth 0 becomes 128, D becomes 255 and -D becomes 1. `FillFromPicture` undoes this mapping.
    const auto grey = [&](std::size_t i) { return unsigned(std::clamp(int(points[i].Depth / D * 127 + 128), 0, 255)); };
    std::vector<unsigned> picture(count, 0x80808080u);
    // Index 0 is depth, 1 is colour and 3 is specular; colour wins over the others below.
    const bool* channel = GeneralPen::EnableChannel;
    for (std::size_t i = 0; i < count; ++i) {
        if (channel[1]) {
            // For a pattern the top byte carries the depth's grey level; otherwise it stays the
            // specular value.
            picture[i] = CopyPaste::AddPenMode ? (colour[i] & 0x00FFFFFFu) | grey(i) << 24 : colour[i];
        } else if (channel[0] || CopyPaste::AddPenMode) {
            const unsigned g = grey(i);
            picture[i] = 0xFF000000u | g << 16 | g << 8 | g;
        } else if (channel[3]) {
            const unsigned g = points[i].Color >> 24;
            picture[i] = 0xFF000000u | g << 16 | g << 8 | g;
        } else {
            picture[i] = colour[i];
        }
    }
    if (!channel[1] && (channel[0] || CopyPaste::AddPenMode)) CopyPaste::ClipboarDepthScale = D;
    // Done in place and last, since the steps above work on the packed order; the pattern pen
    // reads `points`, which stay as they were.
    ARGB2RGBA(picture.data(), int(count));
    CopyPaste::CopyImageToClipboard(picture.data(), side, side);
    if (CopyPaste::AddPenMode) MakePatternPen(points.get(), side);
    return points;
}
