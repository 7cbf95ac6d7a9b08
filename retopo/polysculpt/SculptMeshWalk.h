/// The paint-mesh reads the sculpt pool shares: a face's corner chain (its corners in order, the
/// first repeated at the end), the vertex and normal slot of a corner, and hash helpers.
#pragma once

#include "ClassEngine/containers/uni_hash.h"
#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PolyMesh.h"

#include <vector>

/// One entry of a corner chain.
struct ChainCorner {
    int Vertex;
    int Normal;
};

/// The corner chain of `face` into `out` (emptied first); entries whose corner record is missing
/// are dropped.
inline void ReadChain(PolyMesh& m, int face, std::vector<ChainCorner>& out) {
    out.clear();
    hash_context ctx;
    m.FaceVerts.start_scan(unsigned(face), ctx);
    while (const unsigned* c = m.FaceVerts.next(ctx)) {
        if (*c >= unsigned(m.UVVerts.NValues)) continue;
        const VertexUV& uv = m.UVVerts[int(*c)];
        out.push_back(ChainCorner{uv.PosIndex, uv.NormalIndex});
    }
}

inline comms::cVec3 VertexPosition(const PolyMesh& m, int v) {
    const VertexPos& p = m.Verts[v];
    return comms::cVec3(p.x, p.y, p.z);
}

inline void SetVertexPosition(PolyMesh& m, int v, const comms::cVec3& p) {
    VertexPos& r = m.Verts[v];
    r.x = p.x;
    r.y = p.y;
    r.z = p.z;
}

/// Marks every render mesh of the spatial cells for a rebuild.
inline void MarkAllCellsChanged(PolyMesh& m) {
    hash_context ctx;
    m.CellMeshes.start_scan(ctx);
    while (MeshInCell** cell = m.CellMeshes.next(ctx)) {
        if (*cell == nullptr) continue;
        (*cell)->Valid = false;
        (*cell)->Changed = true;
    }
    PolyMesh::GeoChanged = true;
}

/// True when the hash holds no live node.
template <class T, class K, int NB, int BS>
bool HashEmpty(const uni_hash<T, K, NB, BS>& h) {
    return h.Blocks.NValues * BS - h.FreeNodes.NValues == 0;
}
