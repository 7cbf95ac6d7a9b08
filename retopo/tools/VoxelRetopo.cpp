// Voxel retopology: the marching-cubes surface of each visible volume is reduced to its edges
// along grid planes across the surface's main direction, chains of them are straightened, and
// the closed loops of what remains become the polygons of a new retopology piece.
#include "retopo/tools/VoxelRetopo.h"

#include "MC/render/DebugOverlay.h"
#include "MC/surface/TriangulationContext.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/CompatFiles.h"
#include "framework/platform/cLog.h"
#include "retopo/tools/MCCollaptor.h"
#include "retopo/tools/RetopoTempMesh.h"
#include "retopo/tools/UV_map_Tool.h"
#include "ui/tools/StdButtons.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/TextManager.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

using comms::cVec3;

namespace {

constexpr unsigned kRed = 0xFFFF0000u;
/// A loop that reaches this many vertices without closing is given up.
constexpr size_t kMaxLoop = 10;

using Graph = VoxGraph;

// Adds only the a-to-b direction and ignores a neighbour already listed, so an undirected edge
// takes two calls and repeated triangles leave no duplicates. The neighbour counts in
// SimplifyVoxGraph rely on this.
void Link(Graph& g, int a, int b) {
    if (std::find(g[size_t(a)].begin(), g[size_t(a)].end(), b) == g[size_t(a)].end()) g[size_t(a)].push_back(b);
}

// Removes b from a's list only; the reverse entry is left to the caller.
void Unlink(Graph& g, int a, int b) {
    auto& list = g[size_t(a)];
    list.erase(std::remove(list.begin(), list.end(), b), list.end());
}

// Normals averaged over the neighbours, nearer ones weighing more, six times over.
std::vector<cVec3> SmoothedNormals(const TriangulationContext& ctx, const Graph& neighbours) {
    const size_t n = size_t(ctx.Verts.NValues);
    std::vector<cVec3> normal(n);
    for (size_t i = 0; i < n; ++i) normal[i] = ctx.Normals[int(i)].ToNormal();
    for (int pass = 0; pass < 6; ++pass) {
        // Each pass reads only the previous pass's normals and writes to a second buffer, so the
        // result does not depend on vertex numbering.
        std::vector<cVec3> next(n);
        for (size_t i = 0; i < n; ++i) {
            cVec3 s = normal[i];
            const cVec3& p = ctx.Verts[int(i)];
            for (int j : neighbours[i]) {
                const float d2 = (p - ctx.Verts[j]).LengthSq();
                // The weight falls from 1 at distance 0 to about 0.37 at distance 1 and 0.02 at
                // distance 2; the vertex's own normal enters with weight 1.
                s += normal[size_t(j)] * std::exp(-d2);
            }
            next[i] = s.ToNormal();
        }
        normal.swap(next);
    }
    return normal;
}

// Gives 0, 1 or 2 for the largest component of x, y or z regardless of sign; ties go to the
// earlier axis. For example, (0.5, -0.7, 0.2) gives 1.
int AxisClass(const cVec3& n) {
    const float x = std::fabs(n.x), y = std::fabs(n.y), z = std::fabs(n.z);
    if (x >= y && x >= z) return 0;
    return y >= z ? 1 : 2;
}

// The classes a flagged edge may run across: flag 1 (a cell face across x) suits surfaces
// facing y or z, and so on.
int AxisMask(int flag) {
    // Bit i of the mask admits class i: flag 1 gives 6, classes 1 and 2. Flags combine by union,
    // so flag 3 gives 6 | 5 = 7 and admits every class, while flag 0 admits none.
    int mask = 0;
    if (flag & 1) mask |= 6;
    if (flag & 2) mask |= 5;
    if (flag & 4) mask |= 3;
    return mask;
}

} // namespace

// Works in place and keeps the numbering: a removed vertex stays as an empty list. Lists must be
// symmetric. Every change empties one vertex and none is refilled, so the passes end, and each
// survivor has at least three neighbours. A separate plain ring vanishes: in 0-1-2-3, removing 0
// joins 1 and 3, removing 1 finds 2 and 3 already joined, and that last edge goes as a dead end.
void SimplifyVoxGraph(VoxGraph& g) {
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t v = 0; v < g.size(); ++v) {
            if (g[v].size() == 1) {
                const int w = g[v][0];
                Unlink(g, w, int(v));
                g[v].clear();
                changed = true;
            } else if (g[v].size() == 2) {
                // The neighbours are copied out first because the list holding them is cleared
                // before they are joined.
                const int a = g[v][0], b = g[v][1];
                Unlink(g, a, int(v));
                Unlink(g, b, int(v));
                g[v].clear();
                Link(g, a, b);
                Link(g, b, a);
                changed = true;
            }
        }
    }
}

