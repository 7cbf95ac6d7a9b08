/// `PointerRecords`: the records view of a `HalfEdgeMesh`'s own pointer records, through which
/// the reduction steps of HalfEdgeCollapseSteps.h run on the mesh as it stands.
#pragma once

#include "MC/surface/HalfEdgeMesh.h"
#include "MC/surface/HalfEdgeMeshFlat.h"

// Forwards every query and update of a reduction step to the linked vertex, edge and face records,
// with plain pointers as handles and null for none. The bucket heads, counters and dirty list live
// in the mesh, so two views of one mesh share them, and const methods still write through. Each
// setter stores one field only: the caller sets both twins, and keeps queue links, bucket and
// counters in step.
struct PointerRecords {
    using V = heVertex*;
    using E = heEdge*;
    static constexpr V kNoVertex = nullptr;
    static constexpr E kNoEdge = nullptr;

    HalfEdgeMesh& mesh;

    // A step on the records leaves the index arrays behind.
    explicit PointerRecords(HalfEdgeMesh& m) : mesh(m) { mesh.flatCopy.reset(); }

    V Origin(E e) const { return e->vertex; }
    void SetOrigin(E e, V v) const { e->vertex = v; }
    E Twin(E e) const { return e->twin; }
    void SetTwin(E e, E t) const { e->twin = t; }
    E Next(E e) const { return e->next; }
    // Holds only for triangles, where two steps forward are the same as one step back.
    E Prev(E e) const { return e->next->next; }
    // A null edge marks the face as removed; its half-edges keep their links.
    void RemoveFace(E h) const { h->face->edge = nullptr; }

    E Out(V v) const { return v->outEdge; }
    void SetOut(V v, E e) const { v->outEdge = e; }
    const comms::cVec3& Pos(V v) const { return v->pos; }
    int Border(V v) const { return v->border; }
    int Valence(V v) const { return v->valenceCount; }
    void SetValence(V v, int n) const { v->valenceCount = static_cast<unsigned short>(n); }
    E Best(V v) const { return v->bestEdge; }
    void SetBest(V v, E e) const { v->bestEdge = e; }
    float Cost(V v) const { return v->cost; }
    void SetCost(V v, float c) const { v->cost = c; }
    // Computed from the stored cost, so it can differ from Bucket(v) until the vertex is queued
    // again.
    int BucketOfCost(V v) const { return HalfEdgeMesh::BucketOf(v->cost); }
    static void ClearDecision(V v) {
        v->bestEdge = nullptr;
        v->cost = 0;
    }
    // The records keep no evaluation for the next one.
    static void Keep(V, bool, E, float) {}
    // With false for every vertex, a caller that asks first evaluates afresh and never needs
    // KeptBest.
    static bool Reusable(V) { return false; }
    static E KeptBest(V) { return nullptr; }
    static void TakeKept(V) {}
    static void FanChanged(V) {}

    int Bucket(V v) const { return v->bucket; }
    void SetBucket(V v, int b) const { v->bucket = b; }
    V QPrev(V v) const { return v->queuePrev; }
    void SetQPrev(V v, V p) const { v->queuePrev = p; }
    V QNext(V v) const { return v->queueNext; }
    void SetQNext(V v, V n) const { v->queueNext = n; }
    // Returned by reference so that a step can replace the list head in place.
    V& Head(int b) const { return mesh.buckets[b]; }
    static void PrefetchQueueNeighbours(V) {}
    static void PrefetchQueued(V) {}
    int& TopBucket() const { return mesh.topBucket; }
    int& QueueCount() const { return mesh.queueCount; }
    int& CollapseCount() const { return mesh.collapseCount; }
    int StartVertexCount() const { return mesh.startVertexCount; }

    int DirtyCount() const { return mesh.dirtyVertices.Count(); }
    // The list holds vertex indices, turned back into pointers here on each call.
    V DirtyAt(int i) const { return &mesh.vertices[mesh.dirtyVertices[i]]; }
    void AddDirty(V v) const { mesh.dirtyVertices.Add(static_cast<int>(v->index)); }
    void ClearDirty() const { mesh.dirtyVertices.SetCount(0); }
    void EvaluateDirty() const { mesh.EvaluateDirty(); }
};
