#include "MC/surface/SurfaceInstall.h"

#include "MC/surface/DeviceTriangulation.h"
#include "MC/surface/MCMeshInCell.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/WholeVolumeHooks.h"

void InstallSurfaceHooks() {
    VolumeHooks::FreeMeshCell = [](MCMeshInCell* entry) { delete entry; };
    VolumeHooks::MeshCellHasMesh = [](MCMeshInCell* entry) { return entry != nullptr && entry->Mesh != nullptr; };
    LayerTreeHooks::CalcCellsAABB = [](VolumeObject& v) { v.CalcCellsAABB(); };
    WholeVolumeHooks::UpdateMesh = [](VolumeObject& v) { v.UpdateMesh(false); };
    InitCpuCellDevice();
}
