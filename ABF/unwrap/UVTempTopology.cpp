// The temporary UV topology: building it from the faces' UV rings, UV edge loops and rings, and
// UV island selection from one vertex.
#include "ABF/unwrap/UVTempTopology.h"

#include "framework/platform/KeyState.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/MeshRings.h"

namespace {

// Create turns the faces' UV rings into two tables, edge to faces and vertex to neighbours, and
// the queries and selections read those tables, so it has to run first. A step function moves from
// one edge to the next along a loop or ring and returns kNoEdge where the walk stops; Grow repeats
// the step until no new edge turns up. The edges or vertices collected this way then go into, or
// come out of, the selection lists of the mesh itself.
constexpr DWORDS2 kNoEdge{~0u, ~0u};

bool IsNone(DWORDS2 e) { return e.a == kNoEdge.a && e.b == kNoEdge.b; }
// Ends are compared in order, so (3, 7) and (7, 3) count as different edges. Edges passed in from
// outside must have the same end order as the keys EdgeKey makes.
bool Same(DWORDS2 l, DWORDS2 r) { return l.a == r.a && l.b == r.b; }

int Find(const DynArray<DWORDS2, 15>& list, DWORDS2 e) {
    for (int i = 0; i < list.NValues; ++i)
        if (Same(list[i], e)) return i;
    return -1;
}

bool SharesVertex(DWORDS2 l, DWORDS2 r) { return l.a == r.a || l.a == r.b || l.b == r.a || l.b == r.b; }

// Adds the listed edges to the selection (each once), or takes their first occurrences out.
void ApplyToSelection(DynArray<DWORDS2, 15>& selection, const DynArray<DWORDS2, 15>& edges, bool remove) {
    for (int i = 0; i < edges.NValues; ++i) {
        const int at = Find(selection, edges[i]);
        if (remove && at >= 0) selection.Del(at, 1);
        if (!remove && at < 0) selection.Add(edges[i]);
    }
}

} // namespace

void uvTempHash::Create(ClusteredMesh* m) {
    Mesh = m;
    EdgeFaces.reset();
    Neighbours.reset();
    // The bucket count follows the number of UV vertices and is set before the first entry goes
    // in; the extra 10 keeps it above zero for a mesh without UV vertices.
    EdgeFaces.NBuckets = Neighbours.NBuckets = m->UVVerts.NValues + 10;
    for (int f = 0; f < m->Faces.NValues; ++f) {
        meshrings::ForEachEdge(m->FaceUVVerts, unsigned(f), [&](unsigned int a, unsigned int b) {
            // Added without a uniqueness test: an edge between two faces gets two entries, a
            // border edge one, and GetNextInLoop tells borders by that count. Neighbours are kept
            // unique instead, because their number is used as the vertex's edge count.
            EdgeFaces.add(EdgeKey(a, b), unsigned(f));
            Neighbours.add_uniq(a, b);
            Neighbours.add_uniq(b, a);
        });
    }
}

void uvTempHash::GetEdgeFaces(DWORDS2 edge, DynArray<unsigned int, 15>& faces) { meshrings::Entries(EdgeFaces, edge, faces); }

void uvTempHash::GetNeighbours(unsigned int v, DynArray<unsigned int, 15>& neighbours) {
    meshrings::Entries(Neighbours, v, neighbours);
}

DWORDS2 uvTempHash::GetNextInLoop(DWORDS2 edge, unsigned int vertex, bool) {
    DynArray<unsigned int, 15> around, faces, others;
    GetNeighbours(vertex, around);
    GetEdgeFaces(edge, faces);
    const bool border = faces.NValues == 1;
    // A loop passes only through a regular vertex: four edges for an inner edge, three for a
    // border edge. At any other count there is no single straight continuation.
    if (border ? around.NValues != 3 : around.NValues != 4) return kNoEdge;
    for (int i = 0; i < around.NValues; ++i) {
        const DWORDS2 next = EdgeKey(vertex, around[i]);
        if (Same(next, edge)) continue;
        GetEdgeFaces(next, others);
        if (border) {
            if (others.NValues == 1) return next;
            continue;
        }
        bool shared = false;
        // Of the four edges at a regular inner vertex, the two sideways ones each share a face
        // with the incoming edge, and the one straight ahead shares none. That one is the
        // continuation.
        for (int k = 0; k < others.NValues && !shared; ++k) shared = faces.find(others[k]) >= 0;
        if (!shared) return next;
    }
    return kNoEdge;
}

