/*
 * Points the hook tables of the volume code at the surface code, so that meshing, cell bounds and
 * export can be reached through function pointers. Member functions are wrapped in lambdas without
 * captures, which convert to plain pointers; free functions are assigned directly.
 */
#include "MC/surface/SurfaceInstall.h"

#include "MC/surface/DeviceTriangulation.h"
#include "MC/surface/MCMeshInCell.h"
#include "MC/surface/QuadWizard.h"
#include "MC/surface/VoxMeshExport.h"
#include "MC/volume/LayerCommandHooks.h"
#include "MC/volume/VolumeExportHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/WholeVolumeHooks.h"

void InstallSurfaceHooks() {
    VolumeHooks::FreeMeshCell = [](MCMeshInCell* entry) { delete entry; };
    // An entry may exist without holding a mesh, so the two are tested separately and a null entry
    // counts as having none.
    VolumeHooks::MeshCellHasMesh = [](MCMeshInCell* entry) { return entry != nullptr && entry->Mesh != nullptr; };
    LayerTreeHooks::CalcCellsAABB = [](VolumeObject& v) { v.CalcCellsAABB(); };
    LayerTreeHooks::ApplyMeshing = [] { PVB.ApplyMeshing(); };
    WholeVolumeHooks::UpdateMesh = [](VolumeObject& v) { v.UpdateMesh(false); };
    VolumeExportHooks::ToSTL = [](VolumeObject& v, bool onlyThis, BinStream& stream, const comms::cMat4& m) {
        v.ToSTL(onlyThis, stream, m);
    };
    VolumeExportHooks::SaveSurfaceMesh = SaveSurfaceMesh;
    VolumeExportHooks::SaveGlobalQuads = SaveGlobalQuads;
    LayerCommandHooks::EdgeLoopQuadParams = EdgeLoopQuadParams;
    InitCpuCellDevice();
}
