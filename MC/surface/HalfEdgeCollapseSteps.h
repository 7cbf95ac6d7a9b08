/// The steps of the quadric half-edge reduction, written once for any storage of the mesh: a
/// records view (the pointer records of `HalfEdgeMesh`, or the index arrays of
/// `FlatHalfEdgeMesh`) reads and writes the fields, and each step gives the same bits on either.
///
/// A view `M` has vertex and half-edge handles `M::V`, `M::E` with `M::kNoVertex`, `M::kNoEdge`;
/// connectivity `Origin`, `Twin`, `Next`, `Prev`, `Out`, `Pos`, `Border`, `Valence` (and setters);
/// the evaluation `Best`, `Cost`, `BucketOfCost` (the queue bucket of the cost), and what an
/// evaluation keeps for the next one (`Keep`, `Reusable`, `KeptBest`, `TakeKept`, `FanChanged`;
/// `ClearDecision` sets no collapse and cost 0;
/// a view without such a store keeps nothing); the queue `Bucket`, `QPrev`, `QNext`, `Head(b)`,
/// `TopBucket()`, `QueueCount()`; the counters `CollapseCount()`, `StartVertexCount()`; the
/// changed-vertex list `DirtyCount`, `DirtyAt`, `AddDirty`, `ClearDirty`; `RemoveFace(h)` and
/// `EvaluateDirty()`, which re-evaluates once every listed vertex still waiting for it (in
/// parallel parts).
#pragma once

#include "MC/surface/HalfEdgeMesh.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>

