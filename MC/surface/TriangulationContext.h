/// `TriangulationContext`: the shared-vertex triangle mesh of a whole volume surface. Vertices on
/// a lattice edge exist once, whichever cell produced them; the record's members are filled and
/// read directly by its owner (decimation, export, components, retopology).
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "MC/surface/EdgeForCollapse.h"
#include "framework/core/DWORDS2.h"
#include "framework/core/UnlimitedBitset.h"
#include "framework/core/cMat4.h"
#include "framework/core/cSeg.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

#include <type_traits>

/// Face entries: bits 0-27 the vertex, bits 28-30 the face-plane bits of the density filler.
constexpr int kFaceVertexMask = 0x0FFFFFFF;

struct TriangulationContext {
    TriangulationContext() = default;
    TriangulationContext(const TriangulationContext&) = delete;
    TriangulationContext& operator=(const TriangulationContext&) = delete;

    /// Empties the bit sets, frees `Verts`, `Faces` and `EdgeVerts`; normals, clusters and the
    /// queue level stay, and so do the bucket counts.
    void Clear();
    /// Appends the container's positions and its polygons fan-triangulated; the position indices
    /// are kept as they are, so the context is filled from empty. Any container with the
    /// `Positions` / `Raw` layout of the mesh container serves.
    template <class Mesh> void FromRawMesh(Mesh* mesh);
    /// Appends a surface "mtl", an object "mesh", the live triangles (numbered after the
    /// container's positions) and then every vertex to the container.
    template <class Mesh> void ToRawMesh(Mesh* mesh) const;
    /// Corner-angle weighted unit normals of every vertex; zero for a vertex in no face.
    void CalcNormals();
    /// Unit normal of the triangle (P_i, P_j, P_k); zero for a degenerate one.
    comms::cVec3 GetFNormal(int i, int j, int k) const;
    /// One connected-component number per vertex in `VertCluster` (faces joined across shared
    /// edges, numbered in order of their lowest face), -1 for a vertex in no face.
    void SetupClusters();
    /// Keeps only the component with the most faces (the first of equal ones), renumbering the
    /// kept vertices; normals, clusters, bit sets and edges then no longer match.
    void ExtractMostPart();
    /// The edge under the mouse pointer as two vertex indices, the end farther from the pick ray
    /// first; (-1, -1) when the ray meets no live face.
    DWORDS2 Pick() const;
    /// The same for a given ray (its start and direction; both edge and ray taken as lines).
    DWORDS2 PickEdge(const comms::cSeg& ray) const;

    // Edge table, collapse costs and the collapse itself.

    /// Clears the bit sets, rebuilds `Edges` from `Faces` (a third face of an edge overwrites
    /// the second) and marks the vertices of one-face edges in `BorderVerts`.
    void CreateCollaptor();
    /// Appends the faces around v, walking from `edge` (which contains v) both ways on a border.
    void GetFacesAroundVertex(DWORDS2 edge, int v, FaceFan& out);
    /// Walks the fan around b from edge (a, b), leaving face `from` behind; true when it came
    /// back to its first edge (at most 20 steps).
    bool RunAroundVertex(int a, int b, int from, FaceFan& out);
    /// The faces of `edge` and the fans of a through their other sides.
    void GetFacesAroundVertex2(DWORDS2 edge, int a, FaceFan& out);
    /// Bit 0: a may not collapse into b, bit 1: b not into a (a fold-over, a link vertex besides
    /// the wings, or a fan longer than the lists hold); raises devA/devB to the largest normal
    /// deviation of each direction.
    int CheckTopoConstraints(int a, int b, float& devA, float& devB);
    /// Computes both costs of the edge (smaller index first); a refused direction costs 1000.
    void CalcCollapseWeights(EdgeForCollapse& e, DWORDS2 edge);
    /// min(1, the smallest 1 - cos of the face's corner angles) with corner a taken as b
    /// (a = b = -1 replaces nothing); 1 for a face that loses a corner.
    float GetTriQuality(int face, int a, int b) const;
    /// (lowest quality around v now, with a taken as b), each + 0.05.
    comms::cVec2 GetMinQualityChangeNearEdge(DWORDS2 edge, int v, int a, int b);
    /// Merges vertex a into vertex b (b keeps its position); `e` is the entry of edge {a, b}.
    void CollapseEdge(const EdgeForCollapse& e, int a, int b);
    /// True when every face the edge's entries name contains one of its two vertices.
    bool CheckEFC(DWORDS2 edge);
    /// Drops removed vertices and faces and renumbers the rest; the edge table, bit sets and
    /// normals no longer match afterwards.
    void RemoveDisabled();
    /// One pass of flips of long edges between nearly coplanar faces.
    void OptimizeTriangulation();

