// The net of drawn curves turned into faces: crossings, tied mesh vertices and their open border
// become nodes, curve pieces and border edges links, rings crossed once are divided and bridged,
// and a tracer that turns left at every node closes cycles of 3 to 5 links into faces.
#include "retopo/mesh/DrawnLines.h"

#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/DrawnStrokeSurface.h"
#include "retopo/mesh/RetopoToolState.h"
#include "retopo/mesh/SymmMirror.h"

#include <algorithm>
#include <vector>

using comms::cVec2;
using comms::cVec3;

namespace {

// A node of the net. For a crossing, a parameter is the segment's end sample plus the fraction
// along the segment: halfway between samples 2 and 3 is segment 3, giving 3.5. These values are
// only compared for order along a curve. A ring node holds a fraction of the curve's length
// instead, and -1 as a stroke means no curve.
struct OneInsPoint {
    int Id;
    cVec3 Pos;
    cVec3 Dir;
    int StrokeA;
    float ParamA;
    int StrokeB;
    float ParamB;
};

struct StrokeLink {
    int A, B;
};

// A traced path stops once it holds this many entries: faces have at most 5 corners.
constexpr int kMaxPathEntries = 6;

// Node ids are indices into `nodes`, and their order matters: crossings first, then mesh vertices,
// then ring nodes. TraceFaces and ApplyToMesh both derive mesh vertex indices from these ranges.
struct Graph {
    std::vector<OneInsPoint> nodes;
    std::vector<StrokeLink> links;
    uni_hash<int, int, 3517, 512> linksOf;

