// Whole-surface smoothing in surface mode: two passes over one indexed surface of all cells, each
// vertex moved to the mean of its triangles' corners without moving along its normal.
#include "MC/sculpt/SurfaceVertexMath.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellScan.h"

#include <vector>

using comms::cVec3;

void VolumeObject::SurfSmoothAll() {
    // All cells are joined into one indexed surface, so a vertex shared by several cells gathers
    // the triangles of all of them and ends at the same place in each.
    TriangulationContext ctx;
    SizeEdgeVerts(*this, ctx);
    DynArray<int, 15> global;
    std::vector<std::pair<tri_DWORD, int>> starts;
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* cell) {
        if (cell->Attrib == nullptr || cell->Attrib->Vertices.NValues == 0) return;
        // The offset is noted before the cell appends its indices, so vertex i of the cell is
        // found at global[first + i].
        starts.emplace_back(k, global.NValues);
        AddGlobalCellTriangulation2(k.x, k.y, k.z, cell, &ctx, comms::cMat4::Identity, &global);
    });
    const int n = ctx.Verts.NValues;
    std::vector<cVec3> sum(n), normal(n), result(n);
    std::vector<int> count(n);
    for (int pass = 0; pass < 2; ++pass) {
        std::fill(sum.begin(), sum.end(), cVec3::Zero);
        std::fill(normal.begin(), normal.end(), cVec3::Zero);
        std::fill(count.begin(), count.end(), 0);
        for (int t = 0; t + 2 < ctx.Faces.NValues; t += 3) {
            const int i[3] = {ctx.Faces[t] & kFaceVertexMask, ctx.Faces[t + 1] & kFaceVertexMask, ctx.Faces[t + 2] & kFaceVertexMask};
            const cVec3 &a = ctx.Verts[i[0]], &b = ctx.Verts[i[1]], &c = ctx.Verts[i[2]];
            // The cross product is left unnormalised: its length is twice the triangle's area, so
            // larger triangles weigh more in the vertex normal.
            const cVec3 corners = a + b + c, face = cVec3::Cross(b - a, c - a);
            for (int v : i) {
                sum[v] += corners;
                normal[v] += face;
                count[v] += 3;
            }
        }
        for (int v = 0; v < n; ++v) {
            if (count[v] <= 0) continue;
            cVec3 nv = normal[v];
            nv.Normalize();
            const cVec3 c = sum[v] / static_cast<float>(count[v]);
            // Only the sideways part of the move is kept. A vertex at the origin with normal (0,
            // 0, 1) and mean (1, 0, 2) goes to (1, 0, 0). The sums are complete before any vertex
            // moves, so vertex order has no influence.
            ctx.Verts[v] = c - nv * cVec3::Dot(c - ctx.Verts[v], nv);
            result[v] = nv;
        }
    }
    for (const auto& [k, first] : starts) {
        const VolumeCell* cell = FindCell(k);
        VolumeCellAttrib& a = *cell->Attrib;
        // A backup of another size cannot be matched index by index, so it is emptied before the
        // stroke-start copy is requested and the positions change.
        if (a.VertBackup.NValues != a.Vertices.NValues) a.VertBackup.Del(0, a.VertBackup.NValues);
        TakeStrokeStartCopy(*this, k, a);
        for (int i = 0; i < a.Vertices.NValues && first + i < global.NValues; ++i) {
            const int g = global[first + i];
            if (g < 0 || g >= n || count[g] <= 0) continue;  // a vertex in no triangle stays
            a.Vertices[i].Pos = ctx.Verts[g];
            a.Vertices[i].N = result[g];
            if (i < a.VertBackup.NValues) a.VertBackup[i] = a.Vertices[i];
        }
        MarkDirtyCell(k.x, k.y, k.z, true);
    }
}
