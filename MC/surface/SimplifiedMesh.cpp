/*
 * Simplifies a triangle mesh by sliding vertices onto neighbours; moved vertices and vanished
 * triangles are switched off, not erased, so indices stay valid. Each vertex keeps its cheapest
 * target and the cost of that move, and waits in a bucket queue ordered by cost. Simplify takes
 * the cheapest vertex, checks its stored cost against a fresh one, collapses it and requeues its
 * neighbours. The adjacency must be built first, and a queued vertex's cost may change only while
 * it is unlinked, because the cost is what locates its bucket.
 */
#include "MC/surface/SimplifiedMesh.h"

#include "framework/platform/cLog.h"
#include "ui/tools/StoredToolData.h"

#include <cfloat>
#include <cmath>

// Compared with the result of GetCollapseCost, which is already divided by costScale, so it is not
// a length in mesh units.
float SimpLimit = 3e-5f;

namespace {

constexpr int kMinVertices = 99;
constexpr int kMaxOpposite = 16;

// A zero vector comes back unchanged, which gives a degenerate triangle a zero normal instead of a
// division by zero.
comms::cVec3 Normalised(const comms::cVec3& v) {
    const float l = v.Length();
    return l > 0 ? v / l : v;
}

} // namespace

void fast_queue::set_range(float min, float max, int n) {
    buckets.Clear();
    minCost = min;
    maxCost = max;
    for (int i = 0; i < n; ++i) buckets.Add(nullptr);
    // Starts at the last bucket, since add only ever lowers it.
    cheapest = n - 1;
}

int fast_queue::getValueIndex(float cost) const {
    const int n = buckets.NValues;
    // With 300 buckets over 0 to 0.01, a cost of 0.00505 gives 151.5 and lands in bucket 151.
    float x = (cost - minCost) * static_cast<float>(n) / (maxCost - minCost);
    // The negated comparison also catches NaN, which would otherwise reach the integer conversion;
    // it goes to bucket 0 with the negative values.
    if (!(x >= 0)) x = 0;
    if (x >= static_cast<float>(n)) return n - 1;
    return static_cast<int>(x);
}

void fast_queue::add(queue_base& item) {
    if (buckets.NValues == 0) return;
    const int b = getValueIndex(item.getCost());
    item.queuePrev = nullptr;
    item.queueNext = buckets[b];
    if (buckets[b] != nullptr) buckets[b]->queuePrev = &item;
    buckets[b] = &item;
    if (b < cheapest) cheapest = b;
}

void fast_queue::remove(queue_base& item) {
    if (buckets.NValues == 0) return;
    const int b = getValueIndex(item.getCost());
    // An item that is not queued has no previous link and heads no bucket, so removing it leaves
    // the lists as they were.
    if (item.queuePrev != nullptr) item.queuePrev->queueNext = item.queueNext;
    else if (buckets[b] == &item) buckets[b] = item.queueNext;
    if (item.queueNext != nullptr) item.queueNext->queuePrev = item.queuePrev;
    item.queueNext = item.queuePrev = nullptr;
    if (b == cheapest)
        while (cheapest < buckets.NValues && buckets[cheapest] == nullptr) ++cheapest;
}

queue_base* fast_queue::get_cheapest() {
    while (cheapest < buckets.NValues && buckets[cheapest] == nullptr) ++cheapest;
    return cheapest < buckets.NValues ? buckets[cheapest] : nullptr;
}

void fast_queue::change(queue_base& item, float cost) {
    remove(item);
    item.setCost(cost);
    add(item);
}

Simplified_Mesh::~Simplified_Mesh() {
    delete[] vertices;
    delete[] triangles;
}

// The queue is left alone; set_range empties its buckets when the next simplification estimates
// its costs.
void Simplified_Mesh::Clear() {
    delete[] vertices;
    delete[] triangles;
    vertices = nullptr;
    triangles = nullptr;
    vertexCount = triangleCount = maxVertices = maxTriangles = 0;
}

