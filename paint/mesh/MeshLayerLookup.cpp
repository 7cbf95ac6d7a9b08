// The layer lookup by identifier that every per-layer store of the mesh uses.
#include "paint/mesh/PolyMesh.h"

#include "framework/core/ExMalloc.h"
#include "framework/core/cSpinLock.h"

#include <cstdio>
#include <cstring>

comms::cSpinLock GetSomeLayerMutex;

namespace {

// Position of every layer id in the stack (ids without a layer keep -1).
void RebuildLayerOrder(PolyMesh& m) {
    int largest = -1;
    for (int i = 0; i < m.Layers.NValues; ++i) largest = m.Layers[i]->LayerID > largest ? m.Layers[i]->LayerID : largest;
    m.LayerOrder.Clear();
    for (int id = 0; id <= largest; ++id) m.LayerOrder.Add(-1);
    for (int i = 0; i < m.Layers.NValues; ++i) {
        if (m.Layers[i]->LayerID >= 0) m.LayerOrder[m.Layers[i]->LayerID] = i;
    }
}

// Position of a layer id in the stack, -1 when it has none.
int OrderOf(const PolyMesh& m, int id) { return id >= 0 && id < m.LayerOrder.NValues ? m.LayerOrder[id] : -1; }

} // namespace

OneLayerInfo* PolyMesh::GetLayer(int id) {
    if (id == -1) id = 0;
    for (int i = 0; i < Layers.NValues; ++i) {
        if (Layers[i]->LayerID == id) return Layers[i];
    }
    OneLayerInfo* layer = new OneLayerInfo;
    char name[32];
    std::snprintf(name, sizeof(name), "Layer %d", id);
    layer->Name.Assign(name);
    layer->LayerID = id;
    Layers.Add(layer);
    RebuildLayerOrder(*this);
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
    if (OneFaceLayer* l = find()) return l;
    if (!create || f.TexW <= 0 || f.TexH <= 0) return nullptr;
    comms::cSpinLockGuard guard(GetSomeLayerMutex);
    // Another thread may have added it while this one waited.
    if (OneFaceLayer* l = find()) return l;
    if (f.NumLayers == f.MaxLayers) {
        const int capacity = f.MaxLayers + 4;
        auto* grown = static_cast<OneFaceLayer*>(_ExMalloc(sizeof(OneFaceLayer) * size_t(capacity)));
        if (f.Layers != nullptr) {
            std::memcpy(static_cast<void*>(grown), f.Layers, sizeof(OneFaceLayer) * size_t(f.NumLayers));
            _ExFree(f.Layers);
        }
        f.Layers = grown;
        f.MaxLayers = capacity;
    }
    const int n = f.TexW * f.TexH;
    OneLayerPoint* points = new OneLayerPoint[size_t(n)];
    for (int i = 0; i < n; ++i) points[i] = OneLayerPoint::Fresh();
    const int order = OrderOf(*this, id);
    int at = f.NumLayers;
    for (int i = 1; i < f.NumLayers; ++i) {
        if (OrderOf(*this, f.Layers[i].LayerID) > order) {
            at = i;
            break;
        }
    }
    std::memmove(static_cast<void*>(f.Layers + at + 1), static_cast<const void*>(f.Layers + at),
                 sizeof(OneFaceLayer) * size_t(f.NumLayers - at));
    OneLayerInfo* info = nullptr;
    for (int i = 0; i < Layers.NValues; ++i) {
        if (Layers[i]->LayerID == id) info = Layers[i];
    }
    f.Layers[at] = OneFaceLayer{points, id, info};
    ++f.NumLayers;
    return &f.Layers[at];
}
