/// The voxel surface along a line, as the paint mesh's queries see it behind the mesh.
#pragma once

#include "framework/core/cVec3.h"

/// Scans the visible volumes from the point along `dir` over `length`; on a hit moves the point
/// onto the surface and returns true. The pen normal is left as it was.
bool ScanVoxRay(comms::cVec3& point, const comms::cVec3& dir, float length);
