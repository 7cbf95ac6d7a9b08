/// The triangle fan a face is tested as: its corner ring (first corner repeated at the end) with
/// world positions, and the face-local coordinates of a hit on one of its triangles. Shared by
/// the ray queries and the picking under the cursor.
#pragma once

#include "framework/core/cBounds.h"
#include "paint/mesh/PolyMesh.h"

#include <algorithm>
#include <vector>

struct FaceFan {
    /// Corner indices of the ring, the closing repeat included.
    std::vector<unsigned> Corners;
    /// World position of each ring entry.
    std::vector<comms::cVec3> Pos;

    /// Reads the ring of `face` of `mesh` with positions times `scale`; with `backup` a vertex
    /// the stroke in progress has moved is taken where it was before the stroke. Entries naming
    /// a corner or vertex that does not exist are left out. False when fewer than three remain.
    bool Read(PolyMesh& mesh, unsigned face, float scale, bool backup);
    /// Number of triangles (c0, c(k-1), c(k)), k = 2 .. size - 1; an entry equal to c0 gives none.
    int Last() const { return int(Corners.size()) - 1; }
    bool Skips(int k) const { return Corners[size_t(k)] == Corners[0]; }

    /// Face-local (s, t) of a hit with weights (u, v) on triangle k: a quad's corners lie at
    /// (0,0), (1,0), (1,1), (0,1), the first triangle covering s >= t.
    static void Local(int k, float u, float v, float& s, float& t) {
        if (k == 2) {
            s = u + v;
            t = v;
        } else {
            s = u;
            t = u + v;
        }
    }
};

/// Grows the box to hold p.
inline void Extend(AABoundBox& box, const comms::cVec3& p) {
    box.Min = comms::cVec3(std::min(box.Min.x, p.x), std::min(box.Min.y, p.y), std::min(box.Min.z, p.z));
    box.Max = comms::cVec3(std::max(box.Max.x, p.x), std::max(box.Max.y, p.y), std::max(box.Max.z, p.z));
}

/// The picking visibility rule: a visible face, or with `pickInvisible` a hidden face whose
/// sub-object (if any) shows.
inline bool Pickable(PolyMesh& m, const OneFace& f, bool pickInvisible) {
    if (f.Visible) return true;
    if (!pickInvisible) return false;
    if (f.ObjIdx == 0xFFFF) return true;
    return f.ObjIdx < m.SubObjects.NValues && m.SubObjects[f.ObjIdx] != nullptr && m.SubObjects[f.ObjIdx]->Visible;
}

/// The cell walk of a line: every face listed in a cell whose box (and whose block's box) the
/// line through `origin` along `dir` meets, once per cell it lies in. `onBox(box, isBlock)` sees
/// every box met, for debug drawing.
template <class F, class B>
void WalkCells(PolyMesh& mesh, const comms::cVec3& origin, const comms::cVec3& dir, F&& onFace, B&& onBox) {
    hash_context blocks;
    mesh.BlockBounds.start_scan(blocks);
    for (int b = mesh.BlockBounds.next_i(blocks); b >= 0; b = mesh.BlockBounds.next_i(blocks)) {
        const ValidAABB& bb = *mesh.BlockBounds.elem(b);
        float t = 0;
        if (!comms::cBounds(bb.Box.Min, bb.Box.Max).RayIntersection(origin, dir, t)) continue;
        const tri_DWORD block = *mesh.BlockBounds.key(b);
        onBox(bb.Box, true);
        hash_context cells;
        mesh.BlockCells.start_scan(block, cells);
        while (const tri_DWORD* cell = mesh.BlockCells.next(cells)) {
            const ValidAABB* cb = mesh.CellBounds.get(*cell, 0, false);
            if (cb == nullptr || !comms::cBounds(cb->Box.Min, cb->Box.Max).RayIntersection(origin, dir, t)) continue;
            onBox(cb->Box, false);
            hash_context faces;
            mesh.CellFaces.start_scan(*cell, faces);
            while (const unsigned* face = mesh.CellFaces.next(faces)) onFace(*face);
        }
    }
}
