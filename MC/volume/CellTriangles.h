/// Walks the extracted surface that the cells of a volume keep (vertices indexed by 16-bit
/// triples, positions in voxel space) and feeds it, moved, to the voxelizer.
#pragma once

#include "MC/volume/CellScan.h"

/// Calls fn(a, b, c, na, nb, nc) with positions and normals of every triangle of v; triples
/// that index past the vertex list are skipped.
template <class Fn>
void ForEachTriangle(VolumeObject& v, const Fn& fn) {
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        const VolumeCellAttrib* a = cell->Attrib;
        if (a == nullptr) return;
        const int n = a->Vertices.NValues;
        for (int t = 0; t + 2 < a->Indices.NValues; t += 3) {
            const int i0 = a->Indices[t], i1 = a->Indices[t + 1], i2 = a->Indices[t + 2];
            if (i0 >= n || i1 >= n || i2 >= n) continue;
            const MCVertex &p = a->Vertices[i0], &q = a->Vertices[i1], &r = a->Vertices[i2];
            fn(p.Pos, q.Pos, r.Pos, p.N, q.N, r.N);
        }
    });
}

using TriangleSink = void (*)(const comms::cVec3&, const comms::cVec3&, const comms::cVec3&);

/// Hands every triangle of v, moved by m (divided by w when it is not 1), to `add`, with the
/// first two points exchanged when `turn`; nothing when `add` is null.
void AddMovedTriangles(VolumeObject& v, const comms::cMat4& m, bool turn, TriangleSink add);
