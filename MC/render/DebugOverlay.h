/// The debug overlay: global lists of points, segments and boxes that any code may fill and that
/// the frame step draws every frame, until `ClearDbg` or a held Escape empties them. Colours are
/// packed 0xAARRGGBB; a point or segment end without one is drawn in 0xFFFF00FF.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "MC/volume/MCVertex.h"
#include "framework/core/cVec3.h"

extern DynArray<comms::cVec3, 15> DbgPoints;
extern DynArray<unsigned, 15> DbgPointsColors;
/// Two points per segment, one colour per point.
extern DynArray<comms::cVec3, 15> DbgLines;
extern DynArray<unsigned, 15> DbgColor;
extern DynArray<AABoundBox, 15> DbgAABB2;
extern DynArray<unsigned, 15> DbgAABB2Color;

void AddDbgPoint(const comms::cVec3& p, unsigned colour);
void AddDbgLine(const comms::cVec3& p1, const comms::cVec3& p2, unsigned colour1, unsigned colour2);
void AddDbgAABB2(const AABoundBox& box, unsigned colour);
/// Draws the points (5 x 5 pixels, then 1 x 1, depth test off; those at or behind the eye
/// skipped), the boxes and the segments (depth test on); each list is emptied after drawing while
/// Escape is held. An odd last segment point is ignored.
void DrawDbgPoints();
/// Empties every overlay list and frees its storage.
void ClearDbg();