    void Link(int a, int b) {
        const int i = int(links.size());
        links.push_back(StrokeLink{a, b});
        // The link is registered under both ends, so the tracer can find it from either side. Two
        // nodes may have several links between them.
        linksOf.add(a, i);
        linksOf.add(b, i);
    }
    int AddNode(const cVec3& pos, const cVec3& dir, int strokeA, float paramA, int strokeB, float paramB) {
        const int id = int(nodes.size());
        nodes.push_back(OneInsPoint{id, pos, dir, strokeA, paramA, strokeB, paramB});
        return id;
    }
};

// Runs of consecutive segments of a curve with their bounding box and longest segment, so that
// the crossing search skips runs too far from a segment to meet it within the accepted distance.
constexpr int kRunSegments = 16;

struct SegmentRun {
    int first, last;  // segments by their end sample, first..last inclusive
    cVec3 lo, hi;
    float longest;
};

std::vector<SegmentRun> Runs(const OneDrawnStroke& s) {
    std::vector<SegmentRun> runs;
    for (int c = 1; c < s.Points.NValues; c += kRunSegments) {
        // Segment c starts at sample c - 1, so the box is seeded with that sample. A curve of 40
        // samples has segments 1 to 39 and gives the runs 1-16, 17-32 and 33-39.
        SegmentRun r{c, std::min(c + kRunSegments - 1, s.Points.NValues - 1), s.Points[c - 1].Pos, s.Points[c - 1].Pos, 0};
        for (int k = c; k <= r.last; ++k) {
            const cVec3& p = s.Points[k].Pos;
            for (int a = 0; a < 3; ++a) {
                r.lo[a] = std::min(r.lo[a], p[a]);
                r.hi[a] = std::max(r.hi[a], p[a]);
            }
            r.longest = std::max(r.longest, cVec3::Distance(s.Points[k - 1].Pos, p));
        }
        runs.push_back(r);
    }
    return runs;
}

bool Apart(const SegmentRun& r, const cVec3& a0, const cVec3& a1, float lenA) {
    // A crossing is accepted only when its two points are closer than the longer segment, so a
    // larger gap on one axis rules out the whole run. If the segment ends at x = 2, the run starts
    // at x = 5 and the longest segment is 2, then 2 + 2 < 5 and the run is skipped.
    const float grow = std::max(lenA, r.longest);
    for (int a = 0; a < 3; ++a) {
        if (std::min(a0[a], a1[a]) - grow > r.hi[a] || std::max(a0[a], a1[a]) + grow < r.lo[a]) return true;
    }
    return false;
}

void FindCrossings(ClassArray<OneDrawnStroke>& strokes, Graph& g) {
    std::vector<std::vector<SegmentRun>> runs;
    for (int l = 0; l < strokes.NValues; ++l) runs.push_back(Runs(*strokes[l]));
    for (int j = 0; j < strokes.NValues; ++j) {
        OneDrawnStroke& sj = *strokes[j];
        for (int k = 1; k < sj.Points.NValues; ++k) {
            const cVec3 D = sj.Points[k].Dir;
            // The helper axis must not be nearly parallel to D, or the cross product would be too
            // short to give a usable direction. Segments are then compared in the plane
            // perpendicular to D.
            const cVec3 r = std::fabs(cVec3::Dot(D, cVec3(1, 0, 0))) > 0.9f ? cVec3(0, 1, 0) : cVec3(1, 0, 0);
            const cVec3 e1 = cVec3::Cross(r, D).ToNormal();
            const cVec3 e2 = cVec3::Cross(D, e1).ToNormal();
            auto map = [&](const cVec3& p) { return cVec2(cVec3::Dot(p, e2), cVec3::Dot(p, e1)); };
            const cVec3& a0 = sj.Points[k - 1].Pos;
            const cVec3& a1 = sj.Points[k].Pos;
            const cVec2 A0 = map(a0), A1 = map(a1);
            const float lenA = cVec3::Distance(a0, a1);
            // Starting at j tests each pair of curves once.
            for (int l = j; l < strokes.NValues; ++l) {
                OneDrawnStroke& sl = *strokes[l];
                if (l == j && sj.Closed) continue;
                // Within one curve, segment k + 1 shares sample k and would meet segment k there,
                // so the search starts at k + 2.
                const int from = l == j ? k + 2 : 1;
                for (const SegmentRun& run : runs[size_t(l)]) {
                    if (run.last < from || Apart(run, a0, a1, lenA)) continue;
                    for (int c = std::max(from, run.first); c <= run.last; ++c) {
                        const cVec3& b0 = sl.Points[c - 1].Pos;
                        const cVec3& b1 = sl.Points[c].Pos;
                        cVec2 out;
                        float a = 0, b = 0;
                        if (!CheckLinesIntersection(A0, A1, map(b0), map(b1), out, a, b)) continue;
                        const cVec3 P = a0 + (a1 - a0) * a;
                        const cVec3 Q = b0 + (b1 - b0) * b;
                        // Lines that cross in the projection can still lie at different depths.
                        // With segments of length 1 and 2, points 3 apart are rejected and points
                        // 1.5 apart are accepted.
                        if (!(cVec3::Distance(P, Q) < std::max(lenA, cVec3::Distance(b0, b1)))) continue;
                        g.AddNode(P, D, j, float(k) + a, l, float(c) + b);
                    }
                }
            }
        }
    }
}

// An edge without faces counts 0 and an inner edge 2 or more, so neither passes.
bool IsBorderEdge(ClusteredMesh& m, unsigned int a, unsigned int b) { return m.EdgeFaces.size(EdgeKey(a, b)) == 1; }

struct Gathered {
    int node;
    float key;
};

void LinkAlongCurves(ClassArray<OneDrawnStroke>& strokes, Graph& g, int n, const std::vector<unsigned int>& verts) {
    // Vertex nodes follow the n crossings in the order of `verts`; an untied end is not in that
    // list and gives -1.
    auto vertexNode = [&](unsigned int v) {
        const auto at = std::find(verts.begin(), verts.end(), v);
        return at == verts.end() ? -1 : n + int(at - verts.begin());
    };
    std::vector<Gathered> on;
    for (int j = 0; j < strokes.NValues; ++j) {
        OneDrawnStroke& s = *strokes[j];
        on.clear();
        for (int i = 0; i < n; ++i) {
            // Two separate tests, so a node where the curve crosses itself is gathered twice, once
            // for each place along the curve.
            if (g.nodes[size_t(i)].StrokeA == j) on.push_back(Gathered{i, g.nodes[size_t(i)].ParamA});
            if (g.nodes[size_t(i)].StrokeB == j) on.push_back(Gathered{i, g.nodes[size_t(i)].ParamB});
        }
        // Stable, so that a node met twice at the same place keeps its order; a tangled curve
        // gathers thousands of nodes, too many for an exchange sort.
        std::stable_sort(on.begin(), on.end(), [](const Gathered& a, const Gathered& b) { return a.key < b.key; });
        for (size_t i = 1; i < on.size(); ++i)
            if (on[i - 1].node != on[i].node) g.Link(on[i - 1].node, on[i].node);
        // A loop also needs the piece that runs through its first sample, from the last node back
        // to the first.
        if (s.Closed && on.size() >= 2 && on.back().node != on.front().node) g.Link(on.back().node, on.front().node);
        const int startNode = vertexNode(s.StartVert), endNode = vertexNode(s.EndVert);
        if (!s.Closed && !on.empty()) {
            // A stretch beyond the outermost crossing becomes a link only when its end is tied to
            // a mesh vertex; loose ends add nothing.
            if (startNode >= 0 && startNode != on.front().node) g.Link(startNode, on.front().node);
            if (endNode >= 0 && endNode != on.back().node) g.Link(endNode, on.back().node);
        }
        // Without crossings, a curve tied at both ends still connects its two vertices directly.
        if (on.empty() && startNode >= 0 && endNode >= 0 && startNode != endNode) g.Link(startNode, endNode);
    }
}

struct Ring {
    int stroke;
    std::vector<int> nodes;
};

std::vector<Ring> DivideRings(ClassArray<OneDrawnStroke>& strokes, Graph& g, int n) {
    // Fewer than three nodes could not form a ring around a cylinder.
    const int N = std::max(3, StrokeSettings().NumCylinderSegments);
    std::vector<Ring> rings;
    for (int s = 0; s < strokes.NValues; ++s) {
        OneDrawnStroke& c = *strokes[s];
        if (!c.Closed) continue;
        int X = -1, joins = 0;
        for (int i = 0; i < n; ++i) {
            const OneInsPoint& node = g.nodes[size_t(i)];
            if ((node.StrokeA == s) != (node.StrokeB == s)) {
                X = i;
                ++joins;
            }
        }
        // A loop met exactly once has no links along itself, since linking needs two different
        // nodes. Loops with more crossings are already divided by them.
        if (joins != 1) continue;
        Ring ring{s, {X}};
        const float t0 = c.GetNeatestT(g.nodes[size_t(X)].Pos);
        for (int i = 1; i < N; ++i) {
            // The nodes are spaced evenly by length from the crossing, wrapping past the end: with
            // N = 8 and t0 = 0.9, the first one falls at 1.025 and becomes 0.025.
            float u = t0 + float(i) / float(N);
            if (u > 1) u -= 1;
            const OneDrawnPoint p = c.GetValue(u);
            const int id = g.AddNode(p.Pos, p.Dir.ToNormal(), s, u, -1, 0);
            g.Link(ring.nodes.back(), id);
            ring.nodes.push_back(id);
        }
        g.Link(ring.nodes.back(), X);
        rings.push_back(ring);
    }
    return rings;
}

void BridgeRings(Graph& g, const std::vector<Ring>& rings) {
    // A ring's node 0 is its single crossing, so a link between two such nodes means that a curve
    // runs from one ring to the other.
    auto ringOf = [&](int node) {
        for (size_t r = 0; r < rings.size(); ++r)
            if (rings[r].nodes[0] == node) return int(r);
        return -1;
    };
    EdgeSet seen;
    // The count is fixed and the link copied because bridging appends to the same vector, which
    // may move its storage.
    const size_t count = g.links.size();
    for (size_t li = 0; li < count; ++li) {
        const StrokeLink link = g.links[li];
        const DWORDS2 key = EdgeKey(unsigned(link.A), unsigned(link.B));
        if (seen.get(key, 0, false) != nullptr) continue;
        seen.add(key, 1);
        const int r1 = ringOf(link.A), r2 = ringOf(link.B);
        if (r1 < 0 || r2 < 0 || r1 == r2) continue;
        const std::vector<int>& R1 = rings[size_t(r1)].nodes;
        const std::vector<int>& R2 = rings[size_t(r2)].nodes;
        const int N = int(R1.size());
        // The rings may have been drawn in opposite senses. S sums the distances for equal order
        // and T for reversed order, both starting at the crossings; the shorter total is used.
        // Reversed with N = 4, nodes 0, 1, 2, 3 meet 0, 3, 2, 1. Both rings have N nodes because
        // DivideRings uses one N for all.
        float S = 0, T = 0;
        for (int i = 0; i < N; ++i) {
            const cVec3& p = g.nodes[size_t(R1[size_t(i)])].Pos;
            S += cVec3::Distance(g.nodes[size_t(R2[size_t(i)])].Pos, p);
            T += cVec3::Distance(g.nodes[size_t(R2[size_t((N - i) % N)])].Pos, p);
        }
        for (int i = 0; i < N; ++i) {
            const int other = T < S ? R2[size_t((N - i) % N)] : R2[size_t(i)];
            if (other != R1[size_t(i)]) g.Link(R1[size_t(i)], other);
        }
    }
}

// Traces faces from every link in both directions and adds those the mesh allows.
int TraceFaces(ClusteredMesh& m, Graph& g, int n, int vm, const std::vector<unsigned int>& verts, unsigned int V) {
    // Counts how often each link was walked in a given direction. The key keeps the order of its
    // ends, unlike EdgeKey as used for the mesh, so a link can border one face on each side.
    EdgeSet used;
    // A tangled net has many more links than the usual bucket count serves well.
    used.NBuckets = std::max(3517, int(2 * g.links.size()) + 1);
    auto usedCount = [&](int a, int b) { return used.size(DWORDS2{unsigned(a), unsigned(b)}); };
    // Gives the mesh index a node will have; new vertices are not added until tracing is done.
    // With V = 100, n = 5 and vm = 7, node 3 becomes 103, node 5 is the existing verts[0] and node
    // 7 becomes 105. The appending loop in ApplyToMesh must keep this order.
    auto toVertex = [&](int node) {
        if (node < n) return V + unsigned(node);
        if (node < vm) return verts[size_t(node - n)];
        return V + unsigned(n) + unsigned(node - vm);
    };
    int made = 0;
    std::vector<int> path;
    const size_t linkCount = g.links.size();
    for (size_t li = 0; li < linkCount; ++li) {
        for (int direction = 0; direction < 2; ++direction) {
            const int A = direction == 0 ? g.links[li].A : g.links[li].B;
            const int B = direction == 0 ? g.links[li].B : g.links[li].A;
            if (usedCount(A, B) > 0) continue;
            used.add(DWORDS2{unsigned(A), unsigned(B)}, 1);
            path.assign({A, B});
            bool closed = false, dropped = false;
            for (;;) {
                const int C = path.back(), Pv = path[path.size() - 2];
                const OneInsPoint& c = g.nodes[size_t(C)];
                const cVec3 u = (c.Pos - g.nodes[size_t(Pv)].Pos).ToNormal();
                int best = -1;
                float bestScore = 0;
                hash_context ctx;
                g.linksOf.start_scan(C, ctx);
                while (int* l = g.linksOf.next(ctx)) {
                    const StrokeLink& link = g.links[size_t(*l)];
                    const int E = link.A == C ? link.B : link.A;
                    const cVec3 w = (g.nodes[size_t(E)].Pos - c.Pos).ToNormal();
                    // Dir points into the surface, so a negative score is a left turn for the
                    // viewer; a right angle gives -1 and 45 degrees about -0.71. Going straight on
                    // or back gives 0 and is refused, and the most negative score wins.
                    const float score = cVec3::Dot(cVec3::Cross(u, w), c.Dir);
                    if (score < 0 && (best < 0 || score < bestScore)) {
                        best = E;
                        bestScore = score;
                    }
                }
                if (best < 0) {
                    dropped = true;
                    break;
                }
                path.push_back(best);
                const int k = usedCount(C, best);
                closed = path.size() > 1 && path.front() == path.back();
                // The walk goes on while the path is open, within the limit, and the new step has
                // been used fewer than twice in this direction. This also ends walks that would
                // circle without returning to their start.
                if (k < 2 && int(path.size()) <= kMaxPathEntries) {
                    if (!closed) continue;
                    break;
                }
                if (!closed) dropped = true;
                break;
            }
            // The start is repeated at the end, so a triangle has 4 entries and a face of five
            // corners has 6.
            if (dropped || !closed || path.size() < 4 || int(path.size()) > kMaxPathEntries) continue;
            bool allowed = true;
            // Every edge is checked before the face is created, so a refused cycle leaves the mesh
            // untouched.
            for (size_t i = 0; i + 1 < path.size() && allowed; ++i)
                allowed = m.CheckAllowedEdge(toVertex(path[i]), toVertex(path[i + 1]));
            if (!allowed) continue;
            const unsigned int f = m.GetNewFace(true, -1, -1);
            // The whole path is stored, so the face's list ends with its first corner again.
            for (size_t i = 0; i < path.size(); ++i) m.FaceVerts.add(f, toVertex(path[i]));
            for (size_t i = 0; i + 1 < path.size(); ++i) {
                const DWORDS2 e = EdgeKey(toVertex(path[i]), toVertex(path[i + 1]));
                bool listed = false;
                hash_context ctx;
                m.EdgeFaces.start_scan(e, ctx);
                while (unsigned int* x = m.EdgeFaces.next(ctx)) listed = listed || *x == f;
                if (!listed) m.EdgeFaces.add(e, f);
                // Marking the directed steps keeps the same cycle from being traced again when the
                // outer loop reaches its other links.
                used.add(DWORDS2{unsigned(path[i]), unsigned(path[i + 1])}, 1);
            }
            ++made;
        }
    }
    return made;
}

} // namespace

