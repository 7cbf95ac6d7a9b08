/// `BasicMesh`: an indexed triangle mesh in double precision whose adjacency (vertex to vertices,
/// triangles and edges, edge to triangles, triangle to edges and triangles) lives in hash
/// multimaps, so triangles and vertices are added and removed one by one and edges collapsed
/// without rebuilding; with normals, crease-aware smoothing, hard edges, checks and ASCII PLY.
#pragma once

#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/DWORDS2.h"
#include "framework/core/cVec3.h"
#include "tools/geometry/dVector.h"

class BasicMesh;

struct BasicVertex {
    dVector Pos;
    dVector Normal;       // zero until `CalcVertNormals`
    float U, V;           // texture coordinates
    unsigned int Tag;     // carried along; 0xFFFFFFFF from every producer
};

struct BasicTriangle {
    dVector N;                  // unit normal, computed when the triangle is added
    unsigned int V0, V1, V2;    // counter-clockwise seen from the side N points to
    unsigned int Mtl;

    /// Unit normal of (P1 - P0) x (P2 - P0); zero when that product is 1e-6 long or less (or a
    /// vertex is missing).
    dVector CalcN(BasicMesh& mesh) const;
    /// (P1 - P0) x (P2 - P0), twice the area long.
    dVector CalcD(BasicMesh& mesh) const;
    /// With a, b two of its vertices: the sine of the corner angle opposite them. With
    /// a = b = -1: 1.00001 minus the cosine of the smallest corner angle.
    double getQ(BasicMesh& mesh, int a, int b) const;
    bool Uses(unsigned int v) const { return V0 == v || V1 == v || V2 == v; }
};

/// The edge's ends in the direction of the most recent triangle that registered it.
struct BasicEdge {
    int A, B;
};

/// Accumulator of the smoothing: a sum of positions and their count.
struct nvVertex {
    dVector Sum;
    int Count;
};

class BasicMesh {
public:
    using IdMap = uni_hash<unsigned int, unsigned int, 3517, 512>;
    static constexpr unsigned int kAutoId = 0xFFFFFFFF;
    /// `check_collapse` result of a collapse that is not allowed.
    static constexpr double kForbidden = 1e20;

    uni_hash<BasicVertex, unsigned int, 3517, 512> Verts;
    uni_hash<BasicTriangle, unsigned int, 3517, 512> Tris;
    uni_hash<BasicEdge, DWORDS2, 3517, 512> Edges;   // (smaller, larger vertex id) -> edge
    IdMap VertVerts;   // vertex -> each neighbouring vertex, once
    IdMap VertTris;    // vertex -> each triangle using it, once
    IdMap VertEdges;   // vertex -> each edge ending at it, once
    IdMap EdgeTris;    // edge -> each triangle on it, once, in the order added
    IdMap TriEdges;    // triangle -> its edges (V0,V1), (V1,V2), (V2,V0)
    IdMap TriTris;     // triangle -> each triangle across one of its edges, once
    uni_hash<unsigned int, DWORDS2, 3517, 512> HardEdges;  // (smaller, larger) -> edge id
    int NextTriId = 0;

    BasicMesh() = default;
    ~BasicMesh() = default;
    BasicMesh(const BasicMesh&) = delete;
    BasicMesh& operator=(const BasicMesh&) = delete;

    // Whole-mesh operations.

    /// Empties every table; vertex slots and triangle ids start again from 0.
    void reset();
    /// Adds every vertex under offset + its id (ids dst already has are skipped), then every
    /// triangle with its vertex ids moved by offset; offset 0 resets dst first.
    void CopyTo(BasicMesh& dst, unsigned int offset);
    /// Resets dst and copies into it with dense vertex ids 0..n-1 and triangle ids 0..m-1.
    void RemoveDeadVerts(BasicMesh& dst);

    // Building.

    /// Stores the vertex under id (kAutoId: the slot it is about to take); an existing id is
    /// returned unchanged.
    unsigned int AddVertex(BasicVertex& v, unsigned int id);
    unsigned int AddVertex(dVector pos, unsigned int id, unsigned int tag, float u, float v);
    unsigned int AddVertex(comms::cVec3 pos, unsigned int id, unsigned int tag, float u, float v);
    /// Registers the edge (or redirects it to run a -> b); returns its edge id.
    int AddEdge(int a, int b);
    /// Adds the triangle with its edges and adjacency; returns its id.
    unsigned int AddTriangle(unsigned int a, unsigned int b, unsigned int c, unsigned int mtl);

    // Editing.

    void RemoveTriangle(unsigned int t);
    void RemoveVertex(unsigned int v);
    /// Moves vertex a onto b; 0 when they share no edge, else 1.
    int collapse(int a, int b);
    /// Cost of collapsing a into b; `kForbidden` when it would break or flip the surface.
    double check_collapse(int a, int b);
    void shift(dVector d);
    void scale(double s);
    /// Moves every coordinate of every vertex by a random amount of at most a.
    void randshift(double a);
    void invertNormals();
    /// This mesh receives the combination of a and b (closed, outward, dense ids): with outward
    /// normals the parts of each inside the other. A degenerate contact moves every vertex of b by
    /// up to 10 units and retries, four attempts in all; after four failures, or when a cut needs
    /// more than the working lists hold (b is then left as it was), the mesh is empty and the
    /// result false. The last argument has no effect. Defined by the booleans' own library (tools_geometry_boolean),
    /// which callers link.
    bool boolean(BasicMesh& a, BasicMesh& b, bool flag);
    /// Pushes apart neighbours that fall into the same unit cube.
    void resolve_dist_threshold();
    /// Moves interior vertices away from creases toward their neighbours within the tangent plane.
    void smart_smooth(int passes, double alpha, double cosLimit);
    void CalcVertNormals();
    /// Marks the edges between interior triangles meeting at a normal cosine below the limit.
    void select_hard_edges(float cosLimit);
    /// Replaces the hard edges by narrow bevels in `out` (expected empty); `amount` caps how far
    /// the vertex copies move.
    void soften_edges(BasicMesh& out, float amount);

    // Queries.

    /// Per axis the largest minus the smallest coordinate (-2e30 for an empty mesh).
    dVector size();
    double maxsize();
    /// True when the triangles around v form a closed fan (or there are none).
    bool CheckIfVertexIsInside(unsigned int v);
    /// True when no directed edge occurs twice.
    bool CheckMesh();

    // Files.

    /// Writes the ASCII PLY form (dense indices); nothing when the file cannot be written.
    void WriteToPly(const char* path);
    /// Reads the ASCII PLY form written by `WriteToPly`. A file that cannot be read, is
    /// truncated or damaged (a count, a number or an index that does not fit) is refused with a
    /// warning naming it and leaves the mesh empty; false then.
    bool ReadFromPly(const char* path);

    BasicVertex* Vertex(unsigned int id) { return Verts.get(id, 0, false); }

private:
    // Sizes the tables' buckets for a mesh of about this many vertices and triangles, while
    // they hold no nodes; lookups then stay short whatever the size.
    void SizeTables(long long verts, long long tris);
};

/// The number of materials: 0.
int getNmtl(BasicMesh* mesh);