void Simplified_Mesh::SetMaxTriangles(int n) {
    delete[] triangles;
    maxTriangles = n > 0 ? n : 0;
    triangles = maxTriangles > 0 ? new TriangleSimple[maxTriangles] : nullptr;
}

void Simplified_Mesh::SetMaxVert(int n) {
    delete[] vertices;
    maxVertices = n > 0 ? n : 0;
    vertices = maxVertices > 0 ? new VertexSimple[maxVertices] : nullptr;
}

// Corners are stored unchecked, so triangles may be added before their vertices;
// CreateStructOfTriVrt checks them once both are in.
void Simplified_Mesh::AddTriangle(int a, int b, int c) {
    if (triangleCount >= maxTriangles) return;
    TriangleSimple& t = triangles[triangleCount];
    t.corners[0] = a;
    t.corners[1] = b;
    t.corners[2] = c;
    t.index = triangleCount++;
    t.active = true;
}

void Simplified_Mesh::AddVertex(const comms::cVec3& p) {
    if (vertexCount >= maxVertices) return;
    VertexSimple& v = vertices[vertexCount];
    v.index = vertexCount++;
    v.pos = p;
    v.active = true;
}

void Simplified_Mesh::CreateStructOfTriVrt() {
    for (int t = 0; t < triangleCount; ++t) {
        const int* c = triangles[t].corners;
        bool valid = true;
        for (int k = 0; k < 3; ++k) valid &= c[k] >= 0 && c[k] < vertexCount;
        if (!valid) {
            triangles[t].active = false;  // names a vertex that was never added
            continue;
        }
        // Each corner records the other two, which makes the neighbour relation symmetric;
        // Collapse relies on that to find every vertex that refers to the one it removes.
        for (int k = 0; k < 3; ++k) {
            VertexSimple& v = vertices[c[k]];
            v.index = c[k];
            v.active = true;
            v.triangles.add(t);
            v.neighbours.add(c[(k + 1) % 3]);
            v.neighbours.add(c[(k + 2) % 3]);
        }
    }
}

float GetTriQuality(Simplified_Mesh* mesh, int i0, int i1, int i2, float& longestEdge, comms::cVec3* normal) {
    const comms::cVec3 &p0 = mesh->vertices[i0].pos, &p1 = mesh->vertices[i1].pos, &p2 = mesh->vertices[i2].pos;
    const float e01 = comms::cVec3::Distance(p1, p0), e12 = comms::cVec3::Distance(p2, p1), e20 = comms::cVec3::Distance(p0, p2);
    longestEdge = std::fmax(e01, std::fmax(e12, e20));
    if (normal != nullptr) *normal = Normalised(comms::cVec3::Cross(p1 - p0, p2 - p0));
    if (longestEdge < 1e-8f) return 0;
    // Sides 3, 4 and 5 give (6 - 5) / 5 = 0.2; a triangle flattened to a line gives 0.
    return ((e01 + e12 + e20) / 2 - longestEdge) / longestEdge;
}

void Simplified_Mesh::SetNormal(TriangleSimple& t) {
    const comms::cVec3 &p0 = vertices[t.corners[0]].pos, &p1 = vertices[t.corners[1]].pos, &p2 = vertices[t.corners[2]].pos;
    t.normal = Normalised(comms::cVec3::Cross(p1 - p0, p2 - p0));
}

void Simplified_Mesh::SetVecNToTriangles() {
    for (int t = 0; t < triangleCount; ++t) SetNormal(triangles[t]);
}

