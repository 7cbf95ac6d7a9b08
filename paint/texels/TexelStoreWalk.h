/// Walks shared by the texel store's operations: every block of a store in storage order, every
/// block of a mesh's stores, every store of the scene mesh, and a layer's position in the mesh's
/// layer order.
#pragma once

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"

#include <vector>

namespace texelwalk {

/// f(key, block) for every block of the store, in storage order.
template <class F>
void ForEachQuad(ModelPointsScope& s, F&& f) {
    hash_context ctx;
    s.Quads.start_scan(ctx);
    while (s.Quads.next(ctx) != nullptr) {
        const int node = ctx.Position - 1;
        f(*s.Quads.key(node), *s.Quads.elem(node));
    }
}

/// f(store, key, block) for every block of every texel store of the mesh's render targets.
template <class F>
void ForEachBlock(PolyMesh& m, F&& f) {
    for (int i = 0; i < m.RenderTargets.NValues; ++i) {
        ModelPointsScope* s = m.GetMPS(i);
        if (s == nullptr) continue;
        ForEachQuad(*s, [&](const bi_DWORD& key, MapQuad* q) { f(*s, key, *q); });
    }
}

/// f(store) for every render target of the scene mesh that has one.
template <class F>
void ForEachSceneStore(F&& f) {
    for (int i = 0; i < PMS.RenderTargets.NValues; ++i) {
        if (ModelPointsScope* s = PMS.GetMPS(i)) f(*s);
    }
}

/// Position of a layer id in the mesh's layer order; ids outside the table go last.
inline int OrderOf(const PolyMesh* mesh, int layerID) {
    if (mesh == nullptr || layerID < 0 || layerID >= mesh->LayerOrder.NValues) return 0x7FFFFFFF;
    return mesh->LayerOrder[layerID];
}

/// The face's corners in a face-to-corner table (the mesh's own or its base table) in ring order
/// with the first repeated at the end: the stored list with its closing entry made the first
/// corner (empty for a list of fewer than two entries).
inline std::vector<unsigned> FaceRing(uni_hash<unsigned int, unsigned int, 1470993, 512>& table, unsigned face) {
    std::vector<unsigned> ring;
    hash_context ctx;
    table.start_scan(face, ctx);
    while (const unsigned* c = table.next(ctx)) ring.push_back(*c);
    if (ring.size() < 2) return {};
    ring.back() = ring.front();
    return ring;
}

/// The same over the mesh's own table.
inline std::vector<unsigned> FaceRing(PolyMesh* mesh, int face) { return FaceRing(mesh->FaceVerts, unsigned(face)); }

/// The corner's texture coordinates.
inline comms::cVec2 CornerUV(const PolyMesh* mesh, unsigned corner) {
    const VertexUV& c = mesh->UVVerts[int(corner)];
    return comms::cVec2(c.u, c.v);
}

} // namespace texelwalk
