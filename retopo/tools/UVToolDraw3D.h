/// The geometry of the quad preview of the UV and retopology tools' quad mode: where the far
/// corners of a quad extruded from a base edge towards the pen point go, before snapping.
#pragma once

#include "framework/core/cVec3.h"

/// Far corners (p2 next to p1, p3 next to p0) of the quad on the base edge p0-p1 towards the pen
/// point P by `method` (0 trapezoid, 1 direct, 2 parallel, 3 two points), the far edge scaled
/// about its midpoint by `scale`. For two points, `phase` 0 puts both at P, 1 keeps p2, 2 keeps
/// p3; the corners are exchanged (and the phase switched between 1 and 2) when that untwists
/// the quad. False, corners untouched, when P is the base edge's midpoint.
bool QuadFarCorners(const comms::cVec3& p0, const comms::cVec3& p1, const comms::cVec3& P, int method, int& phase,
                    float scale, comms::cVec3& p2, comms::cVec3& p3);
