/*
 * Checks corner indices against the mesh arrays before others follow them, and reduces a face's
 * closed ring to its distinct corners.
 */
#include "tools/io/FaceCorners.h"

#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelStoreWalk.h"

#include <algorithm>

bool ValidCorners(PolyMesh& mesh, const std::vector<unsigned>& corners, bool needNormal) {
    return std::all_of(corners.begin(), corners.end(), [&](unsigned c) {
        // Each index is checked before it is used to read the next record; an empty list passes.
        if (c >= unsigned(mesh.UVVerts.NValues)) return false;
        const VertexUV& r = mesh.UVVerts[int(c)];
        if (r.PosIndex < 0 || r.PosIndex >= mesh.Verts.NValues) return false;
        return !needNormal || (r.NormalIndex >= 0 && r.NormalIndex < mesh.Normals.NValues);
    });
}

std::vector<unsigned> DistinctCorners(PolyMesh& mesh, FaceCornerTable& table, unsigned face) {
    std::vector<unsigned> ring = texelwalk::FaceRing(table, face);
    if (!ring.empty()) ring.pop_back();
    // One bad corner drops the whole face, so callers never get a partial polygon.
    if (!ValidCorners(mesh, ring, false)) ring.clear();
    return ring;
}
