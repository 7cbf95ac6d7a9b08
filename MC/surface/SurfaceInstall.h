/// Installs the surface code's entries in the volume core's hooks (freeing and testing render
/// mesh entries, the cell bounds, the surface export, the edge-loop quad dialog) and the processor
/// stand-in of the device triangulation.
#pragma once

void InstallSurfaceHooks();
