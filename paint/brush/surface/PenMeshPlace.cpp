/*
 * Answers questions about the mesh's last pick by following its face index to other records:
 * through the parent to the source polygon's corners, or through RTIdx to the render target. Each
 * index is checked before it is used, and a failed check gives false instead of a partial answer.
 */
#include "paint/brush/surface/PenMeshPlace.h"

#include "paint/mesh/PolyMesh.h"

bool SourcePolygonRing(PolyMesh& mesh, int face, std::vector<comms::cVec3>& ring) {
    ring.clear();
    if (face < 0 || face >= mesh.Faces.NValues) return false;
    const unsigned base = mesh.GetParent(face);
    if (base == 0xFFFFFFFFu) return false;
    hash_context ctx;
    mesh.BaseFaceVerts.start_scan(base, ctx);
    int first = -1;
    while (const unsigned* c = mesh.BaseFaceVerts.next(ctx)) {
        if (*c >= unsigned(mesh.UVVerts.NValues)) continue;
        const int pos = mesh.UVVerts[int(*c)].PosIndex;
        if (pos < 0 || pos >= mesh.Verts.NValues) continue;
        // The ring closes on its first corner; that repeat is not a corner of its own.
        if (int(*c) == first && ring.size() > 1) break;
        // Remembers the corner index, not the position, so two corners at the same place do not
        // close the ring. Corners 5, 8, 9, 5 give three points.
        if (first < 0) first = int(*c);
        const VertexPos& v = mesh.Verts[pos];
        ring.push_back(comms::cVec3(v.x, v.y, v.z) * mesh.Scale);
    }
    if (ring.size() < 2) ring.clear();
    return !ring.empty();
}

bool PickedSourcePolygon(PolyMesh& mesh, std::vector<comms::cVec3>& ring) {
    ring.clear();
    // The hit is tested first, so a face left from an earlier pick is not used.
    return mesh.LastPick.Hit && SourcePolygonRing(mesh, mesh.LastPick.Face, ring);
}

bool PenTexCoords(const PolyMesh& mesh, comms::cVec2& uv) {
    if (!mesh.LastPick.Hit || !mesh.LastPick.InUV) return false;
    uv = comms::cVec2(mesh.LastPick.UV[0], mesh.LastPick.UV[1]);
    return true;
}

bool PenRenderTargetSize(const PolyMesh& mesh, float& width, float& height) {
    const int face = mesh.LastPick.Face;
    if (!mesh.LastPick.Hit || face < 0 || face >= mesh.Faces.NValues) return false;
    const int rt = mesh.Faces[face].RTIdx;
    if (rt < 0 || rt >= mesh.RenderTargets.NValues || mesh.RenderTargets[rt] == nullptr) return false;
    const MRenderTarget& target = *mesh.RenderTargets[rt];
    if (target.rtSizeX <= 0 || target.rtSizeY <= 0) return false;
    // The outputs are written only after every check has passed; on false the caller's values stay
    // as they were.
    width = float(target.rtSizeX);
    height = float(target.rtSizeY);
    return true;
}
