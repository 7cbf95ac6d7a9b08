#include "ui/interface/FixLayers.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"

#include <algorithm>
#include <set>

namespace {

int LargestLayerID(const PolyMesh& m) {
    int largest = 0;
    for (int i = 0; i < m.Layers.NValues; ++i) largest = std::max(largest, m.Layers[i]->LayerID);
    return largest;
}

// The layer and everything bound to it take the identifier.
void Renumber(PolyMesh& m, OneLayerInfo* layer, int id) {
    layer->LayerID = id;
    for (int f = 0; f < m.Faces.NValues; ++f) {
        OneFace& face = m.Faces[f];
        for (int k = 0; face.Layers != nullptr && k < face.NumLayers; ++k) {
            if (face.Layers[k].Layer == layer) face.Layers[k].LayerID = id;
        }
    }
    texelwalk::ForEachBlock(m, [&](ModelPointsScope&, const bi_DWORD&, MapQuad& q) {
        for (int i = 0; i < q.Layers.NValues; ++i) {
            if (q.Layers[i] != nullptr && q.Layers[i]->Layer == layer) q.Layers[i]->LayerID = id;
        }
    });
}

} // namespace

void FixLayers(PolyMesh* mesh) {
    if (mesh == nullptr) return;
    PolyMesh& m = *mesh;
    std::set<int> seen;
    bool assigned = false;
    for (int i = 0; i < m.Layers.NValues; ++i) {
        OneLayerInfo* layer = m.Layers[i];
        // A repeated identifier is given a new one rather than deleted: deleting by identifier
        // would also take the paint stored under it, which the layer met first owns.
        if (layer->LayerID < 0 || seen.count(layer->LayerID) != 0) {
            Renumber(m, layer, LargestLayerID(m) + 1);
            assigned = true;
        }
        seen.insert(layer->LayerID);
    }
    if (assigned) m.RebuildLayerOrder(-1);
}
