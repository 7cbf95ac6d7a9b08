/// `FlatHalfEdgeMesh`: a `HalfEdgeMesh` copied into 32-bit index arrays for the reduction's hot
/// loops (the half-edges of triangle t are 3t .. 3t+2, so `next` and the face are implied). `Load`
/// copies a mesh in, `Store` writes it back; in between the steps give the same collapses, in the
/// same order, as on the pointer records. An evaluation keeps its decision, so that the next
/// evaluation of a fan no collapse has changed only checks the winner's topology again.
#pragma once

#include "MC/surface/HalfEdgeMesh.h"
#include "MC/surface/HalfEdgeMeshPages.h"

#include <tbb/task_arena.h>

#include <memory>
#include <vector>

class FlatHalfEdgeMesh {
public:
    /// Builds the connectivity of the mesh's vertices and `indices` (a triangle with a corner that
    /// names no vertex is left out as if removed), evaluates every vertex and queues it.
    void Build(HalfEdgeMesh& mesh);
    /// Copies connectivity, positions, evaluations, the queue and the counters of `mesh`.
    void Load(HalfEdgeMesh& mesh);
    /// Writes every record, the queue and the counters into `mesh`, whose vertex, half-edge and
    /// face arrays have the sizes of this one's.
    void Store(HalfEdgeMesh& mesh);

    /// At most one legal collapse, the cheapest available (up to 21 attempts).
    void CollapseSomething();

    // The records view of the steps in HalfEdgeCollapseSteps.h.
    using V = int;
    using E = int;
    static constexpr V kNoVertex = -1;
    static constexpr E kNoEdge = -1;

    V Origin(E e) const { return corners[static_cast<std::size_t>(e)].vertex; }
    void SetOrigin(E e, V v) { corners[static_cast<std::size_t>(e)].vertex = v; }
    E Twin(E e) const { return corners[static_cast<std::size_t>(e)].twin; }
    void SetTwin(E e, E t) { corners[static_cast<std::size_t>(e)].twin = t; }
    static E Next(E e) { return e % 3 == 2 ? e - 2 : e + 1; }
    static E Prev(E e) { return e % 3 == 0 ? e + 2 : e - 1; }
    // A triangle is removed when its corners name no vertex.
    void RemoveFace(E) {}

    E Out(V v) const { return At(v).out; }
    void SetOut(V v, E e) { At(v).out = e; }
    const comms::cVec3& Pos(V v) const { return positions[static_cast<std::size_t>(v)]; }
    // Borders never change during a reduction; one bit each keeps them in the nearest cache for
    // the legality tests, which read them for every candidate.
    int Border(V v) const {
        const auto u = static_cast<std::size_t>(v);
        return static_cast<int>((borders[u / 64] >> (u % 64)) & 1);
    }
    int Valence(V v) const { return At(v).valence; }
    void SetValence(V v, int n) { At(v).valence = static_cast<unsigned short>(n); }
    // A vertex's record holds the decision of its last evaluation; clearing the collapse (or the
    // collapse and the cost) only hides it, so that the next evaluation of an unchanged fan can
    // take it again from the same record.
    E Best(V v) const { return (At(v).hidden & kHiddenBest) != 0 ? kNoEdge : At(v).best; }
    void SetBest(V v, E e) {
        Vertex& r = At(v);
        if (e == kNoEdge) {
            r.hidden |= kHiddenBest;
        } else {
            r.best = e;
            r.hidden &= ~kHiddenBest;
        }
    }
    float Cost(V v) const { return (At(v).hidden & kHiddenCost) != 0 ? 0.0f : At(v).cost; }
    // The bucket is worked out with the cost, in the parallel evaluation rather than in the queue.
    void SetCost(V v, float c) {
        Vertex& r = At(v);
        r.cost = c;
        r.bucketOfCost = static_cast<unsigned short>(HalfEdgeMesh::BucketOf(c));
        r.hidden &= ~kHiddenCost;
    }
    // No collapse and cost 0, the state of a vertex waiting for evaluation.
    void ClearDecision(V v) { At(v).hidden = kHiddenBest | kHiddenCost; }
    int BucketOfCost(V v) const { return At(v).bucketOfCost; }
    // An evaluation's decision (set just before) is kept for the next evaluation of an unchanged fan.
    void Keep(V v, bool reusable, E best, float) {
        Vertex& r = At(v);
        r.reusable = reusable ? 1 : 0;
        r.best = best;
    }
    bool Reusable(V v) const { return At(v).reusable != 0; }
    E KeptBest(V v) const { return At(v).best; }
    // The kept decision becomes the vertex's, with the bucket of its cost.
    void TakeKept(V v) { At(v).hidden = 0; }
    void FanChanged(V v) {
        if (v != kNoVertex) At(v).reusable = 0;
    }

