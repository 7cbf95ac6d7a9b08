/// Small helpers of the curve code: the camera's forward direction and a point taken through
/// a matrix as a row vector.
#pragma once

#include "framework/core/cMat4.h"
#include "framework/core/cSeg.h"
#include "framework/core/cVec2.h"
#include "framework/core/cVec3.h"

/// The camera's forward direction; down -z without a viewer.
comms::cVec3 CurveViewForward();
/// The pick ray under a window point; false without a viewer (nothing can be under the mouse).
bool CurvePickRay(const comms::cVec2& point, comms::cSeg& ray);
/// p as a row vector through m, divided by the fourth component when it is not exactly 1.
inline comms::cVec3 CurveThrough(const comms::cVec3& p, const comms::cMat4& m) {
    comms::cVec3 q = p;
    q.TransformCoordinate(m);
    return q;
}