void DrawnLines::ApplyToMesh(ClusteredMesh* mesh) {
    if (mesh == nullptr) return;
    ClusteredMesh& m = *mesh;
    // Taken before anything is added: indices below V are existing vertices, and new ones are
    // numbered from V.
    const unsigned int V = unsigned(m.Verts.NValues);
    Graph g;
    FindCrossings(Strokes, g);
    const int n = int(g.nodes.size());
    g.linksOf.NBuckets = std::max(3517, 4 * n + 1);
    std::vector<unsigned int> verts;
    auto list = [&](unsigned int v) {
        // Drops untied ends, since 0xFFFFFFFF is not below V, and vertices already listed, so a
        // vertex gets one node even if several curves end on it.
        if (v < V && std::find(verts.begin(), verts.end(), v) == verts.end()) verts.push_back(v);
    };
    for (int j = 0; j < Strokes.NValues; ++j) {
        list(Strokes[j]->StartVert);
        list(Strokes[j]->EndVert);
    }
    // Only neighbours of the tied vertices are added. The list grows during the loop, and without
    // this fixed bound the search would spread along the whole border.
    const size_t tied = verts.size();
    for (size_t i = 0; i < tied; ++i) {
        const unsigned int v = verts[i];
        hash_context ctx;
        m.VertNeibs.start_scan(v, ctx);
        while (unsigned int* u = m.VertNeibs.next(ctx))
            if (IsBorderEdge(m, v, *u)) list(*u);
    }
    for (unsigned int v : verts) {
        const cVec3 normal = int(v) < m.VertNormals.NValues ? m.VertNormals[int(v)] : cVec3(0, 0, 1);
        // The normal is negated to match the curves, whose directions point into the surface; the
        // tracer's left turn depends on it.
        g.AddNode(m.Verts[int(v)], -normal, -1, 0, -1, 0);
    }
    const int vm = int(g.nodes.size());
    LinkAlongCurves(Strokes, g, n, verts);
    // Border edges between listed vertices become links, so new faces can attach to the open edge
    // of the mesh.
    for (size_t i = 0; i < verts.size(); ++i)
        for (size_t j = i + 1; j < verts.size(); ++j)
            if (IsBorderEdge(m, verts[i], verts[j])) g.Link(n + int(i), n + int(j));
    const std::vector<Ring> rings = DivideRings(Strokes, g, n);
    BridgeRings(g, rings);
    // Directions copied from samples may have other lengths, which would distort the scores
    // compared in TraceFaces.
    for (OneInsPoint& node : g.nodes) node.Dir.Normalize();
    // Without a face no vertices are appended, so the mesh does not collect loose points.
    if (TraceFaces(m, g, n, vm, verts, V) == 0) return;
    for (int i = 0; i < int(g.nodes.size()); ++i) {
        // Tied vertices are in the mesh already. Skipping them while keeping the order of the
        // others yields the indices that toVertex has written into the faces.
        if (i >= n && i < vm) continue;
        m.Verts.Add(g.nodes[size_t(i)].Pos);
        while (m.VertNormals.NValues < m.Verts.NValues - 1) m.VertNormals.Add(cVec3(0, 0, 0));
        m.VertNormals.Add(g.nodes[size_t(i)].Dir);
    }
}
