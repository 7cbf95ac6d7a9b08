// The preview of one island: unwrapped, its UVs scaled into the unit square, its triangles with
// their faces, and each face's UV-to-surface area ratio relative to the island's largest; and
// the check for a UV set that is only partly unwrapped.
#include "ABF/unwrap/ClustersPreview.h"

#include "ABF/unwrap/UnwrapCluster.h"
#include "retopo/mesh/ClusteredMesh.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

using comms::cVec2;
using comms::cVec3;

// Turns one island of the mesh into a small drawable layout and records on its faces how much UV
// area they get for their surface. The face count, which leaves out faces without vertices,
// decides first whether the island is solved at all. A temporary UnwrapCluster is then created,
// finalized, unwrapped, rotated and moved, in that order, before its vertices and triangles are
// read.
int IslandFaceCount(ClusteredMesh& m, int island) {
    int n = 0;
    for (int f = 0; f < m.Faces.NValues; ++f)
        if (m.Faces[f].Cluster == island && m.FaceVerts.size(unsigned(f)) > 0) ++n;
    return n;
}

// The caller owns the result. An empty preview means no countable faces or more than
// kMaxPreviewFaces; nullptr means that creating, solving or allocating failed.
ClusterPreview* ClusteredMesh::CalcClusterInfo(unsigned int island) {
    const int seenFaces = Faces.NValues;
    const int n = IslandFaceCount(*this, int(island));
    if (n == 0 || n > kMaxPreviewFaces) return new ClusterPreview;
    UnwrapCluster c;
    if (!CreateCluster(int(island), &c)) return nullptr;
    c.FinalizeCreation();
    // A solve that could not run leaves no layout worth showing.
    if (!c.Unwrap(true)) return nullptr;
    c.OptimizeRotation();
    c.UVToOrigin();
    // Ratios are written back by face index below, so a face count that moved during the solve
    // ends the call before anything is stored.
    if (Faces.NValues != seenFaces) return nullptr;

    std::unique_ptr<ClusterPreview> preview(new (std::nothrow) ClusterPreview);
    if (!preview) return nullptr;
    float minU = 10000000.0f, minV = 10000000.0f, maxU = -10000000.0f, maxV = -10000000.0f;
    for (const UnwVertex& v : c.verts) {
        minU = std::min(minU, v.uv[0]);
        maxU = std::max(maxU, v.uv[0]);
        minV = std::min(minV, v.uv[1]);
        maxV = std::max(maxV, v.uv[1]);
    }
    preview->width = c.verts.empty() ? 0.0f : maxU - minU;
    preview->height = c.verts.empty() ? 0.0f : maxV - minV;
    const float A = std::max(preview->width, preview->height);
    // One scale for both axes keeps the proportions: a 4 by 2 layout gets 0.25 and fills 1 by 0.5,
    // while width and height stay 4 and 2.
    const float scale = A > 0 ? 1.0f / A : 0.0f;
    preview->vertices.reserve(c.verts.size());
    for (const UnwVertex& v : c.verts)
        preview->vertices.push_back(
            ClusterPreview::Vertex{v.pos.x, v.pos.y, v.pos.z, (v.uv[0] - minU) * scale, (v.uv[1] - minV) * scale});

    float largest = 0;
    // Five ints per triangle: the corner count 3, the source face, then three vertex indices.
    preview->polygons.reserve(c.faces.size() * 5);
    for (const UnwFace& t : c.faces) {
        const UnwVertex* corner[3] = {t.edge->vertex, t.edge->next->vertex, t.edge->next->next->vertex};
        preview->polygons.push_back(3);
        preview->polygons.push_back(t.sourceFace);
        cVec2 uv[3];
        for (int k = 0; k < 3; ++k) {
            // Needs the edges' vertex pointers to point into c.verts, whose order
            // preview->vertices repeats.
            const int index = int(corner[k] - c.verts.data());
            preview->polygons.push_back(index);
            uv[k] = cVec2(preview->vertices[size_t(index)].u, preview->vertices[size_t(index)].v);
        }
        const cVec2 e1 = uv[1] - uv[0], e2 = uv[2] - uv[0];
        // The absolute value makes a mirrored triangle count like an upright one.
        const float uvArea = 0.5f * std::fabs(e1.x * e2.y - e1.y * e2.x);
        const float area = CalcSquare(corner[0]->pos, corner[1]->pos, corner[2]->pos);
        const float ratio = area > 0 ? uvArea / area : 0.0f;
        if (t.sourceFace >= 0 && t.sourceFace < Faces.NValues) Faces[t.sourceFace].UVRatio = ratio;
        largest = std::max(largest, ratio);
    }
    if (largest > 0)
        for (int f = 0; f < Faces.NValues; ++f)
            if (Faces[f].Cluster == int(island)) Faces[f].UVRatio /= largest;
    return preview.release();
}

// False for a set without faces; the loop stops as soon as both kinds were seen.
bool ClusteredMesh::TestPartialAssignment() {
    bool with = false, without = false;
    for (int f = 0; f < Faces.NValues && !(with && without); ++f) {
        if (Faces[f].UVSet != CurUVSet || FaceVerts.size(unsigned(f)) == 0) continue;
        (FaceUVVerts.size(unsigned(f)) > 0 ? with : without) = true;
    }
    return with && without;
}
