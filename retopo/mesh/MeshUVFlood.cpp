// The flood of faces across shared UV edges.
#include "retopo/mesh/ClusteredMesh.h"

#include "retopo/mesh/MeshRings.h"

#include <vector>

bool ClusteredMesh::ExpandUV(DynArray<unsigned int, 15>& faces) {
    hash_context any;
    UVEdgeFaces.start_scan(any);
    if (UVEdgeFaces.next(any) == nullptr) CreateUVedges();
    std::vector<bool> listed(size_t(Faces.NValues), false);
    for (int i = 0; i < faces.NValues; ++i)
        if (faces[i] < listed.size()) listed[faces[i]] = true;
    const int before = faces.NValues;
    // The list is walked while it grows, so one call reaches the whole UV-connected group.
    for (int i = 0; i < faces.NValues; ++i) {
        const unsigned int c = faces[i];
        meshrings::ForEachEdge(FaceUVVerts, c, [&](unsigned int a, unsigned int b) {
            hash_context chain;
            UVEdgeFaces.start_scan(EdgeKey(a, b), chain);
            while (int* f = UVEdgeFaces.next(chain)) {
                if (unsigned(*f) == c || unsigned(*f) >= listed.size() || listed[unsigned(*f)]) continue;
                listed[unsigned(*f)] = true;
                faces.Add(unsigned(*f));
            }
        });
    }
    return faces.NValues > before;
}
