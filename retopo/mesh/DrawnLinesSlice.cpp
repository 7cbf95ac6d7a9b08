// Slices: the paint mesh and the visible volumes cut along a screen segment. Every edge whose
// screen image crosses the segment gives a node at the same fraction of the 3D edge (each edge
// once, cell borders of a volume included), the two crossings of a face or triangle are linked,
// and the graph is walked into finished curves of raw samples.
#include "retopo/mesh/DrawnLines.h"

#include "ClassEngine/containers/UniHashKeys.h"
#include "MC/picking/ABOcTree.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/core/Rct.h"
#include "framework/core/UnlimitedBitset.h"
#include "framework/render/IRenderSystem.h"
#include "paint/modificator/PointListRings.h"
#include "paint/modificator/ScreenProjection.h"
#include "paint/modificator/SurfaceModificator.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/DrawnStrokeSurface.h"
#include "retopo/mesh/RetopoToolState.h"
#include "retopo/mesh/ScreenDistance.h"

#include <algorithm>
#include <cmath>
#include <vector>

using comms::cVec2;
using comms::cVec3;

namespace {

// A chain stops growing past this many samples.
constexpr int kMaxChainSamples = 10000;

// A node is an index shared by pos and normal, so both must grow together, as Add does. The links
// hold several neighbours under one node.
struct SliceGraph {
    std::vector<cVec3> pos, normal;
    uni_hash<int, int, 3517, 512> links;

