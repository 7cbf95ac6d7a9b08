/// Where the pen stands on the paint mesh, for its cursor: the source polygon of the picked
/// face, and the pen's texture coordinates and render target in the texture-preview window.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

#include <vector>

class PolyMesh;

/// The corners of the source polygon of `face` in scene units (positions times the mesh
/// scale), in ring order without the closing repeat. False, with the ring emptied, for a face
/// outside the mesh, one without a source polygon, or a ring of fewer than two usable corners;
/// corners whose records point outside the mesh are left out.
bool SourcePolygonRing(PolyMesh& mesh, int face, std::vector<comms::cVec3>& ring);
/// `SourcePolygonRing` of the picked face; false without a valid pick.
bool PickedSourcePolygon(PolyMesh& mesh, std::vector<comms::cVec3>& ring);
/// The texture coordinates of the pick in the texture-preview window; false without one there.
bool PenTexCoords(const PolyMesh& mesh, comms::cVec2& uv);
/// The size in texels of the render target of the picked face; false without a pick or a
/// target of positive size.
bool PenRenderTargetSize(const PolyMesh& mesh, float& width, float& height);
