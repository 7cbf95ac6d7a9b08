// Baking a layer's blend settings into its paint: the layers are combined up to the baked one as
// for display, and its paint becomes what it added there, so that with plain settings the
// combination looks as before.
#include "paint/layers/LayerBakeSteps.h"

#include "paint/layers/BlendModes.h"
#include "paint/layers/LayerMixing.h"

#include <algorithm>

namespace {

using namespace layermix;

bool TakesBlock(const LayerQuad* b) {
    return b != nullptr && b->Layer != nullptr && b->Layer->Visible && b->Layer->ColorOp >= 0 &&
           b->Layer->ColorOp <= kLastBlendOp;
}

bool TakesEntry(const OneFaceLayer& e) {
    return e.Points != nullptr && e.Layer != nullptr && e.Layer->Visible && e.Layer->ColorOp >= 0 &&
           e.Layer->ColorOp <= kLastBlendOp;
}

// The weights of one layer as the combinations take them; `replaced` tells that Dissolve showed
// what lies below instead of the layer here.
void WeighLayer(comms::cVec4& c, const comms::cVec4& acc, int colorOp, float alpha, float scale, DissolveRandom& rnd,
                float& I, float& J, bool& replaced) {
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

// The texel blocks of one block rewritten for the bake of `target`.
void BakeBlock(MapQuad& q, const LayerQuad* target, float scale) {
    const int n = std::min(q.Layers.NValues, kMaxLayers);
    const LayerQuad* link[kMaxLayers];
    const LayerQuad* dissolve = nullptr;
    for (int k = 0; k < n; ++k) {
        const LayerQuad* b = q.Layers[k];
        link[k] = nullptr;
        if (!TakesBlock(b)) continue;
        if (b->Layer->ColorOp == kDissolveOp && dissolve == nullptr) dissolve = b;
        if (b->Layer->LinkedLayer == -1) continue;
        for (int l = 0; l < n; ++l) {
            const LayerQuad* o = q.Layers[l];
            if (o != nullptr && o->Layer != nullptr && o->Layer->Visible && o->LayerID == b->Layer->LinkedLayer) link[k] = o;
        }
    }
    DissolveRandom rnd(dissolve != nullptr ? DissolveRandom::KeyOf(dissolve->Points, sizeof dissolve->Points) : 0);
    for (int t = 0; t < kQuadTexels; ++t) {
        float depth = 0, opacity = 0;
        comms::cVec4 acc(0, 0, 0, 0);
        bool first = true;
        for (int k = 0; k < n; ++k) {
            LayerQuad* b = q.Layers[k];
            if (!TakesBlock(b)) continue;
            const OneLayerInfo& L = *b->Layer;
            OneLayerPoint2D& v = b->Points[t];
            const float a = float(v.Color >> 24) * L.ColorTransparency / 255;
            const float m = LinkFactor(L, link[k] != nullptr, link[k] != nullptr ? float(link[k]->Points[t].Color >> 24) / 255 : 0);
            float d = m * L.DepthTransparency * v.Depth;
            if (L.EmbossPower != 0 && scale != 0) d = float(d + 2.0 * L.EmbossPower * a / scale);
            const float prev = depth;
            ApplyDepthOpScaled(L.DepthOp, depth, d, scale);

            comms::cVec4 c = DW2V4D(v.Color);
            float spec = v.Specular;
            if (HasColourAdjustment(L)) AdjustColour(c, L);
            if (HasSpecAdjustment(L)) spec = AdjustSpec(spec, a, L);
            float I, J;
            bool replaced;
            WeighLayer(c, acc, L.ColorOp, a, m, rnd, I, J, replaced);
            LayOver(c, acc, first, I, J, opacity);
            acc.w += c.w;
            if (b != target) continue;
            const float alpha = L.ColorOp == kDissolveOp ? (replaced ? 0.0f : 255.0f) : std::min(255 * I, 255.0f);
            c.w = std::max(alpha, 0.0f);
            v.Color = V4D2DW(c);
            v.Specular = (unsigned char)int(std::min(std::max(spec, 0.0f), 255.0f) * m);
            v.Depth = depth - prev;
            break;
        }
    }
}

} // namespace

bool IsBlended(OneLayerInfo* layer) {
    if (layer == nullptr) return false;
    const OneLayerInfo& L = *layer;
    if (L.ColorOp != 0 || L.DepthOp != 0 || L.DepthTransparency != 1 || L.Brightness != 0 || L.EmbossPower != 0 ||
        L.Contrast != 0 || L.SpecContrast != 0 || L.LinkedLayer != -1)
        return true;
    return L.InverseLinkage;
}

bool layerbake::FindMergePair(const PolyMesh& m, int id, OneLayerInfo*& L, OneLayerInfo*& L2) {
    L = L2 = nullptr;
    int k = 0;
    while (k < m.Layers.NValues && !(m.Layers[k]->LayerID == id && m.Layers[k]->Visible)) ++k;
    if (k >= m.Layers.NValues) return false;
    for (int j = k - 1; j >= 0; --j) {
        if (!m.Layers[j]->Visible) continue;
        L = m.Layers[k];
        L2 = m.Layers[j];
        return true;
    }
    return false;
}

layerbake::MergeSettings layerbake::SettingsOf(const OneLayerInfo& L, bool baked) {
    MergeSettings s;
    if (baked) return s;
    s.DepthTransparency = L.DepthTransparency;
    s.ColorTransparency = L.ColorTransparency;
    s.Contrast = L.Contrast;
    s.Brightness = L.Brightness;
    s.SpecContrast = L.SpecContrast;
    s.SpecBrightness = L.SpecBrightness;
    return s;
}

void layerbake::ResetBlending(OneLayerInfo& L) {
    L.ColorOp = 0;
    L.DepthOp = 0;
    L.ColorTransparency = L.DepthTransparency = 1;
    L.EmbossPower = L.Contrast = L.Brightness = L.SpecContrast = L.SpecBrightness = 0;
}

void layerbake::BackUpBlocks(ModelPointsScope& s, int id) {
    texelwalk::ForEachQuad(s, [&](const bi_DWORD&, MapQuad* q) {
        if (q->DropLayerToLBackup(id)) s.BackupMade = true;
    });
}

void layerbake::BakeFaces(PolyMesh& m, OneLayerInfo& target) {
    const float scale = m.Scale;
    for (int face = 0; face < m.Faces.NValues; ++face) {
        OneFace& f = m.Faces[face];
        OneFaceLayer* own = m.GetSomeLayer(face, target.LayerID, false);
        if (own == nullptr || own->Points == nullptr || !layerwalk::HasGrid(f)) continue;
        const int n = std::min(f.NumLayers, kMaxLayers);
        const OneLayerPoint* link[kMaxLayers];
        for (int k = 0; k < n; ++k) {
            link[k] = nullptr;
            const OneFaceLayer& e = f.Layers[k];
            if (!TakesEntry(e) || e.Layer->LinkedLayer == -1) continue;
            const OneFaceLayer* linked = m.GetSomeLayer(face, e.Layer->LinkedLayer, false);
            if (linked != nullptr && linked->Layer != nullptr && linked->Layer->Visible) link[k] = linked->Points;
        }
        DissolveRandom rnd{std::uint64_t(unsigned(face))};
        const int points = int(f.TexW) * int(f.TexH);
        for (int t = 0; t < points; ++t) {
            const comms::cVec3& normal = f.Points[t].N;
            comms::cVec3 disp(0, 0, 0);
            comms::cVec4 acc(0, 0, 0, 0);
            float opacity = 0;
            bool first = true;
            for (int k = 0; k < n; ++k) {
                OneFaceLayer& e = f.Layers[k];
                if (!TakesEntry(e)) continue;
                const OneLayerInfo& L = *e.Layer;
                OneLayerPoint& p = e.Points[t];
                const float m2 = LinkFactor(L, link[k] != nullptr, link[k] != nullptr ? link[k][t].Opacity : 0);
                comms::cVec3 dL = p.Disp * (m2 * L.DepthTransparency);
                if (scale != 0) dL += normal * (2 * L.EmbossPower * p.Opacity / scale);
                p.Emboss = 0;
                const comms::cVec3 prev = disp;
                // The first entry holds the base positions: no depth operation takes it.
                if (k != 0) ApplyDepthOpScaled(L.DepthOp, disp, dL, normal, scale);

                comms::cVec4 c = DW2V4D(p.Color);
                AdjustColour(c, L);
                c.w = AdjustSpec(c.w, p.Opacity, L);
                float I, J;
                bool replaced;
                WeighLayer(c, acc, L.ColorOp, p.Opacity, m2 * L.ColorTransparency, rnd, I, J, replaced);
                LayOver(c, acc, first, I, J, opacity);
                acc.w += c.w * m2;
                if (&e != own) continue;
                // The link goes into the paint in both stores alike: opacity and specular carry
                // it here as they do in the texel blocks.
                p.Disp = disp - prev;
                c.w *= m2;
                p.Color = V4D2DW(c);
                p.Opacity = L.ColorOp == kDissolveOp ? (replaced ? 0.0f : 1.0f) : I;
                break;
            }
        }
    }
}

void ModelPointsScope::ConvertLayerToSimpleBlending(int id, bool force) {
    if (Mesh == nullptr || id == 0 || layerwalk::IndexOf(*Mesh, id) < 0) return;
    OneLayerInfo* L = Mesh->GetLayer(id);
    if (!layerbake::Bakes(*L, force)) return;
    const float scale = Mesh->Scale;
    texelwalk::ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        MarkQuad(key, q);
        if (const LayerQuad* target = q->GetLayerRef(Mesh, L, false)) BakeBlock(*q, target, scale);
    });
}

void PolyMesh::ConvertLayerToSimpleBlending(int id, bool force) {
    if (id == 0 || layerwalk::IndexOf(*this, id) < 0) return;
    layerwalk::ForEachStore(*this, [&](ModelPointsScope& s) { s.ConvertLayerToSimpleBlending(id, force); });
    OneLayerInfo* L = GetLayer(id);
    if (!layerbake::Bakes(*L, force)) return;
    layerbake::BakeFaces(*this, *L);
    layerbake::ResetBlending(*L);
}
