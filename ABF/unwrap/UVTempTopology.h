/// `uvTempHash`: a throw-away picture of the UV topology of a retopology mesh (UV edges with
/// their faces, UV vertex neighbours), with UV edge loops and rings, UV island selection and the
/// relaxation of the temporary UV selection. Built for one user action and dropped after it.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"
#include "framework/core/DWORDS2.h"

class ClusteredMesh;

class uvTempHash {
public:
    /// Empties both tables and fills them from m's faces; the mesh is not owned.
    void Create(ClusteredMesh* m);

    /// The edge continuing `edge` as a loop beyond its end `vertex`; (-1, -1) when the loop ends
    /// there. The flag does not change the answer.
    DWORDS2 GetNextInLoop(DWORDS2 edge, unsigned int vertex, bool flag);
    /// The edge opposite `edge` in the quad on its `side` (0 its first face, 1 its second);
    /// (-1, -1) when there is none, or, unless `crossSelected`, when that edge is selected.
    DWORDS2 GetNextInRing(DWORDS2 edge, int side, bool crossSelected);

    /// Adds to the UV edge selection (takes out of it with `remove`) the loop or ring through edge.
    void SelectEdgeLoop(DWORDS2 edge, bool remove);
    void SelectEdgeRing(DWORDS2 edge, bool remove);
    /// Extends every selected UV edge to its whole loop or ring.
    void SelectEdgeLoop();
    void SelectEdgeRing();
    /// Adds (or removes) every UV vertex connected to v through UV edges: its UV island.
    void SelectVertsCluster(int v, bool remove);

    /// Relaxes the UV vertices of the mesh's temporary selection so that UV angles and areas
    /// follow the 3D surface; `passes` steps, then the border blend unless the border is kept.
    /// The float argument has no effect.
    void RelaxTempSelected(float, int passes);

    /// The faces holding the UV edge (smaller index first), in table order.
    void GetEdgeFaces(DWORDS2 edge, DynArray<unsigned int, 15>& faces);
    /// The UV vertices sharing a face edge with v, in table order.
    void GetNeighbours(unsigned int v, DynArray<unsigned int, 15>& neighbours);

private:
    /// Appends to the list, while reading it, the loop step beyond each end of every listed edge
    /// (or the ring step on each side) that it does not hold yet.
    void Grow(DynArray<DWORDS2, 15>& list, bool loop, bool flag);

    ClusteredMesh* Mesh = nullptr;
    /// One entry per face holding the UV edge.
    uni_hash<unsigned int, DWORDS2, 1024, 256> EdgeFaces;
    /// Every UV vertex sharing a face edge with the key, once.
    uni_hash<unsigned int, unsigned int, 1024, 256> Neighbours;
};
