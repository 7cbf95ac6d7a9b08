/// The start-up wiring of the room's debug overlay and guide drawing: the frame step's overlay,
/// the measuring line of the voxel tool, and the pick plane after the volume is drawn.
#pragma once

void InstallOverlayHooks();
