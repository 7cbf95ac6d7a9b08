// Copying a half-edge mesh into index arrays and back, and the parallel evaluation passes on them.
#include "MC/surface/HalfEdgeMeshFlat.h"

#include "MC/surface/HalfEdgeCollapseSteps.h"
#include "ui/tools/OptionsState.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>
#include <atomic>

namespace {

int VertexIndex(const heVertex* v) { return v != nullptr ? static_cast<int>(v->index) : -1; }

// The place of h among the mesh's half-edges: the three of a triangle are consecutive.
int EdgeIndex(HalfEdgeMesh& mesh, const heEdge* h) {
    if (h == nullptr) return -1;
    const int base = 3 * h->face->index;
    for (int k = 0; k < 3; ++k)
        if (&mesh.edges[base + k] == h) return base + k;
    return -1;
}

} // namespace

int FlatHalfEdgeMesh::Parts() { return std::clamp(AppOptionsFrameState::NumProcessors, 1, HalfEdgeMesh::kMaxParts); }

template <class F>
void FlatHalfEdgeMesh::InParts(int count, F eval) {
    const int n = Parts();
    if (n < 2 || count < 512) {
        for (int i = 0; i < count; ++i) eval(i);
        return;
    }
    // One arena for every pass of the reduction, so the workers stay with it between passes.
    if (arena == nullptr || arena->max_concurrency() != n) arena = std::make_unique<tbb::task_arena>(n);
    arena->execute([&] {
        tbb::parallel_for(tbb::blocked_range<int>(0, count, 256), [&](const tbb::blocked_range<int>& r) {
            for (int i = r.begin(); i < r.end(); ++i) eval(i);
        });
    });
}

void FlatHalfEdgeMesh::Load(HalfEdgeMesh& mesh) {
    const int vertexCount = mesh.vertices.NValues;
    const int edgeCount = std::min(mesh.edges.NValues, 3 * mesh.faces.NValues);
    corners.assign(static_cast<std::size_t>(edgeCount), Corner{-1, -1});
    positions.resize(static_cast<std::size_t>(vertexCount));
    vertices.resize(static_cast<std::size_t>(vertexCount));
    InParts(edgeCount, [&](int i) {
        const heEdge& e = mesh.edges[i];
        corners[static_cast<std::size_t>(i)] = Corner{VertexIndex(e.vertex), EdgeIndex(mesh, e.twin)};
    });
    InParts(vertexCount, [&](int i) {
        const heVertex& v = mesh.vertices[i];
        positions[static_cast<std::size_t>(i)] = v.pos;
        vertices[static_cast<std::size_t>(i)] =
            Vertex{EdgeIndex(mesh, v.outEdge),
                   Decision{EdgeIndex(mesh, v.bestEdge), v.cost, static_cast<unsigned short>(HalfEdgeMesh::BucketOf(v.cost)), 0, 0},
                   v.valenceCount, 0, Link{v.bucket, VertexIndex(v.queuePrev), VertexIndex(v.queueNext)}};
    });
    borders.assign((static_cast<std::size_t>(vertexCount) + 63) / 64, 0);
    for (int i = 0; i < vertexCount; ++i)
        if (mesh.vertices[i].border != 0) borders[static_cast<std::size_t>(i) / 64] |= 1ull << (i % 64);
    heads.resize(HalfEdgeMesh::kBuckets);
    for (int b = 0; b < HalfEdgeMesh::kBuckets; ++b) heads[static_cast<std::size_t>(b)] = VertexIndex(mesh.buckets[b]);
    dirty.clear();
    postponed.clear();
    for (int i = 0; i < mesh.dirtyVertices.Count(); ++i) AddDirty(mesh.dirtyVertices[i]);
    topBucket = mesh.topBucket;
    queueCount = mesh.queueCount;
    collapseCount = mesh.collapseCount;
    startVertexCount = mesh.startVertexCount;
}

