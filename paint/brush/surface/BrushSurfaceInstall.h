/// Installs what the brush engine's paint-mesh side gives the layers below it: the drawing of
/// the visible surface into the depth check's buffer, the cube-mapping preview of the mesh and
/// where the pen stands on the mesh (source polygon, texture coordinates, render target).
#pragma once

void InstallBrushSurfaceHooks();
