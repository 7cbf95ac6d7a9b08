// Per-face and per-layer bookkeeping of a texel store: preparing a face's blocks for painting,
// initialising them, the current layer block of each block and the order of its layer blocks.
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStoreWalk.h"

#include <vector>

namespace {

using texelwalk::ForEachQuad;
using texelwalk::ForEachSceneStore;
using texelwalk::OrderOf;

// Gives null for a null mesh and for a face index out of range, and passes on a null PtArray, so
// callers need one test for all three.
ShortPtArray* PointsOf(PolyMesh* mesh, int face) {
    if (mesh == nullptr || face < 0 || face >= mesh->Faces.NValues) return nullptr;
    return mesh->Faces[face].PtArray;
}

} // namespace

void ModelPointsScope::MarkDirtyFace(int face) {
    ShortPtArray* list = PointsOf(Mesh, face);
    if (list == nullptr) return;
    MapQuadRef ref;
    ShortPoint* pts = list->Points();
    // With a run index, the first point of each run stands for the whole run, which saves a lookup
    // per point. This reaches all blocks of the face as long as no run crosses a block border.
    if (list->Index != nullptr) {
        ShortRun* runs = list->Index->Runs();
        for (int r = 0; r < list->Index->Count; ++r) {
            // A run that starts outside the point list is skipped, since its First could not index
            // `pts`.
            if (runs[r].First < 0 || runs[r].First >= list->Count) continue;
            const ShortPoint& p = pts[runs[r].First];
            GetQuadRef(ref, p.X, p.Y, true, true, true);
        }
        return;
    }
    LayerOf(0);
    for (int i = 0; i < list->Count; ++i) GetQuadRef(ref, pts[i].X, pts[i].Y, true, true, true);
}

void ModelPointsScope::InitFace(int face, bool clear) {
    ShortPtArray* list = PointsOf(Mesh, face);
    if (list == nullptr) return;
    OneLayerInfo* base = LayerOf(0);
    MapQuadRef ref;
    ShortPoint* pts = list->Points();
    for (int i = 0; i < list->Count; ++i) {
        if (!GetQuadRef(ref, pts[i].X, pts[i].Y, true, true, false)) continue;
        LayerQuad* layer = ref.Quad->AddLayerRef(Mesh, base);
        // Without `clear` the base layer's values stay as they are. Clearing resets depth, spares
        // and colour (opaque mid-grey) and leaves specular alone.
        if (clear && layer != nullptr) {
            OneLayerPoint2D& p = layer->Points[ref.Index];
            p.Depth = 0;
            p.Color = 0xFF808080u;
            p.Spare1 = p.Spare2 = 0;
        }
        // Done with or without `clear`: the block is flagged dirty and the texel becomes fully
        // unfrozen.
        ref.Quad->Dirty = 1;
        ref.Summ().Freeze = 0;
    }
}

void ModelPointsScope::SetCurrentLayerToDirtyFaces(int layerID, bool backup) {
    OneLayerInfo* layer = LayerOf(layerID);
    hash_context ctx;
    DirtySet.start_scan(ctx);
    while (DirtySet.next(ctx) != nullptr) {
        // The scan has already stepped past the entry it returned, so the entry's key sits at
        // Position - 1.
        MapQuad* q = FindQuad(int(DirtySet.key(ctx.Position - 1)->a), int(DirtySet.key(ctx.Position - 1)->b));
        if (q == nullptr) continue;
        // A block already on this layer is left alone and gets no stroke backup here either.
        if (q->CurrentBlock != nullptr && q->CurrentBlock->LayerID == layerID) continue;
        q->CurrentBlock = nullptr;
        q->CurrentBlock = q->AddLayerRef(Mesh, layer);
        // An existing backup is kept, so it still holds the state from before the first change
        // when this runs again. The copy is made by value, and later painting in CurrentBlock does
        // not reach it.
        if (backup && q->StrokeBackup == nullptr && q->CurrentBlock != nullptr) {
            q->StrokeBackup = AllocLQ();
            *q->StrokeBackup = *q->CurrentBlock;
            BackupMade = true;
        }
    }
}

