/*
 * Scans a face-to-corner table once and keeps the largest index met plus one for faces, corners,
 * positions and normals, following each corner to its position and normal.
 */
#include "tools/io/FaceTableCounts.h"

#include "paint/mesh/PolyMesh.h"

#include <algorithm>

FaceTableCounts CountFaceTable(PolyMesh& mesh, FaceCornerTable& table) {
    FaceTableCounts n;
    hash_context ctx;
    table.start_scan(ctx);
    for (int node = table.next_i(ctx); node >= 0; node = table.next_i(ctx)) {
        const unsigned corner = *table.elem(node);
        // Capping the key at 0x7FFFFFFE keeps the added one within `int`. The face counts even if
        // its corner is rejected below.
        n.faces = std::max(n.faces, int(std::min(*table.key(node), 0x7FFFFFFEu)) + 1);
        // Compared as unsigned, so a corner of 0xFFFFFFFF is rejected too and not read as -1.
        if (corner >= unsigned(mesh.UVVerts.NValues)) continue;
        const VertexUV& c = mesh.UVVerts[int(corner)];
        n.corners = std::max(n.corners, int(corner) + 1);
        if (c.PosIndex >= 0 && c.PosIndex < mesh.Verts.NValues) n.positions = std::max(n.positions, c.PosIndex + 1);
        if (c.NormalIndex >= 0 && c.NormalIndex < mesh.Normals.NValues)
            n.normals = std::max(n.normals, c.NormalIndex + 1);
    }
    return n;
}
