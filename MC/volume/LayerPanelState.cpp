/*
 * Takes a volume out of surface mode and swaps the voxel tool's mode, skipping each step whose
 * hook is not installed.
 */
#include "MC/volume/LayerPanelState.h"

#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/WholeVolumeHooks.h"

void ReturnToVoxelTool(VolumeObject& volume) {
    volume.SurfMode = false;
    // Must be read before the switch below, or the surface mode to return to is lost.
    if (LayerTreeHooks::CurrentMode != nullptr) SurfPrevTool = LayerTreeHooks::CurrentMode();
    if (LayerTreeHooks::SetCurrentMode != nullptr) LayerTreeHooks::SetCurrentMode(VoxPrevTool, true);
}

void LeaveSurfaceMode(VolumeObject& volume) {
    if (LayerTreeHooks::ApplyMeshChange != nullptr) LayerTreeHooks::ApplyMeshChange(volume, true);
    if (WholeVolumeHooks::UpdateMesh != nullptr) WholeVolumeHooks::UpdateMesh(volume);
    ReturnToVoxelTool(volume);
}
