/// `InstallVoxelRectHooks`: what the voxel tool's rectangle operations and one-click picks offer
/// the lower layers: the rectangle-extrusion test of the option mask and the pick acceptor of the
/// tool framework's left click and frame caption.
#pragma once

void InstallVoxelRectHooks();
