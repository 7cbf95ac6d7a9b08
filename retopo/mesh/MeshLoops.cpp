// Edge loops and rings of the retopology mesh: the one-step walkers, the bidirectional walks
// that stop at a selected edge, and the commands that extend the whole edge selection.
#include "retopo/mesh/ClusteredMesh.h"

#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "retopo/mesh/MeshRings.h"

namespace {

using EdgeList = DynArray<DWORDS2, 15>;
// Marks a missing vertex; an edge whose `a` holds it means there is no edge.
constexpr unsigned int kNone = 0xFFFFFFFFu;

// Exactly one face makes a boundary edge, so an edge with no face at all counts as interior.
bool IsBoundary(ClusteredMesh& m, unsigned int a, unsigned int b) { return m.EdgeFaces.size(EdgeKey(a, b)) == 1; }

// A zero vector comes back unchanged, so coincident vertices cause no division by zero.
comms::cVec3 Unit(comms::cVec3 v) {
    const float l = v.Length();
    return l > 0 ? v / l : v;
}

// Whether c is a corner of a face that has the edge {a, b}.
bool BesideEdge(ClusteredMesh& m, unsigned int a, unsigned int b, unsigned int c) {
    hash_context ctx;
    m.EdgeFaces.start_scan(EdgeKey(a, b), ctx);
    while (unsigned int* f = m.EdgeFaces.next(ctx)) {
        hash_context ring;
        m.FaceVerts.start_scan(*f, ring);
        while (unsigned int* v = m.FaceVerts.next(ring))
            if (*v == c) return true;
    }
    return false;
}

// One direction of a walk away from the start edge.
struct Walker {
    // The order matters: a loop walk goes on past `b`, and a ring walk crosses into the face that
    // lists `b` just before `a`.
    unsigned int a, b;
    // The start edge is not recorded here; each walk puts it into the output itself.
    EdgeList passed;
    bool reached = false;
    bool active = true;
};

// Walker 0 leaves the edge beyond its larger index, walker 1 beyond its smaller one.
void StartWalkers(Walker* w, DWORDS2 e) {
    // For the edge {7, 3} the key is (3, 7), so walker 0 goes 3 to 7 and walker 1 goes 7 to 3.
    const DWORDS2 k = EdgeKey(e.a, e.b);
    w[0].a = k.a, w[0].b = k.b;
    w[1].a = k.b, w[1].b = k.a;
}

// The edges of the walkers in output order: those that reached a selected edge, or both.
void Assemble(Walker* w, EdgeList& out) {
    // Once one direction has reached a selected edge, the edges of a direction that did not are
    // dropped, so the walk fills the gap between selected edges instead of running both ways.
    const bool any = w[0].reached || w[1].reached;
    for (int k = 0; k < 2; ++k) {
        if (any && !w[k].reached) continue;
        for (int i = 0; i < w[k].passed.NValues; ++i)
            if (out.find(w[k].passed[i]) < 0) out.Add(w[k].passed[i]);
    }
}

// Takes the walker onto the edge it moved to; true when the whole walk must end.
bool Arrive(ClusteredMesh& m, Walker& w, DWORDS2 edge) {
    // Meeting an edge of its own path means the walker has gone round, so it stops. The selection
    // test still runs, so a return to a selected start edge ends the whole walk.
    if (w.passed.find(edge) >= 0) w.active = false;
    else w.passed.Add(edge);
    if (m.SelEdges.find(edge) >= 0) {
        w.reached = true;
        return true;
    }
    return false;
}

void AddMirrors(ClusteredMesh& m, EdgeList& out, bool onlyNew) {
    if (GeneralPen::SymmetryMask == 0) return;
    // The count is fixed before the loop, so mirrored edges added here are not mirrored again.
    const int n = out.NValues;
    for (int i = 0; i < n; ++i) {
        const DWORDS2 o = m.GetOppPEdge(out[i]);
        if (o.a == kNone) continue;
        if (!onlyNew || out.find(o) < 0) out.Add(o);
    }
}

} // namespace

// Returns the vertex that continues the line a-b beyond b, or `kNone`. A boundary edge continues
// only along the boundary. An interior edge needs an even number of neighbours at b, more than
// two: with four, two lie beside the edge and one lies straight across.
unsigned int ClusteredMesh::GetNextEdge(unsigned int a, unsigned int b, bool, bool alongSeams) {
    if (a == kNone || b == kNone) return kNone;
    const int k = VertNeibs.size(b);
    if (k <= 2) return kNone;
    const bool boundary = IsBoundary(*this, a, b);
    if (!boundary && k % 2 == 1) return kNone;
    const comms::cVec3 N = VertNormals[int(b)];
    const comms::cVec3 d1 = Unit(Verts[int(b)] - Verts[int(a)]);
    // Directions are compared in the tangent plane at b, so the bending of the surface does not
    // affect which neighbour looks straightest.
    const comms::cVec3 t1 = d1 - N * comms::cVec3::Dot(N, d1);
    unsigned int best = kNone;
    float bestScore = -1;
    hash_context ctx;
    VertNeibs.start_scan(b, ctx);
    while (unsigned int* pc = VertNeibs.next(ctx)) {
        const unsigned int c = *pc;
        if (c == a || IsBoundary(*this, b, c) != boundary) continue;
        const comms::cVec3 d2 = Unit(Verts[int(c)] - Verts[int(b)]);
        float score = comms::cVec3::Dot(t1, d2 - N * comms::cVec3::Dot(N, d2));
        // A neighbour sharing a face with the edge would be a turn, not a continuation; -100 is
        // below the starting score of -1, so it cannot win.
        if (BesideEdge(*this, a, b, c)) score = -100;
        if (score > bestScore) {
            bestScore = score;
            best = c;
        }
    }
    if (best == kNone || !GetEdgeVisibility(b, best)) return kNone;
    if (!alongSeams && SeamEdges.get(EdgeKey(b, best), 0, false) != nullptr) return kNone;
    // A seam branching off at b stops the walk even when it may follow seams.
    VertNeibs.start_scan(b, ctx);
    while (unsigned int* pc = VertNeibs.next(ctx)) {
        if (*pc != a && *pc != best && SeamEdges.get(EdgeKey(b, *pc), 0, false) != nullptr) return kNone;
    }
    return best;
}

