/// `HalfEdgeMesh`: a triangle mesh in half-edge form that reduces itself by quadric-error
/// half-edge collapses, and reads the result out into a triangulation context or a mesh container.
/// Build it once (`CreateFromTC`, or `AddGeometry` per source and one `FinalizeCreation`), collapse,
/// read out, destroy. Only the calling thread changes it; evaluations run in parallel parts.
/// Building and `CollapsePercent` run on a copy in index arrays (HalfEdgeMeshFlat.h), quicker to
/// walk, and leave the records as the same steps on the records would.
#pragma once

#include "ClassEngine/containers/BigDynArray.h"
#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec3.h"

#include <memory>
#include <vector>

class FlatHalfEdgeMesh;
struct TriangulationContext;
struct heEdge;
struct heFace;
namespace comms {
class cMeshConatainer;
}

struct heVertex {
    int bucket;                  // queue bucket holding the vertex, -1 when not queued
    heVertex* queuePrev;
    heVertex* queueNext;
    unsigned int index;          // place in the vertex array
    comms::cVec3 pos;
    heEdge* bestEdge;            // cheapest legal collapse from here; null: none, or to be recomputed
    float cost;                  // cost of bestEdge; the largest float when none was found
    unsigned short valenceCount; // stored valence, kept up to date by the collapses
    unsigned short border;       // 1 on an open boundary
    heEdge* outEdge;             // one outgoing half-edge (the border one on a border); null once removed

    /// Half-edges of the walk around the vertex from `outEdge` (its triangle count).
    int valence() const;
};

struct heEdge {
    heVertex* vertex;  // origin; null once the triangle is removed
    heEdge* twin;      // null on an open boundary
    heEdge* next;      // next half-edge of the same triangle
    heFace* face;
};

struct heFace {
    int index;
    heEdge* edge;  // first half-edge; null once removed
};

/// Flag of the collapse quadric, clear at start: while set, every triangle also counts as thick
/// within its own plane, so a vertex's quadric resists moves across the triangle's two edges at
/// the vertex as much as moves off its plane, and a collapse in a flat region costs by how far it
/// moves the vertex instead of next to nothing. The cross field clears it before building its mesh.
extern bool ThickTris;

/// Symmetric 3 x 3 matrix.
struct sMatrix3D {
    double xx, xy, xz, yy, yz, zz;

    /// d^T Q d in double precision.
    double Form(const comms::cVec3& d) const {
        const double x = d.x, y = d.y, z = d.z;
        return xx * x * x + yy * y * y + zz * z * z + 2 * (xy * x * y + xz * x * z + yz * y * z);
    }
};

struct heObject {
    int faceCount = 0;  // consecutive triangles of the object
    comms::cStr name;
};

class HalfEdgeMesh {
public:
    /// Buckets of the collapse queue; bucket 15999 holds the cheapest vertices.
    static constexpr int kBuckets = 16000;
    /// Most parts the evaluation jobs are split into.
    static constexpr int kMaxParts = 128;

    using Job = void (*)(HalfEdgeMesh* mesh, int part, int parts, void* param);

    HalfEdgeMesh();
    ~HalfEdgeMesh();
    HalfEdgeMesh(const HalfEdgeMesh&) = delete;
    HalfEdgeMesh& operator=(const HalfEdgeMesh&) = delete;

    // Creation.

    /// Builds an empty mesh from the context's positions and triangles and prepares the queue.
    void CreateFromTC(TriangulationContext* ctx);
    /// Appends the context's vertices and triangles as a new object (empty name for null);
    /// connectivity waits for `FinalizeCreation`.
    void AddGeometry(TriangulationContext* ctx, const char* name);
    /// Builds half-edges, faces and twins of everything added and prepares the queue.
    void FinalizeCreation();

    // Reduction.

    /// At most one legal collapse, the cheapest available (up to 21 attempts).
    void CollapseSomething();
    /// Removes the fraction `percent` of the triangles (asking for it first with `ask`, where
    /// `percent` enters as the percentage shown); `percent` leaves as a percentage.
    void CollapsePercent(float& percent, bool ask);
    /// No thread outlives an operation; nothing to end.
    void EndThreads() {}

    // Read-out.

    /// Replaces the context's contents by the mesh (all vertices unless `liveOnly`, live triangles).
    void ExtractMesh(TriangulationContext* ctx, bool liveOnly);
    /// Appends the live triangles, one object per added geometry, to a container without positions.
    void ToRawMesh(comms::cMeshConatainer* mesh);

    // Queue and evaluation steps.

    /// The quadric of the planes of the triangles around v, weighted by twice their area (with
    /// `ThickTris`, the planes across their edges at v as well).
    void CalcQ(heVertex* v, sMatrix3D& q);
    void CalcVBest(heVertex* v);
    bool CheckCollapsePossibility(heEdge* e);
    bool CheckTopoCollapsePossibility(heEdge* e);
    void AddToQueue0(heVertex* v);
    void MarkDirtyVertex(heVertex* v);
    /// The half-edge of the cheapest queued collapse, or null when the queue is empty.
    heEdge* GetVCheapest();
    void CollapseEdge(heEdge* e);
    /// Runs job(this, part, parts, param) for every part on TBB workers and waits for all.
    void RunMT(Job job, void* param);
    static void CalcVPostponed(HalfEdgeMesh* mesh, int part, int parts, void* param);
    /// Queue bucket of a cost: 15999 for c <= 0, else 1000 - trunc(200 ln c) within 0 .. 15999.
    static int BucketOf(float cost);

    // Operations of the interactive collapse view.

    heEdge* GetVCheapest2();
    void UpdateVisHash();
    void AddToQueue(heVertex* v);
    /// The live half-edge from vertex `from` to vertex `to`, or null.
    heEdge* Find(int from, int to);
    float CalcQWeight(heEdge* e);

    BigDynArray<heVertex, 15, 1024> vertices;
    BigDynArray<heEdge, 15, 1024> edges;
    BigDynArray<heFace, 15, 1024> faces;
    comms::cList<int> liveVertices;
    comms::cList<heObject> objects;
    BigDynArray<int, 15, 1024> indices;
    int startVertexCount = 0;
    int collapseCount = 0;
    int topBucket = 0;
    heVertex* buckets[kBuckets];
    int queueCount = 0;
    comms::cList<int> dirtyVertices;

private:
    friend struct PointerRecords;
    void AppendVertices(TriangulationContext* ctx);
    // Steps 2-8 of creation over every entry of `indices`.
    void BuildConnectivity();
    void Unlink(heVertex* v);
    // Evaluates again, in parallel parts, each vertex of `dirtyVertices` still waiting for it.
    void EvaluateDirty();
    // The distinct entries of `dirtyVertices`, first occurrences in order, for the parallel pass.
    std::vector<int> postponed;
    std::vector<char> seen;  // a clear flag per vertex between passes
    // The mesh on index arrays, equal to the records while no step has run on the records.
    std::unique_ptr<FlatHalfEdgeMesh> flatCopy;
};

/// Shows the reduction dialog with `percent` (a percentage); on OK `percent` becomes the chosen
/// percentage / 100 and the result says whether it is not 0; false on cancel, `percent` unchanged.
bool AskDecPercent(float& percent, int polycount);
/// No decimation preview exists: false, nothing drawn.
bool ShowSimpPreview();
