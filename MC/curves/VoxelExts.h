/// `VoxelExts`: the registry of voxel-tool extensions, in registration order, and the
/// registration of the built-in ones.
#pragma once

#include "ClassEngine/reflection/ClassArray.h"
#include "MC/tool/ext/VoxelExtension.h"

/// Owns its extensions.
extern ClassArray<VoxelExtension> VoxelExts;

/// Registers the built-in extensions (the mesh-in-cell saver) once per run.
void RegisterVoxelExtensions();
