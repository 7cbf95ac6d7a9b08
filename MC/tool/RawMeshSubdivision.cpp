// The smoothing of the voxel tool's models before they are voxelized: a container subdivided
// through the paint mesh, and the merge model's subdivide button.
#include "MC/tool/RawMeshHooks.h"
#include "MC/tool/VoxelSculptTool.h"

#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "framework/meshes/cMeshConatainer.h"

comms::cMeshConatainer* VoxelSculptTool::SubdivideMesh(comms::cMeshConatainer* mesh, int levels, bool deleteSource) {
    if (mesh == nullptr) return nullptr;
    comms::cMeshConatainer* result =
        RawMeshHooks::SubdivideRawMesh != nullptr ? RawMeshHooks::SubdivideRawMesh(*mesh, levels) : nullptr;
    if (deleteSource) delete mesh;
    return result;
}

void VoxelSculptTool::SUBD_MESH() {
    if (CurrRawMesh == nullptr || IsClothSimulationStarted()) return;
    comms::cMeshConatainer* subdivided = SubdivideMesh(CurrRawMesh, 1, false);
    if (subdivided == nullptr) return;
    ClearMeshes();
    CurrRawMesh = subdivided;
    // The smoothed surface lies inside the old one: its placement follows its own box.
    MeasureRawMesh(*subdivided);
    CurrMesh = CreateStaticFromRawMesh2(subdivided);
    MeshSquare = RawMeshProjSquare(subdivided);
}
