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
    E Best(V v) const { return At(v).decision.Best(); }
    void SetBest(V v, E e) { At(v).decision.SetBest(e); }
    float Cost(V v) const { return At(v).decision.Cost(); }
    // The bucket is worked out with the cost, in the parallel evaluation rather than in the queue.
    void SetCost(V v, float c) { At(v).decision.SetCost(c); }
    // No collapse and cost 0, the state of a vertex waiting for evaluation.
    void ClearDecision(V v) { At(v).decision.hidden = kHiddenBest | kHiddenCost; }
    int BucketOfCost(V v) const { return At(v).decision.bucketOfCost; }
    // An evaluation's decision (set just before) is kept for the next evaluation of an unchanged fan.
    void Keep(V v, bool reusable, E best, float) { At(v).decision.Keep(reusable, best); }
    bool Reusable(V v) const { return At(v).decision.reusable != 0; }
    E KeptBest(V v) const { return At(v).decision.best; }
    // The kept decision becomes the vertex's, with the bucket of its cost.
    void TakeKept(V v) { At(v).decision.TakeKept(); }
    void FanChanged(V v) {
        if (v != kNoVertex) At(v).decision.reusable = 0;
    }

    int Bucket(V v) const { return LinkOf(v).bucket; }
    void SetBucket(V v, int b) { LinkOf(v).bucket = b; }
    V QPrev(V v) const { return LinkOf(v).prev; }
    void SetQPrev(V v, V p) { LinkOf(v).prev = p; }
    V QNext(V v) const { return LinkOf(v).next; }
    void SetQNext(V v, V n) { LinkOf(v).next = n; }
    V& Head(int b) { return heads[static_cast<std::size_t>(b)]; }
    // Asks for v's record and those of its queue neighbours, which taking v out of the queue writes.
    void PrefetchQueueNeighbours(V v) const {
        PrefetchToWrite(&At(v));
        const Link& l = LinkOf(v);
        if (l.prev >= 0) PrefetchToWrite(&At(l.prev));
        if (l.next >= 0) PrefetchToWrite(&At(l.next));
    }
    // Asks for what the next collapses from the queue read first, a few entries ahead of v (the
    // head of the queue): each step brings nearer entries a level further, from records the
    // steps before asked for.
    void PrefetchQueued(V v) const {
        for (int ahead = 0; ahead < 4 && v >= 0; ++ahead) {
            if (ahead == 3) {
                PrefetchToWrite(&At(v));
                break;
            }
            const E e = At(v).decision.best;
            if (e >= 0) {
                if (ahead == 1) {
                    PrefetchToWrite(&corners[static_cast<std::size_t>(e)]);
                    __builtin_prefetch(&positions[static_cast<std::size_t>(v)]);
                } else if (ahead == 0) {
                    const Corner& c = corners[static_cast<std::size_t>(Next(e))];
                    if (c.twin >= 0) PrefetchToWrite(&corners[static_cast<std::size_t>(c.twin)]);
                    if (c.vertex >= 0) __builtin_prefetch(&positions[static_cast<std::size_t>(c.vertex)]);
                    const E t = Twin(e);
                    if (t >= 0) PrefetchToWrite(&corners[static_cast<std::size_t>(t)]);
                    const E after = Twin(Prev(e));
                    if (after >= 0) PrefetchToWrite(&corners[static_cast<std::size_t>(after)]);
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
    // What the last evaluation of a vertex decided.
    struct Decision {
        int best;     // -1: none
        float cost;
        unsigned short bucketOfCost;
        unsigned char hidden;    // kHiddenBest: no collapse for now; kHiddenCost: cost 0 for now
        unsigned char reusable;  // 1 while best and cost hold the decision for the fan as it is

        E Best() const { return (hidden & kHiddenBest) != 0 ? kNoEdge : best; }
        void SetBest(E e) {
            if (e == kNoEdge) {
                hidden |= kHiddenBest;
            } else {
                best = e;
                hidden &= ~kHiddenBest;
            }
        }
        float Cost() const { return (hidden & kHiddenCost) != 0 ? 0.0f : cost; }
        void SetCost(float c) {
            cost = c;
            bucketOfCost = static_cast<unsigned short>(HalfEdgeMesh::BucketOf(c));
            hidden &= ~kHiddenCost;
        }
        void Keep(bool canReuse, E e) {
            reusable = canReuse ? 1 : 0;
            best = e;
        }
        void TakeKept() { hidden = 0; }
    };
    struct Vertex {
        int out;  // -1 once removed
        Decision decision;
        unsigned short valence;
        unsigned char waiting;  // 1 while in `postponed`
        Link link;              // beside the fields the same steps write
    };
    // The records view of an evaluation in a parallel pass: it reads the mesh and keeps what it
    // decides for its vertex apart, so that the workers write no vertex record.
    class PassView;
    // Asks for a line the calling thread will write: taken for writing at once, it need not be
    // taken from the workers' caches again when the write comes (they read it in the passes).
    static void PrefetchToWrite(const void* p) {
#if defined(__x86_64__) || defined(__i386__)
        asm volatile("prefetchw %0" : : "m"(*static_cast<const char*>(p)));
#else
        __builtin_prefetch(p, 1);
#endif
    }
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
    std::vector<Decision> decided;  // of a parallel pass, one per entry of `postponed`
    std::unique_ptr<tbb::task_arena> arena;
    int topBucket = 0;
    int queueCount = 0;
    int collapseCount = 0;
    int startVertexCount = 0;
};
