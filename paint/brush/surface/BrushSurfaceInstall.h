/// Installs what the brush engine's paint-mesh side gives the layers below it: the drawing of
/// the visible surface into the depth check's buffer and the cube-mapping preview of the mesh.
#pragma once

void InstallBrushSurfaceHooks();
