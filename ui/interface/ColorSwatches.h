/// Clamping and packing of picker colours: `V3DW` makes an opaque 0xAARRGGBB word of a blue, green, red
/// triple 0..1 (components outside 0..1 are clamped so they never spill into a neighbour).
#pragma once

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

unsigned V3DW(comms::cVec3 colour);
/// Clamps in place to 0..1.
void clamp01(float& value);
/// The value clamped to 1e-5..1, so a dragged saturation or value never becomes 0.
float clamp01(float value);
/// True strictly between -1e-4 and 1e-4.
bool fzero(float value);
/// The pen colour (0..1, alpha fourth) as a word with the given alpha byte.
unsigned PackPenColour(const comms::cVec4& colour, unsigned alpha);
