/*
 * Binds the current paint mesh to functions that take a mesh as a parameter; PMS is evaluated at
 * each hook call, not at installation.
 */
#include "paint/brush/surface/BrushSurfaceInstall.h"

#include "paint/brush/PenHooks.h"
#include "paint/brush/surface/CubemapPreview.h"
#include "paint/brush/surface/PenMeshPlace.h"
#include "paint/brush/surface/VisibleSurfaceDepth.h"
#include "paint/mesh/PolyMesh.h"
#include "ui/tools/ToolHooks.h"

void InstallBrushSurfaceHooks() {
    PenHooks::RasterizeVisibleSurface = [](ZChecker& buffer, const Rct& r) { RasterizeVisibleSurface(PMS, buffer, r); };
    PenHooks::PickedSourcePolygon = [](std::vector<comms::cVec3>& ring) { return PickedSourcePolygon(PMS, ring); };
    PenHooks::PenTexCoords = [](comms::cVec2& uv) { return PenTexCoords(PMS, uv); };
    PenHooks::RenderTargetSize = [](float& w, float& h) { return PenRenderTargetSize(PMS, w, h); };
    // Asking this hook also draws the preview, so each call costs a draw.
    ToolRegistryHooks::CubemapPreview = [] { return GlobalCubemapPreview() != 0; };
}
