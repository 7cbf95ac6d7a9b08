#include "paint/brush/surface/BrushSurfaceInstall.h"

#include "paint/brush/PenHooks.h"
#include "paint/brush/surface/CubemapPreview.h"
#include "paint/brush/surface/VisibleSurfaceDepth.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/ToolHooks.h"

void InstallBrushSurfaceHooks() {
    PenHooks::RasterizeVisibleSurface = [](ZChecker& buffer, const Rct& r) { RasterizeVisibleSurface(PMS, buffer, r); };
    ToolRegistryHooks::CubemapPreview = [] { return GlobalCubemapPreview() != 0; };
}
