/// The start-up wiring of the room's debug overlay and guide drawing: the frame step's overlay,
/// the voxel tool's measuring line, symmetry plane and profile preview, and the pick plane after
/// the volume is drawn.
#pragma once

void InstallOverlayHooks();