DWORDS2 uvTempHash::GetNextInRing(DWORDS2 edge, int side, bool crossSelected) {
    DynArray<unsigned int, 15> faces, corners;
    GetEdgeFaces(edge, faces);
    if (side < 0 || side >= faces.NValues) return kNoEdge;
    const unsigned int f = faces[side];
    if (Mesh->FaceVerts.size(f) != 5) return kNoEdge;
    const int n = Mesh->ToDAUV(f, corners);
    for (int i = 0; i < n; ++i) {
        const DWORDS2 opposite = EdgeKey(corners[i], corners[(i + 1) % n]);
        // In a quad 1, 2, 3, 4 with edge (1, 2), the edges (2, 3) and (1, 4) each touch an end of
        // it, which leaves (3, 4) as the opposite one.
        if (Same(opposite, edge) || SharesVertex(opposite, edge)) continue;
        if (!crossSelected && Find(Mesh->SelUVEdges, opposite) >= 0) return kNoEdge;
        return opposite;
    }
    return kNoEdge;
}

void uvTempHash::Grow(DynArray<DWORDS2, 15>& list, bool loop, bool flag) {
    // The list grows while it is read, so the walk goes on from every edge it reaches; a closed
    // loop or ring ends when it meets its start.
    for (int i = 0; i < list.NValues; ++i) {
        const DWORDS2 edge = list[i];
        const DWORDS2 next[2] = {loop ? GetNextInLoop(edge, edge.a, flag) : GetNextInRing(edge, 0, flag),
                                 loop ? GetNextInLoop(edge, edge.b, flag) : GetNextInRing(edge, 1, flag)};
        for (const DWORDS2& e : next)
            if (!IsNone(e) && Find(list, e) < 0) list.Add(e);
    }
}

void uvTempHash::SelectEdgeLoop(DWORDS2 edge, bool remove) {
    DynArray<DWORDS2, 15> list;
    list.Add(edge);
    Grow(list, true, _CTRL());
    ApplyToSelection(Mesh->SelUVEdges, list, remove);
}

void uvTempHash::SelectEdgeRing(DWORDS2 edge, bool remove) {
    // Being selected, the ring stops before an edge already selected; being removed, it goes on.
    DynArray<DWORDS2, 15> list;
    list.Add(edge);
    // The remove flag doubles as crossSelected. The edges to be taken out are already selected, so
    // without it the walk would stop at the first of them.
    Grow(list, false, remove);
    ApplyToSelection(Mesh->SelUVEdges, list, remove);
}

void uvTempHash::SelectEdgeLoop() { Grow(Mesh->SelUVEdges, true, _CTRL()); }

// The list being grown is the selection itself, so new edges are selected as they are found and
// serve as starting points in turn.
void uvTempHash::SelectEdgeRing() { Grow(Mesh->SelUVEdges, false, _CTRL()); }

void uvTempHash::SelectVertsCluster(int v, bool remove) {
    if (v < 0) return;
    DynArray<unsigned int, 15> reached, around;
    // Keeps the visited test from searching the whole reached list for every neighbour. The list
    // serves as the queue of a breadth-first walk, and a vertex without neighbours yields just
    // itself.
    uni_hash<int, unsigned int, 1024, 256> seen;
    seen.NBuckets = Mesh->UVVerts.NValues + 10;
    reached.Add(unsigned(v));
    seen.add(unsigned(v), 0);
    for (int i = 0; i < reached.NValues; ++i) {
        GetNeighbours(reached[i], around);
        for (int k = 0; k < around.NValues; ++k)
            if (seen.get(around[k], 0, false) == nullptr) {
                seen.add(around[k], 0);
                reached.Add(around[k]);
            }
    }
    DynArray<unsigned int, 15>& selection = Mesh->SelUVVerts;
    for (int i = 0; i < reached.NValues; ++i) {
        const int at = selection.find(reached[i]);
        if (remove && at >= 0) selection.Del(at, 1);
        if (!remove && at < 0) selection.Add(reached[i]);
    }
}
