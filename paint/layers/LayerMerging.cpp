// Merging layers: one layer laid over the nearest visible layer below it and deleted, or the
// look of every visible layer written into one. Both paint stores merge alike, so that the
// texel blocks and the faces of a model keep showing the same paint.
#include "paint/layers/LayerBakeSteps.h"

#include "paint/layers/LayerMixing.h"
#include "ui/tools/StdButtons.h"
#include "ui/tools/SurfaceUndo.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <vector>

namespace {

using layerbake::MergeSettings;

// The upper layer's red, green and blue adjusted as the merge lays them over the lower one.
comms::cVec4 Adjusted(unsigned colour, const MergeSettings& s) {
    comms::cVec4 c = DW2V4D(colour);
    for (int i = 0; i < 3; ++i)
        c[i] = std::min(std::max((c[i] - 128) * (s.Contrast + 1) + 128 + s.Brightness, 0.0f), 255.0f);
    return c;
}

// Lays the blocks of `upper` over those of `lower` in every block of the store holding `upper`.
void MergeBlocks(ModelPointsScope& st, OneLayerInfo* upper, OneLayerInfo* lower, const MergeSettings& s) {
    texelwalk::ForEachQuad(st, [&](const bi_DWORD& key, MapQuad* q) {
        if (q->GetLayerRef(st.Mesh, upper, false) == nullptr) return;
        LayerQuad* db = q->GetLayerRef(st.Mesh, lower, true);
        const LayerQuad* sb = q->GetLayerRef(st.Mesh, upper, false);
        if (db == nullptr || sb == nullptr) return;
        st.MarkQuad(key, q);
        for (int t = 0; t < kQuadTexels; ++t) {
            const OneLayerPoint2D& sv = sb->Points[t];
            OneLayerPoint2D& d = db->Points[t];
            d.Depth += sv.Depth * s.DepthTransparency;
            const float sa = float(sv.Color >> 24) / 255;
            const float A = sa * s.ColorTransparency;
            const comms::cVec4 S = Adjusted(sv.Color, s);
            const float q2 = std::min(std::max((s.SpecContrast + 1) * float(sv.Specular) + sa * s.SpecBrightness, 0.0f), 255.0f);
            comms::cVec4 D = DW2V4D(d.Color);
            const float Jd = (1 - A) * float(d.Color >> 24) / 255, K = A + Jd;
            if (K > 0) {
                for (int i = 0; i < 3; ++i) D[i] = (S[i] * A + D[i] * Jd) / K;
                D.w = K > 1 ? 255 : K * 255;
                layermix::Clamp4(D);
                d.Color = V4D2DW(D);
            }
            d.Specular = (unsigned char)int(std::min(255.0f, float(d.Specular) + q2));
        }
    });
}

// Lays the entries of `upper` over those of `lower` on every face holding `upper`.
void MergeEntries(PolyMesh& m, OneLayerInfo& upper, OneLayerInfo& lower) {
    const MergeSettings s = layerbake::SettingsOf(upper, false);
    for (int face = 0; face < m.Faces.NValues; ++face) {
        OneFace& f = m.Faces[face];
        if (!layerwalk::HasGrid(f)) continue;
        const OneFaceLayer* has = m.GetSomeLayer(face, upper.LayerID, false);
        if (has == nullptr || has->Points == nullptr) continue;
        m.GetSomeLayer(face, lower.LayerID, true);
        const OneFaceLayer* se = m.GetSomeLayer(face, upper.LayerID, false);
        OneFaceLayer* de = m.GetSomeLayer(face, lower.LayerID, false);
        if (se == nullptr || de == nullptr || de->Points == nullptr) continue;
        m.AddDirtyFace(unsigned(face));
        m.InvalidateFaceGeometry(unsigned(face), true, true);
        const int n = int(f.TexW) * int(f.TexH);
        for (int t = 0; t < n; ++t) {
            const OneLayerPoint& sv = se->Points[t];
            OneLayerPoint& d = de->Points[t];
            d.Disp += sv.Disp * s.DepthTransparency + f.Points[t].N * sv.Emboss;
            const float A = sv.Opacity * s.ColorTransparency;
            comms::cVec4 S = Adjusted(sv.Color, s);
            S.w = std::min(std::max((s.SpecContrast + 1) * S.w + s.SpecBrightness * sv.Opacity, 0.0f), 255.0f);
            comms::cVec4 D = DW2V4D(d.Color);
            D.w = std::min(255.0f, D.w + S.w);
            const float K = (1 - A) * d.Opacity + A;
            if (K > 0) {
                for (int i = 0; i < 3; ++i) D[i] = (D[i] * (1 - A) * d.Opacity + S[i] * A) / K;
                d.Opacity = K;
            }
            layermix::Clamp4(D);
            d.Color = V4D2DW(D);
        }
    }
}

// The merge target of `MergeVisible`: the first visible layer above the bottom one, reset.
OneLayerInfo* MergeTarget(PolyMesh& m) {
    if (m.Layers.NValues < 2) return nullptr;
    for (int i = 1; i < m.Layers.NValues; ++i) {
        if (!m.Layers[i]->Visible) continue;
        m.Layers[i]->SetEffectsToZero();
        return m.Layers[i];
    }
    return nullptr;
}

float Difference(const comms::cVec4& a, const comms::cVec4& b) {
    float e = 0;
    for (int i = 0; i < 4; ++i) e += (a[i] - b[i]) * (a[i] - b[i]);
    return e;
}

} // namespace

