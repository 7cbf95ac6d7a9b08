/// The layers that take part in a combination and the link pre-pass of the combinations: for
/// each layer block of a texel block, or entry of a face, the values of the layer masking it.
#pragma once

#include "paint/layers/BlendModes.h"
#include "paint/layers/LayerMixing.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelBlocks.h"

namespace layermix {

/// A visible layer with a blend mode of the table (a normal-map layer does not combine).
inline bool Combines(const OneLayerInfo* l) {
    return l != nullptr && l->Visible && l->ColorOp >= 0 && l->ColorOp <= kLastBlendOp;
}
inline bool Combines(const LayerQuad* b) { return b != nullptr && Combines(b->Layer); }
inline bool Combines(const OneFaceLayer& e) { return e.Points != nullptr && Combines(e.Layer); }

/// link[k] for the first n layer blocks of the block: the last visible block of the layer that
/// masks block k, or null. Returns the first combining Dissolve block (null when none).
inline const LayerQuad* BlockLinks(const MapQuad& q, int n, const LayerQuad* (&link)[kMaxLayers]) {
    const LayerQuad* dissolve = nullptr;
    for (int k = 0; k < n; ++k) {
        const LayerQuad* b = q.Layers[k];
        link[k] = nullptr;
        if (!Combines(b)) continue;
        if (b->Layer->ColorOp == kDissolveOp && dissolve == nullptr) dissolve = b;
        if (b->Layer->LinkedLayer == -1) continue;
        for (int l = 0; l < n; ++l) {
            const LayerQuad* o = q.Layers[l];
            if (o != nullptr && o->Layer != nullptr && o->Layer->Visible && o->LayerID == b->Layer->LinkedLayer) link[k] = o;
        }
    }
    return dissolve;
}

/// link[k] for the first n entries of the face: the values of the visible entry masking entry k,
/// or null. Looks entries up without creating them.
inline void FaceLinks(PolyMesh& m, int face, int n, const OneLayerPoint* (&link)[kMaxLayers]) {
    const OneFace& f = m.Faces[face];
    for (int k = 0; k < n; ++k) {
        link[k] = nullptr;
        const OneFaceLayer& e = f.Layers[k];
        if (!Combines(e) || e.Layer->LinkedLayer == -1) continue;
        const OneFaceLayer* linked = m.GetSomeLayer(face, e.Layer->LinkedLayer, false);
        if (linked != nullptr && linked->Layer != nullptr && linked->Layer->Visible) link[k] = linked->Points;
    }
}

} // namespace layermix
