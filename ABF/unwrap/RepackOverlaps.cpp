// Repacking the overlapping UV sets of a paint mesh: the faces that share UV vertices form an
// island, and the islands are packed apart from each other, copies included.
#include "ABF/unwrap/Wrapper.h"

#include "paint/brush/TexturePattern.h"
#include "paint/mesh/MeshRings.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/UVOverlapTest.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace {

// A face's corners (UV vertices) without the closing repeat; empty when one is out of range.
std::vector<unsigned int> Corners(PolyMesh& mesh, int face) {
    std::vector<unsigned int> out = RingOf(mesh, unsigned(face));
    for (unsigned int c : out)
        if (c >= unsigned(mesh.UVVerts.NValues)) return {};
    if (out.size() > 1 && out.front() == out.back()) out.pop_back();
    return out;
}

// Faces sharing a UV vertex end with the smallest face index of their group; others -1.
std::vector<int> FaceLabels(PolyMesh& mesh, int set, const std::vector<std::vector<unsigned int>>& corners) {
    // Every face of the set starts as its own group, and a face of another set keeps -1, which the
    // caller reads as nothing to place.
    std::vector<int> label(size_t(mesh.Faces.NValues), -1);
    for (int f = 0; f < mesh.Faces.NValues; ++f)
        if (mesh.Faces[f].UVSetIdx == set) label[size_t(f)] = f;
    // Maps a UV vertex to the smallest label seen on it so far. Labels only go down, so the passes
    // come to an end. With faces 0 (1,2,3), 1 (4,5,6) and 2 (3,4,7), the first pass pulls face 2
    // and vertex 4 down to 0, the second brings face 1 to 0 through vertex 4, and the third
    // changes nothing.
    std::unordered_map<unsigned int, int> table;
    for (bool changed = true; changed;) {
        changed = false;
        for (int f = 0; f < mesh.Faces.NValues; ++f) {
            if (mesh.Faces[f].UVSetIdx != set) continue;
            for (unsigned int c : corners[size_t(f)]) {
                auto it = table.find(c);
                if (it == table.end()) {
                    table.emplace(c, label[size_t(f)]);
                    changed = true;
                } else if (it->second != label[size_t(f)]) {
                    const int m = std::min(it->second, label[size_t(f)]);
                    it->second = label[size_t(f)] = m;
                    changed = true;
                }
            }
        }
    }
    return label;
}

// The face's texture size over the mesh's, per axis, when its material has a pattern.
void TextureRatio(PolyMesh& mesh, int face, float& ru, float& rv) {
    // A ratio of 1 on both axes stands whenever one of the checks below gives up, so the face's
    // UVs are then used unscaled.
    ru = rv = 1.0f;
    const int m = mesh.Faces[face].MtlIdx;
    if (m >= mesh.Materials.NValues || mesh.Materials[m] == nullptr) return;
    const auto* pattern = static_cast<const TexturePattern*>(mesh.Materials[m]->Extra);
    if (pattern == nullptr || pattern->getWidth() <= 0 || mesh.TexWidth <= 0 || mesh.TexHeight <= 0) return;
    ru = float(pattern->getWidth()) / float(mesh.TexWidth);
    rv = float(pattern->getHeight()) / float(mesh.TexHeight);
}

} // namespace