    // Choosing collapses: the cost queue, the sampling choosers and their worker threads.

    void AddToQueue(int from, int to, float cost);
    /// Queues (first, second, WeightA) when both costs are positive.
    void AddToQueue(EdgeForCollapse& e, DWORDS2 edge);
    /// Queues the edges of one random live face (nothing after 200 removed draws).
    void AddToQueue();
    void InitialEstimation();
    /// Performs the cheapest current queued collapse below the cost 1000; false when none is left.
    bool GetFromQueue();
    /// The cheapest valid collapse among the edges of `samples` random live faces, not performed;
    /// false when there is none.
    bool FindEdgeToCollapse(int& from, int& to, int samples);
    /// Finds (30 samples or 10 cost computations a pass) and performs one collapse; false when none.
    bool CollapseSomeEdge();
    /// Performs one collapse chosen by all reduction threads; false when repeated rounds find none.
    bool CollapseSomeEdgeMT();
    /// One sampling record per processor (at most 32), a worker thread for every record but the first.
    void StartThreads();
    void EndThreads();
    /// Stops the workers, compacts, rebuilds the edge table and starts new workers.
    void ReMesh();

    // Percentage targets.

    /// Reduces by `percent` % with the context's own collapses and threads (the dialog first with
    /// `ask`); returns the percentage used, 0 when cancelled or 0.
    float CollapsePercent2(float percent, bool ask);
    /// The same target through a half-edge mesh.
    float CollapsePercent(float percent, bool ask);

    /// Loads the model at `path` into this empty context, runs the interactive collapse view until
    /// Escape and saves the result as the path without its extension + "_simp.obj"; returns at
    /// once when the model cannot be loaded.
    void CollapseInteractive(const char* path);

    DynArray<int, 15> Faces;                // three entries per triangle
    DynArray<comms::cVec3, 15> Verts;
    DynArray<comms::cVec3, 15> Normals;     // valid right after `CalcNormals`
    DynArray<int, 15> VertCluster;          // component per vertex, -1 in no face
    uni_hash<unsigned int, cube_EDGE, 3517, 512> EdgeVerts;  // lattice edge -> vertex
    UnlimitedBitset DeadFaces, DeadVerts, BorderVerts;
    uni_hash<CollaptQueue, int, 3517, 512> Queue;            // cost level -> queued collapse
    int QueueLevel = 0;                                      // lowest level that may hold entries
    uni_hash<EdgeForCollapse, DWORDS2, 3517, 512> Edges;     // (smaller, larger vertex) -> entry
};

class VolumeObject;
/// Gives a context without bucket table half as many `EdgeVerts` buckets as v's cell meshes have
/// vertices (80 per surface cell when none is meshed), plus 500; a table in use keeps its count.
void SizeEdgeVerts(VolumeObject& v, TriangulationContext& ctx);

template <class Mesh> void TriangulationContext::FromRawMesh(Mesh* mesh) {
    for (int i = 0; i < mesh->Positions.Count(); ++i) Verts.Add(mesh->Positions[i]);
    const int n = mesh->Raw.Count();
    for (int at = 0; at < n;) {
        const int corners = mesh->Raw[at][0];
        if (corners < 0 || corners >= n - at) break;  // a record running past the list ends the walk
        for (int k = 2; k < corners; ++k) {
            Faces.Add(mesh->Raw[at + 1][0]);
            Faces.Add(mesh->Raw[at + k][0]);
            Faces.Add(mesh->Raw[at + k + 1][0]);
        }
        at += corners + 1;
    }
}

template <class Mesh> void TriangulationContext::ToRawMesh(Mesh* mesh) const {
    typename std::remove_reference<decltype(mesh->Materials[0])>::type surface;
    surface.Name = "mtl";
    mesh->Materials.Add(surface);
    typename std::remove_reference<decltype(mesh->Objects[0])>::type object;
    object.Name = "mesh";
    object.Transform = comms::cMat4::Identity;
    const int o = mesh->Objects.Count();
    mesh->Objects.Add(object);
    const int base = mesh->Positions.Count();
    using Record = typename std::remove_reference<decltype(mesh->Raw[0])>::type;
    for (int f = 0; f + 2 < Faces.NValues; f += 3) {
        if (DeadFaces.get(f / 3)) continue;
        Record head;
        head[0] = 3;
        head[1] = 0;
        head[2] = o;
        mesh->Raw.Add(head);
        for (int k = 0; k < 3; ++k) {
            Record corner;
            corner[0] = base + Faces[f + k];
            corner[1] = -1;
            corner[2] = -1;
            mesh->Raw.Add(corner);
        }
    }
    for (int i = 0; i < Verts.NValues; ++i) mesh->Positions.Add(Verts[i]);
}
