// The return half of the layer projection: an edited layer image taken back onto the texels
// that the export's view saw, weighted by depth agreement and viewing angle.
#include "tools/io/LayerProjection.h"

#include "framework/core/cVec4.h"
#include "paint/brush/TexturePattern.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "ui/options/AppOptions.h"
#include "ui/tools/BasicTool.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kProgressStep = 4096;
// A depth at or above this marks a pixel with nothing in it. GetInterpZB also returns it for
// positions outside the grid, so such a sample normally fails the kDepthReach test.
constexpr float kOutside = 1000000.0f;
// Texels further than this from the exported depth are hidden; the weight fades over the last 5.
constexpr float kDepthReach = 10.0f;
constexpr float kDepthFade = 5.0f;

// RGB of `old` and the sample c mixed with weights b and a (a for the sample).
unsigned MixRGB(unsigned old, const comms::cVec4& c, float a, float b) {
    const comms::cVec4 o = DW2V4D(old);
    const float sum = a + b;
    // Dividing by the sum keeps the colour at full strength when both weights are small: 0.2 and
    // 0.2 give the plain average. Two zero weights give 0 instead of dividing by zero.
    auto mix = [&](float ov, float cv) { return sum > 0 ? (ov * b + cv * a) / sum : ov * b + cv * a; };
    return V4D2DW(comms::cVec4(mix(o.x, c.x), mix(o.y, c.y), mix(o.z, c.z), 0)) & 0x00FFFFFFu;
}

// Where a texel falls in the image and how much of the image it takes.
struct TexelHit {
    int Pixel;
    float Weight;
    comms::cVec4 Colour;
};

// State of one projection run, shared by both face routines. Depth and Image are borrowed grids of
// W by H values, and so is Old unless it is null, in which case no pixel counts as untouched. Fade
// keeps the eye position that CalcFade works out on its first call.
struct Projector {
    PolyMesh& Mesh;
    int W, H;
    comms::cMat4 M;
    const float* Depth;
    const unsigned* Image;
    const unsigned* Old;
    float Factor;
    bool Through;
    TexturePattern Pattern;
    FadeState Fade;

    // False when the texel is outside the image, hidden, or over an untouched pixel.
    bool Hit(const comms::cVec3& p, const comms::cVec3& n, int boundW, int boundH, TexelHit& hit) {
        const comms::cVec3 P = p * Mesh.Scale;
        float c[4];
        ProjectPoint(M, P, c);
        const comms::cVec2 s = ProjectedToScreen(c, W, H);
        const float sx = s.x, sy = s.y;
        const float fi = std::floor(sx - 0.5f), fj = std::floor(sy + 0.5f);
        // The range test is negated as a whole so that a NaN coordinate is rejected too, before
        // the conversion to int.
        if (!(fi >= 0 && fi < float(boundW) && fj >= 0 && fj < float(boundH))) return false;
        const int i = int(fi), j = int(fj);
        const float fade = Through ? 1.0f : CalcFade(P, n, Fade);
        const float d = std::fabs(GetInterpZB(Depth, W, H, sx - 0.5f, float(H) - (sy + 0.5f)) - c[2] * Factor);
        if (!Through && !(d < kDepthReach)) return false;
        // With a fade of 1, a depth difference of 5 or less gives weight 1 and 7.5 gives 0.5. A
        // texel turned away from the eye gets weight 0 but is still reported as a hit.
        hit.Weight = Through ? 1.0f : std::min(1.0f, (kDepthReach - d) / kDepthFade) * fade;
        // Screen rows and image rows run in opposite directions: with H = 100, j = 0 reads image
        // row 99.
        hit.Pixel = (H - 1 - j) * W + i;
        if (Old != nullptr && Old[hit.Pixel] == Image[hit.Pixel]) return false;
        hit.Colour = Pattern.getPixelUV(sx / float(W), 1 - sy / float(H));
        return true;
    }
};

// Full weight replaces colour and opacity outright, so a transparent image pixel clears the point.
// Below that the sample is laid over the old paint: alpha 255 at weight 0.5 over opacity 0.4 gives
// a = 0.5, b = 0.2 and a new opacity of 0.7. The top byte of Color is kept either way, since
// opacity has its own field.
void WriteLayerPoint(OneLayerPoint& lp, const TexelHit& hit) {
    const comms::cVec4& c = hit.Colour;
    if (hit.Weight >= 1) {
        lp.Color = (lp.Color & 0xFF000000u) | (V4D2DW(c) & 0x00FFFFFFu);
        lp.Opacity = c.w / 255;
        return;
    }
    const float a = c.w / 255 * hit.Weight, b = (1 - a) * lp.Opacity;
    lp.Color = (lp.Color & 0xFF000000u) | MixRGB(lp.Color, c, a, b);
    lp.Opacity = a + b;
}

