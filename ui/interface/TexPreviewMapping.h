/// The mapping between texture space (u, v with v upwards) and the screen rectangle of the
/// texture preview, and the rectangle itself as last drawn. Reads the view state of
/// TexPreview.h and the render-target size `GlobalRTX`, `GlobalRTY`.
#pragma once

#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

/// Screen position of the preview rectangle's top-left corner, copied at every draw.
inline float BaseUVX = 0, BaseUVY = 0;
/// The preview's screen rectangle as last drawn (x, y, width, height); all zero while no
/// preview is shown.
inline float TexPreviewRect[4] = {0, 0, 0, 0};

/// Preview pixel (relative to the corner) to (u, w) with w = 1 - v.
comms::cVec2 CalcPV_UV(double x, double y);
/// The same for a given pan and zoom in place of the view's own.
comms::cVec2 CalcPV_UVWith(double x, double y, float shiftU, float shiftV, float scaleUV);
/// The inverse of `CalcPV_UV`.
comms::cVec2 CalcPV_XY(double u, double w);
/// Texture coordinates to screen pixels, in place; the 3D form sets z to 0.
void UVToS(comms::cVec2& p);
void UVToS(comms::cVec3& p);
/// Screen pixels to texture coordinates, in place.
void SToUV(comms::cVec2& p);
/// The same for a given pan and zoom, leaving the view's state alone (safe on worker threads).
comms::cVec2 SToUVWith(float x, float y, float shiftU, float shiftV, float scaleUV);
/// `SToUV`, then scaled to texel coordinates of the render target shown.
void SToUVS(comms::cVec2& p);
/// Texel coordinates to the screen point (z 0).
comms::cVec3 UVSToS(comms::cVec3 t);