    int Add(const cVec3& p, const cVec3& n) {
        pos.push_back(p);
        normal.push_back(n);
        return int(pos.size() - 1);
    }
    // Each link is stored from both ends, so WalkChains can cross it either way and LinkCount sees
    // it at both nodes. A node with one link is the end of an open chain.
    void Link(int a, int b) {
        links.add(a, b);
        links.add(b, a);
    }
    int LinkCount(int a) { return links.size(a); }
};

// The crossing of the screen segment a-b (t from a) with the slice segment. A point exactly on
// the line counts as lying on its positive side, the same for every edge through it, so that a
// surface vertex on the line (a view along a lattice plane of a volume) still gives each face
// two crossings or none, and the chain stays whole. Elsewhere this is the plain segment test.
bool Crosses(const cVec3& a, const cVec3& b, const cVec2& s1, const cVec2& s2, float& t) {
    // The cross products give each end's signed side of the slice line. With the slice
    // (0,0)-(10,0), a = (5,-2) and b = (5,6), sa is -20 and sb is 60, so f = -20 / -80 = 0.25. The
    // crossing is (5,0), and u = 0.5 lies inside the slice.
    const double dx = double(s2.x) - s1.x, dy = double(s2.y) - s1.y;
    const double sa = dx * (double(a.y) - s1.y) - dy * (double(a.x) - s1.x);
    const double sb = dx * (double(b.y) - s1.y) - dy * (double(b.x) - s1.x);
    // Past this test exactly one of the two values is negative, so sa - sb below cannot be zero.
    if ((sa >= 0) == (sb >= 0)) return false;
    const double f = sa / (sa - sb);
    const double px = a.x + (double(b.x) - a.x) * f, py = a.y + (double(b.y) - a.y) * f;
    const double length = dx * dx + dy * dy;
    if (!(length > 0)) return false;
    const double u = ((px - s1.x) * dx + (py - s1.y) * dy) / length;
    // The start of the slice belongs to it, its far end does not.
    if (u < 0 || u > 0.9999999999) return false;
    t = float(f);
    return true;
}

// The crossings of one face or triangle that are linked.
struct FaceCrossings {
    int first = -1, second = -1;
};

// Works on the faces picked near the slice. Each crossed edge becomes one node, and a face with
// two crossed edges links their nodes.
void SlicePaintMesh(SliceGraph& g, const cVec2& s1, const cVec2& s2) {
    // The margin of 30 on each side gives even a level or upright slice an area to pick in:
    // (100,100)-(200,100) becomes a rectangle at (70,70), 160 wide and 60 high.
    const float left = std::min(s1.x, s2.x) - 30, top = std::min(s1.y, s2.y) - 30;
    SurfaceModificator::CreateRectPick(Rct{left, top, std::fabs(s2.x - s1.x) + 60, std::fabs(s2.y - s1.y) + 60});
    uni_hash<int, DWORDS2, 3517, 512> cache;
    const float scale = PMS.Scale;
    std::vector<RingEntry> ring;
    for (int i = 0; i < SurfaceModificator::NearFaces.NValues; ++i) {
        ReadRing(PMS, unsigned(SurfaceModificator::NearFaces[i]), ring);
        FaceCrossings found;
        for (size_t k = 1; k < ring.size(); ++k) {
            const RingEntry& prev = ring[k - 1];
            const RingEntry& cur = ring[k];
            const DWORDS2 key = EdgeKey(unsigned(prev.Vertex), unsigned(cur.Vertex));
            int node = -1;
            // The face across the edge finds the same node here, and this sharing is what joins
            // the links of neighbouring faces into one chain. Edges that are not crossed are not
            // remembered and are simply tested again.
            if (const int* known = cache.get(key, 0, false)) {
                node = *known;
            } else {
                const cVec3 pc = StoredPos(PMS, cur.Vertex), pp = StoredPos(PMS, prev.Vertex);
                float t = 0;
                // Stored positions are multiplied by the mesh scale for the screen test, and the
                // interpolated point is scaled the same way before it becomes a node.
                if (!Crosses(GetWorldToScreenSpace(pc * scale), GetWorldToScreenSpace(pp * scale), s1, s2, t)) continue;
                auto normalOf = [&](int index) {
                    return index >= 0 && index < PMS.Normals.NValues ? PMS.Normals[index] : cVec3(0, 0, 0);
                };
                const cVec3 nc = normalOf(cur.NormalIndex), np = normalOf(prev.NormalIndex);
                node = g.Add((pc + (pp - pc) * t) * scale, nc + (np - nc) * t);
                cache.add(key, node);
            }
            // Crossings after the second are ignored here, unlike in SliceCell, where a later one
            // replaces the second.
            if (found.first < 0)
                found.first = node;
            else if (found.second < 0)
                found.second = node;
        }
        if (found.first >= 0 && found.second >= 0) g.Link(found.first, found.second);
    }
}

// The id packs a position of 0 to 8 on each axis plus the edge's axis, as x + 9y + 81z + 729 axis.
// Id 1000 is x 1, y 3, z 3, axis 1, so in cell (2,0,0) it becomes (17,3,3) with axis 1. Cells are
// 8 apart, so position 8 of one cell and 0 of the next give the same edge, which lets border nodes
// be shared.
cube_EDGE LatticeEdge(const tri_DWORD& cell, unsigned int id) {
    return cube_EDGE{short(8 * cell.x + int(id % 9)), short(8 * cell.y + int((id / 9) % 9)),
                     short(8 * cell.z + int((id / 81) % 9)), short(id / 729)};
}

// A strict order over all four fields, used to put the two ends of a triangle edge in one fixed
// order whichever triangle names them first.
bool EdgeLess(const cube_EDGE& a, const cube_EDGE& b) {
    if (a.x != b.x) return a.x < b.x;
    if (a.y != b.y) return a.y < b.y;
    if (a.z != b.z) return a.z < b.z;
    return a.Axis < b.Axis;
}

// Cuts one cell's triangles. Edges between two lattice vertices are looked up in the cache shared
// by the whole volume, other edges in one that lives only for this cell, because vertex indices
// mean nothing outside it.
void SliceCell(SliceGraph& g, VolumeCell& cell, const tri_DWORD& key, const VORenderQueue& copy, const cVec2& s1,
               const cVec2& s2, uni_hash<int, bi_cube_EDGE, 31773, 512>& latticeCache) {
    VolumeCellAttrib& a = *cell.Attrib;
    const int nv = a.Vertices.NValues;
    std::vector<cVec3> screen(static_cast<size_t>(nv));
    // The vertices are still in the volume's own space, so SliceVolumes must have set the matrix
    // that includes copy.M before this projection.
    for (int i = 0; i < nv; ++i) screen[size_t(i)] = GetWorldToScreenSpace(a.Vertices[i].Pos);
    uni_hash<int, DWORDS2, 519, 512> local;
    for (int tri = 0; tri + 2 < a.Indices.NValues; tri += 3) {
        FaceCrossings found;
        for (int e = 0; e < 3; ++e) {
            const unsigned int i0 = a.Indices[tri + e], i1 = a.Indices[tri + (e + 1) % 3];
            if (int(i0) >= nv || int(i1) >= nv) continue;
            float t = 0;
            if (!Crosses(screen[i0], screen[i1], s1, s2, t)) continue;
            const MCVertex& v0 = a.Vertices[int(i0)];
            const MCVertex& v1 = a.Vertices[int(i1)];
            // The low 16 bits hold the lattice edge id, and 0xFFFF means the vertex has none. One
            // such end is enough to send the edge to the local cache.
            const unsigned int id0 = v0.Extra & 0xFFFFu, id1 = v1.Extra & 0xFFFFu;
            int* known = nullptr;
            bi_cube_EDGE latticeKey{};
            DWORDS2 localKey{};
            const bool lattice = id0 != 0xFFFFu && id1 != 0xFFFFu;
            if (lattice) {
                cube_EDGE x = LatticeEdge(key, id0), y = LatticeEdge(key, id1);
                // Only the key is reordered. The fraction t still runs from v0 to v1, as the
                // interpolation below needs.
                if (EdgeLess(y, x)) std::swap(x, y);
                latticeKey = bi_cube_EDGE{x, y};
                known = latticeCache.get(latticeKey, 0, false);
            } else {
                localKey = EdgeKey(i0, i1);
                known = local.get(localKey, 0, false);
            }
            int node = known != nullptr ? *known : -1;
            if (node < 0) {
                // Nodes are stored after the copy's transform, so volumes and paint mesh share one
                // space in the graph. The normal is negated here and again in WalkChains, so a
                // volume sample ends up with the direction of the vertex normals.
                cVec3 p = v0.Pos + (v1.Pos - v0.Pos) * t;
                copy.TransformPt(p);
                cVec3 n = -(v0.N + (v1.N - v0.N) * t);
                n.TransformNormal(copy.M);
                node = g.Add(p, n);
                if (lattice)
                    latticeCache.add(latticeKey, node);
                else
                    local.add(localKey, node);
            }
            // A third crossing (the line through a corner) replaces the second.
            if (found.first < 0)
                found.first = node;
            else
                found.second = node;
        }
        if (found.first >= 0 && found.second >= 0) g.Link(found.first, found.second);
    }
}

void SliceVolumes(SliceGraph& g, const cVec2& s1, const cVec2& s2) {
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, true, false);
    // A copy of the matrix, since it is replaced for each volume and put back at the end. A new
    // early exit from this function would have to restore it too.
    const comms::cMat4 saved = *IRS->GetWorldViewProjTM();
    uni_hash<int, bi_cube_EDGE, 31773, 512> latticeCache;
    for (int q = 0; q < queue.NValues; ++q) {
        const VORenderQueue& copy = queue[q];
        VolumeObject* volume = copy.Volume;
        if (volume == nullptr || volume->OcTree == nullptr) continue;
        IRS->SetWorldViewProjTM(copy.M * saved);
        // Lattice keys hold coordinates but no volume, so keeping them would join nodes of
        // different volumes, or of two copies of one volume, at equal coordinates.
        latticeCache.reset();
        ABOcTree& tree = *volume->OcTree;
        std::vector<tri_DWORD> kept, finer;
        const int top = tree.NLevels - 1;
        hash_context ctx;
        // The coarsest level is scanned in full. Below it only children of kept boxes are tested,
        // so a box missed by the slice drops its whole subtree.
        tree.Levels[top]->Boxes.start_scan(ctx);
        for (int i = tree.Levels[top]->Boxes.next_i(ctx); i >= 0; i = tree.Levels[top]->Boxes.next_i(ctx))
            if (ABIntersect(*tree.Levels[top]->Boxes.elem(i), s1.x, s1.y, s2.x, s2.y))
                kept.push_back(*tree.Levels[top]->Boxes.key(i));
        for (int level = top - 1; level >= 0; --level) {
            finer.clear();
            for (const tri_DWORD& k : kept)
                for (int c = 0; c < 8; ++c) {
                    // The bits of c pick the half on each axis: for k = (3,1,0) and c = 5 the
                    // child is (7,2,1).
                    const tri_DWORD child{2 * k.x + (c & 1), 2 * k.y + ((c >> 1) & 1), 2 * k.z + ((c >> 2) & 1)};
                    const AABoundBox* box = tree.Find(level, child);
                    if (box != nullptr && ABIntersect(*const_cast<AABoundBox*>(box), s1.x, s1.y, s2.x, s2.y))
                        finer.push_back(child);
                }
            kept.swap(finer);
        }
        for (const tri_DWORD& k : kept) {
            VolumeCell* cell = volume->GetCell(k.x, k.y, k.z, false, false, false);
            if (cell == nullptr || cell->Attrib == nullptr || cell->Attrib->Indices.NValues < 3) continue;
            SliceCell(g, *cell, k, copy, s1, s2, latticeCache);
        }
    }
    IRS->SetWorldViewProjTM(saved);
}

