/// `iPlaneTriangulator`: triangulates points with integer plane coordinates around given edges,
/// growing triangles greedily from those edges with exact integer tests; the result can be
/// copied into a `BasicMesh`. Reuse one triangulator by calling `reset` between point sets.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/DWORDS2.h"
#include "retopo/quad/plane/iVector.h"
#include "tools/geometry/BasicMesh.h"

class iPlaneTriangulator {
public:
    iPlaneTriangulator() = default;
    ~iPlaneTriangulator() = default;
    iPlaneTriangulator(const iPlaneTriangulator&) = delete;
    iPlaneTriangulator& operator=(const iPlaneTriangulator&) = delete;

    /// Empties every table; indices start again from 0.
    void reset();
    /// Sets the point of id to (x, y, 0), adding it when the id is new. Every id that an edge or
    /// triangle names must have been added first.
    void AddVertex(int x, int y, unsigned int id);
    /// Adds the edge a-b unless the two vertices already share one. A two-sided edge may take a
    /// triangle on each side, a one-sided edge one triangle.
    void AddEdge(unsigned int a, unsigned int b, bool oneSided);
    /// Stores the triangle (a, b, c) with two-sided edges and uses up one side of each of its
    /// edges; returns its index.
    int AddTriangle(unsigned int a, unsigned int b, unsigned int c);
    /// Grows triangles on the edges present now: each round adds, over every such edge and every
    /// point, the triangle that leaves each of its edges a side, holds no other point and crosses
    /// no edge, whose smallest corner angle against the edges already there is largest (two-sided
    /// bases before one-sided ones). Triangles are stored with a negative signed area. Exactly
    /// three points make one triangle whatever the edges. When some edge is left with room for a
    /// triangle, the result is dumped to the user folder's "Temp/!tr1.ply".
    void Triangulate();
    /// Replaces the mesh by the points (renumbered 0, 1, ... in index order) and the triangles.
    void CopyTo(BasicMesh& mesh);

    /// How many more triangles the pair's edge may take; an entry of 2 is made when missing.
    int get_remained(int a, int b);
    /// True when the pair has no entry or room for one more triangle.
    bool check_remained(int a, int b);
    /// True when no point other than a, b, c lies inside or on the triangle a, b, c.
    bool ChechIfNoInsidePoints(unsigned int a, unsigned int b, unsigned int c);
    /// True when the segment a-b crosses an edge of the table.
    bool CheckIntersectionWith(unsigned int a, unsigned int b);
    /// The sine of the smallest acute angle that side P-Q or P-R makes with an edge already at P
    /// (1 without one); 0 when a side runs along such an edge.
    double GetMinimalAngleBetweenEdges(unsigned int p, unsigned int q, unsigned int r);

    // Tables, in the order the triangulation builds them; indices are storage indices.
    uni_hash<int, int, 16, 512> frontEdges;             // edge index -> edge index: the bases
    uni_hash<int, int, 16, 512> edgeTriangles;          // edge index -> triangle index, unique pairs
    uni_hash<int, unsigned int, 16, 512> vertexEdges;   // vertex id -> each edge index at it
    uni_hash<BasicEdge, DWORDS2, 16, 512> edgeTable;    // sorted pair -> the edge as added
    uni_hash<int, DWORDS2, 16, 512> oneSidedEdges;      // sorted pair -> 1
    uni_hash<int, DWORDS2, 16, 512> edgeUses;           // sorted pair -> triangles it may still take
    uni_hash<int, DWORDS3, 16, 512> triangleKeys;       // sorted ids -> triangle index
    uni_hash<int, DWORDS2, 16, 512> edgeIndexByPair;    // sorted pair -> edge index
    uni_hash<iVector, unsigned int, 3517, 512> pointTable;       // vertex id -> point
    uni_hash<BasicTriangle, int, 3517, 512> triangleTable;       // triangle index -> triangle

private:
    // The stored point of an id; (0, 0) for an id never added.
    iVector Point(unsigned int id);
    // Adds the triangle a, b, A with a negative signed area; returns its index (-1 without memory).
    int AddOriented(unsigned int a, unsigned int b, unsigned int A);
};
