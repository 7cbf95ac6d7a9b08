// Baking a layer's blend settings into its paint: the layers are combined up to the baked one as
// for display, and its paint becomes what it added there, so that with plain settings the
// combination looks as before.
#include "paint/layers/LayerBakeSteps.h"

#include "paint/layers/CombineSteps.h"

#include <algorithm>

namespace {

using namespace layermix;

// The blocks of one texel block rewritten for the bake of `target`.
void BakeBlock(MapQuad& q, const LayerQuad* target, float scale) {
    BlockCombination bc(q);
    for (int t = 0; t < kQuadTexels; ++t) {
        TexelRun run;
        for (int k = 0; k < bc.n; ++k) {
            LayerQuad* b = q.Layers[k];
            if (!Combines(b)) continue;
            TexelPart part = CombineTexel(run, *b, bc.link[k], t, scale, bc.rnd);
            if (b != target) continue;
            OneLayerPoint2D& v = b->Points[t];
            // Dissolve gives weight 1 whether its draw showed the layer or not, so the opacity
            // comes from the draw: 0 where the colour below won, 255 otherwise. In the other modes
            // the weight itself becomes the opacity.
            const float alpha = b->Layer->ColorOp == kDissolveOp ? (part.replaced ? 0.0f : 255.0f) : 255 * part.I;
            part.c.w = std::min(std::max(alpha, 0.0f), 255.0f);
            v.Color = V4D2DW(part.c);
            // The clamp comes before the link factor: a specular of 300 with a factor of 0.5
            // becomes 255, then 127, not 150.
            v.Specular = (unsigned char)int(std::min(std::max(part.q, 0.0f), 255.0f) * part.m);
            // Whatever the depth operation did is stored as a plain difference: a running depth
            // taken from 2 to 5 leaves 3 here.
            v.Depth = run.depth - part.prev;
            // Layers above the target have no part in what it added, so the texel is finished.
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
    // An inverted link counts even when no layer is linked.
    return L.InverseLinkage;
}

bool layerbake::FindMergePair(const PolyMesh& m, int id, OneLayerInfo*& L, OneLayerInfo*& L2) {
    L = L2 = nullptr;
    int k = 0;
    while (k < m.Layers.NValues && !(m.Layers[k]->LayerID == id && m.Layers[k]->Visible)) ++k;
    if (k >= m.Layers.NValues) return false;
    // The stack runs from the bottom up, so the search goes down from k and passes hidden layers.
    // The outputs are set only once both layers are known.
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
    // The defaults are neutral; using the layer's own settings after a bake would apply them
    // twice.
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
        // One block that made a backup is enough to set the flag, and it is not cleared here.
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
        FaceLinks(m, face, n, link);
        // Seeded with the face index, as in `CalcFaceAttributesWithLayers`, so that Dissolve
        // starts from the same sequence as on display.
        DissolveRandom rnd{std::uint64_t(unsigned(face))};
        const int points = int(f.TexW) * int(f.TexH);
        for (int t = 0; t < points; ++t) {
            FaceRun run;
            for (int k = 0; k < n; ++k) {
                OneFaceLayer& e = f.Layers[k];
                if (!Combines(e)) continue;
                FacePart part = CombineEntry(run, e, k, link[k], t, f.Points[t].N, scale, rnd);
                OneLayerPoint& p = e.Points[t];
                // The emboss is baked into the displacement of the layer that shows it.
                p.Emboss = 0;
                // The entries below are combined only to build up the running state that the
                // target meets.
                if (&e != own) continue;
                p.Disp = run.disp - part.prev;
                // The link goes into the paint in both stores alike: opacity and specular carry
                // it here as they do in the texel blocks.
                part.c.w *= part.m;
                p.Color = V4D2DW(part.c);
                // A face value keeps its opacity as a separate 0..1 number, since the top byte of
                // its colour word holds the specular.
                p.Opacity = e.Layer->ColorOp == kDissolveOp ? (part.replaced ? 0.0f : 1.0f) : part.I;
                break;
            }
        }
    }
}

void ModelPointsScope::ConvertLayerToSimpleBlending(int id, bool force) {
    // The index is checked first because `GetLayer` may add a layer to the stack for an id it does
    // not find.
    if (Mesh == nullptr || id == 0 || layerwalk::IndexOf(*Mesh, id) < 0) return;
    OneLayerInfo* L = Mesh->GetLayer(id);
    // A hidden layer takes no part in the combination, so there is nothing to bake, even when
    // forced.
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
    // The reset must come last: the stores and the faces read these settings while baking, and
    // each store tests them again through `Bakes`. Reset earlier, an unforced bake could be
    // skipped and a forced one would lose the blending.
    layerbake::ResetBlending(*L);
}