// Works on one UV set at a time: groups its faces into islands, scales them, lets `Wrap` place
// them and writes the placed coordinates back over the mesh's UVs. The second argument has no
// effect.
void Wrapper::CreateLSCM_clusters(PolyMesh* mesh, bool) {
    if (mesh == nullptr) return;
    std::vector<std::vector<unsigned int>> corners(size_t(mesh->Faces.NValues));
    // Gathered once for all sets, since the loop below changes UV coordinates but not which UV
    // vertices a face uses.
    for (int f = 0; f < mesh->Faces.NValues; ++f) corners[size_t(f)] = Corners(*mesh, f);
    for (int k = 0; k < mesh->UVSets.NValues; ++k) {
        // A set that passes the overlap test keeps its UVs untouched.
        if (!TestClustersForSelfIntersection(mesh, k)) continue;
        Clear();
        std::vector<int> label = FaceLabels(*mesh, k, corners);
        double S = 0.0;
        for (int g = 0; g < mesh->Faces.NValues; ++g) {
            const int L = label[size_t(g)];
            if (L == -1) continue;
            auto* island = new OneCluster;
            std::unordered_map<unsigned int, int> local;
            // No face before g can still carry L, because the outer loop has already claimed
            // those, so the scan may start at g. Setting the label to -1 claims a face and keeps
            // it from starting a second island.
            for (int l = g; l < mesh->Faces.NValues; ++l) {
                if (label[size_t(l)] != L) continue;
                label[size_t(l)] = -1;
                float ru, rv;
                TextureRatio(*mesh, l, ru, rv);
                std::vector<int> c;
                for (unsigned int uv : corners[size_t(l)]) {
                    // A UV vertex enters the island once, so its scale comes from the first face
                    // that reaches it, even if a later face has another texture ratio.
                    auto found = local.find(uv);
                    if (found == local.end()) {
                        const VertexUV& src = mesh->UVVerts[int(uv)];
                        WrapVertex v;
                        v.sourceUv = int(uv);
                        v.sourceVertex = src.PosIndex;
                        if (src.PosIndex >= 0 && src.PosIndex < mesh->Verts.NValues) {
                            const VertexPos& p = mesh->Verts[src.PosIndex];
                            v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
                        }
                        // `startUv` keeps the mesh's own coordinates, while `uv` carries the
                        // texture ratio.
                        v.startUv[0] = src.u, v.startUv[1] = src.v;
                        v.uv[0] = src.u * ru, v.uv[1] = src.v * rv;
                        // The index is the vertex count before the vertex is added, so this has to
                        // come before `AddVertex`.
                        found = local.emplace(uv, int(island->vertices.size())).first;
                        island->AddVertex(v);
                    }
                    c.push_back(found->second);
                }
                // Splits the face into a fan around its first corner: a quad gives (0,1,2) and
                // (0,2,3). A face with fewer than three corners gives no triangle.
                for (size_t j = 2; j < c.size(); ++j) {
                    WrapTriangle t;
                    t.index[0] = c[0], t.index[1] = c[j - 1], t.index[2] = c[j];
                    t.sourceFace = l;
                    island->AddTriangle(t);
                    const float* a = island->vertices[size_t(c[0])].uv;
                    const float* b = island->vertices[size_t(c[j - 1])].uv;
                    const float* d = island->vertices[size_t(c[j])].uv;
                    // Adds twice the triangle's area. The absolute value keeps mirrored islands
                    // from cancelling the others; a unit square adds 2.
                    S += std::fabs(double((b[0] - a[0]) * (d[1] - a[1]) - (b[1] - a[1]) * (d[0] - a[0])));
                }
            }
            islands.push_back(island);
        }
        // A set of no UV area has nothing to lay out: its UVs stay.
        if (!(S > 0.0) || !std::isfinite(S)) continue;
        for (OneCluster* island : islands)
            for (WrapVertex& v : island->vertices) {
                // One divisor for both axes and all islands keeps their shapes and their sizes
                // relative to each other.
                v.uv[0] = float(v.uv[0] / S), v.uv[1] = float(v.uv[1] / S);
                v.placed[0] = v.uv[0], v.placed[1] = v.uv[1];
            }
        // The flag is meant for this one call and is set to false afterwards, whatever it was
        // before.
        DisableVHash = true;
        width = height = 512;
        Wrap(true);
        DisableVHash = false;
        float X = 0.0f, Y = 0.0f;
        for (const OneCluster* island : islands)
            for (const WrapVertex& v : island->vertices) X = std::max(X, v.placed[0]), Y = std::max(Y, v.placed[1]);
        for (const OneCluster* island : islands)
            for (const WrapVertex& v : island->vertices) {
                VertexUV& dst = mesh->UVVerts[v.sourceUv];
                // Each axis is divided by its own extent, so the layout fills the unit square even
                // when it is not square itself: with X = 400 and Y = 200, the point (200, 200)
                // goes to about (0.5, 1). The 0.01 keeps the divisor above zero and the largest
                // coordinate just below 1.
                dst.u = v.placed[0] / (X + 0.01f);
                dst.v = v.placed[1] / (Y + 0.01f);
            }
    }
}
