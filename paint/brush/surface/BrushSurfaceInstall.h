/// Installs what the brush engine's paint-mesh side gives the pen below it: the drawing of the
/// visible surface into the depth check's buffer.
#pragma once

void InstallBrushSurfaceHooks();
