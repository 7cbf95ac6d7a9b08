/// The neighbourhood averages of the smoothing and sharpening colour modifiers: a point's
/// colour moved toward (amount 1: onto; negative: away from) the opacity-weighted mean colour
/// of its neighbours. A null record, or no neighbour with data, leaves the colour unchanged.
#pragma once

#include "framework/core/cVec4.h"

struct ModPointInfo;
struct ModPointInfoPL;

/// The four grid neighbours' stroke-start colours (across face edges); alpha is kept.
void PerformCOP(ModPointInfo* p, float amount, comms::cVec4& color);
/// The eight texel neighbours' current-layer colours; alpha moves toward their mean opacity.
void PerformCOPL(ModPointInfoPL* p, float amount, comms::cVec4& color);
