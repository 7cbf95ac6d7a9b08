// The layer lookup by identifier that every per-layer store of the mesh uses.
#include "paint/mesh/PolyMesh.h"

#include <cstdio>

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
