/// Wiring of the texture preview, base-vertex snapping and the hidden-layer list into the
/// paint mesh, the pen, the surface modificator and the navigation system.
#pragma once

/// Points their hooks at the interface's functions; safe to call again.
void InstallViewsHooks();