    int Bucket(V v) const { return LinkOf(v).bucket; }
    void SetBucket(V v, int b) { LinkOf(v).bucket = b; }
    V QPrev(V v) const { return LinkOf(v).prev; }
    void SetQPrev(V v, V p) { LinkOf(v).prev = p; }
    V QNext(V v) const { return LinkOf(v).next; }
    void SetQNext(V v, V n) { LinkOf(v).next = n; }
    V& Head(int b) { return heads[static_cast<std::size_t>(b)]; }
    // Asks for the records of v's queue neighbours, which taking v out of the queue writes.
    void PrefetchQueueNeighbours(V v) const {
        const Link& l = LinkOf(v);
        if (l.prev >= 0) __builtin_prefetch(&At(l.prev));
        if (l.next >= 0) __builtin_prefetch(&At(l.next));
    }
    // Asks for what the next collapses from the queue read first, a few entries ahead of v (the
    // head of the queue): each step brings nearer entries a level further, from records the
    // steps before asked for.
    void PrefetchQueued(V v) const {
        for (int ahead = 0; ahead < 4 && v >= 0; ++ahead) {
            if (ahead == 3) {
                __builtin_prefetch(&At(v));
                break;
            }
            const E e = At(v).best;
            if (e >= 0) {
                if (ahead == 1) {
                    __builtin_prefetch(&corners[static_cast<std::size_t>(e)]);
                    __builtin_prefetch(&positions[static_cast<std::size_t>(v)]);
                } else if (ahead == 0) {
                    const Corner& c = corners[static_cast<std::size_t>(Next(e))];
                    if (c.twin >= 0) __builtin_prefetch(&corners[static_cast<std::size_t>(c.twin)]);
                    if (c.vertex >= 0) __builtin_prefetch(&positions[static_cast<std::size_t>(c.vertex)]);
                    const E t = Twin(e);
                    if (t >= 0) __builtin_prefetch(&corners[static_cast<std::size_t>(t)]);
                }
            }
            v = At(v).link.next;
        }
    }
    int& TopBucket() { return topBucket; }
    int& QueueCount() { return queueCount; }
    int& CollapseCount() { return collapseCount; }
    int StartVertexCount() const { return startVertexCount; }

    int DirtyCount() const { return static_cast<int>(dirty.size()); }
    V DirtyAt(int i) const { return dirty[static_cast<std::size_t>(i)]; }
    // The distinct vertices of the list gather as they come, for the parallel evaluation.
    void AddDirty(V v) {
        dirty.push_back(v);
        if (At(v).waiting != 0) return;
        At(v).waiting = 1;
        postponed.push_back(v);
    }
    void ClearDirty() { dirty.clear(); }
    void EvaluateDirty();

private:
    struct Corner {
        int vertex;  // origin; -1 once the triangle is removed
        int twin;    // -1 on an open boundary
    };
    struct Link {
        int bucket;  // -1 when not queued
        int prev, next;
    };
    static constexpr unsigned char kHiddenBest = 1, kHiddenCost = 2;
    struct Vertex {
        int out;     // -1 once removed
        int best;    // of the last evaluation, -1: none
        float cost;  // of the last evaluation
        unsigned short valence;
        unsigned char waiting;  // 1 while in `postponed`
        unsigned char hidden;   // kHiddenBest: no collapse for now; kHiddenCost: cost 0 for now
        unsigned short bucketOfCost;
        unsigned char reusable;  // 1 while best and cost hold the decision for the fan as it is
        Link link;               // beside the fields the same steps write
    };
    Vertex& At(V v) { return vertices[static_cast<std::size_t>(v)]; }
    const Vertex& At(V v) const { return vertices[static_cast<std::size_t>(v)]; }
    Link& LinkOf(V v) { return At(v).link; }
    const Link& LinkOf(V v) const { return At(v).link; }
    // The parts of parallel passes: the processor count in use.
    static int Parts();
    // Runs eval(i) for i in 0 .. count on the mesh's processor count.
    template <class F>
    void InParts(int count, F eval);

    template <class T>
    using Array = std::vector<T, LargePageAllocator<T>>;
    Array<Corner> corners;
    Array<comms::cVec3> positions;
    Array<Vertex> vertices;
    std::vector<unsigned long long> borders;  // bit v % 64 of word v / 64: vertex v is on a border
    std::vector<int> heads;
    std::vector<int> dirty;
    std::vector<int> postponed;  // the distinct entries of `dirty`, first occurrences in order
    std::unique_ptr<tbb::task_arena> arena;
    int topBucket = 0;
    int queueCount = 0;
    int collapseCount = 0;
    int startVertexCount = 0;
};
