/*
 * Gathers the surface triangles of the volume's cells into one in-memory mesh and saves it with a
 * single call. Each cell's vertices are appended as they stand, so vertices that neighbouring
 * cells both hold stay duplicated.
 */
#include "MC/surface/QuickStore.h"

#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/meshes/cMeshIO.h"

void QuickStore(VolumeObject* volume, const char* fileName) {
    using Record = comms::cVec<int, 3>;
    comms::cMeshConatainer mesh;
    mesh.Materials.Add(comms::cSurface());
    mesh.Objects.Add(comms::cMeshConatainer::Object());  // empty name, identity matrix
    ForEachCell(*volume, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        const VolumeCellAttrib& a = *cell->Attrib;
        // Taken before the cell's own vertices go in: with 100 positions already stored, the
        // cell's index 2 becomes 102.
        const int offset = mesh.Positions.Count();
        for (int i = 0; i < a.Vertices.NValues; ++i) mesh.Positions.Add(a.Vertices[i].Pos);
        for (int t = 0; t + 2 < a.Indices.NValues; t += 3) {
            // A corner naming no vertex of the cell would point into another cell's positions.
            if (a.Indices[t] >= a.Vertices.NValues || a.Indices[t + 1] >= a.Vertices.NValues ||
                a.Indices[t + 2] >= a.Vertices.NValues)
                continue;
            // A face is one leading record with its corner count, then one record per corner.
            mesh.Raw.Add(Record(3, 0, 0));
            for (int k = 0; k < 3; ++k) mesh.Raw.Add(Record(offset + a.Indices[t + k], -1, -1));
        }
    });
    comms::cMeshIO::SaveMesh(mesh, fileName);
}
