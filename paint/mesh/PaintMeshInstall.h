/// `InstallPaintMeshHooks`: wires the scene paint mesh into the tool framework, the undo records,
/// the frame step and the voxel layer tree; called once at start-up.
#pragma once

void InstallPaintMeshHooks();
