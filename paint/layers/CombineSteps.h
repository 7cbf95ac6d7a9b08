/// One layer's step of the texel-block and face combinations: its depth or displacement into the
/// running sum and its colour over the running colour. The display and the baking of a layer
/// share them, so a baked layer adds exactly what it showed.
#pragma once

#include "paint/layers/LayerLinks.h"

#include <algorithm>

namespace layermix {

/// The weights of `Weigh`; `replaced` tells that Dissolve showed what lies below instead of the
/// layer here (c is then the colour below).
inline void WeighLayer(comms::cVec4& c, const comms::cVec4& acc, int colorOp, float alpha, float scale,
                       DissolveRandom& rnd, float& I, float& J, bool& replaced) {
    replaced = false;
    if (colorOp != kDissolveOp) {
        Weigh(c, acc, colorOp, alpha, scale, rnd, I, J);
        return;
    }
    replaced = !DissolveShows(rnd, alpha * scale);
    if (replaced) c = acc;
    I = 1;
    J = 0;
}

/// What the combination of a texel block holds for all its texels: how many layer blocks take
/// part, their links and the draws of Dissolve (seeded from the block's first Dissolve layer).
struct BlockCombination {
    explicit BlockCombination(const MapQuad& q) : n(std::min(q.Layers.NValues, kMaxLayers)) {
        const LayerQuad* dissolve = BlockLinks(q, n, link);
        rnd = DissolveRandom(dissolve != nullptr ? DissolveRandom::KeyOf(dissolve->Points, sizeof dissolve->Points) : 0);
    }
    int n;
    const LayerQuad* link[kMaxLayers];
    DissolveRandom rnd{0};
};

/// The running combination of one texel of a block.
struct TexelRun {
    float depth = 0, opacity = 0, spec = 0;
    comms::cVec4 acc = comms::cVec4(0, 0, 0, 0);
    bool first = true;
};
/// What one layer block did at the texel: the depth before its operation, its clamped blended
/// colour, its specular, link factor and weight.
struct TexelPart {
    float prev, q, m, I;
    comms::cVec4 c;
    bool replaced;
};

/// Lays value t of a combining block (masked by `link`, may be null) over the run.
inline TexelPart CombineTexel(TexelRun& run, const LayerQuad& b, const LayerQuad* link, int t, float scale,
                              DissolveRandom& rnd) {
    const OneLayerInfo& L = *b.Layer;
    const OneLayerPoint2D& v = b.Points[t];
    TexelPart part;
    const float a = float(v.Color >> 24) * L.ColorTransparency / 255;
    part.m = LinkFactor(L, link != nullptr, link != nullptr ? float(link->Points[t].Color >> 24) / 255 : 0);
    float d = part.m * L.DepthTransparency * v.Depth;
    if (L.EmbossPower != 0 && scale != 0) d = float(d + 2.0 * L.EmbossPower * a / scale);
    part.prev = run.depth;
    ApplyDepthOpScaled(L.DepthOp, run.depth, d, scale);

    part.c = DW2V4D(v.Color);
    part.q = v.Specular;
    if (HasColourAdjustment(L)) AdjustColour(part.c, L);
    if (HasSpecAdjustment(L)) part.q = AdjustSpec(part.q, a, L);
    float J;
    WeighLayer(part.c, run.acc, L.ColorOp, a, part.m, rnd, part.I, J, part.replaced);
    LayOver(part.c, run.acc, run.first, part.I, J, run.opacity);
    run.acc.w += part.c.w;
    run.spec += part.q * part.m;
    return part;
}

/// The running combination of one surface point of a face.
struct FaceRun {
    comms::cVec3 disp = comms::cVec3(0, 0, 0);
    comms::cVec4 acc = comms::cVec4(0, 0, 0, 0);
    float opacity = 0;
    bool first = true;
};
/// What one entry did at the point: its displacement, the running one before it, its clamped
/// blended colour (fourth component its specular), link factor and weight.
struct FacePart {
    comms::cVec3 dL, prev;
    float m, I;
    comms::cVec4 c;
    bool replaced;
};

/// Lays point t of entry k of a face (combining, masked by `link`, may be null) over the run;
/// writes the value's emboss. Entry 0 holds the base positions: its displacement goes through
/// no depth operation and is left to the caller.
inline FacePart CombineEntry(FaceRun& run, OneFaceLayer& e, int k, const OneLayerPoint* link, int t,
                             const comms::cVec3& normal, float scale, DissolveRandom& rnd) {
    const OneLayerInfo& L = *e.Layer;
    OneLayerPoint& p = e.Points[t];
    FacePart part;
    part.m = LinkFactor(L, link != nullptr, link != nullptr ? link[t].Opacity : 0);
    part.dL = p.Disp * (part.m * L.DepthTransparency);
    if (L.EmbossPower != 0 && scale != 0) {
        p.Emboss = 2 * L.EmbossPower * p.Opacity / scale;
        part.dL += normal * p.Emboss;
    } else {
        p.Emboss = 0;
    }
    part.prev = run.disp;
    if (k != 0) ApplyDepthOpScaled(L.DepthOp, run.disp, part.dL, normal, scale);

    part.c = DW2V4D(p.Color);
    if (HasColourAdjustment(L)) AdjustColour(part.c, L);
    if (HasSpecAdjustment(L)) part.c.w = AdjustSpec(part.c.w, p.Opacity, L);
    float J;
    WeighLayer(part.c, run.acc, L.ColorOp, p.Opacity, part.m * L.ColorTransparency, rnd, part.I, J, part.replaced);
    LayOver(part.c, run.acc, run.first, part.I, J, run.opacity);
    run.acc.w += part.c.w * part.m;
    return part;
}

} // namespace layermix
