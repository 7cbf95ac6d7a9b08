// The layer blocks of one texel block: lookup, insertion in layer order, emptiness, backups.
#include "framework/core/ExMalloc.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStoreWalk.h"

#include <cmath>
#include <cstring>

namespace {

using texelwalk::OrderOf;

// Returns a pool block filled from the source, or zero-filled when the source is null, so a backup
// can also stand for a layer with no paint.
LayerQuad* CopyOf(const LayerQuad* source) {
    LayerQuad* copy = ModelPointsScope::AllocLQ();
    if (source != nullptr) {
        std::memcpy(static_cast<void*>(copy), source, sizeof(LayerQuad));
    } else {
        std::memset(static_cast<void*>(copy), 0, sizeof(LayerQuad));
    }
    return copy;
}

} // namespace

bool LayerQuad::IsEmpty() const {
    for (const OneLayerPoint2D& p : Points) {
        // Of the colour only the top byte counts: a texel with Color 0x00FF8040 and zero depth and
        // specular still passes as empty, while 0x01000000 does not.
        if (!(p.Depth == 0) || (p.Color >> 24) != 0 || p.Specular != 0) return false;
    }
    return true;
}

LayerQuad* MapQuad::FindLayer(int layerID) const {
    for (int i = 0; i < Layers.NValues; ++i) {
        if (Layers[i]->LayerID == layerID) return Layers[i];
    }
    return nullptr;
}

// Matches by the layer pointer, whereas FindLayer matches by id, so a block's Layer and LayerID
// must be kept in step.
LayerQuad* MapQuad::GetLayerRef(PolyMesh* mesh, OneLayerInfo* layer, bool create) {
    for (int i = 0; i < Layers.NValues; ++i) {
        if (Layers[i]->Layer == layer) return Layers[i];
    }
    return create ? AddLayerRef(mesh, layer) : nullptr;
}

// Asking for a layer that is already present returns its block, so a layer is not inserted twice.
// A null layer that matches nothing yields null.
LayerQuad* MapQuad::AddLayerRef(PolyMesh* mesh, OneLayerInfo* layer) {
    for (int i = 0; i < Layers.NValues; ++i) {
        if (Layers[i]->Layer == layer) return Layers[i];
    }
    if (layer == nullptr) return nullptr;
    LayerQuad* q = ModelPointsScope::AllocLQ();
    // Only the points are cleared here, because the id and the layer pointer are assigned right
    // below.
    std::memset(static_cast<void*>(q->Points), 0, sizeof(q->Points));
    q->LayerID = layer->LayerID;
    q->Layer = layer;
    // CurrentBlock is a second pointer to a block owned by Layers, so it has to be set here when
    // the current layer's block is born.
    if (mesh != nullptr && q->LayerID == mesh->CurrLayer) CurrentBlock = q;
    const int p = OrderOf(mesh, q->LayerID);
    // The new block goes before the first one of higher order, or at the end if there is none.
    // With orders 0, 2, 5 and a new order of 3, index 2 is chosen; a new order of 2 also gives
    // index 2, after its equal.
    int at = Layers.NValues;
    for (int i = 0; i < Layers.NValues; ++i) {
        if (OrderOf(mesh, Layers[i]->LayerID) > p) {
            at = i;
            break;
        }
    }
    Layers.Insert(at, q);
    return q;
}

LayerQuad* MapQuad::GetLayerRefMT(PolyMesh* mesh, OneLayerInfo* layer, bool create) {
    // The lock covers both the search and the insertion, so two threads using the MT calls cannot
    // both miss the layer and add it. AddLayerRef is called rather than AddLayerRefMT because mut1
    // is already held.
    comms::cSpinLockGuard g(ModelPointsScope::mut1);
    for (int i = 0; i < Layers.NValues; ++i) {
        if (Layers[i]->Layer == layer) return Layers[i];
    }
    return create ? AddLayerRef(mesh, layer) : nullptr;
}

LayerQuad* MapQuad::AddLayerRefMT(PolyMesh* mesh, OneLayerInfo* layer) {
    comms::cSpinLockGuard g(ModelPointsScope::mut1);
    return AddLayerRef(mesh, layer);
}

