/// The sculpt engine's global tetrahedron: four points that every volume construction centres
/// on the origin through `PrepareTetra` (installed as `VolumeHooks::PrepareTetra`).
#pragma once

#include "framework/core/cVec3.h"

/// The four corners of the global tetrahedron.
extern comms::cVec3 GlobalTetra[4];

/// Moves the four corners of the global tetrahedron by the same amount, so that their average
/// is the origin; their shape stays as it was.
void PrepareTetra();