// Turns the graph into curves. Each round starts at an unvisited node, follows unused links until
// none is left or the start comes round again, and appends one curve. A node without links gives a
// curve of a single sample.
void WalkChains(SliceGraph& g, DrawnLines& set) {
    const int count = int(g.pos.size());
    UnlimitedBitset visited;
    auto sample = [&](int node) { return OneDrawnPoint{g.pos[size_t(node)], -g.normal[size_t(node)]}; };
    for (;;) {
        int start = -1;
        // Open ends are taken first, because starting in the middle of an open chain would split
        // it in two. The second search then picks up what remains, such as closed loops.
        for (int i = 0; i < count && start < 0; ++i)
            if (!visited.get(i) && g.LinkCount(i) == 1) start = i;
        for (int i = 0; i < count && start < 0; ++i)
            if (!visited.get(i)) start = i;
        if (start < 0) return;
        auto* c = new OneDrawnStroke;
        c->Points.Add(sample(start));
        visited.set(start, true);
        // Links are remembered rather than nodes, so a chain may pass through a branching node
        // again but never uses the same link twice.
        EdgeSet walked;
        int current = start, previous = -1;
        for (;;) {
            int next = -1;
            hash_context ctx;
            g.links.start_scan(current, ctx);
            while (int* to = g.links.next(ctx)) {
                if (*to == previous || walked.get(EdgeKey(unsigned(current), unsigned(*to)), 0, false) != nullptr) continue;
                next = *to;
                break;
            }
            if (next < 0) break;
            c->Points.Add(sample(next));
            // The walk stops here before the node is marked visited, so a later round can still
            // start from it.
            if (c->Points.NValues > kMaxChainSamples) break;
            visited.set(next, true);
            // The start has just been added a second time, so a closed curve ends with a copy of
            // its first sample.
            if (next == start) {
                c->Closed = true;
                break;
            }
            walked.add(EdgeKey(unsigned(current), unsigned(next)), 1);
            previous = current;
            current = next;
        }
        const cVec3& first = c->Points[0].Pos;
        const cVec3& last = c->Points[c->Points.NValues - 1].Pos;
        // Ends that nearly meet on screen are joined by overwriting the last sample with the
        // first. The distance test leaves out single samples and loops that are already closed.
        if (GetScreenDistance(first, last) <= 8 && cVec3::Distance(first, last) > 0) {
            c->Closed = true;
            c->Points[c->Points.NValues - 1] = c->Points[0];
        }
        set.Append(c);
        c->Finished = true;
    }
}

} // namespace

