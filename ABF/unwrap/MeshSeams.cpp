// Automatic seams of the retopology mesh: a projection onto the six cube directions, smoothed
// so that isolated faces join the majority around them; and clearing the current set's seams.
#include "ABF/unwrap/DirectionSeams.h"
#include "retopo/mesh/ClusteredMesh.h"

#include <vector>

using comms::cVec3;

namespace {

// The position in this table is the direction class; classes d and d + 3 are opposite directions.
const cVec3 kDirections[6] = {cVec3(0, 1, 0), cVec3(0, 0, 1), cVec3(1, 0, 0), cVec3(0, -1, 0), cVec3(0, 0, -1), cVec3(-1, 0, 0)};

// Scores each direction by its dot product with the normal plus the neighbours' votes. Votes count
// only above 0.3, so neighbours cannot pull a face towards a direction it hardly faces: 0.6 with a
// vote of 0.4 beats a plain 0.7, but 0.2 gets no help. Ties go to the lower class.
int BestDirection(const cVec3& normal, const float* votes) {
    int best = 0;
    float bestScore = -10.0f;
    for (int d = 0; d < 6; ++d) {
        float score = cVec3::Dot(normal, kDirections[d]);
        if (votes != nullptr && score > 0.3f) score += votes[d];
        if (score > bestScore) bestScore = score, best = d;
    }
    return best;
}

} // namespace

void ClusteredMesh::ClearHardEdgessOnCurUVset() {
    // Edges are gathered first and deleted after the scan, so the table does not change while it
    // is being walked.
    std::vector<DWORDS2> cleared;
    hash_context all;
    SeamEdges.start_scan(all);
    for (int node; (node = SeamEdges.next_i(all)) >= 0;) {
        const DWORDS2 edge = *SeamEdges.key(node);
        hash_context faces;
        EdgeFaces.start_scan(edge, faces);
        while (unsigned int* f = EdgeFaces.next(faces)) {
            const MeshFaceInfo& info = Faces[int(*f)];
            // One face in the current set and group is enough, so seams on the border to other
            // sets or groups go as well.
            if (info.UVSet == CurUVSet && info.Group == CurGroup) {
                cleared.push_back(edge);
                break;
            }
        }
    }
    for (const DWORDS2& edge : cleared)
        SeamEdges.del(edge, -1);
}

void ClusteredMesh::AutoEdges(bool all) { AutoEdgesByDirection(*this, all); }

std::vector<int> AutoEdgesByDirection(ClusteredMesh& mesh, bool all) {
    // Clears the current set and group only, even when `all` is true; other seams stay and the new
    // ones are added to them.
    mesh.ClearHardEdgessOnCurUVset();
    auto& Faces = mesh.Faces;
    auto& EdgeFaces = mesh.EdgeFaces;
    auto& SeamEdges = mesh.SeamEdges;
    const int n = Faces.NValues;
    // The direction class of every face, kept for this call only.
    std::vector<int> directionClass(size_t(n), 0);
    for (int f = 0; f < n; ++f) {
        // Every face gets a class from its normal alone, including faces that are not eligible,
        // because they still vote for their neighbours.
        directionClass[size_t(f)] = BestDirection(Faces[f].Normal, nullptr);
        Faces[f].Cluster = directionClass[size_t(f)];
    }
    std::vector<float> votes(size_t(n) * 6, 0.0f);
    hash_context edges;
    EdgeFaces.start_scan(edges);
    for (int node; (node = EdgeFaces.next_i(edges)) >= 0;) {
        const DWORDS2 key = *EdgeFaces.key(node);
        // Met once per entry: each of the two faces on an edge adds 0.4 to the other in all.
        if (EdgeFaces.size(key) != 2) continue;
        const int f = int(*EdgeFaces.get(key, 0, false)), g = int(*EdgeFaces.get(key, 1, false));
        votes[size_t(f) * 6 + size_t(directionClass[size_t(g)])] += 0.2f;
        votes[size_t(g) * 6 + size_t(directionClass[size_t(f)])] += 0.2f;
    }
    std::vector<int> eligible;
    for (int f = 0; f < n; ++f)
        if (all || (Faces[f].UVSet == mesh.CurUVSet && Faces[f].Group == mesh.CurGroup)) eligible.push_back(f);
    for (int f : eligible) {
        // The votes were summed from the first classes, so overwriting a class here does not
        // affect the faces that follow.
        directionClass[size_t(f)] = BestDirection(Faces[f].Normal, &votes[size_t(f) * 6]);
        Faces[f].Cluster = directionClass[size_t(f)];
    }
    DynArray<FaceNeibInfo, 15> neighbours;
    // Changes take effect at once for later faces in the same pass. The limit ensures an end even
    // if classes keep switching.
    for (int pass = 0; pass < 21; ++pass) {
        bool changed = false;
        for (int f : eligible) {
            mesh.GetFaceNeib(unsigned(f), neighbours);
            const int count = neighbours.NValues;
            if (count == 0) continue;
            const int o = directionClass[size_t(f)];
            int c = -1, best = -1;
            bool F = false;
            for (int i = 0; i < count; ++i) {
                const int gi = directionClass[size_t(neighbours[i].Face)];
                F = F || gi == o;
                // L counts the neighbours of the same class as neighbour i, itself included; on a
                // tie the class met first stays.
                int L = 1;
                for (int j = 0; j < count; ++j)
                    if (j != i && directionClass[size_t(neighbours[j].Face)] == gi) ++L;
                if (L > best) best = L, c = gi;
            }
            // A face switches when all its neighbours but at most one agree, or when none shares
            // its class. With own class 0, neighbours 2,2,2,0 switch it to 2, while 2,2,0,0 leave
            // it. Its normal must still lean towards the new direction.
            if (c != o && count <= 4 && (best >= count - 1 || !F) && cVec3::Dot(Faces[f].Normal, kDirections[c]) > 0.3f) {
                directionClass[size_t(f)] = c;
                Faces[f].Cluster = c;
                changed = true;
            }
        }
        if (!changed) break;
    }
    for (int f : eligible) {
        mesh.GetFaceNeib(unsigned(f), neighbours);
        for (int i = 0; i < neighbours.NValues; ++i) {
            const FaceNeibInfo& nb = neighbours[i];
            if (directionClass[size_t(nb.Face)] == directionClass[size_t(f)]) continue;
            // Without `all`, a border to another UV set gets no seam from here.
            if (!all && Faces[nb.Face].UVSet != mesh.CurUVSet) continue;
            SeamEdges.add_once(DWORDS2{nb.a, nb.b}, 1u);
        }
    }
    // Until now the Cluster fields held direction classes; the clusters are made anew from the
    // finished seams, so this must come last.
    mesh.KillClustersPreview();
    mesh.Clusters.NValues = 0;
    mesh.ClearClusters();
    mesh.ExpandClusters(&SeamEdges);
    mesh.Modified = true;
    return directionClass;
}
