/// Screen-space measures of the retopology mesh and its strokes: pixel distances of world points
/// (depth-limited) and the view-weighted distance of the vertex pick.
#pragma once

#include "framework/core/cVec3.h"

/// Pixel distance of two world points; 100000 when their projected depths differ by more than 20.
float GetScreenDistance(comms::cVec3 a, comms::cVec3 b);
/// Pixel distance of two world points; 100000 when b lies deeper than a by more than
/// max(`ViewBias`, 1.5). A b in front of a passes however far.
float GetScreenDistance2(comms::cVec3 a, comms::cVec3 b);
/// Distance of p from q with the offset across the direction d counted at half its square.
float AnisotropicDist(const comms::cVec3& p, const comms::cVec3& q, const comms::cVec3& d);
