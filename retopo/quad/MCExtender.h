/// `MCExtender`: the cluster remesher's tables of a triangle work mesh (vertices, faces, edges,
/// neighbour ranges, clusters, a grid of face centres), the editing tables of an output polygon
/// mesh (`faceList`, `vnv`, `fone`) with their local edits, and the surface fitting that projects
/// output points onto the volume or the work mesh. `McEx` is the one instance the remesher uses.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/cList.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/DWORDS2.h"
#include "framework/core/cVec3.h"

class VolumeObject;
namespace comms {
class cMeshConatainer;
}

struct ExtVertex {
    comms::cVec3 dir;
    int nbrStart;
    /// The neighbour count; its bitwise complement while `CollectInRadius` has the vertex marked.
    int nbrCount;
};

struct ExtFace {
    comms::cVec3 normal;
    comms::cVec3 center;
    int polyStart;
    int adj[3];
    short cluster;
    short mark;
};

struct ExtEdge {
    int face0;
    int face1;
    int startVert, endVert;
};

struct ExtCluster {
    comms::cVec3 normal;
    comms::cVec3 center;
    int face = 0;
    float contactDist = 1000000.0f;
    unsigned int color = 0;
    int parent = -1;
    int symm = 0;
    comms::cVec3 mean;
    int faceCount = 0;
    float bestDist = 0;
    int bestFace = 0;
};

class MCExtender {
public:
    /// Cluster indices live in a 16-bit field with -1 for none: seeding stops below this.
    static constexpr int kMaxClusters = 32767;

    MCExtender();
    ~MCExtender();
    MCExtender(const MCExtender&) = delete;
    MCExtender& operator=(const MCExtender&) = delete;

    comms::cMeshConatainer* mesh = nullptr;
    comms::cList<ExtVertex> verts;
    comms::cList<ExtFace> faces;
    comms::cList<ExtEdge> edges;
    comms::cList<int> vnvList;
    comms::cList<ExtCluster> clusters;
    int spacedRounds = 0;
    float spacedStep = 16;
    VolumeObject* volume = nullptr;
    uni_hash<int, int, 3517, 512> vnv;
    uni_hash<int, int, 3517, 512> faceList;
    uni_hash<int, DWORDS2, 3517, 512> fone;
    uni_hash<int, tri_DWORD, 3517, 512> faceGrid;

    // The work mesh and its clusters.
    void Clear();
    void CreateVnVList(comms::cMeshConatainer& work);
    comms::cVec3 CalcFaceCenter(int face);
    void SmoothNormals(int passes);
    /// The face whose centre is nearest p and nearer than radius, or -1.
    int FindClosestFace(comms::cVec3 p, float radius);
    /// False when a seed could not be placed within the bound on tries (nothing more seeded).
    bool AddRandomClusters(int count);
    bool AddNextCluster();
    void AddSpacedClusters(float step);
    void ExpandClusters();
    void ClearClustersMarkers();
    void ReArrangeClustersCenters();
    /// True when the iterations are over: the quad mesh was merged into the retopology mesh, or a
    /// step failed, was reported and merged nothing. False while coverage is not yet stable.
    bool ExtractMesh(comms::cMeshConatainer* out);
    // Helpers the driver does not call.
    void CreateTField(int);
    void DrawTField();
    void CollectNearFaces(int face, comms::cList<int>& out, const comms::cVec3& centre, float radius, int depth);
    float GetFaceCurvature(int face);

    // The editing tables of an output polygon mesh.
    int raw_to_FaceList(comms::cMeshConatainer* m);
    void FaceList_to_raw(comms::cMeshConatainer* m);
    void create_vnv(comms::cMeshConatainer* m);
    void create_fone(comms::cMeshConatainer* m);
    int get_face_symm_vertex(comms::cMeshConatainer* m, int face, int vertex, int code);
    bool split_face(int face, int a, int b, int newFace);
    bool split_face_symm(comms::cMeshConatainer* m, int face, int a, int b, int newFace, int code);
    void collapse_edge(int a, int b);

    // Surface fitting.
    float FindBestLocationForVertex(int& hint, comms::cVec3 p);
    float FindBestLocationForVertex(int& hint, comms::cVec3 p, comms::cVec3 n, comms::cVec3& out);
    void CollectInRadius(comms::cVec3 centre, float r2, int vertex, DynArray<int, 15>& out, int depth);
    void EndCollect(DynArray<int, 15>& list);
    void SmoothMesh(comms::cMeshConatainer* m, DynArray<int, 15>& hints, float t, bool project);
    void SubdivMesh(comms::cMeshConatainer* m, DynArray<int, 15>& hints);

    /// Counts how many consecutive extractions found every face covered.
    static inline int nzero = 0;

private:
    int AddCluster(int face, comms::cVec3 normal, comms::cVec3 center, int parent, int symm);
};

/// The remesher's one instance, alive for the whole run.
extern MCExtender McEx;
/// The work mesh of the last `MakeQuads` (owned there).
extern comms::cMeshConatainer* rm;
/// Bound on the queue pops of one growth pass.
extern int maxClustSteps;

/// The values of key in a table, in chain order; their number.
template <class Table, class Key>
int TableValues(Table& table, Key key, DynArray<int, 15>& out) {
    out.NValues = 0;
    hash_context ctx;
    table.start_scan(key, ctx);
    while (int* v = table.next(ctx)) out.Add(*v);
    return out.NValues;
}

/// A random integer 0..32768 from the framework generator.
int RandInt32768();
/// The three-component mirror of p: bit 0 negates x, bit 1 y, bit 2 z.
comms::cVec3 MirrorByCode(comms::cVec3 p, int code);
