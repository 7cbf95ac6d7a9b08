/// `RenderPrimitive`: a preset mesh drawn stretched between two points, as the voxel tool's
/// curve modes show the link being grabbed.
#pragma once

#include "framework/core/cVec3.h"

/// Draws the preset mesh `meshFile` from `from` to `to` with the cross-section radius `size`
/// in the colour 0xAARRGGBB; nothing for equal points, a missing mesh or a missing shader.
/// Depth test and culling are left as they are.
void RenderPrimitive(const char* meshFile, comms::cVec3 from, comms::cVec3 to, float size, unsigned colour);
