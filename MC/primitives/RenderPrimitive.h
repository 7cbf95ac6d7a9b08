/// `RenderPrimitive`: one of the primitives' handle meshes drawn stretched between two points,
/// as the voxel tool's curve modes show the link being grabbed.
#pragma once

#include "framework/core/cVec3.h"

/// Draws the handle mesh `meshFile` from `from` to `to`, `size` across, in the packed colour.
/// The handle meshes are not drawn yet: the call draws nothing.
void RenderPrimitive(const char* meshFile, comms::cVec3 from, comms::cVec3 to, float size, unsigned colour);
