/// `HalfEdgeMesh2`: the half-edge form of a polygon mesh (any corner count) built from a mesh
/// container for subdivision: connectivity, the normal index of every corner, creases (the two
/// sides use different normals at both ends of an edge) and open-boundary vertices.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cVec3.h"

namespace comms {
class cMeshConatainer;
}

struct heEdge2;
struct heFace2;

struct heVertex2 {
    int index = 0;
    comms::cVec3 pos;
    short edgeCount = 0;      // outgoing edges counted around the vertex (1 on a border, at most 32)
    short border = 0;         // 1 on an open boundary
    heEdge2* outEdge = nullptr;  // an outgoing half-edge; the border one for a border vertex
};

struct heEdge2 {
    heVertex2* vertex = nullptr;  // origin
    heEdge2* twin = nullptr;      // null on an open boundary
    heEdge2* next = nullptr;      // next half-edge of the polygon
    heEdge2* prev = nullptr;      // the half-edge of the polygon whose `next` this is
    heFace2* face = nullptr;
    unsigned normalIndex : 31;
    unsigned crease : 1;
    int index = 0;

    heEdge2() : normalIndex(0), crease(0) {}
    /// The half-edge of the same polygon whose `next` is this one.
    heEdge2* PrevEdge() { return prev; }
    /// `PrevEdge()`'s twin: an outgoing half-edge of the same origin (null at an open boundary);
    /// twin then next from it gives this half-edge back.
    heEdge2* InvNext();
};

struct heFace2 {
    int index = 0;
    heEdge2* edge = nullptr;  // first half-edge
};

class HalfEdgeMesh2 {
public:
    /// Builds the structure from the container's positions and polygons (on an empty mesh); with
    /// `mergeNormals` the two corners of a vertex across a shared edge whose normals are equal
    /// vectors take the smaller normal index. Polygons naming a missing position are left out,
    /// and a polygon running past the end of the list ends the walk. Time and memory are linear
    /// in the positions and corners, whatever the polygons' sizes or repeated edges.
    void AddPolyRawMesh(comms::cMeshConatainer* mesh, bool mergeNormals);

    comms::cList<heVertex2> vertices;
    comms::cList<heEdge2> edges;     // one per polygon corner, each polygon's corners in order
    comms::cList<heFace2> faces;
};
