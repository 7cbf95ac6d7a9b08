/// Walks shared by the layer-stack operations: every texel block of a mesh's stores, the stack
/// index of a layer, and bringing every face's layer list in line with the stack.
#pragma once

#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"

namespace layerwalk {

using texelwalk::ForEachBlock;

/// f(store) for every texel store of the mesh's render targets.
template <class F>
void ForEachStore(PolyMesh& m, F&& f) {
    for (int i = 0; i < m.RenderTargets.NValues; ++i) {
        if (ModelPointsScope* s = m.GetMPS(i)) f(*s);
    }
}

inline void ClearSculptHash() {
    if (PaintMeshHooks::ClearSculptHash != nullptr) PaintMeshHooks::ClearSculptHash();
}

/// The stack index of the first layer with this id, -1 when none.
inline int IndexOf(const PolyMesh& m, int id) {
    for (int i = 0; i < m.Layers.NValues; ++i) {
        if (m.Layers[i]->LayerID == id) return i;
    }
    return -1;
}

inline bool HasGrid(const OneFace& f) { return f.Points != nullptr && f.TexW > 0 && f.TexH > 0; }

/// After the stack changed (with `LayerOrder` rebuilt, -1 for ids naming no layer): every
/// face with surface points drops its entries (but the first) of layers that are gone,
/// re-links every entry to its record and is sorted by stack position.
void ReorderFaces(PolyMesh& m);

} // namespace layerwalk
