// Choosing the context's collapses on the calling thread: the queue of collapses by logarithmic
// cost level, and the choosers that sample the edges of a few random live faces.
#include "MC/surface/TriangulationContext.h"

#include "framework/core/cMath.h"

#include <climits>
#include <cmath>

namespace {

// Costs at or above this are refused directions (or border-to-inner edges): never collapsed.
constexpr float kCostLimit = 1000;
// Removed faces drawn in a row before a draw gives up: with compaction keeping at least a
// quarter of the faces live, a live mesh practically never gets there.
constexpr int kMaxDeadDraws = 200;

int RandomFace(int faces) { return static_cast<int>(std::floor(comms::cMath::Rand01() * (faces - 1) + 0.5f)); }

// A random live face, -1 after more than kMaxDeadDraws removed draws.
int RandomLiveFace(const TriangulationContext& ctx) {
    const int faces = ctx.Faces.NValues / 3;
    for (int dead = 0; dead <= kMaxDeadDraws; ++dead) {
        const int f = RandomFace(faces);
        if (!ctx.DeadFaces.get(f)) return f;
    }
    return -1;
}

// Best collapse of a sampling pass.
struct Best {
    float Cost = kCostLimit;
    int From = -1, To = -1;
};

// Samples the sides of `samples` live faces (stopping early once `maxComputed` costs were
// computed); false when no live face could be drawn.
bool SamplePass(TriangulationContext& ctx, int samples, int maxComputed, Best& best) {
    int computed = 0;
    for (int s = 0; s < samples; ++s) {
        const int f = RandomLiveFace(ctx);
        if (f < 0) return false;
        for (int k = 0; k < 3; ++k) {
            const DWORDS2 side = CollapseEdgeKey(ctx.Faces[3 * f + k], ctx.Faces[3 * f + (k + 1) % 3]);
            hash_context scan;
            ctx.Edges.start_scan(side, scan);
            while (EdgeForCollapse* e = ctx.Edges.next(scan)) {
                if (e->WeightA == 0) {
                    ctx.CalcCollapseWeights(*e, side);
                    ++computed;
                }
                if (e->WeightA < best.Cost) best = {e->WeightA, static_cast<int>(side.a), static_cast<int>(side.b)};
                if (e->WeightB < best.Cost) best = {e->WeightB, static_cast<int>(side.b), static_cast<int>(side.a)};
                if (computed >= maxComputed) return true;
            }
        }
    }
    return true;
}

// Recomputes the edge's costs; the entry whose costs stayed, or null (changed or no entry).
// `found` tells whether the edge has an entry at all.
EdgeForCollapse* Verify(TriangulationContext& ctx, int from, int to, bool& found) {
    const DWORDS2 key = CollapseEdgeKey(from, to);
    EdgeForCollapse* current = nullptr;
    bool changed = false;
    found = false;
    hash_context scan;
    ctx.Edges.start_scan(key, scan);
    while (EdgeForCollapse* e = ctx.Edges.next(scan)) {
        found = true;
        const float a = e->WeightA, b = e->WeightB;
        ctx.CalcCollapseWeights(*e, key);
        if (a != e->WeightA || b != e->WeightB) changed = true;
        else if (current == nullptr) current = e;
    }
    return changed ? nullptr : current;
}

bool ChooseBySampling(TriangulationContext& ctx, int samples, int maxComputed, int& from, int& to,
                      EdgeForCollapse** entry) {
    if (ctx.Faces.NValues < 3 || samples <= 0) return false;
    for (;;) {
        Best best;
        if (!SamplePass(ctx, samples, maxComputed, best) || best.From == -1) return false;
        bool found = false;
        EdgeForCollapse* e = Verify(ctx, best.From, best.To, found);
        if (!found) return false;
        if (e == nullptr) continue;  // costs changed: sample again with the fresh ones
        from = best.From;
        to = best.To;
        if (entry != nullptr) *entry = e;
        return true;
    }
}

} // namespace

int CollaptQueue::GetIByCost(float cost) {
    if (!(cost > 0)) return INT_MIN;
    return static_cast<int>(100.0 * std::log(static_cast<double>(cost)));
}

void TriangulationContext::AddToQueue(int from, int to, float cost) {
    if (!(cost > 0)) return;  // no level: such a collapse is never taken
    const int level = CollaptQueue::GetIByCost(cost);
    if (level < QueueLevel) QueueLevel = level;
    Queue.add_quick(level, CollaptQueue{from, to, cost});
}

void TriangulationContext::AddToQueue(EdgeForCollapse& e, DWORDS2 edge) {
    if (e.WeightA > 0 && e.WeightB > 0) AddToQueue(static_cast<int>(edge.a), static_cast<int>(edge.b), e.WeightA);
}

void TriangulationContext::AddToQueue() {
    if (Faces.NValues < 3) return;
    const int f = RandomLiveFace(*this);
    if (f < 0) return;
    for (int k = 0; k < 3; ++k) {
        const DWORDS2 side = CollapseEdgeKey(Faces[3 * f + k], Faces[3 * f + (k + 1) % 3]);
        hash_context scan;
        Edges.start_scan(side, scan);
        while (EdgeForCollapse* e = Edges.next(scan)) {
            if (e->WeightA == 0) CalcCollapseWeights(*e, side);
            AddToQueue(*e, side);
        }
    }
}

void TriangulationContext::InitialEstimation() {
    hash_context scan;
    Edges.start_scan(scan);
    for (int n; (n = Edges.next_i(scan)) >= 0;) {
        EdgeForCollapse* e = Edges.elem(n);
        if (e->WeightA != 0) continue;
        const DWORDS2 key = *Edges.key(n);
        CalcCollapseWeights(*e, key);
        AddToQueue(*e, key);
    }
}

bool TriangulationContext::GetFromQueue() {
    const int lastLevel = CollaptQueue::GetIByCost(kCostLimit);
    while (QueueLevel <= lastLevel) {
        CollaptQueue* q = Queue.get(QueueLevel, 0, false);
        if (q == nullptr) {
            ++QueueLevel;
            continue;
        }
        const CollaptQueue entry = *q;
        Queue.del(QueueLevel, 0);
        if (entry.Cost >= kCostLimit) continue;
        const DWORDS2 key = CollapseEdgeKey(entry.From, entry.To);
        EdgeForCollapse* e = Edges.get(key, 0, false);
        if (e == nullptr) continue;
        CalcCollapseWeights(*e, key);
        if (entry.Cost == e->WeightA || entry.Cost == e->WeightB) {
            CollapseEdge(*e, entry.From, entry.To);
            return true;
        }
        AddToQueue(*e, key);
    }
    return false;
}

bool TriangulationContext::FindEdgeToCollapse(int& from, int& to, int samples) {
    return ChooseBySampling(*this, samples, INT_MAX, from, to, nullptr);
}

bool TriangulationContext::CollapseSomeEdge() {
    int from = -1, to = -1;
    EdgeForCollapse* e = nullptr;
    if (!ChooseBySampling(*this, 30, 10, from, to, &e)) return false;
    CollapseEdge(*e, from, to);
    return true;
}
