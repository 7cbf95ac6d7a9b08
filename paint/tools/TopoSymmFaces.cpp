/*
 * Turns a face number into corner entries, vertices and positions by following the mesh tables
 * from entry to corner record to vertex. Nothing is cached, so a result reflects the mesh at the
 * time of the call. Missing records give neutral values instead of stopping the caller.
 */
#include "paint/tools/TopoSymmFaces.h"

#include "paint/mesh/PolyMesh.h"

namespace topo {

std::vector<unsigned> Entries(PolyMesh& mesh, unsigned face) {
    std::vector<unsigned> out;
    hash_context ctx;
    mesh.FaceVerts.start_scan(face, ctx);
    while (const unsigned* c = mesh.FaceVerts.next(ctx)) out.push_back(*c);
    return out;
}

std::vector<int> EntryVertices(PolyMesh& mesh, unsigned face) {
    std::vector<int> out;
    // A missing corner still takes its place, so list positions keep matching corner numbers.
    for (unsigned c : Entries(mesh, face))
        out.push_back(c < unsigned(mesh.UVVerts.NValues) ? mesh.UVVerts[int(c)].PosIndex : -1);
    return out;
}

bool HasTexels(const OneFace& face) { return face.Points != nullptr || face.PtArray != nullptr; }

bool Visible(PolyMesh& mesh, int face) { return face >= 0 && face < mesh.Faces.NValues && mesh.Faces[face].Visible; }

comms::cVec3 StoredPos(PolyMesh& mesh, int vertex) {
    if (vertex < 0 || vertex >= mesh.Verts.NValues) return comms::cVec3::Zero;
    const VertexPos& v = mesh.Verts[vertex];
    return comms::cVec3(v.x, v.y, v.z);
}

comms::cVec3 WorldPos(PolyMesh& mesh, int vertex) { return StoredPos(mesh, vertex) * mesh.Scale; }

} // namespace topo
