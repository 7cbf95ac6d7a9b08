/*
 * Walks the meshed cells, offsets each triangle's corners once, and feeds the merger one
 * transformed copy per matrix.
 */
#include "MC/sculpt/SurfaceTriangles.h"

#include "MC/picking/MeshMerger.h"
#include "MC/volume/CellScan.h"

void AddSurfaceTriangles(VolumeObject& v, MeshMerger& merger, const DynArray<comms::cMat4, 15>& matrices, float d,
                         bool backup) {
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* cell) {
        const VolumeCellAttrib* a = cell->Attrib;
        if (a == nullptr || a->Indices.NValues < 3) return;
        if (backup) v.CreateBackup(k.x, k.y, k.z);
        const int vertices = a->Vertices.NValues;
        for (int t = 0; t + 2 < a->Indices.NValues; t += 3) {
            const int i0 = a->Indices[t], i1 = a->Indices[t + 1], i2 = a->Indices[t + 2];
            // A triangle with an index past the vertex array is dropped whole, before any corner
            // is read.
            if (i0 >= vertices || i1 >= vertices || i2 >= vertices) continue;
            // The offset comes before the matrices, so a scaling matrix scales it as well.
            auto moved = [&](int i) { return a->Vertices[i].Pos - a->Vertices[i].N * d; };
            const comms::cVec3 p[3] = {moved(i0), moved(i1), moved(i2)};
            for (int m = 0; m < matrices.NValues; ++m) {
                // Each matrix starts from the untransformed corners, so transforms do not
                // accumulate.
                comms::cVec3 q[3] = {p[0], p[1], p[2]};
                for (comms::cVec3& corner : q) corner.TransformCoordinate(matrices[m]);
                merger.AddTriangle(q[0], q[1], q[2]);
            }
        }
    });
}