// Combines the length of the move, its departure from the old faces, the change in triangle
// quality and the turning of normals. It only reads the mesh, and it needs current triangle
// normals.
float Simplified_Mesh::GetCollapseCost(int from, int to) {
    VertexSimple& a = vertices[from];
    VertexSimple& b = vertices[to];
    const comms::cVec3 d = a.pos - b.pos;
    float longest = 0;
    float qMin = 10;
    int opposite[kMaxOpposite];
    int opposites = 0;
    // First pass, over the faces as they are: finds the worst present quality and collects the far
    // corners of triangles that contain both ends.
    for (int i = 0; i < a.triangles.count(); ++i) {
        const TriangleSimple& t = triangles[a.triangles[i]];
        if (!t.active) continue;
        qMin = std::fmin(qMin, GetTriQuality(this, t.corners[0], t.corners[1], t.corners[2], longest, nullptr));
        const bool hasB = t.corners[0] == to || t.corners[1] == to || t.corners[2] == to;
        if (!hasB || opposites >= kMaxOpposite) continue;
        for (int k = 0; k < 3; ++k)
            if (t.corners[k] != from && t.corners[k] != to) opposite[opposites++] = t.corners[k];
    }
    // A vertex joined to both ends without being the far corner of a shared triangle means that
    // the move would pinch the surface. The factor does not forbid such a move, it only pushes it
    // far back in the queue.
    double fold = 1;
    for (int i = 0; i < a.neighbours.count(); ++i) {
        const int w = a.neighbours[i];
        if (!vertices[w].active || b.neighbours.find(w) < 0) continue;
        bool isOpposite = false;
        for (int k = 0; k < opposites; ++k) isOpposite |= opposite[k] == w;
        if (!isOpposite) fold = 1e7;
    }
    // Starting flipMin at 0.5 makes all turns of up to 60 degrees count alike.
    float flipMin = 0.5f, lMax = 0, qNewMin = 10, planeMax = 0;
    for (int i = 0; i < a.triangles.count(); ++i) {
        const TriangleSimple& t = triangles[a.triangles[i]];
        if (!t.active) continue;
        int c[3];
        for (int k = 0; k < 3; ++k) c[k] = t.corners[k] == from ? to : t.corners[k];
        // A triangle holding both ends would vanish in the move, so it has no new shape to judge.
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;
        comms::cVec3 n;
        const float q = GetTriQuality(this, c[0], c[1], c[2], longest, &n);
        flipMin = std::fmin(flipMin, comms::cVec3::Dot(t.normal, n));
        lMax = std::fmax(lMax, longest);
        if (q > 0) qNewMin = std::fmin(qNewMin, q);
        // The part of the move along the old normal: sliding within a flat region adds nothing
        // here, leaving the surface does.
        const float plane = comms::cVec3::Dot(d, t.normal);
        planeMax = std::fmax(planeMax, plane * plane);
    }
    // Keeps the divisor positive. A face turned by 90 degrees or more reaches this floor and costs
    // 50000 times as much as one at 0.5.
    if (flipMin < 1e-5f) flipMin = 1e-5f;
    const double dist = d.Length() + 16.0 * planeMax;
    // Worst quality before against worst after: falling from 0.3 to 0.05 gives (0.5 / 0.25)
    // squared = 4. An improvement is damped below: 0.05 to 0.3 gives 0.25, which becomes 0.4, so
    // the discount never goes beyond a fifth.
    double r = (qMin + 0.2) / (qNewMin + 0.2);
    r *= r;
    if (r < 1) r = (4 * r + 1) / 5;
    return static_cast<float>((dist + 0.1 * lMax * lMax) * r * fold / flipMin / costScale * 0.03125);
}

// A vertex without neighbours keeps target -1 and the largest float as cost, which puts it in the
// last bucket; Simplify ends when such a vertex comes up.
void Simplified_Mesh::FindBest(VertexSimple& v) {
    v.best = -1;
    v.cost = FLT_MAX;
    for (int i = 0; i < v.neighbours.count(); ++i) {
        const float c = GetCollapseCost(v.index, v.neighbours[i]);
        if (v.best == -1 || c < v.cost) {
            v.best = v.neighbours[i];
            v.cost = c;
        }
    }
}

void Simplified_Mesh::Requeue(VertexSimple& v) {
    // The vertex must be unlinked under its old cost before FindBest overwrites it, or remove
    // would search the wrong bucket.
    queue.remove(v);
    FindBest(v);
    queue.add(v);
}

