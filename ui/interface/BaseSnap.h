/// Snapping of a screen point of the pen onto the nearest vertex of the base mesh (the paint
/// mesh before subdivision).
#pragma once

#include "framework/core/cVec2.h"

/// Moves `point` onto the screen projection of the base vertex nearest (in 3D) to the picked
/// point among the faces under the pen, when that projection lies within 16 pixels; the picked
/// point then becomes that vertex. Nothing without faces under the pen or without a pick.
void SnapToOrivVerts(comms::cVec2& point);
