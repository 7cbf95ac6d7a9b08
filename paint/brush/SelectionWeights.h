/// How strongly the pen's selection covers a window point: the rectangle weights, the deepest
/// signed weight of the selection and the rounding switch of the signed weights. The per-point
/// weights themselves are `GeneralPen::GetSelWeight` and its variants.
#pragma once

#include "framework/core/Rct.h"
#include "framework/core/cVec2.h"

/// The signed weights of rectangles and ellipses rise as a parabola to their middle while set;
/// the voxel tool sets it at the end of each selection.
extern bool AllowRoundingInCurveBuffer;

/// 0 outside r; inside, 1 with a non-positive border, else the distance to the nearest edge
/// divided by the border, at most 1.
float PointWeightInRct(const Rct& r, comms::cVec2 p, float border);
/// The distance to the nearest edge of r, negative outside (at most 100000000), rounded to the
/// parabola of half-size min(|width|, |height|) / 2 inside while `AllowRoundingInCurveBuffer`.
float PointWeightInRctSigned(const Rct& r, comms::cVec2 p);
/// The largest signed weight the current selection reaches (-100000 for an unknown mode).
float GetMaxSelWeight();