void FlatHalfEdgeMesh::Build(HalfEdgeMesh& mesh) {
    const int vertexCount = mesh.vertices.NValues;
    const int edgeCount = mesh.indices.NValues / 3 * 3;
    corners.assign(static_cast<std::size_t>(edgeCount), Corner{-1, -1});
    positions.resize(static_cast<std::size_t>(vertexCount));
    vertices.assign(static_cast<std::size_t>(vertexCount), Vertex{-1, Decision{-1, 0, HalfEdgeMesh::kBuckets - 1, 0, 0}, 0, 0, Link{-1, -1, -1}});
    borders.assign((static_cast<std::size_t>(vertexCount) + 63) / 64, 0);
    InParts(vertexCount, [&](int i) { positions[static_cast<std::size_t>(i)] = mesh.vertices[i].pos; });
    InParts(edgeCount / 3, [&](int t) {
        bool valid = true;
        for (int k = 0; k < 3; ++k) valid &= mesh.indices[3 * t + k] >= 0 && mesh.indices[3 * t + k] < vertexCount;
        if (valid)
            for (int k = 0; k < 3; ++k) SetOrigin(3 * t + k, mesh.indices[3 * t + k]);
    });

    // Half-edges by origin, in order, each beside its end, so that looking for a side reads the
    // table alone.
    // On several processors the half-edges are counted and placed in parallel, and each vertex's
    // few are put back in order after.
    const bool concurrent = Parts() > 1;
    const auto takeOne = [concurrent](int& counter) {
        return concurrent ? __atomic_fetch_add(&counter, 1, __ATOMIC_RELAXED) : counter++;
    };
    std::vector<int> first(static_cast<std::size_t>(vertexCount) + 1, 0);
    InParts(edgeCount, [&](int e) {
        if (Origin(e) >= 0) takeOne(first[static_cast<std::size_t>(Origin(e)) + 1]);
    });
    for (int v = 0; v < vertexCount; ++v) first[static_cast<std::size_t>(v) + 1] += first[static_cast<std::size_t>(v)];
    struct Leaving {
        int edge, end;
    };
    std::vector<Leaving> leaving(static_cast<std::size_t>(first.back()));
    {
        std::vector<int> fill(first.begin(), first.end() - 1);
        InParts(edgeCount, [&](int e) {
            if (Origin(e) >= 0) leaving[static_cast<std::size_t>(takeOne(fill[static_cast<std::size_t>(Origin(e))]))] = Leaving{e, Origin(Next(e))};
        });
    }
    if (concurrent) InParts(vertexCount, [&](int v) {
        const auto from = leaving.begin() + first[static_cast<std::size_t>(v)], to = leaving.begin() + first[static_cast<std::size_t>(v) + 1];
        std::sort(from, to, [](const Leaving& x, const Leaving& y) { return x.edge < y.edge; });
    });
    // each(half-edge, its end) for the half-edges leaving v, latest first, until it says stop.
    const auto leavingOf = [&](int v, auto each) {
        for (int k = first[static_cast<std::size_t>(v) + 1] - 1; k >= first[static_cast<std::size_t>(v)]; --k)
            if (each(leaving[static_cast<std::size_t>(k)].edge, leaving[static_cast<std::size_t>(k)].end)) return;
    };
    // Where every side runs at most once each way, the one opposite half-edge is the twin, whatever
    // the order; on several processors that is found in parallel, and any other mesh is paired in
    // order.
    std::atomic<bool> plain{Parts() > 1};
    if (plain) InParts(edgeCount, [&](int e) {
        const int from = Origin(e);
        if (from < 0) return;
        const int to = Origin(Next(e));
        int found = -1, opposite = 0, same = 0;
        leavingOf(to, [&](int j, int end) {
            if (end == from) found = j, ++opposite;
            return false;
        });
        leavingOf(from, [&](int, int end) {
            same += end == to;
            return false;
        });
        if (from == to || opposite > 1 || same > 1) plain.store(false, std::memory_order_relaxed);
        SetTwin(e, found);
    });
    if (!plain) {
        // A half-edge pairs with the latest earlier one running the other way that is still
        // unpaired and was itself left unpaired when it came.
        for (Corner& c : corners) c.twin = -1;
        std::vector<char> waiting(static_cast<std::size_t>(edgeCount), 0);
        for (int e = 0; e < edgeCount; ++e) {
            const int from = Origin(e);
            if (from < 0) continue;
            int found = -1;
            leavingOf(Origin(Next(e)), [&](int j, int end) {
                if (end != from || waiting[static_cast<std::size_t>(j)] == 0 || Twin(j) >= 0) return false;
                found = j;
                return true;
            });
            if (found >= 0) {
                SetTwin(e, found);
                SetTwin(found, e);
            } else {
                waiting[static_cast<std::size_t>(e)] = 1;
            }
        }
    }

    // A vertex's walk starts at the last half-edge leaving it, or the last border one; a vertex
    // is on a border when a border half-edge leaves or enters it. A part takes whole words of
    // border bits.
    InParts(static_cast<int>(borders.size()), [&](int word) {
        unsigned long long bits = 0;
        for (int v = 64 * word; v < std::min(64 * word + 64, vertexCount); ++v) {
            E out = -1, border = -1;
            bool onBorder = false;
            leavingOf(v, [&](int k, int) {
                if (out < 0) out = k;
                if (border < 0 && Twin(k) < 0) border = k;
                onBorder |= Twin(k) < 0 || Twin(Prev(k)) < 0;
                return false;
            });
            SetOut(v, border >= 0 ? border : out);
            if (onBorder) bits |= 1ull << (v % 64);
        }
        borders[static_cast<std::size_t>(word)] = bits;
    });
    InParts(vertexCount, [&](int v) {
        const E start = Out(v);
        if (start < 0) return;
        int n = 0;
        E e = start;
        do {
            ++n;
            e = Twin(Prev(e));
        } while (e >= 0 && e != start);
        SetValence(v, std::min(n, 65535));
    });

    heads.resize(HalfEdgeMesh::kBuckets);
    for (int b = 0; b < HalfEdgeMesh::kBuckets; ++b) heads[static_cast<std::size_t>(b)] = VertexIndex(mesh.buckets[b]);
    dirty.clear();
    postponed.clear();
    topBucket = mesh.topBucket;
    queueCount = 0;
    collapseCount = 0;
    startVertexCount = vertexCount;
    InParts(vertexCount, [this](int v) { hecollapse::CalcVBest(*this, v); });
    for (int v = 0; v < vertexCount; ++v) hecollapse::AddToQueue0(*this, v);
}