void Simplified_Mesh::CalcCollapsesCostForAll() {
    costScale = 10000;
    for (int v = 0; v < vertexCount; ++v) {
        if (v % 16384 == 16383) ShowGlobalProgress("Estimating", v, vertexCount);
        FindBest(vertices[v]);
    }
    // Order inside a bucket ignores cost, so narrow buckets keep the choice close to the true
    // cheapest. 1000 vertices give 2100 buckets about 4.8e-6 wide, and a cost of 3e-5 falls in
    // bucket 6.
    queue.set_range(0, 0.01f, 2 * vertexCount + 100);
    for (int v = 0; v < vertexCount; ++v) queue.add(vertices[v]);
}

void Simplified_Mesh::Collapse(int ui) {
    VertexSimple& u = vertices[ui];
    const int vi = u.best;
    if (vi < 0) return;
    VertexSimple& v = vertices[vi];
    for (int i = 0; i < u.triangles.count(); ++i) {
        TriangleSimple& t = triangles[u.triangles[i]];
        if (!t.active) continue;
        if (t.corners[0] == vi || t.corners[1] == vi || t.corners[2] == vi) {
            t.active = false;
            // The triangle stays in the set of the moved vertex, because the loop is walking that
            // set.
            for (int k = 0; k < 3; ++k)
                if (t.corners[k] != ui) vertices[t.corners[k]].triangles.del(t.index);
        } else {
            for (int k = 0; k < 3; ++k)
                if (t.corners[k] == ui) t.corners[k] = vi;
            v.triangles.add(t.index);
        }
    }
    // Hands the neighbours over to the target in both directions; the target itself only forgets
    // the moved vertex, so it never becomes its own neighbour.
    for (int i = 0; i < u.neighbours.count(); ++i) {
        const int w = u.neighbours[i];
        vertices[w].neighbours.del(ui);
        if (w == vi) continue;
        vertices[w].neighbours.add(vi);
        v.neighbours.add(w);
    }
    u.active = false;
    // Normals of the reshaped triangles come before the requeueing below, since the costs are
    // measured against them.
    for (int i = 0; i < u.triangles.count(); ++i) {
        TriangleSimple& t = triangles[u.triangles[i]];
        if (t.active) SetNormal(t);
    }
    // The target is among these neighbours and is refreshed too. Vertices further out may keep
    // outdated costs, which Simplify detects when they come up.
    for (int i = 0; i < u.neighbours.count(); ++i) {
        VertexSimple& w = vertices[u.neighbours[i]];
        if (w.active) Requeue(w);
    }
}

void Simplified_Mesh::Simplify() {
    // Normals first: the cost estimate reads them.
    SetVecNToTriangles();
    CalcCollapsesCostForAll();
    // The progress of the reduction goes to the program's log, not to a file of its own.
    int remaining = vertexCount, reference = 30000;
    if (vertexCount <= kMinVertices) return;
    for (int k = 0;; ++k) {
        if (k % 8192 == 8191) ShowGlobalProgress("Simplification", k, vertexCount - kMinVertices);
        VertexSimple* u = static_cast<VertexSimple*>(queue.get_cheapest());
        if (u == nullptr || u->best == -1) return;
        float c = GetCollapseCost(u->index, u->best);
        // The stored cost is out of date: requeue the vertex under its fresh cost and ask again,
        // since another may now be cheaper.
        while (std::fabs(c - u->cost) > 1e-6f) {
            Requeue(*u);
            u = static_cast<VertexSimple*>(queue.get_cheapest());
            if (u == nullptr || u->best == -1) return;
            c = GetCollapseCost(u->index, u->best);
        }
        // Logs once every 50 collapses. With 40000 vertices the first entry appears at 29950
        // remaining; a mesh that starts at or below that logs at once.
        if (reference - remaining >= 50) {
            reference = remaining;
            comms::cLog::Message("%d %f", remaining, c);
        }
        Collapse(u->index);
        // Collapse leaves this vertex's own cost untouched, so its bucket can still be found here.
        queue.remove(*u);
        u->active = false;
        if (c > SimpLimit) return;
        if (--remaining == kMinVertices) return;
    }
}
