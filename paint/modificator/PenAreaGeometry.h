/// Pen-area geometry in screen and texture space: selection weights of world and texture points,
/// the screen overlap of a box, the overlap of rectangles in a repeating plane, and the
/// point-to-segment queries of the stroke rod. Pure functions, safe on the paint workers.
#pragma once

#include "MC/volume/MCVertex.h"
#include "framework/core/Rct.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

/// The current selection shape's weight of a world point (projected with its depth); r and the
/// last argument are not read.
float PointWeightInRct(Rct& r, comms::cVec3 p, float);
/// The selection weight of a texture point, brought into the reference tile and mapped to the
/// UV view's window (0 without a UV view); r and the last argument are not read.
float PointWeightInRctUV(Rct& r, comms::cVec2 uv, float);
/// Whether the screen rectangle of the box's eight corners, each times `scale`, meets r
/// (touching counts).
bool ABInRct(Rct& r, AABoundBox& box, float scale);
/// Whether a meets b in a plane that repeats every tileW across and tileH down.
bool TiledOverlap(Rct a, Rct b, float tileW, float tileH);

/// The vector from the segment's nearest point to p; t the unclamped projection parameter (0.5
/// for a segment of length 0, with p - a).
comms::cVec3 GetPointToLineDV(comms::cVec3 p, comms::cVec3 a, comms::cVec3 b, float& t);
/// The same vector with t clamped to 0..1 (0 for a segment of length 0); the segment length
/// comes from a fast approximate square root.
comms::cVec3 GetPointToLineDV01(comms::cVec3 p, comms::cVec3 a, comms::cVec3 b, float& t);
/// The distance from p to the segment; t clamped to 0..1 (0.5 for a segment of length 0).
float GetPointToLineDist3D(comms::cVec3 p, comms::cVec3 a, comms::cVec3 b, float& t);
float GetPointToLineDist2D(comms::cVec2 p, comms::cVec2 a, comms::cVec2 b, float& t);