int ModelPointsScope::MergeDown(int id) {
    if (id <= 0 || Mesh == nullptr) return id;
    OneLayerInfo *L, *L2;
    if (!layerbake::FindMergePair(*Mesh, id, L, L2)) return id;
    const int r = L2->LayerID;
    texelwalk::ForEachQuad(*this, [&](const bi_DWORD&, MapQuad* q) {
        if (q->FindLayer(id) == nullptr) return;
        // The lower layer's block is made before the backup, so that undo takes away what the
        // merge brings into a block where the lower layer held nothing.
        q->GetLayerRef(Mesh, L2, true);
        if (q->DropLayerToLBackup(id)) BackupMade = true;
        if (q->DropLayerToLBackup(r)) BackupMade = true;
    });
    // The lower layer changes beyond the upper one's blocks when it is masked or baked.
    const bool masked = L2->LinkedLayer == id;
    if (masked || layerbake::Bakes(*L2, false)) layerbake::BackUpBlocks(*this, r);
    const int lowerLink = L2->LinkedLayer;
    if (masked) {
        ApplyLayerMask(r);
        // The mask is in the paint now: the bake below must not apply it once more.
        L2->LinkedLayer = -1;
    }
    const bool baked = layerbake::Bakes(*L, false);
    ConvertLayerToSimpleBlending(id, false);
    ConvertLayerToSimpleBlending(r, false);
    L2->LinkedLayer = lowerLink;
    MergeBlocks(*this, L, L2, layerbake::SettingsOf(*L, baked));
    return r;
}

int PolyMesh::MergeDown(int id) {
    layerwalk::ClearSculptHash();
    StoreLayersInfo(LayersText);
    int r = id;
    layerwalk::ForEachStore(*this, [&](ModelPointsScope& s) {
        const int merged = s.MergeDown(id);
        if (merged != id) r = merged;
    });
    OneLayerInfo *L, *L2;
    if (id <= 0 || !layerbake::FindMergePair(*this, id, L, L2)) {
        // Nothing changes: no undo record is to carry the stack.
        LayersText.clear();
        return r;
    }
    const int lower = L2->LayerID;
    const bool masked = L2->LinkedLayer == id;
    const bool lowerChanges = masked || layerbake::Bakes(*L2, false);
    for (int face = 0; face < Faces.NValues; ++face) {
        const bool hasUpper = GetSomeLayer(face, id, false) != nullptr;
        // As in the blocks: a lower entry the merge will fill exists, unpainted, in the backup.
        if (hasUpper) GetSomeLayer(face, lower, true);
        if (hasUpper || (lowerChanges && GetSomeLayer(face, lower, false) != nullptr)) {
            DropFaceToUndo(lower, unsigned(face), false, false);
        }
        if (!hasUpper) continue;
        DropFaceToUndo(id, unsigned(face), false, false);
        InvalidateFaceGeometry(unsigned(face), true, true);
    }
    if (masked) {
        // The texel blocks took the mask in their own merge.
        L2->LinkedLayer = -1;
        layerbake::MaskFaces(*this, *L2, id);
    }
    // After the mask, whose faces are all backed up above: nothing of the merge is left in the
    // stroke history for a later step to carry.
    SurfaceUndo::DropSurfaceUndo(false);
    for (OneLayerInfo* layer : {L, L2}) {
        if (!layerbake::Bakes(*layer, false)) continue;
        layerbake::BakeFaces(*this, *layer);
        layerbake::ResetBlending(*layer);
    }
    L->Visible = false;
    MergeEntries(*this, *L, *L2);
    L->ColorOp = 0;
    DeleteLayer(id, false);
    InvalidateLayer(lower);
    // The merged layer is gone; without a texel store to say so, the answer is still the layer
    // it went into.
    return lower;
}

