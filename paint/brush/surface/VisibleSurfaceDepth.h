/// The paint mesh's side of the depth check: draws the depth of the scene mesh's visible faces
/// that reach a screen rectangle into a `ZChecker`.
#pragma once

#include "framework/core/Rct.h"

class PolyMesh;
class ZChecker;

/// Faces with a point grid are drawn cell by cell (border cells through the neighbouring
/// faces), only where a face's or a cell's screen box meets the rectangle; faces with only a
/// corner ring are drawn whole as a fan. Triangles with a corner behind the camera are left out.
void RasterizeVisibleSurface(PolyMesh& mesh, ZChecker& buffer, const Rct& r);
