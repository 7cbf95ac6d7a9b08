// The layer stack's creation and lookup by identifier, which every per-layer store of the mesh
// uses: adding layers, finding (and creating) a layer's record, and a face's entry of a layer.
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"

#include "framework/core/ExMalloc.h"
#include "framework/core/cSpinLock.h"

#include <cstdio>
#include <cstring>

comms::cSpinLock GetSomeLayerMutex;

namespace {

int LargestLayerID(const PolyMesh& m, int start) {
    int largest = start;
    for (int i = 0; i < m.Layers.NValues; ++i) largest = m.Layers[i]->LayerID > largest ? m.Layers[i]->LayerID : largest;
    return largest;
}

// 1 + the layer's index in the stack; ids outside the table come last.
int PositionOf(const PolyMesh& m, int id) {
    return id >= 0 && id < m.LayerOrder.NValues ? m.LayerOrder[id] : 0x7FFFFFFF;
}

OneLayerInfo* FindLayer(PolyMesh& m, int id) {
    for (int i = 0; i < m.Layers.NValues; ++i) {
        if (m.Layers[i]->LayerID == id) return m.Layers[i];
    }
    return nullptr;
}

} // namespace

bool InsertFaceLayer(OneFace& f, int at, const OneFaceLayer& entry) {
    if (f.NumLayers == f.MaxLayers) {
        const int capacity = f.MaxLayers + 4;
        auto* grown = static_cast<OneFaceLayer*>(_ExMalloc(int(sizeof(OneFaceLayer)) * capacity));
        if (grown == nullptr) return false;
        if (f.Layers != nullptr) {
            std::memcpy(static_cast<void*>(grown), f.Layers, sizeof(OneFaceLayer) * size_t(f.NumLayers));
            _ExFree(f.Layers);
        }
        f.Layers = grown;
        f.MaxLayers = capacity;
    }
    std::memmove(static_cast<void*>(f.Layers + at + 1), static_cast<const void*>(f.Layers + at),
                 sizeof(OneFaceLayer) * size_t(f.NumLayers - at));
    f.Layers[at] = entry;
    ++f.NumLayers;
    return true;
}

void PolyMesh::RebuildLayerOrder(int none) {
    const int largest = LargestLayerID(*this, none == 0 ? -1 : 0);
    const int size = (largest < kLargestLayerID ? largest : kLargestLayerID) + 1;
    LayerOrder.Clear();
    for (int id = 0; id < size; ++id) LayerOrder.Add(none);
    for (int i = 0; i < Layers.NValues; ++i) {
        const int id = Layers[i]->LayerID;
        if (id >= 0 && id < LayerOrder.NValues) LayerOrder[id] = i + 1;
    }
}

int PolyMesh::AddLayer(bool makeCurrent, int position, int id) {
    if (PaintMeshHooks::ClearSculptHash != nullptr) PaintMeshHooks::ClearSculptHash();
    const int largest = LargestLayerID(*this, -1);
    OneLayerInfo* layer = new OneLayerInfo;
    layer->SetEffectsToZero();
    layer->LayerID = id == -1 ? largest + 1 : id;
    char name[32];
    std::snprintf(name, sizeof(name), "Layer %d", layer->LayerID);
    layer->Name.Assign(name);
    const int made = layer->LayerID;
    // A position outside the stack puts the layer on top, where a later lookup of its id would
    // have created it anyway.
    if (position < 0 || position >= Layers.NValues) {
        Layers.Add(layer);
    } else {
        layer->SetParent(&Layers);
        if (!Layers.Insert(position + 1, layer)) delete layer;
    }
    RebuildLayerOrder(0);
    if (makeCurrent) CurrLayer = made;
    return made;
}

int PolyMesh::AddLayer(bool makeCurrent, const char* name) {
    for (int i = 0; i < Layers.NValues; ++i) {
        if (std::strcmp(Layers[i]->Name.GetText(), name) == 0) return Layers[i]->LayerID;
    }
    const int id = AddLayer(makeCurrent, -1, -1);
    if (OneLayerInfo* layer = FindLayer(*this, id)) layer->Name.Assign(name);
    return id;
}

OneLayerInfo* PolyMesh::GetLayer(int id) {
    if (id == -1) id = 0;
    if (OneLayerInfo* layer = FindLayer(*this, id)) return layer;
    AddLayer(false, -1, id);
    OneLayerInfo* layer = FindLayer(*this, id);
    for (int f = 0; f < Faces.NValues; ++f) {
        OneFace& face = Faces[f];
        for (int k = 0; face.Layers != nullptr && k < face.NumLayers; ++k) {
            if (face.Layers[k].LayerID == id) face.Layers[k].Layer = layer;
        }
    }
    return layer;
}

OneFaceLayer* PolyMesh::GetSomeLayer(int face, int id, bool create) {
    if (face < 0 || face >= Faces.NValues) return nullptr;
    OneFace& f = Faces[face];
    const auto find = [&]() -> OneFaceLayer* {
        for (int i = 0; f.Layers != nullptr && i < f.NumLayers; ++i) {
            if (f.Layers[i].LayerID == id) return &f.Layers[i];
        }
        return nullptr;
    };
    OneFaceLayer* found = find();
    // A record whose values were taken away holds no paint: created, it gets fresh values as a
    // missing one would, so that callers may write into what they asked for.
    if (!create || (found != nullptr && found->Points != nullptr)) return found;
    if (f.TexW <= 0 || f.TexH <= 0) return found;
    comms::cSpinLockGuard guard(GetSomeLayerMutex);
    // Another thread may have added it, or its values, while this one waited.
    found = find();
    if (found != nullptr && found->Points != nullptr) return found;
    const int n = f.TexW * f.TexH;
    OneLayerPoint* points = new OneLayerPoint[size_t(n)];
    for (int i = 0; i < n; ++i) points[i] = OneLayerPoint::Fresh();
    if (found != nullptr) {
        found->Points = points;
        return found;
    }
    OneLayerInfo* info = GetLayer(id);
    const int position = PositionOf(*this, id);
    int at = f.NumLayers;
    for (int i = 1; i < f.NumLayers; ++i) {
        if (PositionOf(*this, f.Layers[i].LayerID) > position) {
            at = i;
            break;
        }
    }
    if (!InsertFaceLayer(f, at, OneFaceLayer{points, id, info})) {
        delete[] points;
        return nullptr;
    }
    return &f.Layers[at];
}