// The same blend as WriteLayerPoint, except that the opacity lives in the top byte of the colour.
// MixRGB returns that byte cleared, so the new alpha can simply be or-ed in.
void WriteTexel(unsigned& colour, const TexelHit& hit) {
    const comms::cVec4& c = hit.Colour;
    if (hit.Weight >= 1) {
        colour = V4D2DW(c);
        return;
    }
    const float a = c.w / 255 * hit.Weight, b = (1 - a) * (float(colour >> 24) / 255);
    const unsigned alpha = unsigned(std::clamp((a + b) * 255, 0.0f, 255.0f));
    colour = alpha << 24 | MixRGB(colour, c, a, b);
}

// Displacement or a non-zero top colour byte keeps a record alive even when its opacity is
// practically zero.
bool RecordIsEmpty(const OneFaceLayer& l, int texels) {
    for (int k = 0; k < texels; ++k) {
        const OneLayerPoint& p = l.Points[k];
        if (p.Opacity > 0.0001f || p.Disp.x != 0 || p.Disp.y != 0 || p.Disp.z != 0 || (p.Color >> 24) != 0)
            return false;
    }
    return true;
}

void ProjectTexelFace(Projector& pr, int f, int layer, OneLayerInfo* lo) {
    OneFace& face = pr.Mesh.Faces[f];
    ModelPointsScope* store = pr.Mesh.GetMPS(face.UVSetIdx);
    if (store == nullptr) return;
    const int count = face.PtArray->Count;
    ShortPoint* points = face.PtArray->Points();
    for (int k = 0; k < count; ++k) {
        TexelHit hit{};
        // The bounds are one pixel tighter than in ProjectPointFace: a texel falling in column W -
        // 1 or image row 0 is skipped here.
        if (!pr.Hit(points[k].Pos, points[k].N, pr.W - 1, pr.H - 1, hit)) continue;
        MapQuadRef ref(layer);
        if (!store->GetQuadRef(ref, points[k].X, points[k].Y, true, true, true)) continue;
        LayerQuad* block = ref.Quad->FindLayer(layer);
        // The block is added only after a hit, so quads that the image does not reach gain no
        // block for this layer.
        if (block == nullptr) block = ref.Quad->AddLayerRef(&pr.Mesh, lo);
        if (block == nullptr) continue;
        WriteTexel(block->Points[ref.Index].Color, hit);
        ref.Quad->Dirty = 1;
    }
}

void ProjectPointFace(Projector& pr, int f, int layer) {
    OneFace& face = pr.Mesh.Faces[f];
    OneFaceLayer* record = pr.Mesh.GetSomeLayer(f, layer, true);
    if (record == nullptr || record->Points == nullptr) return;
    const int W = face.TexW, H = face.TexH;
    bool saved = false;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            const SurfPoint3D& sp = face.Points[x + W * y];
            TexelHit hit{};
            if (!pr.Hit(sp.Pos, sp.N, pr.W, pr.H, hit)) continue;
            // Undo must take the face before its first write. Doing it on the first hit leaves
            // faces without hits out of the undo and the dirty list.
            if (!saved) {
                pr.Mesh.DropFaceToUndo(layer, unsigned(f), true, false);
                pr.Mesh.AddDirtyFace(unsigned(f));
                saved = true;
            }
            WriteLayerPoint(record->Points[x + W * y], hit);
        }
    }
    // This also runs when nothing was hit, so a blank record returned by GetSomeLayer does not
    // stay on the face.
    if (RecordIsEmpty(*record, W * H)) pr.Mesh.DelLayerOnFace(f, layer);
}

} // namespace

