// Subdivision of a volume's surface mesh: every triangle into four at its edge midpoints, one
// midpoint (one global id) per edge even where the edge's triangles lie in different cells.
#include "MC/curves/SurfaceSmoothing.h"

#include "MC/surface/MCVertexFields.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

namespace {

constexpr unsigned int kFaceFlag = 0x80000000u;
// Local indices of a cell's triangles are 16-bit.
constexpr int kMaxCellVertices = 65536;

// The next global id: one more than the highest handed out.
int NewGlobalId(VolumeObject& v) { return ++v.IndexedTop; }

} // namespace

void SubdivideFace(VolumeObject* volume, VolumeCellAttrib* cell, uni_hash<int, bi_DWORD, 3517, 512>& midpoints) {
    if (volume == nullptr || cell == nullptr || cell->MeshLink == nullptr) return;
    VolumeCellAttrib& a = *cell;
    DynArray<int, 15>& ids = a.MeshLink->Second;
    const int oldCount = a.Vertices.NValues;
    const int triangles = a.Indices.NValues / 3;
    if (ids.NValues < oldCount || static_cast<long long>(oldCount) + 3LL * triangles > kMaxCellVertices) return;
    DynArray<MCVertex, 15> vertices;
    if (!a.Vertices.CopyArrayTo(vertices)) return;
    DynArray<unsigned short, 15> indices;
    uni_hash<int, int, 3517, 512> local;
    local.NBuckets = oldCount + 1;
    for (int t = 0; t < triangles; ++t) {
        const int c[3] = {a.Indices[t * 3], a.Indices[t * 3 + 1], a.Indices[t * 3 + 2]};
        if (c[0] >= oldCount || c[1] >= oldCount || c[2] >= oldCount) continue;
        int mid[3];
        for (int i = 0; i < 3; ++i) {
            const int p = c[i], q = c[(i + 1) % 3];
            const unsigned int gp = static_cast<unsigned int>(ids[p]), gq = static_cast<unsigned int>(ids[q]);
            const unsigned int hp = gp & ~kFaceFlag, hq = gq & ~kFaceFlag;
            int m;
            if (const int* found = midpoints[bi_DWORD{hp, hq}]) {
                m = *found;
            } else {
                // The edge's other triangle walks it the other way round.
                m = NewGlobalId(*volume);
                midpoints.add(bi_DWORD{hq, hp}, m);
            }
            // One local vertex per midpoint, also when its id carries the face flag.
            if (const int* at = local[m]) {
                mid[i] = *at;
                continue;
            }
            const MCVertex &vp = a.Vertices[p], &vq = a.Vertices[q];
            MCVertex n{(vp.Pos + vq.Pos) * 0.5f, (vp.N + vq.N) * 0.5f, 0};
            SetEdgeKey(n, -1);
            SetFreezeWeight(n, static_cast<unsigned short>((static_cast<unsigned int>(GetFreezeWeight(vp)) +
                                                            GetFreezeWeight(vq)) >> 1));
            const unsigned int flagged = (gp & kFaceFlag) && (gq & kFaceFlag) ? kFaceFlag : 0u;
            mid[i] = vertices.Add(n);
            ids.Add(static_cast<int>(static_cast<unsigned int>(m) | flagged));
            local.add(m, mid[i]);
        }
        const int quads[4][3] = {{mid[0], mid[1], mid[2]}, {c[0], mid[0], mid[2]}, {mid[2], mid[1], c[2]}, {mid[0], c[1], mid[1]}};
        for (const auto& q : quads)
            for (int k : q) indices.Add(static_cast<unsigned short>(k));
    }
    a.Indices.Clear();
    a.Indices.Check(indices.NValues + 15);
    a.Indices.AddValues(indices.GetValues(), indices.NValues);
    vertices.CopyArrayTo(a.Vertices);
}

void SubdivideMesh(VolumeObject* volume) {
    if (volume == nullptr) return;
    VolumeObject& v = *volume;
    uni_hash<int, bi_DWORD, 3517, 512> midpoints;
    midpoints.NBuckets = IndexSurfaceVertices(v);
    ForEachCell(v, [&](const tri_DWORD& c, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        SubdivideFace(volume, cell->Attrib, midpoints);
        v.MarkDirtyCell(c.x, c.y, c.z, true);
    });
}
