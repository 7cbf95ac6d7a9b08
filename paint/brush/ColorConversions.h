/// The colour conversions the whole brush engine shares: HSV of colour vectors (components
/// 0..255, stored blue-green-red), the clamps to the paint range and the ink-model colour.
#pragma once

#include "framework/core/cVec3.h"
#include "framework/core/cVec4.h"

/// out = (hue 0..<360, saturation 0..1, value); `in` has its first and third components
/// exchanged in place (the third is read as red).
void RGBtoHSV(comms::cVec3& in, comms::cVec3& out);
/// Brings in's hue into 0..<360 (written back), then out = the colour; a hue that is not a
/// number gives (0, 0, 0).
void HSVtoRGB(comms::cVec3& in, comms::cVec3& out);
/// The first three components to and from HSV; the fourth is kept.
void toHSV(comms::cVec4& c);
void toRGB(comms::cVec4& c);
/// The colour components limited to 0..255 (`clamp4D` leaves the fourth alone).
void clamp4D(comms::cVec4& c);
void clamp3D(comms::cVec3& c);
/// White filtered through the four process inks (amounts 0..255), packed 0xAARRGGBB.
unsigned FromCMYK(int c, int m, int y, int k);
