/// The one UV preview window's mapping between screen pixels and UV units: the window rectangle,
/// the pixels per UV unit, the zoom and the pan, the conversions both ways, panning and zooming
/// by the navigation, and the 2D transforms of the on-screen handle. Main thread only.
#pragma once

#include "framework/core/cMat3.h"
#include "framework/core/cVec2.h"

/// x, y, width, height in screen pixels.
struct UVRect {
    float x = 0, y = 0, w = 0, h = 0;
};

extern UVRect UV_rect;
/// Pixels of one UV unit along u and v at zoom 1.
extern float UVLX, UVLY;
extern float UV_scale;
/// The pan, in UV units.
extern comms::cVec2 UV_Shift;

/// Takes the window rectangle and the current UV set's texture aspect, when the tool of the
/// family has a preview window; else leaves the globals as they are.
void InitUV_rect();
comms::cVec2 Scr2UV(comms::cVec2 p);
comms::cVec2 UV2Scr(comms::cVec2 uv);
/// Pans by a pointer displacement (pixels, y upwards); the pen's pattern placements follow.
void MoveUVPrv(const comms::cVec2& d);
/// Zooms by exp((d.x - d.y) / 200); the new zoom.
float ScaleUVPrv(const comms::cVec2& d);
/// The window's screen rectangle while the tool of the family is active and the window is shown
/// with all its ancestors; all zeros otherwise.
UVRect GetUvPrvRect();
/// The UV brush is on and the screen point lies over a face of the layout.
bool CheckIfOnCluster(int x, int y);

/// The part of the transform handle centred at (0, 0) under a pointer offset: 0 move, 1 uniform
/// scale, 2 horizontal and 3 vertical scale, 4 rotate, -1 none.
int HandlePartAt(int dx, int dy);
/// The pointer's move from b to a about c as a signed angle step in radians (a zero vector stays
/// zero), negative when the cross product of the unit vectors is positive.
float HandleAngleStep(comms::cVec2 c, comms::cVec2 a, comms::cVec2 b);
/// Draws the transform handle centred at screen point (x, y), bright while a part lies under the
/// pointer; answers that part as `HandlePartAt` does.
int Draw2DHandler(int x, int y);
/// For row vectors (x, y, 1): about the centre, rotate by degrees, scale, then shift.
comms::cMat3 Construct2DTransform(comms::cVec2 centre, comms::cVec2 shift, float sx, float sy, float degrees);
/// The transform that the pointer's move from (x0, y0) to `pointer` gives for a handle part
/// about `centre`; the identity for an unmoved pointer.
comms::cMat3 GetTransform(int part, comms::cVec2 from, comms::cVec2 pointer, comms::cVec2 centre);

/// The current pen shape's weight at a normalised offset (x, y) from the pen's centre; 1 without
/// a shape.
float PenShapeWeight(float x, float y);