namespace {

using Directed = VoxDirectedEdge;

// Subtracts the part of d that runs along n, which takes a unit n, and normalises the rest.
cVec3 InPlane(const cVec3& d, const cVec3& n) { return (d - n * cVec3::Dot(d, n)).ToNormal(); }

void ShowFileProblem(const char* textId, const std::string& path) {
    const std::string text = std::string(TextManager::GetText(textId)) + "\n" + path;
    comms::cLog::Warning("%s", text.c_str());
    ShowModalMessageBox(text.c_str(), " ", Ok, 0, nullptr, nullptr, nullptr);
}

} // namespace

std::vector<std::vector<int>> TraceVoxLoops(const VoxGraph& g, const std::vector<VoxDirectedEdge>& records,
                                            const std::vector<cVec3>& pos, const std::vector<cVec3>& normal) {
    // Holds directed edges, so an edge used one way can still serve the polygon on its other side.
    std::set<std::pair<int, int>> used;
    std::vector<std::vector<int>> loops;
    for (const Directed& r : records) {
        if (used.count({r.from, r.to}) != 0) continue;
        std::vector<int> loop{r.from, r.to};
        cVec3 n = r.normal;
        bool closed = false;
        for (;;) {
            // Tested before the next step is sought, so a loop of 9 vertices can still close,
            // while a tenth vertex ends the attempt.
            if (loop.size() >= kMaxLoop) break;
            const int u = loop[loop.size() - 2], v = loop.back();
            const cVec3 d = InPlane(pos[size_t(v)] - pos[size_t(u)], n);
            int best = -1;
            float bestAngle = 0;
            for (int w : g[size_t(v)]) {
                if (w == u || used.count({v, w}) != 0) continue;
                const cVec3 c = InPlane(pos[size_t(w)] - pos[size_t(u)], n);
                // Turns to the left, seen with n pointing at the viewer, come out negative, so the
                // smallest angle is the leftmost way on. With n = +z, u = (0,0) and v = (1,0), a
                // candidate at (1,1) gives -45 degrees, (2,0) gives 0 and (1,-1) gives +45; the
                // first wins.
                const float angle = std::atan2(-cVec3::Dot(cVec3::Cross(d, c), n), cVec3::Dot(d, c));
                if (best < 0 || angle < bestAngle) best = w, bestAngle = angle;
            }
            if (best < 0) break;
            // The record's normal therefore steers only the first turn.
            n = normal[size_t(best)].ToNormal();
            if (best == loop.front()) {
                closed = true;
                break;
            }
            loop.push_back(best);
        }
        if (!closed) continue;
        // Edges are marked only once the loop has closed; the modulo includes the edge from the
        // last vertex back to the first.
        for (size_t k = 0; k < loop.size(); ++k) used.insert({loop[k], loop[(k + 1) % loop.size()]});
        loops.push_back(loop);
    }
    return loops;
}