int PolyMesh::MergeVisibleLayers() {
    if (ShowModalMessageBox(TextManager::GetText("NOT_UNDOABLE"), TextManager::GetText("DELETE_MATERIAL"), YesNo, 0,
                            nullptr, nullptr, nullptr) != 1)
        return CurrLayer;
    OneLayerInfo* T = MergeTarget(*this);
    if (T == nullptr) return -1;
    const int target = T->LayerID, bottom = Layers[0]->LayerID;
    layerwalk::ClearSculptHash();
    layerwalk::ForEachStore(*this, [&](ModelPointsScope& s) { s.MergeVisible(); });
    for (int face = 0; face < Faces.NValues; ++face) {
        OneFace& f = Faces[face];
        if (f.NumLayers <= 1 || !layerwalk::HasGrid(f)) continue;
        GetSomeLayer(face, bottom, true);
        OneFaceLayer* te = GetSomeLayer(face, target, true);
        const OneFaceLayer* be = GetSomeLayer(face, bottom, false);
        if (te == nullptr || te->Points == nullptr || be == nullptr || be->Points == nullptr) continue;
        const int n = int(f.TexW) * int(f.TexH);
        for (int t = 0; t < n; ++t) {
            const SurfPoint3D& sp = f.Points[t];
            OneLayerPoint& p = te->Points[t];
            const OneLayerPoint& b = be->Points[t];
            p.Color = sp.Color;
            p.Emboss = 0;
            p.Disp = sp.Pos - b.Disp;
            // Where the result shows the bottom layer's own paint, the target stays clear of it.
            const float e = Difference(DW2V4D(b.Color), DW2V4D(sp.Color)) * 0.015625f;
            p.Opacity = std::min(1.0f, e) * sp.Opacity;
        }
    }
    std::vector<int> gone;
    for (int i = 1; i < Layers.NValues; ++i) {
        if (Layers[i]->Visible && Layers[i]->LayerID != target) gone.push_back(Layers[i]->LayerID);
    }
    for (int id : gone) DeleteLayer(id, false);
    InvalidateLayer(target);
    UndoMaster::RemoveAllFromDisk();
    return target;
}

int ModelPointsScope::MergeVisible() {
    if (Mesh == nullptr) return -1;
    OneLayerInfo* T = MergeTarget(*Mesh);
    if (T == nullptr) return -1;
    const int bottom = Mesh->Layers[0]->LayerID;
    texelwalk::ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        LayerQuad* tb = q->GetLayerRef(Mesh, T, true);
        const LayerQuad* bb = q->FindLayer(bottom);
        if (tb == nullptr) return;
        for (int t = 0; t < kQuadTexels; ++t) {
            const LayersSumm& s = q->Summ[t];
            OneLayerPoint2D& v = tb->Points[t];
            v.Depth = s.Depth - (bb != nullptr ? bb->Points[t].Depth : 0.0f);
            v.Color = s.Color;
            v.Specular = s.Specular;
        }
        MarkQuad(key, q);
    });
    return T->LayerID;
}
