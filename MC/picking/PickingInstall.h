/// Installs the picking code's entries: the cell octree of every volume (made on first use,
/// freed with the volume), the screen rectangles, and the voxelizer `mr` behind the
/// whole-volume merges, in the volume core's and the surface code's hooks.
#pragma once

class ABOcTree;
class VolumeObject;

/// The volume's octree, made when missing; null when memory is out.
ABOcTree* GetOcTree(VolumeObject& volume);
void InstallPickingHooks();
