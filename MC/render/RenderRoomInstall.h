/// The render room's start-up wiring: the services the voxel tool, the volume code, the surface
/// update, the colour estimator and the frame step reach through their hooks.
#pragma once

void InstallRenderRoomHooks();