void FlatHalfEdgeMesh::Store(HalfEdgeMesh& mesh) {
    const auto vertex = [&](int i) { return i >= 0 ? &mesh.vertices[i] : nullptr; };
    const auto edge = [&](int i) { return i >= 0 ? &mesh.edges[i] : nullptr; };
    InParts(static_cast<int>(corners.size()), [&](int i) {
        const Corner& c = corners[static_cast<std::size_t>(i)];
        heEdge& e = mesh.edges[i];
        e.vertex = vertex(c.vertex);
        e.twin = edge(c.twin);
        e.next = &mesh.edges[Next(i)];
        e.face = &mesh.faces[i / 3];
        if (i % 3 == 0) mesh.faces[i / 3] = heFace{i / 3, c.vertex >= 0 ? &e : nullptr};
    });
    InParts(static_cast<int>(vertices.size()), [&](int i) {
        const Vertex& f = vertices[static_cast<std::size_t>(i)];
        const Link& l = f.link;
        heVertex& v = mesh.vertices[i];
        v.outEdge = edge(f.out);
        v.bestEdge = edge(Best(i));
        v.cost = Cost(i);
        v.valenceCount = f.valence;
        v.border = static_cast<unsigned short>(Border(i));
        v.bucket = l.bucket;
        v.queuePrev = vertex(l.prev);
        v.queueNext = vertex(l.next);
    });
    for (int b = 0; b < HalfEdgeMesh::kBuckets; ++b) mesh.buckets[b] = vertex(heads[static_cast<std::size_t>(b)]);
    mesh.dirtyVertices.SetCount(0);
    for (const int v : dirty) mesh.dirtyVertices.Add(v);
    mesh.topBucket = topBucket;
    mesh.queueCount = queueCount;
    mesh.collapseCount = collapseCount;
    mesh.startVertexCount = startVertexCount;
}