float GetInterpZB(const float* depth, int W, int H, float x, float y) {
    const float fx = std::floor(x), fy = std::floor(y);
    // The upper limits are W - 1 and H - 1 because the blend also reads the samples at i + 1 and j
    // + 1.
    if (!(fx >= 0 && fy >= 0 && fx < float(W - 1) && fy < float(H - 1))) return kOutside;
    const int i = int(fx), j = int(fy);
    const int px[4] = {i, i + 1, i, i + 1}, py[4] = {j, j, j + 1, j + 1};
    float d[4];
    bool present[4];
    for (int k = 0; k < 4; ++k) {
        d[k] = depth[px[k] + W * py[k]];
        present[k] = d[k] < kOutside;
    }
    // The sample diagonally opposite k, and the two that share a grid edge with it.
    const int opposite[4] = {3, 2, 1, 0};
    // Gaps are filled only from samples that were present at the start, never from other filled
    // ones, so the result does not depend on the order of k.
    for (int k = 0; k < 4; ++k) {
        if (present[k]) continue;
        if (present[(k + 1) % 4] && present[(k + 2) % 4] && present[(k + 3) % 4]) {
            const int o = opposite[k];
            float sides = 0;
            for (int m = 0; m < 4; ++m)
                if (m != k && m != o) sides += d[m];
            // Completes the parallelogram: with 100, 102 and 104 present and the last sample
            // missing, it becomes 102 + 104 - 100 = 106.
            d[k] = sides - d[o];
            continue;
        }
        // With more than one gap, each is extended along the line through a present neighbour and
        // the sample beyond it: 100 preceded by 98 gives 102. The flattest such line wins, and
        // with none the value stays at the empty mark.
        float best = -1, value = d[k];
        for (int s = 1; s <= 3; ++s) {
            const int m = (k + s) % 4;
            if (!present[m]) continue;
            const int mx = 2 * px[m] - px[k], my = 2 * py[m] - py[k];
            if (mx < 0 || my < 0 || mx >= W || my >= H) continue;
            const float far = depth[mx + W * my];
            // A mirrored sample over nothing says nothing about the slope.
            if (!(far < kOutside)) continue;
            const float step = std::fabs(d[m] - far);
            if (best >= 0 && step >= best) continue;
            best = step;
            value = d[m] + (d[m] - far);
        }
        d[k] = value;
    }
    const float ax = x - fx, ay = y - fy;
    return (d[0] * (1 - ax) + d[1] * ax) * (1 - ay) + (d[2] * (1 - ax) + d[3] * ax) * ay;
}

// Weight by viewing angle: 1 while the normal is within 60 degrees of the direction to the eye, 0
// from about 75.5 degrees on. A dot product of -0.375 gives 0.5. The eye is derived once per
// state, so M must be set before the first call and later changes to it have no effect.
float CalcFade(const comms::cVec3& P, const comms::cVec3& n, FadeState& state) {
    if (!state.Ready) {
        comms::cMat4 inv;
        if (comms::cMat4::Invert(state.M, &inv)) {
            const comms::cVec4 r = inv.GetRow(3);
            state.Eye = r.w != 0 ? comms::cVec3(r.x / r.w, r.y / r.w, r.z / r.w) : comms::cVec3(r.x, r.y, r.z);
        }
        state.Ready = true;
    }
    const comms::cVec3 dir = (P - state.Eye).ToNormal();
    return std::clamp(-4 * comms::cVec3::Dot(n, dir) - 1, 0.0f, 1.0f);
}

void SetLayerProjection(PolyMesh& mesh, int layer, int W, int H, comms::cMat4 M, float* depth, unsigned* image,
                        unsigned* old) {
    if (W <= 0 || H <= 0 || depth == nullptr || image == nullptr) return;
    Projector pr{mesh, W, H, M, depth, image, old, ProjectionDepthFactor(), AppOptions::ProjectionThrough, {}, {}};
    pr.Fade.M = M;
    // The pattern samples a copy: the image stays the caller's.
    pr.Pattern.Width = W;
    pr.Pattern.Height = H;
    pr.Pattern.Pixels.assign(image, image + size_t(W) * size_t(H));
    OneLayerInfo* lo = mesh.GetLayer(layer);
    const int faces = mesh.Faces.NValues;
    for (int f = 0; f < faces; ++f) {
        // Reports at faces 2047, 6143 and so on, so a mesh of fewer than 2048 faces shows no
        // progress.
        if (f % kProgressStep == kProgressStep / 2 - 1) BasicTool::ShowProgress(f, faces, "LOADCOLOR_PROGRESS");
        const OneFace& face = mesh.Faces[f];
        if (!face.Visible || !face.Editable) continue;
        // A texel array takes precedence over surface points; a face with neither is left alone.
        if (face.PtArray != nullptr) {
            ProjectTexelFace(pr, f, layer, lo);
        } else if (face.Points != nullptr && RingOf(mesh, unsigned(f)).size() == 5) {
            ProjectPointFace(pr, f, layer);
        }
    }
}
