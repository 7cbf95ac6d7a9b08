// Copying a half-edge mesh into index arrays and back, and the parallel evaluation passes on them.
#include "MC/surface/HalfEdgeMeshFlat.h"

#include "MC/surface/HalfEdgeCollapseSteps.h"
#include "ui/tools/OptionsState.h"

#include <tbb/blocked_range.h>
#include <tbb/parallel_for.h>
#include <tbb/task_arena.h>

#include <algorithm>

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

template <class F>
void FlatHalfEdgeMesh::InParts(int count, F eval) {
    const int n = std::clamp(AppOptionsFrameState::NumProcessors, 1, HalfEdgeMesh::kMaxParts);
    if (n < 2 || count < 512) {
        for (int i = 0; i < count; ++i) eval(i);
        return;
    }
    tbb::task_arena arena(n);
    arena.execute([&] {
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
    links.resize(static_cast<std::size_t>(vertexCount));
    seen.assign(static_cast<std::size_t>(vertexCount), 0);
    InParts(edgeCount, [&](int i) {
        const heEdge& e = mesh.edges[i];
        corners[static_cast<std::size_t>(i)] = Corner{VertexIndex(e.vertex), EdgeIndex(mesh, e.twin)};
    });
    InParts(vertexCount, [&](int i) {
        const heVertex& v = mesh.vertices[i];
        positions[static_cast<std::size_t>(i)] = v.pos;
        vertices[static_cast<std::size_t>(i)] =
            Vertex{EdgeIndex(mesh, v.outEdge), EdgeIndex(mesh, v.bestEdge), v.cost, v.valenceCount, v.border};
        links[static_cast<std::size_t>(i)] = Link{v.bucket, VertexIndex(v.queuePrev), VertexIndex(v.queueNext)};
    });
    heads.resize(HalfEdgeMesh::kBuckets);
    for (int b = 0; b < HalfEdgeMesh::kBuckets; ++b) heads[static_cast<std::size_t>(b)] = VertexIndex(mesh.buckets[b]);
    dirty.clear();
    for (int i = 0; i < mesh.dirtyVertices.Count(); ++i) dirty.push_back(mesh.dirtyVertices[i]);
    topBucket = mesh.topBucket;
    queueCount = mesh.queueCount;
    collapseCount = mesh.collapseCount;
    startVertexCount = mesh.startVertexCount;
}

void FlatHalfEdgeMesh::Store(HalfEdgeMesh& mesh) {
    const auto vertex = [&](int i) { return i >= 0 ? &mesh.vertices[i] : nullptr; };
    const auto edge = [&](int i) { return i >= 0 ? &mesh.edges[i] : nullptr; };
    InParts(static_cast<int>(corners.size()), [&](int i) {
        const Corner& c = corners[static_cast<std::size_t>(i)];
        heEdge& e = mesh.edges[i];
        e.vertex = vertex(c.vertex);
        e.twin = edge(c.twin);
        if (i % 3 == 0 && c.vertex < 0) mesh.faces[i / 3].edge = nullptr;
    });
    InParts(static_cast<int>(vertices.size()), [&](int i) {
        const Vertex& f = vertices[static_cast<std::size_t>(i)];
        const Link& l = links[static_cast<std::size_t>(i)];
        heVertex& v = mesh.vertices[i];
        v.outEdge = edge(f.out);
        v.bestEdge = edge(f.best);
        v.cost = f.cost;
        v.valenceCount = f.valence;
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
}

void FlatHalfEdgeMesh::StoreEvaluations(HalfEdgeMesh& mesh) {
    InParts(static_cast<int>(vertices.size()), [&](int i) {
        const Vertex& f = vertices[static_cast<std::size_t>(i)];
        heVertex& v = mesh.vertices[i];
        v.bestEdge = f.best >= 0 ? &mesh.edges[f.best] : nullptr;
        v.cost = f.cost;
    });
}

void FlatHalfEdgeMesh::EvaluateAll() {
    InParts(static_cast<int>(vertices.size()), [this](int v) { hecollapse::CalcVBest(*this, v); });
}

void FlatHalfEdgeMesh::EvaluateDirty() {
    hecollapse::DistinctIndices(dirty, DirtyCount(), seen, postponed);
    InParts(static_cast<int>(postponed.size()), [this](int i) {
        const V v = postponed[static_cast<std::size_t>(i)];
        if (Out(v) != kNoEdge && Best(v) == kNoEdge) hecollapse::CalcVBest(*this, v);
    });
}

void FlatHalfEdgeMesh::CollapseSomething() { hecollapse::CollapseSomething(*this); }
