// Store-wide layer switches that feed the dirty cycle: marking a layer's blocks dirty and
// copying a layer's blocks onto another layer.
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/TexelStoreWalk.h"

#include <cstring>

using texelwalk::ForEachQuad;

// Looks the layer up by id in each block and marks only the blocks that hold it. MarkQuad writes
// to DirtySet and to the block's flag but not to Quads, so the running walk over Quads is not
// disturbed.
void ModelPointsScope::MarkDirtyLayer(int layerID) {
    ForEachQuad(*this, [&](const bi_DWORD& key, MapQuad* q) {
        if (q->FindLayer(layerID) != nullptr) MarkQuad(key, q);
    });
}

// A block without the source layer is skipped, so whatever it already holds of the target layer
// stays as it was.
void ModelPointsScope::CopyLayer(PolyMesh* mesh, int fromID, int toID, bool clearValues) {
    if (mesh == nullptr || fromID == -1 || toID == -1) return;
    OneLayerInfo* from = mesh->GetLayer(fromID);
    OneLayerInfo* to = mesh->GetLayer(toID);
    for (int rt = 0; rt < mesh->RenderTargets.NValues; ++rt) {
        ModelPointsScope* s = mesh->GetMPS(rt);
        if (s == nullptr) continue;
        ForEachQuad(*s, [&](const bi_DWORD& key, MapQuad* q) {
            const LayerQuad* source = q->GetLayerRef(mesh, from, false);
            if (source == nullptr) return;
            LayerQuad* dest = q->GetLayerRef(mesh, to, true);
            // Equal ids can lead to one and the same block, and memcpy must not run on overlapping
            // memory.
            if (dest == nullptr || dest == source) return;
            std::memcpy(static_cast<void*>(dest), source, sizeof(LayerQuad));
            // The memcpy also brought over the source's id and layer pointer. Both are put back,
            // or FindLayer and GetLayerRef would take this block for the source layer.
            dest->LayerID = toID;
            dest->Layer = to;
            if (clearValues) {
                for (OneLayerPoint2D& p : dest->Points) {
                    p.Depth = 0;
                    p.Color = 0;
                    p.Specular = 0;
                }
            }
            s->MarkQuad(key, q);
        });
    }
}
