// The voxel tool's conversion of the voxel scene into the scene's paint mesh, which then shows
// its new sub-objects and material in the interface's lists.
#include "MC/tool/VoxelSceneToMesh.h"
#include "MC/tool/VoxelSculptTool.h"
#include "paint/mesh/PaintMeshHooks.h"
#include "paint/mesh/PolyMesh.h"

int VoxelSculptTool::MergeRefMesh() {
    const int result = MergeVoxelSceneInto(PMS);
    if (result != 0) return result;
    if (PaintMeshHooks::OnChangeObjList != nullptr) PaintMeshHooks::OnChangeObjList();
    if (PaintMeshHooks::OnChangeMtlList != nullptr) PaintMeshHooks::OnChangeMtlList();
    return 0;
}
