// A layer's mask baked into its paint (its linked layer's opacity scales it, then the link goes)
// and a layer's opacity made the freeze mask.
#include "paint/layers/LayerBakeSteps.h"

#include "ui/tools/BasicTool.h"
#include "ui/tools/FaceUndoRecords.h"

namespace {

constexpr unsigned short kFrozen = 0xFFFF;

// A block whose freeze changed: in the changed set, marked as changed in its freeze unless its
// content changed too.
void MarkFreeze(ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
    s.DirtySet.add_once(key, 1u);
    if (q.Dirty != 1) q.Dirty = 2;
}

} // namespace

void ModelPointsScope::ApplyLayerMask(int id) {
    if (Mesh == nullptr || layerwalk::IndexOf(*Mesh, id) < 0) return;
    OneLayerInfo* L = Mesh->GetLayer(id);
    if (L->LinkedLayer == -1) return;
    const int linked = L->LinkedLayer;
    const bool inverse = L->InverseLinkage;
    texelwalk::ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        if (q->DropLayerToLBackup(id)) BackupMade = true;
        LayerQuad* b = q->GetLayerRef(Mesh, L, false);
        if (b == nullptr) return;
        const LayerQuad* mask = q->FindLayer(linked);
        bool changed = false;
        for (int t = 0; t < kQuadTexels; ++t) {
            unsigned o = mask != nullptr ? mask->Points[t].Color >> 24 : 0u;
            if (inverse) o = 255 - o;
            OneLayerPoint2D& v = b->Points[t];
            const unsigned alpha = (v.Color >> 24) * o / 255;
            const unsigned char spec = (unsigned char)(unsigned(v.Specular) * o / 255);
            const float depth = float(o) * v.Depth / 255;
            changed = changed || alpha != (v.Color >> 24) || spec != v.Specular || depth != v.Depth;
            v.Color = (v.Color & 0x00FFFFFFu) | (alpha << 24);
            v.Specular = spec;
            v.Depth = depth;
        }
        if (changed) MarkQuad(key, q);
    });
}

void layerbake::MaskFaces(PolyMesh& m, OneLayerInfo& L, int linked) {
    const int id = L.LayerID;
    for (int face = 0; face < m.Faces.NValues; ++face) {
        OneFace& f = m.Faces[face];
        OneFaceLayer* own = m.GetSomeLayer(face, id, false);
        if (own == nullptr || own->Points == nullptr || !layerwalk::HasGrid(f)) continue;
        const OneFaceLayer* mask = m.GetSomeLayer(face, linked, false);
        const bool masked = mask != nullptr && mask->Points != nullptr;
        if (!masked && L.InverseLinkage) continue;
        m.DropFaceToUndo(id, unsigned(face), false, false);
        // The first entry holds the face's base positions: it is scaled in its opacity only and
        // never taken away.
        own = m.GetSomeLayer(face, id, false);
        const bool base = own == &f.Layers[0];
        if (!masked && !base) {
            m.DelLayerOnFace(face, id);
            continue;
        }
        const int n = int(f.TexW) * int(f.TexH);
        for (int t = 0; t < n; ++t) {
            float o = masked ? mask->Points[t].Opacity : 0.0f;
            if (L.InverseLinkage) o = 1 - o;
            OneLayerPoint& p = own->Points[t];
            p.Opacity *= o;
            // The link also scaled the specular the layer adds: it goes into the paint with the
            // opacity, as it does in the texel blocks.
            p.Color = (p.Color & 0x00FFFFFFu) | (unsigned(float(p.Color >> 24) * o) << 24);
            if (!base) p.Disp = p.Disp * o;
        }
    }
}

void PolyMesh::ApplyLayerMask(int id) {
    if (layerwalk::IndexOf(*this, id) < 0) return;
    OneLayerInfo* L = GetLayer(id);
    if (L->LinkedLayer == -1) return;
    StoreLayersInfo(LayersText);
    const int linked = L->LinkedLayer;
    GetLayer(linked);
    layerwalk::ForEachStore(*this, [&](ModelPointsScope& s) { s.ApplyLayerMask(id); });
    // Looked up again: the linked layer may have been added to the stack.
    L = GetLayer(id);
    L->LinkedLayer = -1;
    layerbake::MaskFaces(*this, *L, linked);
    InvalidateLayer(id);
}

void PolyMesh::FreezeByLayerMask(int id, bool invert) {
    if (layerwalk::IndexOf(*this, id) < 0) return;
    FreezeUndo::DropFreezeUndo();
    layerwalk::ForEachBlock(*this, [&](ModelPointsScope& s, const bi_DWORD& key, MapQuad& q) {
        const LayerQuad* b = q.FindLayer(id);
        bool changed = false;
        for (int t = 0; t < kQuadTexels; ++t) {
            unsigned short& freeze = q.Summ[t].Freeze;
            unsigned short want = kFrozen;
            if (b != nullptr) {
                if (freeze == kFrozen) continue;
                const unsigned short a = (unsigned short)((b->Points[t].Color >> 24) * 257u);
                want = invert ? (unsigned short)(kFrozen - a) : a;
            } else if (!invert) {
                continue;
            }
            changed = changed || freeze != want;
            freeze = want;
        }
        if (changed) MarkFreeze(s, key, q);
    });
    for (int face = 0; face < Faces.NValues; ++face) {
        OneFace& f = Faces[face];
        if (!layerwalk::HasGrid(f)) continue;
        const OneFaceLayer* l = GetSomeLayer(face, id, false);
        const bool painted = l != nullptr && l->Points != nullptr;
        const int n = int(f.TexW) * int(f.TexH);
        bool changed = false;
        for (int t = 0; t < n; ++t) {
            const float o = painted ? l->Points[t].Opacity : 0.0f;
            const float want = invert ? 1 - o : o;
            changed = changed || f.Points[t].Freeze != want;
            f.Points[t].Freeze = want;
        }
        if (!changed) continue;
        AddDirtyFace(unsigned(face));
        // The face's freeze state byte follows its points, so that passes skip or visit it rightly.
        UpdateFreezeState(unsigned(face));
    }
    BasicTool::ActiveTool()->OnChangeFreezeState();
}
