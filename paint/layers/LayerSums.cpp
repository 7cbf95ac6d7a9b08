// The layer composition of a texel block: every visible layer over the ones below by its blend
// mode, opacity and link mask, depths by their depth operations.
#include "paint/layers/LayerSums.h"

#include "paint/layers/BlendModes.h"
#include "paint/layers/LayerMixing.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelBlocks.h"

#include <algorithm>

namespace {

bool Takes(const LayerQuad* block) {
    return block != nullptr && block->Layer != nullptr && block->Layer->Visible && block->Layer->ColorOp >= 0 &&
           block->Layer->ColorOp <= kLastBlendOp;
}

} // namespace

void UpdateLayersSumm(MapQuad& quad, PolyMesh* mesh) {
    using namespace layermix;
    const int n = std::min(quad.Layers.NValues, kMaxLayers);
    const float scale = mesh != nullptr ? mesh->Scale : PMS.Scale;
    const LayerQuad* link[kMaxLayers];
    const LayerQuad* dissolve = nullptr;
    for (int k = 0; k < n; ++k) {
        const LayerQuad* block = quad.Layers[k];
        link[k] = nullptr;
        if (!Takes(block)) continue;
        if (block->Layer->ColorOp == kDissolveOp && dissolve == nullptr) dissolve = block;
        if (block->Layer->LinkedLayer == -1) continue;
        for (int l = 0; l < n; ++l) {
            const LayerQuad* other = quad.Layers[l];
            if (other != nullptr && other->Layer != nullptr && other->Layer->Visible &&
                other->LayerID == block->Layer->LinkedLayer)
                link[k] = other;
        }
    }
    DissolveRandom rnd(dissolve != nullptr ? DissolveRandom::KeyOf(dissolve->Points, sizeof dissolve->Points) : 0);
    for (int t = 0; t < kQuadTexels; ++t) {
        float depth = 0, opacity = 0, spec = 0;
        comms::cVec4 acc(0, 0, 0, 0);
        bool first = true;
        for (int k = 0; k < n; ++k) {
            const LayerQuad* block = quad.Layers[k];
            if (!Takes(block)) continue;
            const OneLayerInfo& L = *block->Layer;
            const OneLayerPoint2D& v = block->Points[t];
            const float a = float(v.Color >> 24) * L.ColorTransparency / 255;
            const float m = LinkFactor(L, link[k] != nullptr, link[k] != nullptr ? float(link[k]->Points[t].Color >> 24) / 255 : 0);
            float d = m * L.DepthTransparency * v.Depth;
            if (L.EmbossPower != 0 && scale != 0) d = float(d + 2.0 * L.EmbossPower * a / scale);
            ApplyDepthOpScaled(L.DepthOp, depth, d, scale);

            comms::cVec4 c = DW2V4D(v.Color);
            float q = v.Specular;
            if (HasColourAdjustment(L)) AdjustColour(c, L);
            if (HasSpecAdjustment(L)) q = AdjustSpec(q, a, L);
            float I, J;
            Weigh(c, acc, L.ColorOp, a, m, rnd, I, J);
            LayOver(c, acc, first, I, J, opacity);
            acc.w += c.w;
            spec += q * m;
        }
        LayersSumm& s = quad.Summ[t];
        s.Depth = depth;
        s.Specular = (unsigned char)(spec > 255 ? 255 : spec < 0 ? 0 : int(spec));
        acc.w = opacity > 1 ? 255 : opacity * 255;
        // Weights outside 0..1 (transparencies read from files) must not spill into the
        // neighbouring bytes of the word.
        Clamp4(acc);
        s.Color = V4D2DW(acc);
    }
}