void MakeVoxRtp(VolumeObject* volume, comms::cMeshConatainer* out, const char* name, const comms::cMat4& transform) {
    if (volume == nullptr || out == nullptr) return;
    TriangulationContext ctx;
    SizeEdgeVerts(*volume, ctx);
    ForEachCell(*volume, [&](const tri_DWORD& c, VolumeCell* cell) {
        volume->AddGlobalCellTriangulation3(c.x, c.y, c.z, cell, &ctx, comms::cMat4::Identity);
    });
    if (ctx.Verts.NValues == 0) return;
    ctx.CalcNormals();
    const size_t count = size_t(ctx.Verts.NValues);

    Graph neighbours(count);
    const int faces = ctx.Faces.NValues - ctx.Faces.NValues % 3;
    for (int f = 0; f < faces; f += 3) {
        // A face entry packs the vertex index with a flag in its top four bits, so it must be
        // masked before it is used as an index.
        const int c[3] = {ctx.Faces[f] & kFaceVertexMask, ctx.Faces[f + 1] & kFaceVertexMask, ctx.Faces[f + 2] & kFaceVertexMask};
        for (int k = 0; k < 3; ++k)
            for (int l = 0; l < 3; ++l)
                if (k != l) Link(neighbours, c[k], c[l]);
    }
    const std::vector<cVec3> smooth = SmoothedNormals(ctx, neighbours);
    std::vector<int> axis(count);
    for (size_t i = 0; i < count; ++i) axis[i] = AxisClass(smooth[i]);

    // The flag of each triangle edge, the last triangle's where two meet.
    std::map<std::pair<int, int>, int> flags;
    for (int f = 0; f < faces; f += 3)
        for (int k = 0; k < 3; ++k) {
            const int a = ctx.Faces[f + k] & kFaceVertexMask, b = ctx.Faces[f + (k + 1) % 3] & kFaceVertexMask;
            // The flag stored at corner k belongs to the edge from k to the next corner. The
            // ordered key makes both triangles address the same entry, and the unsigned cast keeps
            // the shift from spreading the sign bit.
            flags[{std::min(a, b), std::max(a, b)}] = int(unsigned(ctx.Faces[f + k]) >> 28);
        }
    Graph graph(count);
    for (const auto& [edge, flag] : flags) {
        const int mask = AxisMask(flag);
        // One fitting end is enough: with flag 1 (mask 6), an edge between classes 0 and 2 stays,
        // while one between two vertices of class 0 is dropped.
        if ((mask & (1 << axis[size_t(edge.first)])) == 0 && (mask & (1 << axis[size_t(edge.second)])) == 0) continue;
        Link(graph, edge.first, edge.second);
        Link(graph, edge.second, edge.first);
        AddDbgLine(ctx.Verts[edge.first], ctx.Verts[edge.second], kRed, kRed);
    }
    SimplifyVoxGraph(graph);

    const int base = out->Positions.Count();
    // Surviving vertices are renumbered without gaps; -1 marks those the simplification emptied.
    // Neighbours in the graph always have a number, because its lists are symmetric.
    std::vector<int> local(count, -1);
    std::vector<cVec3> pos, normal;
    for (size_t v = 0; v < count; ++v) {
        if (graph[v].empty()) continue;
        local[v] = int(pos.size());
        pos.push_back(ctx.Verts[int(v)]);
        normal.push_back(ctx.Normals[int(v)]);
        out->Positions.Add(ctx.Verts[int(v)]);
    }
    std::vector<Directed> records;
    Graph kept(pos.size());
    for (size_t v = 0; v < count; ++v)
        for (int w : graph[v]) {
            const int lv = local[v], lw = local[size_t(w)];
            // Each edge is met from both ends, so each direction gets two records, one with the
            // normal of the vertex it leads to and one with that normal reversed. The first turn
            // is thus tried to either side.
            records.push_back(Directed{lw, lv, normal[size_t(lv)].ToNormal()});
            records.push_back(Directed{lv, lw, normal[size_t(lw)] * -1.0f});
            Link(kept, lv, lw);
            Link(kept, lw, lv);
        }

    // Taken before the object and surface are appended below, so these counts are their indices.
    const int object = out->Objects.Count(), material = out->Materials.Count();
    for (const std::vector<int>& loop : TraceVoxLoops(kept, records, pos, normal)) {
        // A polygon is a header of corner count, material and object, followed by one entry per
        // corner; a quad takes five entries. Adding base turns the local number into an index
        // among all positions of the container.
        out->Raw.Add(comms::cVec<int, 3>(int(loop.size()), material, object));
        for (int v : loop) out->Raw.Add(comms::cVec<int, 3>(base + v, -1, -1));
    }
    comms::cMeshConatainer::Object o;
    o.Name = name != nullptr ? name : "";
    o.Transform = comms::cMat4::Identity;
    out->Objects.Add(o);
    comms::cSurface surface;
    surface.Name = name != nullptr ? name : "";
    out->Materials.Add(surface);
    // Only this volume's positions are moved, since those before base already carry their own
    // transform. The object's matrix stays identity so that the transform is not applied twice.
    for (int i = base; i < out->Positions.Count(); ++i) out->Positions[i].TransformCoordinate(transform);
}

void RtpVox() {
    comms::cMeshConatainer container;
    for (int i = 0; i < VORenderQueue::LastVisTree.NValues; ++i) {
        const VORenderQueue& e = VORenderQueue::LastVisTree[i];
        const char* name = e.Layer != nullptr && e.Layer->Name.GetText() != nullptr ? e.Layer->Name.GetText() : "";
        MakeVoxRtp(e.Volume, &container, name, e.M);
    }
    MCCollaptor collaptor;
    collaptor.Create(&container);
    // Without polygons, no temporary file is written and the tool is left alone.
    if (container.Raw.Count() == 0) {
        comms::cLog::Message("RtpVox: the visible volumes give no polygon");
        return;
    }
    const std::string path = WriteTempMesh(container, "voxretopo");
    if (path.empty()) {
        ShowFileProblem("VOXRETOPO_NOT_WRITTEN", GetSafeFolder("Temp/"));
        return;
    }
    UV_map_Tool* tool = uvtool();
    if (tool == nullptr || !tool->CreateMRS(path.c_str())) {
        ShowFileProblem("VOXRETOPO_NOT_READ", path);
        // The temporary file is removed on this path as well as after success.
        RemoveTempMesh(path);
        return;
    }
    tool->ApplyMRS();
    RemoveTempMesh(path);
}