// Crosses the quad that lists b just before a and returns the opposite edge. For corners 1, 2, 3,
// 4, the call (2, 1) returns {4, 3}. A face that is not a quad, or a hidden opposite edge, ends
// the ring.
DWORDS2 ClusteredMesh::GetNextEdgeRing(unsigned int a, unsigned int b, bool) {
    const DWORDS2 none{kNone, kNone};
    DynArray<unsigned int, 15> ring;
    hash_context ctx;
    EdgeFaces.start_scan(EdgeKey(a, b), ctx);
    while (unsigned int* f = EdgeFaces.next(ctx)) {
        const int n = ToDA(*f, ring);
        int i = -1;
        for (int k = 0; k < n && i < 0; ++k)
            if (ring[k] == b && ring[(k + 1) % n] == a) i = (k + 1) % n;
        if (i < 0) continue;
        if (n != 4) return none;
        const unsigned int x = ring[(i + 1) % 4], y = ring[(i + 2) % 4];
        if (!GetEdgeVisibility(x, y)) return none;
        return DWORDS2{y, x};
    }
    return none;
}

void ClusteredMesh::GetEdgeRing(DWORDS2 e, DynArray<DWORDS2, 15>& out, int steps) {
    if (e.a == kNone || e.b == kNone || out.find(e) >= 0) return;
    out.Add(e);
    Walker w[2];
    StartWalkers(w, e);
    bool over = false;
    for (int step = 0; step < steps && !over && (w[0].active || w[1].active); ++step) {
        for (int i = 0; i < 2 && !over; ++i) {
            if (!w[i].active) continue;
            const DWORDS2 next = GetNextEdgeRing(w[i].a, w[i].b, false);
            if (next.a == kNone) {
                w[i].active = false;
                continue;
            }
            // Swapping the ends makes the next call look for the face on the far side: after {4,
            // 3} the walker holds (3, 4) and needs a face listing 4 before 3. This relies on
            // neighbouring faces having the same winding.
            w[i].a = next.b, w[i].b = next.a;
            over = Arrive(*this, w[i], EdgeKey(next.a, next.b));
        }
    }
    Assemble(w, out);
    AddMirrors(*this, out, false);
}

void ClusteredMesh::GetEdgeList(DWORDS2 e, DynArray<DWORDS2, 15>& out, int steps, bool alongSeams) {
    if (e.a == kNone || e.b == kNone) return;
    out.Add(e);
    Walker w[2];
    StartWalkers(w, e);
    bool over = false;
    for (int step = 0; step < steps && !over; ++step) {
        bool moved = false;
        for (int i = 0; i < 2 && !over; ++i) {
            if (!w[i].active) continue;
            const unsigned int c = GetNextEdge(w[i].a, w[i].b, false, alongSeams);
            if (c == kNone) {
                w[i].active = false;
                continue;
            }
            moved = true;
            // `a` must take the old `b` before `b` is overwritten, so that the new edge starts
            // where the last one ended.
            w[i].a = w[i].b, w[i].b = c;
            over = Arrive(*this, w[i], EdgeKey(w[i].a, c));
        }
        if (!moved) break;
    }
    Assemble(w, out);
    AddMirrors(*this, out, true);
}

namespace {

// The walks test against `SelEdges` to know where to stop, so results are gathered in `order` and
// appended only after the last walk. A selected edge already collected by an earlier walk starts
// no walk of its own.
template <class Walk>
void ExtendSelection(ClusteredMesh& m, Walk walk) {
    EdgeSet collected;
    EdgeList order, scratch;
    for (int i = 0; i < m.SelEdges.NValues; ++i) {
        const DWORDS2 e = m.SelEdges[i];
        if (collected.get(e, 0, false) != nullptr) continue;
        // The walks append to their output, and `GetEdgeRing` returns at once if the start edge is
        // already in it, so it is emptied each time.
        scratch.NValues = 0;
        walk(e, scratch);
        for (int k = 0; k < scratch.NValues; ++k) {
            if (collected.get(scratch[k], 0, false) != nullptr) continue;
            collected.add(scratch[k], 1);
            order.Add(scratch[k]);
        }
    }
    for (int k = 0; k < order.NValues; ++k)
        if (m.SelEdges.find(order[k]) < 0) m.SelEdges.Add(order[k]);
}

} // namespace

void ClusteredMesh::SelEdgeLoops() {
    const bool alongSeams = _CTRL();
    // Each direction takes at most 30 steps, so one start edge yields at most 61 edges before
    // mirroring.
    ExtendSelection(*this, [&](DWORDS2 e, EdgeList& out) { GetEdgeList(e, out, 30, alongSeams); });
}

void ClusteredMesh::SelEdgeRings() {
    ExtendSelection(*this, [&](DWORDS2 e, EdgeList& out) { GetEdgeRing(e, out, 3000); });
}
