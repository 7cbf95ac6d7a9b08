// One Catmull-Clark vertex step over the retopology mesh's positions, the topology unchanged;
// the automatic unwrap of a paint mesh smooths its working copy with it.
#include "retopo/mesh/ClusteredMesh.h"

#include "retopo/mesh/MeshRings.h"

#include <vector>

using comms::cVec3;

void ClusteredMesh::SmoothWithCC() {
    const size_t n = size_t(Verts.NValues);
    std::vector<cVec3> faceSum(n, cVec3(0, 0, 0));
    std::vector<int> faceCount(n, 0);
    DynArray<unsigned int, 15> ring;
    for (int f = 0; f < Faces.NValues; ++f) {
        const int corners = meshrings::ToArray(FaceVerts, unsigned(f), ring);
        if (corners == 0) continue;
        bool valid = true;
        for (int k = 0; k < corners && valid; ++k) valid = ring[k] < n;
        if (!valid) continue;
        cVec3 centre(0, 0, 0);
        for (int k = 0; k < corners; ++k) centre += Verts[int(ring[k])];
        centre *= 1.0f / float(corners);
        for (int k = 0; k < corners; ++k) {
            faceSum[ring[k]] += centre;
            ++faceCount[ring[k]];
        }
    }
    std::vector<cVec3> moved(n);
    DynArray<unsigned int, 15> neighbours;
    for (size_t v = 0; v < n; ++v) {
        const cVec3 p = Verts[int(v)];
        moved[v] = p;
        meshrings::Entries(VertNeibs, unsigned(v), neighbours);
        cVec3 r(0, 0, 0);
        int count = 0;
        for (int k = 0; k < neighbours.NValues; ++k)
            if (neighbours[k] < n) {
                r += Verts[int(neighbours[k])];
                ++count;
            }
        // A vertex of no face or without neighbours has no rule: it stays.
        if (faceCount[v] == 0 || count == 0) continue;
        const cVec3 q = faceSum[v] * (1.0f / float(faceCount[v]));
        r *= 1.0f / float(count);
        moved[v] = (q + r + p * float(count - 2)) * (1.0f / float(count));
    }
    for (size_t v = 0; v < n; ++v) Verts[int(v)] = moved[v];
}