void MapQuad::FreeLayerAt(int i) {
    LayerQuad* q = Layers[i];
    // CurrentBlock is dropped before the memory goes back to the pool, otherwise it would point at
    // a freed block.
    if (q == CurrentBlock) CurrentBlock = nullptr;
    ModelPointsScope::FreeLQ(q);
    Layers.Del(i, 1);
}

// Removes the layer's block only when it is empty; a block with paint is left alone.
void MapQuad::TryToDeleteLayer(int layerID) {
    for (int i = 0; i < Layers.NValues; ++i) {
        if (Layers[i]->LayerID == layerID && Layers[i]->IsEmpty()) {
            FreeLayerAt(i);
            return;
        }
    }
}

void MapQuad::Compact() {
    // The index advances only when a block stays, since a deletion moves the next block into the
    // same place.
    for (int i = 0; i < Layers.NValues;) {
        if (Layers[i]->IsEmpty()) {
            FreeLayerAt(i);
        } else {
            ++i;
        }
    }
}

bool MapQuad::DropLayerToLBackup(int layerID) {
    // An existing backup wins, so repeated calls keep the oldest values. The result is false only
    // when there is neither a backup nor a block to copy.
    for (int i = 0; i < LayerBackups.NValues; ++i) {
        if (LayerBackups[i]->LayerID == layerID) return true;
    }
    const LayerQuad* source = FindLayer(layerID);
    if (source == nullptr) return false;
    LayerBackups.Add(CopyOf(source));
    return true;
}

void MapQuad::DropAbsentLayerToLBackup(int layerID) {
    for (int i = 0; i < LayerBackups.NValues; ++i) {
        if (LayerBackups[i]->LayerID == layerID) return;
    }
    // A zero-filled block with just the id set records that the layer had no paint here. Its layer
    // pointer stays null.
    LayerQuad* empty = CopyOf(nullptr);
    empty->LayerID = layerID;
    LayerBackups.Add(empty);
}

LayerQuad* MapQuad::GetTempBackup() {
    // Copied from the current block on the first call, or zero-filled without one; later calls
    // return the same block even if the current one has changed since.
    if (TempBackup == nullptr) TempBackup = CopyOf(CurrentBlock);
    return TempBackup;
}

void MapQuad::Release() {
    for (int i = 0; i < Layers.NValues; ++i) ModelPointsScope::FreeLQ(Layers[i]);
    if (StrokeBackup != nullptr) ModelPointsScope::FreeLQ(StrokeBackup);
    StrokeBackup = nullptr;
    // The current block was already freed as a member of Layers, so the pointer is only cleared.
    CurrentBlock = nullptr;
    delete[] FreezeSnapshot;
    FreezeSnapshot = nullptr;
    delete[] WorldNrm;
    delete[] WorldNrm2;
    WorldNrm = WorldNrm2 = nullptr;
    Layers.Clear();
    CopyLinks.Clear();
    PadLinks.Clear();
    LayerBackups.Clear();
}

ShortPtArray* ShortPtArray::alloc(int n) {
    if (n < 0) n = 0;
    auto* a = static_cast<ShortPtArray*>(_ExMalloc(int(sizeof(ShortPtArray) + size_t(n) * sizeof(ShortPoint))));
    a->Count = n;
    // No constructor runs on this raw memory, so Count and Index are set by hand, and the n
    // entries after the header are left for the caller to fill.
    a->Index = nullptr;
    return a;
}

void ShortPtArray::Free() {
    // The index goes first, because its pointer lives inside the memory released on the next line.
    if (Index != nullptr) Index->Free();
    _ExFree(this);
}

ShortPtIndex* ShortPtIndex::alloc(int n) {
    if (n < 0) n = 0;
    auto* a = static_cast<ShortPtIndex*>(_ExMalloc(int(sizeof(ShortPtIndex) + size_t(n) * sizeof(ShortRun))));
    a->Count = n;
    return a;
}

void ShortPtIndex::Free() { _ExFree(this); }
