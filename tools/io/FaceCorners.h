/// The corners of a paint face as the frame builders and map writers walk them: its ring in a
/// face-to-corner table, checked against the mesh's corner, vertex and normal arrays.
#pragma once

#include "tools/io/TangentSpace.h"

#include <vector>

/// True when every corner names a corner record whose vertex exists and, with `needNormal`,
/// whose normal slot exists too.
bool ValidCorners(PolyMesh& mesh, const std::vector<unsigned>& corners, bool needNormal);

/// The face's distinct corners in `table` (its ring without the repeated first corner); empty
/// when the face has fewer than two entries or a corner is not valid (`ValidCorners`, no normal).
std::vector<unsigned> DistinctCorners(PolyMesh& mesh, FaceCornerTable& table, unsigned face);