void ModelPointsScope::RefineLayersOrder() {
    if (Mesh == nullptr) return;
    // Table of live layers indexed by ID, so each block can test its layers without searching the
    // mesh. Layers 0 and 3 give four entries, with 1 and 2 false.
    std::vector<bool> exists;
    for (int i = 0; i < Mesh->Layers.NValues; ++i) {
        const int id = Mesh->Layers[i]->LayerID;
        if (id < 0) continue;
        if (size_t(id) >= exists.size()) exists.resize(size_t(id) + 1, false);
        exists[size_t(id)] = true;
    }
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        bool changed = false;
        for (int i = 0; i < q->Layers.NValues;) {
            const int id = q->Layers[i]->LayerID;
            if (id < 0 || size_t(id) >= exists.size() || !exists[size_t(id)]) {
                // The index stays put after a removal because the next layer moves into the freed
                // slot; advancing would skip it.
                q->FreeLayerAt(i);
                changed = true;
            } else {
                ++i;
            }
        }
        // Neighbours are swapped until a pass makes no swap. The strict comparison leaves equal
        // orders as they stand, without which two such layers would swap forever.
        for (bool swapped = true; swapped;) {
            swapped = false;
            for (int i = 0; i + 1 < q->Layers.NValues; ++i) {
                if (OrderOf(Mesh, q->Layers[i]->LayerID) > OrderOf(Mesh, q->Layers[i + 1]->LayerID)) {
                    LayerQuad* t = q->Layers[i];
                    q->Layers[i] = q->Layers[i + 1];
                    q->Layers[i + 1] = t;
                    swapped = changed = true;
                }
            }
        }
        // Layer pointers are fetched again even when nothing moved, so that they match the mesh's
        // present layer list. This alone does not mark the block.
        for (int i = 0; i < q->Layers.NValues; ++i) q->Layers[i]->Layer = Mesh->GetLayer(q->Layers[i]->LayerID);
        if (changed) MarkQuad(key, q);
    });
}

void ModelPointsScope::RefreshAll() {
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) { MarkQuad(key, q); });
}

void ModelPointsScope::SetCurrentLayer(int layerID) {
    if (Mesh == nullptr || Mesh->CurrLayer == -1) return;
    CurrLayerID = layerID;
    LayerOf(layerID);
    // The block is looked up, not created: CurrentBlock is null wherever the layer has no data
    // yet. SetCurrentLayerToDirtyFaces adds the block for the dirty ones.
    ForEachQuad(*this, [&](const bi_DWORD&, MapQuad* q) { q->CurrentBlock = q->FindLayer(layerID); });
}

void ModelPointsScope::CompactFaces(int layerID) {
    // Works on the stores of the whole scene, not just on the one it is called on.
    ForEachSceneStore([&](ModelPointsScope& s) {
        ForEachQuad(s, [&](const bi_DWORD&, MapQuad* q) { q->TryToDeleteLayer(layerID); });
    });
}

void ModelPointsScope::CompactAll() {
    ForEachSceneStore([](ModelPointsScope& s) { ForEachQuad(s, [](const bi_DWORD&, MapQuad* q) { q->Compact(); }); });
}

void ModelPointsScope::UpdateLayersValidation() {
    ForEachSceneStore([](ModelPointsScope& s) { s.RefineLayersOrder(); });
}

void ModelPointsScope::GlobalSetCurrentLayer(int layerID) {
    ForEachSceneStore([&](ModelPointsScope& s) {
        // Stores already on this layer are passed over, so their CurrentBlock pointers are not
        // looked up again.
        if (s.CurrLayerID != layerID) s.SetCurrentLayer(layerID);
    });
}
