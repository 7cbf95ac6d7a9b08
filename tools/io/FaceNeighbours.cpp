// Face neighbours of an imported mesh from an edge table of its corner rings.
#include "tools/io/FaceNeighbours.h"

#include "paint/mesh/MeshRings.h"

#include <algorithm>
#include <vector>

namespace {

// The neighbour slot that keeps the face across edge k of the ring (corner k to k + 1).
constexpr int kSlotOfEdge[4] = {0, 3, 1, 2};
constexpr unsigned kNone = 0xFFFFFFFFu;

} // namespace

void LinkFaceNeighbours(PolyMesh& mesh) {
    const int faces = mesh.Faces.NValues;
    std::vector<std::vector<unsigned>> rings(size_t(std::max(faces, 0)));
    uni_hash<unsigned int, DWORDS2, 1, 512> edges;
    edges.NBuckets = faces + 20;
    const int corners = mesh.UVVerts.NValues;
    const auto vertex = [&](unsigned corner) { return unsigned(mesh.UVVerts[int(corner)].PosIndex); };
    for (int j = 0; j < faces; ++j) {
        OneFace& f = mesh.Faces[j];
        if (f.RTIdx == -1) f.RTIdx = -2;
        f.UVBorder = 0;
        for (unsigned& n : f.Neib) n = kNone;
        f.TexW = f.TexH = 0;
        std::vector<unsigned>& ring = rings[size_t(j)];
        ring = RingOf(mesh, unsigned(j));
        // A ring naming a corner the mesh lacks links nothing rather than reading past the list.
        if (std::any_of(ring.begin(), ring.end(), [&](unsigned c) { return c >= unsigned(corners); })) ring.clear();
        for (size_t e = 0; e + 1 < ring.size(); ++e) edges.add(EdgeOf(vertex(ring[e]), vertex(ring[e + 1])), unsigned(j));
    }
    for (int k = 0; k < faces; ++k) {
        const std::vector<unsigned>& ring = rings[size_t(k)];
        for (size_t e = 0; e < 4 && e + 1 < ring.size(); ++e) {
            // Faces were entered in index order, so the first other one met is the lowest.
            hash_context ctx;
            edges.start_scan(EdgeOf(vertex(ring[e]), vertex(ring[e + 1])), ctx);
            while (const unsigned* face = edges.next(ctx)) {
                if (*face == unsigned(k)) continue;
                mesh.Faces[k].Neib[kSlotOfEdge[e]] = *face;
                break;
            }
        }
    }
}