// A coarse test against the endless line through the two points: it passes when the box, grown by
// 1 on every side, has projected corners on both sides. Boxes beyond the segment's ends also pass,
// and Crosses rejects their edges later.
bool ABIntersect(AABoundBox& box, float x1, float y1, float x2, float y2) {
    bool above = false, below = false;
    for (int c = 0; c < 8; ++c) {
        cVec3 p((c & 1) ? box.Max.x + 1 : box.Min.x - 1, (c & 2) ? box.Max.y + 1 : box.Min.y - 1,
                (c & 4) ? box.Max.z + 1 : box.Min.z - 1);
        WorldToScreenSpace(p);
        const float s = (p.x - x1) * (y2 - y1) - (p.y - y1) * (x2 - x1);
        if (s > 0)
            above = true;
        else
            below = true;
    }
    return above && below;
}

// Keeps only the larger component of the drag from the slice start. From (10,10), a point at
// (50,22) becomes (50,10); on a tie the vertical part is kept.
void CorrectSlice(cVec2& p) {
    const cVec2 start = StrokeSettings().SliceStart;
    cVec2 d = p - start;
    if (std::fabs(d.x) > std::fabs(d.y))
        d.y = 0;
    else
        d.x = 0;
    p = start + d;
}

// Both sources fill one graph before it is walked. They never share nodes, so no curve's links run
// from paint mesh to volume. Existing curves stay, and a slice that crosses nothing adds none.
void DrawnLines::AddSlice(float x1, float y1, float x2, float y2) {
    SliceGraph g;
    const cVec2 s1(x1, y1), s2(x2, y2);
    SlicePaintMesh(g, s1, s2);
    SliceVolumes(g, s1, s2);
    WalkChains(g, *this);
}
