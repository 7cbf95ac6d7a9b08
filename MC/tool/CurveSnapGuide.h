/// The guide the curve modes draw where the next point would snap onto the symmetry plane.
#pragma once

#include "framework/core/cVec3.h"

/// Draws the symmetry plane through p, 1.3 pen radii in half-size, facing the axis of the highest
/// bit of the symmetry mask turned by the active tool's guide transform; nothing without a mask
/// or a guide drawing.
void DrawCurveSnapPlane(comms::cVec3 p);