class FlatHalfEdgeMesh::PassView {
public:
    using V = FlatHalfEdgeMesh::V;
    using E = FlatHalfEdgeMesh::E;
    static constexpr V kNoVertex = FlatHalfEdgeMesh::kNoVertex;
    static constexpr E kNoEdge = FlatHalfEdgeMesh::kNoEdge;

    PassView(const FlatHalfEdgeMesh& mesh, Decision& decision) : m(mesh), d(decision) {}

    V Origin(E e) const { return m.Origin(e); }
    E Twin(E e) const { return m.Twin(e); }
    static E Next(E e) { return FlatHalfEdgeMesh::Next(e); }
    static E Prev(E e) { return FlatHalfEdgeMesh::Prev(e); }
    E Out(V v) const { return m.Out(v); }
    const comms::cVec3& Pos(V v) const { return m.Pos(v); }
    int Border(V v) const { return m.Border(v); }
    int Valence(V v) const { return m.Valence(v); }
    // The evaluated vertex's decision, in its own slot.
    bool Reusable(V) const { return d.reusable != 0; }
    E KeptBest(V) const { return d.best; }
    void TakeKept(V) { d.TakeKept(); }
    void SetBest(V, E e) { d.SetBest(e); }
    void SetCost(V, float c) { d.SetCost(c); }
    void Keep(V, bool reusable, E best, float) { d.Keep(reusable, best); }

private:
    const FlatHalfEdgeMesh& m;
    Decision& d;
};

void FlatHalfEdgeMesh::EvaluateDirty() {
    const int count = static_cast<int>(postponed.size());
    decided.resize(static_cast<std::size_t>(count));
    InParts(count, [this, count](int j) {
        // Latest marked first: the collapses that marked them touched the same records last, so
        // the most of them are still in the cache.
        const int i = count - 1 - j;
        // The records a few vertices ahead are fetched while this one waits on its own.
        if (i >= 16) {
            const std::size_t ahead = static_cast<std::size_t>(postponed[static_cast<std::size_t>(i) - 16]);
            __builtin_prefetch(&vertices[ahead]);
            __builtin_prefetch(&positions[ahead]);
        }
        if (i >= 8) {
            const int out = vertices[static_cast<std::size_t>(postponed[static_cast<std::size_t>(i) - 8])].out;
            if (out >= 0) __builtin_prefetch(&corners[static_cast<std::size_t>(out)]);
        }
        const V v = postponed[static_cast<std::size_t>(i)];
        Decision& d = decided[static_cast<std::size_t>(i)];
        d = At(v).decision;
        if (Out(v) != kNoEdge && d.Best() == kNoEdge) {
            PassView view(*this, d);
            hecollapse::CalcVBest(view, v);
        }
    });
    // The records are written here, on the thread that goes on with the queue and the collapses,
    // which read and write them next; written by the workers they would be fetched from the
    // workers' caches one by one (and on one thread the queue finds them in the cache).
    for (int i = 0; i < count; ++i) {
        if (i + 16 < count) PrefetchToWrite(&At(postponed[static_cast<std::size_t>(i) + 16]));
        Vertex& r = At(postponed[static_cast<std::size_t>(i)]);
        r.waiting = 0;
        r.decision = decided[static_cast<std::size_t>(i)];
    }
    postponed.clear();
}

void FlatHalfEdgeMesh::CollapseSomething() { hecollapse::CollapseSomething(*this); }
