/// Small drawing and key helpers of the room's debug views.
#pragma once

#include "framework/core/cVec3.h"

/// A 3 x 3 pixel square in `color` at the screen position of world point p, flushed at once;
/// nothing when p cannot be projected.
void DrawPt3D(comms::cVec3 p, unsigned color);
/// Sets the shader's "Color" variable from a packed 0xAARRGGBB colour, then its standard variables.
void setShColor(int shader, unsigned color);
/// True while Escape is held: the end of the interactive collapse view's frame loop.
bool TC_end();
