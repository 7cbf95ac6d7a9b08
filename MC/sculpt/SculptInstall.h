/// Installs the sculpt engine's entries in the hooks of the volume core: the centring of the
/// global tetrahedron that every new volume runs, the hull of the layer command "MakeHull",
/// unhiding, extrusion, the rectangle transfer and surface mode, and the surface modificator's
/// symmetry state for the brush frame.
#pragma once

void InstallSculptHooks();
