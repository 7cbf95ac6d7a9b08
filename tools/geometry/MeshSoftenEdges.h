/// `bmMeshSplitter`: turns the hard edges of a closed triangle mesh into narrow bevels. Each
/// wedge of triangles around a vertex (joined across edges that are not hard) gets its own copy
/// of the vertex moved into the wedge; strips join the copies across hard edges and fans close
/// the corners where three or more wedges meet. Lives for one `BasicMesh::soften_edges` call.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"
#include "tools/geometry/BasicMesh.h"

struct bmOneEdgeInfo {
    int T0, T1;   // first and second triangle of the edge, -1 where missing
    int Lo, Hi;   // smaller and larger vertex id
    bool Hard;    // softened: two triangles, both ends inside, marked hard in the source
};

struct bmOneExtraVertex {
    static constexpr int kMaxTris = 32;

    bool Alive;
    int Vertex;
    unsigned int Tag;
    int EdgeA, EdgeB;       // edge infos bounding the wedge
    int TriList[kMaxTris];  // the wedge's source triangles, each once
    int TriCount;
    int TriA, TriB;         // the wedge's triangles on the sides of EdgeA and EdgeB
    int OutId;              // the copy's id in the output, -1 until assigned
    dVector Pos;

    /// Appends tri unless present; false when the list is full.
    bool AddTri(int tri);
    /// `AddTri` of each of other's triangles; false when the list overflowed.
    bool AddV(bmOneExtraVertex& other);
};

class bmMeshSplitter {
public:
    DynArray<bmOneExtraVertex, 15> ExtraVerts;
    DynArray<bmOneEdgeInfo, 15> EdgeInfos;
    uni_hash<unsigned int, unsigned int, 3517, 512> VertRecords;  // vertex -> its records, in order
    uni_hash<unsigned int, bi_DWORD, 3517, 512> OutEdges;         // directed output edges a -> b
    BasicMesh* Src = nullptr;
    BasicMesh* Dst = nullptr;

    /// The whole softening of src into dst (which only grows). A wedge of more than 32
    /// triangles refuses the operation: dst is left unchanged, false then.
    bool SoftenEdges(BasicMesh* src, BasicMesh* dst, float amount);
    /// Unit vector in the plane of tri, across the edge and into the triangle; depth is one
    /// third of the third vertex's distance from the edge.
    dVector GetTriTangent(int tri, int edgeInfo, float& depth);
    /// Replaces vertex by the output id of its first record whose wedge holds tri.
    void CalcTrueVertex(int tri, int& vertex);
    bool CheckEdgeExists(int a, int b, BasicMesh* mesh);

private:
    bool MergeWedges();
    void PlaceCopies(float amount);
    void AddOutputVertices();
    void AddOutputTriangle(int a, int b, int c, unsigned int mtl);
    void AddCornerFans();
};
