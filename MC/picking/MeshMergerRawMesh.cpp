// The polygons of a mesh container, fanned into triangles for the voxelizer.
#include "MC/picking/MeshMerger.h"
#include "framework/meshes/cMeshConatainer.h"

void MeshMerger::AddRawMesh(comms::cMeshConatainer& mesh, int object) {
    const auto& raw = mesh.Raw;
    for (int i = 0; i < raw.Count(); i += raw[i][0] + 1) {
        const int n = raw[i][0];
        // A count running past the stream ends it; a polygon naming a missing position is skipped.
        if (n < 0 || n > raw.Count() - 1 - i) return;
        if (n < 3 || (object != -1 && raw[i][2] != object)) continue;
        bool known = true;
        for (int k = 1; k <= n; ++k) known = known && raw[i + k][0] >= 0 && raw[i + k][0] < mesh.Positions.Count();
        if (!known) continue;
        const comms::cVec3& p0 = mesh.Positions[raw[i + 1][0]];
        for (int k = 2; k < n; ++k) AddTriangle(mesh.Positions[raw[i + 1 + k][0]], mesh.Positions[raw[i + k][0]], p0);
    }
}
