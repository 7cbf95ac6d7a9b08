/// Helpers of the selection input shared by its handlers and its drawing: new outline points,
/// the re-projection of points glued to the model, bounding boxes and the hand-over of a
/// finished outline to the active tool.
#pragma once

#include "framework/core/cVec2.h"
#include "ui/tools/PenSelection.h"

/// A point at the cursor carrying the paint mesh's pick point (glued when the pick hit the model
/// in the 3D view).
OneSelPoint CursorSurfacePoint();
/// A point at the cursor with only its screen position.
OneSelPoint CursorPlainPoint();
/// Every point glued to the model gets its screen position from its world point.
void ReprojectSurfacePoints();
/// The bounding rectangle of all outline points grown into `box` (min, max as x0, y0, x1, y1).
void GrowBox(float box[4]);
/// Starts a box that any point grows (minimum 100000, maximum -100000).
void EmptyBox(float box[4]);
void SetRectFromBox(const float box[4]);
/// Sets the UV reference point at the centre of `RectSelection`.
void InitUVRefOfRect();
/// A negative width or height is made positive by moving the origin.
void NormaliseRect();
/// The far plane, the active tool's `OnRectSelectionEnd` and the freeing of the points.
void FinishHandOver();
/// Draws the marker that closes an outline at the point.
void DrawSelectionMarker(const comms::cVec2& centre);
