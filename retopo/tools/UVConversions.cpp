// Converting the UV selection to UV edges and to faces through the temporary UV topology: an
// edge enters through either of its ends, a face through any of its corners.
#include "retopo/mesh/ClusteredMesh.h"

#include "ABF/unwrap/UVTempTopology.h"
#include "retopo/mesh/MeshRings.h"
#include "retopo/tools/UVUndo.h"

#include <unordered_set>

namespace {

// Packs both indices into one hashable number, a in the upper half. The cast must come before the
// shift, as shifting a 32-bit value by 32 is undefined.
unsigned long long Key(DWORDS2 e) { return (static_cast<unsigned long long>(e.a) << 32) | e.b; }

// Appends each edge once, smaller index first.
struct EdgeList {
    // Holds a reference to the caller's array but starts with an empty set, so the array has to be
    // emptied before the helper is made.
    DynArray<DWORDS2, 15>& list;
    std::unordered_set<unsigned long long> held;
    void Add(unsigned int a, unsigned int b) {
        const DWORDS2 e = EdgeKey(a, b);
        if (held.insert(Key(e)).second) list.Add(e);
    }
};

// Appends each face once.
struct FaceList {
    DynArray<unsigned int, 15>& list;
    std::unordered_set<unsigned int> held;
    void Add(const DynArray<unsigned int, 15>& faces) {
        for (int i = 0; i < faces.NValues; ++i)
            if (held.insert(faces[i]).second) list.Add(faces[i]);
    }
};

} // namespace

// Replaces the edge selection by the edges of the selected faces and those leaving the selected
// vertices, even towards unselected neighbours. With no source selection it returns before
// recording an undo step.
void ClusteredMesh::uvToEdges() {
    if (SelFaces.NValues == 0 && SelUVVerts.NValues == 0) return;
    UV_Undo::Drop(true);
    uvTempHash topo;
    topo.Create(this);
    SelUVEdges.NValues = 0;
    EdgeList edges{SelUVEdges, {}};
    DynArray<unsigned int, 15> around;
    for (int i = 0; i < SelUVVerts.NValues; ++i) {
        topo.GetNeighbours(SelUVVerts[i], around);
        for (int k = 0; k < around.NValues; ++k) edges.Add(SelUVVerts[i], around[k]);
    }
    for (int i = 0; i < SelFaces.NValues; ++i)
        meshrings::ForEachEdge(FaceUVVerts, SelFaces[i], [&](unsigned int a, unsigned int b) { edges.Add(a, b); });
    // The sources are emptied only now, after both loops have read them.
    SelUVVerts.NValues = SelFaces.NValues = 0;
}

// Goes from each vertex to its surrounding edges and from those to their faces. A face is met
// through both of its edges at that corner, so FaceList drops the repeat.
void ClusteredMesh::uvToFaces() {
    if (SelUVEdges.NValues == 0 && SelUVVerts.NValues == 0) return;
    UV_Undo::Drop(true);
    uvTempHash topo;
    topo.Create(this);
    SelFaces.NValues = 0;
    FaceList faces{SelFaces, {}};
    // Both arrays are scratch buffers reused by every query.
    DynArray<unsigned int, 15> around, edgeFaces;
    for (int i = 0; i < SelUVVerts.NValues; ++i) {
        topo.GetNeighbours(SelUVVerts[i], around);
        for (int k = 0; k < around.NValues; ++k) {
            topo.GetEdgeFaces(EdgeKey(SelUVVerts[i], around[k]), edgeFaces);
            faces.Add(edgeFaces);
        }
    }
    for (int i = 0; i < SelUVEdges.NValues; ++i) {
        topo.GetEdgeFaces(EdgeKey(SelUVEdges[i].a, SelUVEdges[i].b), edgeFaces);
        faces.Add(edgeFaces);
    }
    SelUVVerts.NValues = SelUVEdges.NValues = 0;
}
