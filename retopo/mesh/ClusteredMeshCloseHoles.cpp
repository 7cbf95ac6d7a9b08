// Hole closing on the retopology mesh's own tables: every boundary loop becomes one new face.
#include "retopo/mesh/ClusteredMesh.h"

#include "retopo/mesh/MeshRings.h"

#include <algorithm>
#include <vector>

namespace {

/// A boundary link: the point it leads to and the layer and UV set of the face it borders.
struct chvert {
    int to;
    int layer;
    int uvSet;
};

constexpr int kMaxRounds = 100000;
constexpr int kMaxChain = 10002;

} // namespace

void ClusteredMesh::CloseHoles() {
    // Keyed by the point a link starts at; each link runs against the way its face walks the
    // edge, so a loop of links is already oriented like the faces around the hole.
    uni_hash<chvert, int, 3517, 512> links;
    links.NBuckets = std::min(Verts.NValues + 1000, 3000000);
    for (int f = 0; f < Faces.NValues; ++f) {
        const MeshFaceInfo& info = Faces[f];
        meshrings::ForEachEdge(FaceVerts, unsigned(f), [&](unsigned int b, unsigned int a) {
            if (EdgeFaces.size(EdgeKey(a, b)) == 1) links.add_quick(int(a), chvert{int(b), info.Group, info.UVSet});
        });
    }

    std::vector<unsigned char> inChain(size_t(std::max(Verts.NValues, 0)), 0);
    DynArray<unsigned int, 15> chain;
    for (int round = 0; round < kMaxRounds; ++round) {
        hash_context scan;
        links.start_scan(scan);
        const int first = links.next_i(scan);
        if (first < 0) break;
        const int e = *links.key(first);
        const chvert start = *links.elem(first);

        chain.NValues = 0;
        chain.Add(unsigned(e));
        bool closed = start.to == e;
        if (!closed) chain.Add(unsigned(start.to));
        for (unsigned v : {unsigned(e), unsigned(start.to)}) {
            if (v < inChain.size()) inChain[v] = 1;
        }
        while (!closed && chain.NValues < kMaxChain) {
            const chvert* next = links.get(int(chain[chain.NValues - 1]), 0, false);
            if (next == nullptr) break;
            if (next->to == e) {
                closed = true;
                break;
            }
            // Coming back to a point other than the start can only circle without closing.
            if (unsigned(next->to) < inChain.size() && inChain[size_t(next->to)]) break;
            chain.Add(unsigned(next->to));
            if (unsigned(next->to) < inChain.size()) inChain[size_t(next->to)] = 1;
        }
        for (int i = 0; i < chain.NValues; ++i) {
            links.del(int(chain[i]), -1);
            if (chain[i] < inChain.size()) inChain[chain[i]] = 0;
        }
        // An open chain would make a face across the surface instead of over a hole.
        if (!closed || chain.NValues < 3) continue;
        const unsigned face = GetNewFace(start.layer, start.uvSet);
        FromDA(face, chain);
    }

    CalcFacesNormals();
    CreateTopoLists();
    Modified = true;
}
