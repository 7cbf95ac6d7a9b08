/// Evaluation of a curve's smooth path at a global parameter: the point and derivative at the
/// place of t, continued along a straight line beyond both ends.
#pragma once

#include "framework/core/cSplineBezier.h"

/// The Bezier point at the place of t (0..1, clamped), with its derivative when asked.
comms::cVec3 GetSplValue(const comms::cSplineBezier<comms::cVec3>& spline, float t);
comms::cVec3 GetSplDerivative(const comms::cSplineBezier<comms::cVec3>& spline, float t);
/// The point at t; below 0 and above 1 the path goes on along its unit end tangent, the
/// distance beyond the end scaled by s. The spline needs a segment.
comms::cVec3 GetExtendedSplValue(comms::cSplineBezier<comms::cVec3>& spline, float t, float s);
/// The derivative at t clamped to 0..1, not normalised. The spline needs a segment.
comms::cVec3 GetExtendedSplDerivative(comms::cSplineBezier<comms::cVec3>& spline, float t);
