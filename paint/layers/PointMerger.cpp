// The one-layer-at-a-time combination of a texel's layer values.
#include "paint/layers/PointMerger.h"

#include "paint/layers/BlendModes.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelRecords.h"

#include <algorithm>

// Builds up the colour, specular, opacity and displacement of one texel from its layer values.
// PrepareForFace resolves the face and its layer links, PrepareForPoint resets the running result
// for a texel, and then one ApplyLayerPoint or ApplyLayerPointPL call per layer mixes that layer
// in. Both routes go through Accumulate, which updates Color and Opacity in place, so the order of
// the calls matters.
bool PointMerger::PrepareForFace(int face) {
    if (face < 0 || face >= PMS.Faces.NValues) return false;
    OneFace& f = PMS.Faces[face];
    if (f.Points == nullptr || f.TexW <= 0 || f.TexH <= 0) return false;
    Face = &f;
    FaceIndex = face;
    W = f.TexW;
    H = f.TexH;
    WH = W * H;
    NumLayers = f.NumLayers;
    Points = f.Points;
    Links.Clear();
    for (int k = 0; k < NumLayers; ++k) {
        const OneFaceLayer& e = f.Layers[k];
        const OneLayerPoint* link = nullptr;
        if (e.Layer != nullptr && e.Layer->Visible && e.Layer->ColorOp <= kLastBlendOp && e.Layer->LinkedLayer != -1) {
            const OneFaceLayer* linked = PMS.GetSomeLayer(face, e.Layer->LinkedLayer, false);
            if (linked != nullptr && linked->Layer != nullptr && linked->Layer->Visible) link = linked->Points;
        }
        // A null is stored too, so that an index into Links equals the layer's index in the face's
        // list, which LinkOf relies on.
        Links.Add(link);
    }
    return true;
}

void PointMerger::PrepareForPoint(int point) {
    First = true;
    Point = point;
    Disp = comms::cVec3(0, 0, 0);
    Color = comms::cVec4(0, 0, 0, 0);
    Opacity = 0;
    // The seed depends on face and texel alone, not on the thread or the visiting order; face 2,
    // texel 5 gives 0x200000005.
    Rnd = layermix::DissolveRandom((std::uint64_t(unsigned(FaceIndex)) << 32) | unsigned(point));
}

float PointMerger::LinkOf(const OneLayerInfo& layer, int entry) const {
    if (layer.LinkedLayer == -1 || entry < 0 || entry >= Links.NValues) return 1;
    const OneLayerPoint* link = Links[entry];
    return layermix::LinkFactor(layer, link != nullptr, link != nullptr && Point < WH ? link[Point].Opacity : 0);
}

void PointMerger::Accumulate(comms::cVec4& c, int colorOp, float alpha, float scale, float m) {
    float I, J;
    if (colorOp == kDissolveOp) {
        // A texel either shows the layer whole or keeps what lies below, opacity included.
        if (Rnd.Next01() > alpha * scale) {
            c = Color;
            I = 0;
            J = 1;
        } else {
            I = 1;
            J = 0;
        }
    } else {
        layermix::Weigh(c, Color, colorOp, alpha, scale, Rnd, I, J);
    }
    layermix::Clamp4(c);
    layermix::StartWith(c, Color, First);
    // The old colour weighs J times the opacity gathered so far. With Opacity 0.4 and I = J = 0.5,
    // Jp is 0.2 and the sum 0.7, so the new colour makes up 5/7 of the mix. A sum of zero skips
    // the division.
    const float Jp = J * Opacity, sum = Jp + I;
    for (int i = 0; i < 3; ++i) Color[i] = sum > 0 ? (Color[i] * Jp + c[i] * I) / sum : Color[i] * Jp + c[i] * I;
    Opacity = sum;
    Color.w = std::min(Color.w + c.w * m, 255.0f);
}

void PointMerger::ApplyLayerPoint(OneLayerPoint* p, OneLayerInfo* layer, int entry, bool withDepth) {
    if (p == nullptr || layer == nullptr || Points == nullptr || Point < 0 || Point >= WH) return;
    const OneLayerInfo& L = *layer;
    const float m = LinkOf(L, entry);
    if (withDepth) {
        const comms::cVec3& n = Points[Point].N;
        comms::cVec3 dL = p->Disp * (m * L.DepthTransparency);
        if (L.EmbossPower != 0 && PMS.Scale != 0) {
            // Power 3, opacity 0.5 and scale 10 give 0.3 along the normal; neither the link factor
            // nor DepthTransparency scales this part.
            p->Emboss = 2 * L.EmbossPower * p->Opacity / PMS.Scale;
            dL += n * p->Emboss;
        } else {
            p->Emboss = 0;
        }
        ApplyDepthOp(L.DepthOp, Disp, dL, n);
    }
    comms::cVec4 c = DW2V4D(p->Color);
    layermix::AdjustColour(c, L);
    c.w = layermix::AdjustSpec(c.w, p->Opacity, L);
    Accumulate(c, L.ColorOp, p->Opacity, m * L.ColorTransparency, m);
}

void PointMerger::ApplyLayerPointPL(OneLayerPoint2D* p, OneLayerInfo* layer, int entry, bool, float weight) {
    if (p == nullptr || layer == nullptr) return;
    const OneLayerInfo& L = *layer;
    // The top byte of the colour is the opacity here, 0x80 giving about 0.502, while specular
    // comes from a field of its own.
    const float alpha = float(p->Color >> 24) / 255;
    comms::cVec4 c = DW2V4D(p->Color);
    layermix::AdjustColour(c, L);
    c.w = layermix::AdjustSpec(float(p->Specular), alpha, L);
    if (L.ColorOp == kNormalMapOp) return;
    const float m = LinkOf(L, entry) * weight;
    Accumulate(c, L.ColorOp, alpha, m * L.ColorTransparency, m);
    if (Opacity > 0)
        for (int i = 0; i < 4; ++i) Color[i] /= Opacity;
}