namespace hecollapse {

inline comms::cVec3 UnitOrZero(comms::cVec3 n) {
    const float len = n.Length();
    if (len > 0) n /= len;
    return n;
}

/// Whether a triangle of normal `before` turns over to normal `after`: the dot product of the
/// two made unit (a normal of length 0 left as it is) is below 0, and `before` is not 0. Where
/// the angle is clear of a right angle (cosine beyond 1e-4, some hundred times the rounding of
/// the unit vectors in single precision) the sign of the exact product decides the same without
/// the roots and divisions; other angles, and lengths outside 1e-15 .. 1e15, take them.
inline bool TurnsOver(const comms::cVec3& before, const comms::cVec3& after) {
    const double d = double(before.x) * after.x + double(before.y) * after.y + double(before.z) * after.z;
    const double l1 = double(before.x) * before.x + double(before.y) * before.y + double(before.z) * before.z;
    const double l2 = double(after.x) * after.x + double(after.y) * after.y + double(after.z) * after.z;
    if (l1 > 1e-30 && l1 < 1e30 && l2 > 1e-30 && l2 < 1e30 && d * d > 1e-8 * l1 * l2) return d < 0;
    const comms::cVec3 unit = UnitOrZero(before);
    return unit.LengthSq() > 0 && comms::cVec3::Dot(unit, UnitOrZero(after)) < 0;
}

// The outgoing half-edge that starts the walk around c's origin: the one without twin on an
// open boundary, c itself when the walk is a closed ring.
template <class M>
typename M::E FanStart(const M& m, typename M::E c) {
    typename M::E e = c;
    while (m.Twin(e) != M::kNoEdge) {
        const typename M::E prev = m.Next(m.Twin(e));
        if (prev == c) return c;
        e = prev;
    }
    return e;
}

/// Adds k k^T, each product in single precision.
inline void AddOuter(sMatrix3D& q, const comms::cVec3& k) {
    q.xx += k.x * k.x;
    q.xy += k.x * k.y;
    q.xz += k.x * k.z;
    q.yy += k.y * k.y;
    q.yz += k.y * k.z;
    q.zz += k.z * k.z;
}

/// The quadric of the planes of the triangles around v, weighted by twice their area; with
/// `ThickTris` also the planes through the triangles' two edges at v, upright on the triangle,
/// with the same weight.
template <class M>
void CalcQ(const M& m, typename M::V v, sMatrix3D& q) {
    using E = typename M::E;
    using V = typename M::V;
    q = sMatrix3D{0.001, 0, 0, 0.001, 0, 0.001};
    const E start = m.Out(v);
    if (start == M::kNoEdge) return;
    const comms::cVec3 o = m.Pos(v);
    E e = start;
    do {
        const V p = m.Origin(m.Next(e));
        const V r = m.Origin(m.Prev(e));
        if (m.Origin(e) != M::kNoVertex && p != M::kNoVertex && r != M::kNoVertex) {
            const comms::cVec3 n = comms::cVec3::Cross(m.Pos(p) - o, m.Pos(r) - o);
            const float len = n.Length();
            if (len > 0) {
                const float root = std::sqrt(len);
                AddOuter(q, n / root);
                if (ThickTris)
                    for (const V end : {p, r}) {
                        const comms::cVec3 across = UnitOrZero(comms::cVec3::Cross(n, m.Pos(end) - o));
                        AddOuter(q, across * root);
                    }
            }
        }
        e = m.Twin(m.Prev(e));
    } while (e != M::kNoEdge && e != start);
}

// e's origin a and end b, true when both are live and both on a border or neither.
template <class M>
bool LiveEndsAlike(const M& m, typename M::E e, typename M::V& a, typename M::V& b) {
    a = m.Origin(e);
    b = m.Origin(m.Next(e));
    return a != M::kNoVertex && b != M::kNoVertex && m.Border(a) == m.Border(b);
}

/// Topology of collapsing e's origin a into its end b: same border state, the two opposite
/// vertices differ, and no ring edge of a has b across it (which would fold the surface).
template <class M>
bool CheckTopoCollapsePossibility(const M& m, typename M::E e) {
    using E = typename M::E;
    using V = typename M::V;
    V a, b;
    if (!LiveEndsAlike(m, e, a, b)) return false;
    const V x = m.Origin(m.Prev(e));
    const E twin = m.Twin(e);
    const V y = twin != M::kNoEdge ? m.Origin(m.Prev(twin)) : M::kNoVertex;
    if (x == y) return false;
    E c = e;
    do {
        const E t = m.Twin(m.Next(c));
        if (t != M::kNoEdge && m.Origin(m.Prev(t)) == b) return false;
        c = m.Twin(m.Prev(c));
    } while (c != M::kNoEdge && c != e);
    return true;
}

/// The part of the legality that reads a's own fan only: both ends alike, and no triangle kept
/// around a turns its face over.
template <class M>
bool GeometryAllowsCollapse(const M& m, typename M::E e) {
    using E = typename M::E;
    using V = typename M::V;
    V a, b;
    if (!LiveEndsAlike(m, e, a, b)) return false;
    const E start = m.Twin(m.Prev(e));
    if (start != M::kNoEdge) {
        const comms::cVec3 pa = m.Pos(a), pb = m.Pos(b);
        E c = start;
        do {
            const V x = m.Origin(m.Next(c));
            const V y = m.Origin(m.Prev(c));
            if (x != M::kNoVertex && y != M::kNoVertex && x != b && y != b) {
                const comms::cVec3 px = m.Pos(x), py = m.Pos(y);
                if (TurnsOver(comms::cVec3::Cross(px - pa, py - pa), comms::cVec3::Cross(px - pb, py - pb))) return false;
            }
            c = m.Twin(m.Prev(c));
        } while (c != M::kNoEdge && c != start);
    }
    return true;
}

/// Geometry and topology of the collapse.
template <class M>
bool CheckCollapsePossibility(const M& m, typename M::E e) {
    return GeometryAllowsCollapse(m, e) && CheckTopoCollapsePossibility(m, e);
}

/// Sets v's cheapest legal collapse and its cost (none and the largest float when there is none).
template <class M>
void CalcVBest(M& m, typename M::V v) {
    using E = typename M::E;
    using V = typename M::V;
    const E start = m.Out(v);
    // A fan that no collapse changed since its last evaluation has the same quadric, costs and
    // flip tests; of what that evaluation decided on, only the topology test of its winner reads
    // beyond the fan (the triangles across the ring), so it alone is taken again.
    if (start != M::kNoEdge && m.Reusable(v)) {
        const E kept = m.KeptBest(v);
        if (kept != M::kNoEdge && CheckTopoCollapsePossibility(m, kept)) {
            m.TakeKept(v);
            return;
        }
        if (kept == M::kNoEdge) {
            m.SetBest(v, M::kNoEdge);
            m.SetCost(v, FLT_MAX);
            return;
        }
    }
    m.SetBest(v, M::kNoEdge);
    m.SetCost(v, FLT_MAX);
    if (start == M::kNoEdge) return;
    sMatrix3D q;
    CalcQ(m, v, q);
    const int valence = m.Valence(v);
    const float factor = valence > 6 ? static_cast<float>(valence - 5) : 1.0f;
    const comms::cVec3 o = m.Pos(v);

    // The walk takes every cheaper legal collapse it meets, so on a closed fan it ends with the
    // cheapest legal one, the first in walk order among equals: the candidates are tried
    // cheapest first and only until one is legal. A fan with an open side (where the walk may
    // stop early) or too many sides is walked as it stands.
    struct Candidate {
        float cost;
        E edge;
    };
    constexpr int kMostCandidates = 32;
    Candidate found[kMostCandidates];
    int count = 0;
    bool walk = false;
    E e = start;
    do {
        if (m.Twin(e) == M::kNoEdge || count == kMostCandidates) {
            walk = true;
            break;
        }
        const V w = m.Origin(m.Next(e));
        if (w != M::kNoVertex) {
            const float cost = static_cast<float>(q.Form(m.Pos(w) - o)) * factor;
            // What the walk would never take (not below the largest float, or not a number) stays out.
            if (cost < FLT_MAX) {
                int at = count++;
                for (; at > 0 && cost < found[at - 1].cost; --at) found[at] = found[at - 1];
                found[at] = Candidate{cost, e};
            }
        }
        e = m.Twin(m.Prev(e));
    } while (e != M::kNoEdge && e != start);

    if (!walk && e != M::kNoEdge) {
        // The decision can be taken again on an unchanged fan while every cheaper candidate was
        // refused by the fan alone.
        bool reusable = true;
        for (int i = 0; i < count; ++i) {
            if (!GeometryAllowsCollapse(m, found[i].edge)) continue;
            if (CheckTopoCollapsePossibility(m, found[i].edge)) {
                m.SetBest(v, found[i].edge);
                m.SetCost(v, found[i].cost);
                m.Keep(v, reusable, found[i].edge, found[i].cost);
                return;
            }
            reusable = false;
        }
        m.Keep(v, reusable, M::kNoEdge, FLT_MAX);
        return;
    }
    m.Keep(v, false, M::kNoEdge, FLT_MAX);
    float best = FLT_MAX;
    e = start;
    do {
        const V w = m.Origin(m.Next(e));
        if (w != M::kNoVertex) {
            const float cost = static_cast<float>(q.Form(m.Pos(w) - o)) * factor;
            if (cost < best) {
                if (CheckCollapsePossibility(m, e)) {
                    m.SetBest(v, e);
                    m.SetCost(v, cost);
                    best = cost;
                }
                // A border vertex collapses only along its own border half-edge.
                if (m.Twin(e) == M::kNoEdge) break;
            }
        }
        e = m.Twin(m.Prev(e));
    } while (e != M::kNoEdge && e != start);
}

/// Takes v out of its queue bucket, if it is in one.
template <class M>
void Unlink(M& m, typename M::V v) {
    using V = typename M::V;
    const int b = m.Bucket(v);
    if (b < 0) return;
    const V prev = m.QPrev(v), next = m.QNext(v);
    if (prev != M::kNoVertex) m.SetQNext(prev, next);
    else m.Head(b) = next;
    if (next != M::kNoVertex) m.SetQPrev(next, prev);
    m.SetQPrev(v, M::kNoVertex);
    m.SetQNext(v, M::kNoVertex);
    m.SetBucket(v, -1);
}

/// Puts v first in the bucket of its cost, when it has a collapse.
template <class M>
void AddToQueue0(M& m, typename M::V v) {
    using V = typename M::V;
    if (m.Best(v) == M::kNoEdge) return;
    Unlink(m, v);
    const int b = m.BucketOfCost(v);
    m.SetBucket(v, b);
    m.SetQPrev(v, M::kNoVertex);
    const V head = m.Head(b);
    m.SetQNext(v, head);
    if (head != M::kNoVertex) m.SetQPrev(head, v);
    m.Head(b) = v;
    m.TopBucket() = std::max(m.TopBucket(), b);
    ++m.QueueCount();
}

/// Takes v out of the queue to be evaluated again.
template <class M>
void MarkDirtyVertex(M& m, typename M::V v) {
    if (v == M::kNoVertex) return;
    Unlink(m, v);
    m.ClearDecision(v);
    m.AddDirty(v);
}

/// The half-edge of the cheapest queued collapse, or none when the queue is empty. Once the
/// changed vertices reach a twentieth of those left, they are evaluated again and queued first.
template <class M>
typename M::E GetVCheapest(M& m) {
    using V = typename M::V;
    if ((m.StartVertexCount() - m.CollapseCount()) / 20 < m.DirtyCount()) {
        m.EvaluateDirty();
        for (int i = 0; i < m.DirtyCount(); ++i) {
            const V v = m.DirtyAt(i);
            if (m.Best(v) != M::kNoEdge && m.Out(v) != M::kNoEdge) AddToQueue0(m, v);
        }
        m.ClearDirty();
    }
    for (;;) {
        while (m.TopBucket() > 0 && m.Head(m.TopBucket()) == M::kNoVertex) --m.TopBucket();
        const V v = m.Head(m.TopBucket());
        if (v == M::kNoVertex) return M::kNoEdge;
        Unlink(m, v);
        m.PrefetchQueued(m.Head(m.TopBucket()));
        if (m.Best(v) == M::kNoEdge) continue;
        --m.QueueCount();
        if (m.Out(v) != M::kNoEdge && m.Origin(m.Best(v)) != M::kNoVertex) return m.Best(v);
    }
}

/// Moves e's origin onto its end: the one or two triangles of e go, the fans are stitched, and
/// the surviving vertex and its ring are marked for evaluation.
template <class M>
void CollapseEdge(M& m, typename M::E e) {
    using E = typename M::E;
    using V = typename M::V;
    const V a = m.Origin(e);
    const V b = m.Origin(m.Next(e));
    const E sides[2] = {e, m.Twin(e)};
    E s = M::kNoEdge;
    const E intoB = m.Twin(m.Next(e));  // x -> b, which survives the collapse when present
    // Every vertex whose fan this collapse changes: b, the third corners of the removed triangles
    // and the other corners of the triangles that a hands over to b.
    m.FanChanged(b);
    for (const E h : sides) {
        if (h == M::kNoEdge) continue;
        const E hn = m.Next(h);
        const E hp = m.Next(hn);
        const E tn = m.Twin(hn);
        const E tp = m.Twin(hp);
        const V x = m.Origin(hp);
        m.FanChanged(x);
        if (m.Valence(x) > 0) m.SetValence(x, m.Valence(x) - 1);
        if (tn != M::kNoEdge) {
            m.SetTwin(tn, tp);
            if (m.Out(x) == hp) m.SetOut(x, tn);
        } else if (m.Out(x) == hp && tp != M::kNoEdge) {
            // x's walk began at the removed triangle: it begins at the next one now.
            m.SetOut(x, FanStart(m, m.Next(tp)));
        }
        if (tp != M::kNoEdge) {
            m.SetTwin(tp, tn);
            s = tp;
        }
        m.SetOrigin(h, M::kNoVertex);
        m.SetOrigin(hn, M::kNoVertex);
        m.SetOrigin(hp, M::kNoVertex);
        m.RemoveFace(h);
    }
    if (s != M::kNoEdge) {
        // Every half-edge leaving a now leaves b; the walk is taken from its true start so that
        // a border vertex keeps its border half-edge as `outEdge`.
        const E start = FanStart(m, s);
        m.SetOut(b, start);
        E c = start;
        do {
            if (m.Origin(c) == a) {
                m.SetOrigin(c, b);
                m.FanChanged(m.Origin(m.Next(c)));
                m.FanChanged(m.Origin(m.Prev(c)));
            }
            c = m.Twin(m.Prev(c));
        } while (c != M::kNoEdge && c != start);
    } else if (m.Out(b) != M::kNoEdge && m.Origin(m.Out(b)) == M::kNoVertex) {
        m.SetOut(b, intoB != M::kNoEdge ? FanStart(m, m.Next(intoB)) : M::kNoEdge);
    }
    m.SetOut(a, M::kNoEdge);
    m.SetValence(b, std::max(m.Valence(a) + m.Valence(b) - 4, 0));
    if (m.Out(b) != M::kNoEdge) {
        // The ring is gathered first and its queue neighbours asked for together, so that taking
        // each ring vertex out of the queue does not wait on them one after another.
        constexpr int kMostGathered = 64;
        V ring[kMostGathered];
        int count = 0;
        const E start = m.Out(b);
        E c = start;
        do {
            const V w = m.Origin(m.Next(c));
            if (count < kMostGathered) m.PrefetchQueueNeighbours(ring[count] = w);
            ++count;
            c = m.Twin(m.Prev(c));
        } while (c != M::kNoEdge && c != start);
        if (count <= kMostGathered) {
            for (int i = 0; i < count; ++i) MarkDirtyVertex(m, ring[i]);
        } else {
            c = start;
            do {
                MarkDirtyVertex(m, m.Origin(m.Next(c)));
                c = m.Twin(m.Prev(c));
            } while (c != M::kNoEdge && c != start);
        }
        MarkDirtyVertex(m, b);
    }
    ++m.CollapseCount();
}

/// At most one legal collapse, the cheapest available (up to 21 attempts).
template <class M>
void CollapseSomething(M& m) {
    for (int attempt = 0; attempt < 21; ++attempt) {
        const typename M::E e = GetVCheapest(m);
        if (e == M::kNoEdge) continue;
        if (CheckTopoCollapsePossibility(m, e)) {
            CollapseEdge(m, e);
            return;
        }
        m.SetBest(m.Origin(e), M::kNoEdge);
    }
}

} // namespace hecollapse
