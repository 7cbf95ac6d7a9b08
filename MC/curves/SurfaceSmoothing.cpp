// Smoothing of a volume's surface mesh: neighbour sums gathered over all cells by global vertex
// id, then applied, so that the result does not depend on the order of the cells.
#include "MC/curves/SurfaceSmoothing.h"

#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"

namespace samp {
uni_hash<SmoothSums, int, 3517, 512> SmoothHash;
}

namespace {

// Clearing bit 31 gives flagged and unflagged copies of a vertex one key: 0x80000005 and 5 both
// become 5.
int GlobalKey(const CellMeshLink& link, int local) { return link.Second[local] & 0x7FFFFFFF; }

// Calls fn(corner, other1, other2) with local vertex indices for every corner of every triangle
// of a cell whose indices fit its vertex and global id lists.
template <class Fn>
void ForEachCorner(const VolumeCellAttrib& a, const Fn& fn) {
    // The shorter list sets the limit, so a corner below n can index both; without a MeshLink the
    // vertex count alone decides.
    const int n = a.MeshLink != nullptr && a.MeshLink->Second.NValues < a.Vertices.NValues ? a.MeshLink->Second.NValues
                                                                                           : a.Vertices.NValues;
    for (int t = 0; t * 3 + 2 < a.Indices.NValues; ++t) {
        const int c[3] = {a.Indices[t * 3], a.Indices[t * 3 + 1], a.Indices[t * 3 + 2]};
        if (c[0] >= n || c[1] >= n || c[2] >= n) continue;
        for (int k = 0; k < 3; ++k) fn(c[k], c[(k + 1) % 3], c[(k + 2) % 3]);
    }
}

} // namespace

int IndexSurfaceVertices(VolumeObject& v) {
    v.CreateIndexedStructure();
    long long vertices = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib != nullptr) vertices += cell->Attrib->Vertices.NValues;
    });
    // A vertex present in several cells is counted in each, so the sum can exceed the number of
    // distinct ids. It is capped in 64 bits, before the cast to int.
    return static_cast<int>(vertices + 1 < (1 << 28) ? vertices + 1 : (1 << 28));
}

void SmoothMesh(VolumeObject* volume) {
    if (volume == nullptr) return;
    VolumeObject& v = *volume;
    const int buckets = IndexSurfaceVertices(v);
    // The count is raised only before the bucket array exists; afterwards it has to match the
    // array.
    if (samp::SmoothHash.Heads == nullptr && buckets > samp::SmoothHash.NBuckets) samp::SmoothHash.NBuckets = buckets;
    // These fetches take the undo copies, so they must come before any vertex moves.
    ForEachCell(v, [&](const tri_DWORD& c, const VolumeCell* cell) {
        if (cell->Attrib != nullptr) v.GetCell(c.x, c.y, c.z, false, true, false);
    });
    Volume_Undo::Drop();
    ForEachCell(v, [](const tri_DWORD&, const VolumeCell* cell) {
        VolumeCellAttrib* a = cell->Attrib;
        // A list that is already filled is left alone, so repeated smoothings do not overwrite the
        // first saved positions.
        if (a != nullptr && a->SurfVertices.NValues == 0) a->Vertices.CopyArrayTo(a->SurfVertices);
    });
    // Positions are only read in this pass; moving a vertex here would feed smoothed positions
    // into its neighbours' sums. In a closed fan of six triangles each neighbour is added twice,
    // which gives a count of 12 and the same mean.
    ForEachCell(v, [](const tri_DWORD&, const VolumeCell* cell) {
        const VolumeCellAttrib* a = cell->Attrib;
        if (a == nullptr || a->MeshLink == nullptr) return;
        ForEachCorner(*a, [&](int corner, int p, int q) {
            const comms::cVec3 sum = a->Vertices[p].Pos + a->Vertices[q].Pos;
            const int key = GlobalKey(*a->MeshLink, corner);
            if (samp::SmoothSums* s = samp::SmoothHash[key]) {
                s->x += sum.x, s->y += sum.y, s->z += sum.z, s->count += 2;
            } else {
                samp::SmoothHash.add(key, samp::SmoothSums{sum.x, sum.y, sum.z, 2});
            }
        });
    });
    // Copies of a vertex in different cells read the same sums and land on the same point, so the
    // surface stays joined across cells. A corner met again in another triangle is assigned the
    // same value.
    ForEachCell(v, [&](const tri_DWORD& c, const VolumeCell* cell) {
        VolumeCellAttrib* a = cell->Attrib;
        if (a == nullptr || a->MeshLink == nullptr) return;
        ForEachCorner(*a, [&](int corner, int, int) {
            if (const samp::SmoothSums* s = samp::SmoothHash[GlobalKey(*a->MeshLink, corner)]) {
                a->Vertices[corner].Pos = comms::cVec3(s->x, s->y, s->z) / s->count;
            }
        });
        v.MarkDirtyCell(c.x, c.y, c.z, true);
    });
    v.PendingSurfChanges = true;
    // Sums left in the table would be added to those of the next smoothing.
    samp::SmoothHash.fast_reset();
}
