/// Packing of picker colours: `V3DW` makes an opaque 0xAARRGGBB word of a blue, green, red
/// triple 0..1 (components outside 0..1 are clamped so they never spill into a neighbour).
#pragma once

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

unsigned V3DW(comms::cVec3 colour);
/// The pen colour (0..1, alpha fourth) as a word with the given alpha byte.
unsigned PackPenColour(const comms::cVec4& colour, unsigned alpha);
