/// Arithmetic on packed 32-bit colours (four 8-bit channels, channel 0 in the lowest byte),
/// shared by the paint tools, layers, bakers and exporters. Every operation treats the four
/// channels alike unless it says otherwise.
#pragma once

#include "framework/core/cVec4.h"

/// Per channel (a * wa + b * wb + (wa + wb) / 2) >> 8, with both weights clamped to 0..255
/// first and the result clamped to 255.
unsigned MixDWORD(unsigned a, unsigned b, int wa, int wb);
/// Per channel (a * f) >> 8 clamped to 255; f = 256 keeps the colour, a negative f gives 0.
unsigned MulDWORD(unsigned a, int f);
/// Per channel a * b / 256, truncated (never above 254).
unsigned ModDWORD(unsigned a, unsigned b);
/// Per channel (a * b) >> 7, clamped to 255.
unsigned ModDWORD2X(unsigned a, unsigned b);
/// Channels 0 to 2 scaled by f and v.x, v.y, v.z, channel 3 by g and v.w; each result clamped
/// to 0..255 and truncated.
unsigned MulDWORD4F(unsigned a, comms::cVec4 v, float f, float g);
/// The weighted average of the eight neighbours of the pixel at `p` in a buffer of `pitch`
/// pixels per row, leaving out neighbours equal to `empty` (edge neighbours weigh 1, diagonal
/// ones 0.6); the pixel's own value when every neighbour is empty.
unsigned GetAvCL(const unsigned* p, int pitch, unsigned empty);
/// True when the 32 bits of `v` are all ones: the empty marker of float maps.
bool badv(const float& v);
