/// Whole corner rings of paint mesh faces as plain lists, and the position of a vertex record,
/// for the operations that rewrite rings (division, subdivision, combining, deletion, flipping), the
/// largest key of a ring table, and the marking of every cell render mesh for rebuilding.
#pragma once

#include "paint/mesh/MeshInCell.h"
#include "paint/mesh/PolyMesh.h"

#include <cstddef>
#include <utility>
#include <vector>

/// The ring of a face key in a ring table, in order, the closing repeat included.
inline std::vector<unsigned> RingOf(uni_hash<unsigned int, unsigned int, 1470993, 512>& table, unsigned face) {
    std::vector<unsigned> ring;
    hash_context ctx;
    table.start_scan(face, ctx);
    while (const unsigned* c = table.next(ctx)) ring.push_back(*c);
    return ring;
}

/// The face's ring in `FaceVerts`; empty for a face without one.
inline std::vector<unsigned> RingOf(PolyMesh& mesh, unsigned face) { return RingOf(mesh.FaceVerts, face); }

/// Replaces the face's ring in `FaceVerts` (edges are not touched).
inline void SetRing(PolyMesh& mesh, unsigned face, const std::vector<unsigned>& ring) {
    mesh.FaceVerts.del(face, -1);
    for (unsigned c : ring) mesh.FaceVerts.add(face, c);
}

/// Flips the winding of every face in both ring tables: each ring is put back last corner first,
/// its first corner (and the closing repeat) staying where it is.
inline void ReverseFaceRings(PolyMesh& mesh) {
    for (auto* table : {&mesh.FaceVerts, &mesh.BaseFaceVerts}) {
        for (int f = 0; f < mesh.Faces.NValues; ++f) {
            std::vector<unsigned*> entries;
            hash_context ctx;
            table->start_scan(unsigned(f), ctx);
            while (unsigned* corner = table->next(ctx)) entries.push_back(corner);
            for (std::size_t a = 0, b = entries.size(); a + 1 < b; ++a, --b) std::swap(*entries[a], *entries[b - 1]);
        }
    }
}

inline comms::cVec3 PosOf(const VertexPos& v) { return comms::cVec3(v.x, v.y, v.z); }

/// The vertex of a corner.
inline unsigned VertexOf(PolyMesh& mesh, unsigned corner) { return unsigned(mesh.UVVerts[int(corner)].PosIndex); }

/// An edge key, smaller index first.
inline DWORDS2 EdgeOf(unsigned a, unsigned b) { return DWORDS2{a < b ? a : b, a < b ? b : a}; }

/// The largest face key that a ring table holds; -1 when it is empty.
inline int LargestKey(uni_hash<unsigned int, unsigned int, 1470993, 512>& table) {
    int largest = -1;
    for (int n = 0; n < table.Blocks.NValues * 512; ++n) {
        if (table.elem(n) == nullptr) continue;
        const int k = int(*table.key(n));
        if (k > largest) largest = k;
    }
    return largest;
}

/// Every render mesh of the mesh's cells is rebuilt, not refreshed, at its next update.
inline void InvalidateCellMeshes(PolyMesh& mesh) {
    hash_context ctx;
    mesh.CellMeshes.start_scan(ctx);
    while (MeshInCell** cell = mesh.CellMeshes.next(ctx))
        if (*cell != nullptr) (*cell)->Invalidate();
}
