// Read access to a texel store: bilinear samples of one layer, of the sums, of depth, freeze and
// the depth normal, the sum record of one texel and the cavity measure.
#include "paint/brush/ColorConversions.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"

#include <cmath>

namespace {

// The four corners of a sample and its weights.
struct Corners {
    // Corner order is (x0, y0), (x0 + 1, y0), (x0, y0 + 1), (x0 + 1, y0 + 1); Bilinear relies on
    // it.
    int x[4], y[4];
    float fx, fy;
};

Corners CornersAt(const ModelPointsScope& s, float u, float v) {
    const float cx = float(double(u) - 0.5 / s.Width) * float(s.Width);
    const float cy = float(double(v) - 0.5 / s.Height) * float(s.Height);
    // Using floor instead of a cast keeps the weights within 0..1 before the first centre: u = 0
    // gives cx = -0.5, x0 = -1 and fx = 0.5.
    const float x0 = std::floor(cx), y0 = std::floor(cy);
    Corners c{};
    const int ix = int(x0), iy = int(y0);
    const int dx[4] = {0, 1, 0, 1}, dy[4] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        c.x[i] = ix + dx[i];
        c.y[i] = iy + dy[i];
    }
    c.fx = cx - x0;
    c.fy = cy - y0;
    return c;
}

// Expanded form of the four-weight blend, in which corner 3 weighs fx * fy: values 0, 0, 0, 8 at
// fx = 0.5, fy = 0.25 give 1.
template <class V>
V Bilinear(const V (&c)[4], float fx, float fy) {
    return c[0] + (c[1] - c[0]) * fx + (c[2] - c[0]) * fy + (c[0] + c[3] - c[1] - c[2]) * (fx * fy);
}

// The four corners' sum records (null where the block is absent).
void SumsAt(ModelPointsScope& s, const Corners& c, LayersSumm* (&out)[4]) {
    MapQuadRef ref;
    for (int i = 0; i < 4; ++i) out[i] = s.GetQuadRef(ref, c.x[i], c.y[i], false, false, false) ? &ref.Summ() : nullptr;
}

template <class F>
float SumBilinear(ModelPointsScope& s, float u, float v, F value) {
    if (s.Width <= 0 || s.Height <= 0) return 0;
    const Corners c = CornersAt(s, u, v);
    LayersSumm* sums[4];
    SumsAt(s, c, sums);
    float vals[4];
    // A corner without a block counts as 0 and the weights are not rescaled, so values fall off
    // toward missing blocks.
    for (int i = 0; i < 4; ++i) vals[i] = sums[i] != nullptr ? value(*sums[i]) : 0.0f;
    return Bilinear(vals, c.fx, c.fy);
}

// The corner points of one layer (or of the stroke backups); false where a corner does not count.
bool LayerPointsAt(ModelPointsScope& s, float u, float v, int layerID, bool fromBackup, Corners& c,
                   const OneLayerPoint2D* (&out)[4]) {
    if (s.Width <= 0 || s.Height <= 0) return false;
    c = CornersAt(s, u, v);
    MapQuadRef ref(layerID);
    bool any = false;
    for (int i = 0; i < 4; ++i) {
        out[i] = nullptr;
        if (!s.GetQuadRef(ref, c.x[i], c.y[i], false, false, fromBackup)) continue;
        // The stroke backup is used without comparing its layer with layerID here.
        const LayerQuad* block = fromBackup ? ref.Quad->StrokeBackup : ref.LayerBlock;
        if (block == nullptr) continue;
        out[i] = &block->Points[ref.Index];
        any = true;
    }
    return any;
}

} // namespace

bool ModelPointsScope::GetInterpLayer(float u, float v, int layerID, OneLayerPoint2D* out, bool fromBackup) {
    Corners c;
    const OneLayerPoint2D* p[4];
    const bool any = LayerPointsAt(*this, u, v, layerID, fromBackup, c, p);
    // For a store without size the corners were not filled in, so this check must come before c
    // and p are used. A null out turns the call into a presence test.
    if (out == nullptr || Width <= 0 || Height <= 0) return any;
    comms::cVec4 premul[4];
    float depth[4], spec[4];
    for (int i = 0; i < 4; ++i) {
        const comms::cVec4 col = DW2V4D(p[i] != nullptr ? p[i]->Color : 0u);
        // Colour is weighted by alpha so that empty corners do not darken it: opaque red halfway
        // to an absent corner blends to red 0.5 and alpha 0.5, and the division below restores
        // full red at half opacity.
        premul[i] = comms::cVec4(col.x * col.w, col.y * col.w, col.z * col.w, col.w);
        depth[i] = p[i] != nullptr ? p[i]->Depth : 0.0f;
        spec[i] = p[i] != nullptr ? float(p[i]->Specular) : 0.0f;
    }
    comms::cVec4 m = Bilinear(premul, c.fx, c.fy);
    if (m.w > 0) {
        m.x /= m.w, m.y /= m.w, m.z /= m.w;
    } else {
        m.x = m.y = m.z = 0;
    }
    clamp4D(m);
    out->Color = V4D2DW(m);
    out->Depth = Bilinear(depth, c.fx, c.fy);
    // Specular, like depth, is blended without regard to alpha, and the cast drops the fraction.
    out->Specular = (unsigned char)int(Bilinear(spec, c.fx, c.fy));
    return any;
}

