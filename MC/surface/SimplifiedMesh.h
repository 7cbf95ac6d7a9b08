/// `Simplified_Mesh`: reduces a welded triangle mesh by moving vertices onto neighbours, cheapest
/// first (its own bucket queue `fast_queue`), until the cheapest move costs more than `SimpLimit`
/// or 99 vertices are left. Reserve, add triangles and vertices, `CreateStructOfTriVrt`,
/// `Simplify`, then read the positions and the active triangles.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/reflection/set_of_int.h"
#include "framework/core/cVec3.h"

/// The cost above which `Simplify` stops (the move that crosses it is still made).
extern float SimpLimit;

struct queue_base {
    virtual ~queue_base() = default;
    virtual float getCost() { return 0; }
    virtual void setCost(float) {}
    queue_base* queueNext = nullptr;
    queue_base* queuePrev = nullptr;
};

struct VertexSimple : queue_base {
    float getCost() override { return cost; }
    void setCost(float c) override { cost = c; }

    int index = 0;
    comms::cVec3 pos;
    set_of_int neighbours;  // vertices joined by a triangle edge
    set_of_int triangles;   // triangles using the vertex
    int best = -1;          // the vertex it would move onto
    float cost = 0;
    bool active = true;
};

struct TriangleSimple {
    int corners[3] = {0, 0, 0};
    int index = 0;
    comms::cVec3 normal;
    bool active = true;
};

/// A bucket queue over the cost range [min, max); costs beyond fall into the last bucket, and
/// within a bucket the item added last comes first.
struct fast_queue {
    ~fast_queue() { buckets.Clear(); }
    void set_range(float min, float max, int n);
    int getValueIndex(float cost) const;
    void add(queue_base& item);
    /// The item's cost must not have changed since it was added.
    void remove(queue_base& item);
    /// The first item of the lowest non-empty bucket; null when the queue is empty.
    queue_base* get_cheapest();
    void change(queue_base& item, float cost);

    float minCost = 0;
    float maxCost = 1;
    int cheapest = 0;
    DynArray<queue_base*, 15> buckets;
};

class Simplified_Mesh {
public:
    Simplified_Mesh() = default;
    virtual ~Simplified_Mesh();
    Simplified_Mesh(const Simplified_Mesh&) = delete;
    Simplified_Mesh& operator=(const Simplified_Mesh&) = delete;

    /// Forgets the arrays and counts (on a freshly constructed simplifier).
    void Clear();
    void SetMaxTriangles(int n);
    void SetMaxVert(int n);
    /// Adds a triangle or a vertex; nothing beyond the reserved count.
    void AddTriangle(int a, int b, int c);
    void AddVertex(const comms::cVec3& p);
    /// Vertex-triangle and vertex-vertex adjacency of the added triangles.
    void CreateStructOfTriVrt();
    void Simplify();

    void SetVecNToTriangles();
    void CalcCollapsesCostForAll();
    /// Cost of moving vertex `from` onto vertex `to`.
    virtual float GetCollapseCost(int from, int to);
    /// Moves vertex v onto its best target and refreshes the costs of its neighbours.
    void Collapse(int v);

    int maxVertices = 0;
    int maxTriangles = 0;
    fast_queue queue;
    int vertexCount = 0;
    int triangleCount = 0;
    VertexSimple* vertices = nullptr;
    TriangleSimple* triangles = nullptr;
    float costScale = 10000;

private:
    void FindBest(VertexSimple& v);
    void Requeue(VertexSimple& v);
    void SetNormal(TriangleSimple& t);
};

/// Quality ((half the perimeter) - longest) / longest of triangle (i0, i1, i2): 0.5 equilateral,
/// 0 degenerate (longest edge below 1e-8); `longestEdge` gets the longest edge and `normal`,
/// when given, the normalised (p1 - p0) x (p2 - p0).
float GetTriQuality(Simplified_Mesh* mesh, int i0, int i1, int i2, float& longestEdge, comms::cVec3* normal);
