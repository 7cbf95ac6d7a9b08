// Reading a face's corner ring for the ray tests.
#include "paint/mesh/FaceFan.h"

#include "paint/mesh/PickHooks.h"

// Appends each kept corner and its scaled position together, so the same index in Corners and Pos
// means the same ring entry.
bool FaceFan::Read(PolyMesh& mesh, unsigned face, float scale, bool backup) {
    Corners.clear();
    Pos.clear();
    hash_context ctx;
    mesh.FaceVerts.start_scan(face, ctx);
    while (const unsigned* c = mesh.FaceVerts.next(ctx)) {
        if (*c >= unsigned(mesh.UVVerts.NValues)) continue;
        const int vertex = mesh.UVVerts[int(*c)].PosIndex;
        if (vertex < 0 || vertex >= mesh.Verts.NValues) continue;
        const VertexPos& v = mesh.Verts[vertex];
        comms::cVec3 p(v.x, v.y, v.z);
        // The hook works on the unscaled mesh position, so the scale is applied only after it.
        if (backup && PaintPickHooks::StrokeBackupPos != nullptr) PaintPickHooks::StrokeBackupPos(unsigned(vertex), p);
        Corners.push_back(*c);
        Pos.push_back(p * scale);
    }
    return Corners.size() >= 3;
}