// True when at least one of the four corners has a block for the layer, even if the texels there
// are fully transparent.
bool ModelPointsScope::CheckLayerPresence(float u, float v, int layerID, bool fromBackup) {
    Corners c;
    const OneLayerPoint2D* p[4];
    return LayerPointsAt(*this, u, v, layerID, fromBackup, c, p);
}

// Only Color, Depth and Specular of out are written; its other fields keep their content. Colours
// are blended without the alpha weighting of GetInterpLayer.
void ModelPointsScope::GetInterpLayersSumm(float u, float v, LayersSumm* out) {
    if (out == nullptr || Width <= 0 || Height <= 0) return;
    const Corners c = CornersAt(*this, u, v);
    LayersSumm* s[4];
    SumsAt(*this, c, s);
    comms::cVec4 col[4];
    float depth[4], spec[4];
    for (int i = 0; i < 4; ++i) {
        col[i] = s[i] != nullptr ? DW2V4D(s[i]->Color) : comms::cVec4(0, 0, 0, 0);
        depth[i] = s[i] != nullptr ? s[i]->Depth : 0.0f;
        spec[i] = s[i] != nullptr ? float(s[i]->Specular) : 0.0f;
    }
    out->Color = V4D2DW(Bilinear(col, c.fx, c.fy));
    out->Depth = Bilinear(depth, c.fx, c.fy);
    out->Specular = (unsigned char)int(Bilinear(spec, c.fx, c.fy));
}

float ModelPointsScope::GetInterpDv(float u, float v) {
    return SumBilinear(*this, u, v, [](const LayersSumm& s) { return s.Depth; });
}

unsigned short ModelPointsScope::GetInterpFreeze(float u, float v) {
    return (unsigned short)int(SumBilinear(*this, u, v, [](const LayersSumm& s) { return float(s.Freeze); }));
}

// The bytes are decoded before blending, so 128 and a missing corner both mean 0, and 255 means 1.
comms::cVec2 ModelPointsScope::GetInterpNXNY(float u, float v) {
    return comms::cVec2(SumBilinear(*this, u, v, [](const LayersSumm& s) { return (float(s.NX) - 128) / 127; }),
                        SumBilinear(*this, u, v, [](const LayersSumm& s) { return (float(s.NY) - 128) / 127; }));
}

LayersSumm* ModelPointsScope::GetAbsoluteLS(int x, int y) {
    MapQuadRef ref;
    return GetQuadRef(ref, x, y, false, false, false) ? &ref.Summ() : nullptr;
}

// Sums how far the four neighbours' normals lean along the two row vectors of the centre texel,
// signed by side. Leans of 0.1 at +x and -0.1 at -x with ScaleU = 1 give 0.2, which becomes 60 for
// a mesh scale of 1; equal leans on both sides cancel.
float ModelPointsScope::GetCavity(int x, int y) {
    static const int kCandidates[9][2] = {{0, 0}, {1, 0}, {-1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, 1}, {-1, 1}, {1, -1}};
    static const int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // The texel itself is tried first, then its edge neighbours, then the diagonals, and the first
    // usable candidate decides. If none is usable the result is 0.
    for (const auto& cand : kCandidates) {
        MapQuadRef ref;
        const int cx = x + cand[0], cy = y + cand[1];
        if (!GetQuadRef(ref, cx, cy, false, false, false) || ref.Quad->WorldNrm2 == nullptr) continue;
        if (ref.Summ().Kind() != LayersSumm::kFace) continue;
        const WorldNormalsInQuad& R = ref.Quad->WorldNrm2[ref.Index];
        double sum = 0;
        bool complete = true;
        for (const auto& d : kNeighbours) {
            MapQuadRef nref;
            // A neighbour whose block is absent is merely skipped, whereas a present one that is
            // not a face texel rejects the whole candidate.
            if (!GetQuadRef(nref, cx + d[0], cy + d[1], false, false, false)) continue;
            if (nref.Summ().Kind() != LayersSumm::kFace) {
                complete = false;
                break;
            }
            if (nref.Quad->WorldNrm2 == nullptr) continue;
            const comms::cVec3& W = nref.Quad->WorldNrm2[nref.Index].WorldNormal;
            if (d[0] != 0) {
                sum += double(d[0]) * comms::cVec3::Dot(R.NormalRow, W) * nref.Summ().ScaleU;
            } else {
                sum += double(d[1]) * comms::cVec3::Dot(R.BinormalRow, W) * nref.Summ().ScaleV;
            }
        }
        if (!complete) continue;
        const double scale = Mesh != nullptr ? Mesh->Scale : 1.0;
        return float(sum * 10 * 30 / scale);
    }
    return 0;
}
