/// Wiring of the texture preview, base-vertex snapping, the hidden-layer list and the units
/// boxes into the paint mesh, the pen, the surface modificator, the navigation system and the
/// voxel tool's menu.
#pragma once

/// Points their hooks at the interface's functions; safe to call again.
void InstallViewsHooks();
