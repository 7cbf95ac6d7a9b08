/// The small voxel scene the voxel fuzz targets and their seed steps work on: one layer under
/// the root showing one volume (id `kFuzzVolumeID`, named "Vol") with one inside cell.
#pragma once

constexpr unsigned kFuzzVolumeID = 1;

/// Replaces the scene by the small one; the volume becomes current.
void MakeFuzzScene();
/// Frees every layer and volume.
void ClearFuzzScene();
