/// The start-up wiring of the voxel tool's raw mesh and primitives: the frame step's entries for
/// the model to merge, its preview, the logo command and the active primitive.
#pragma once

void InstallRawMeshHooks();
