/*
 * Each function turns a global parameter into a segment and a local parameter, then asks that
 * Bezier segment for its value or derivative; the extended value builds on both to leave the path
 * at its ends.
 */
#include "MC/curves/SplineEvaluation.h"

namespace {

float Clamp01(float t) { return t < 0 ? 0 : t > 1 ? 1 : t; }

}  // namespace

comms::cVec3 GetSplValue(const comms::cSplineBezier<comms::cVec3>& spline, float t) {
    const comms::cBezierPlace p = spline.GetPlace(Clamp01(t));
    return spline.Segs[p.Seg].GetValue(p.t);
}

comms::cVec3 GetSplDerivative(const comms::cSplineBezier<comms::cVec3>& spline, float t) {
    const comms::cBezierPlace p = spline.GetPlace(Clamp01(t));
    return spline.Segs[p.Seg].GetDerivative(p.t);
}

comms::cVec3 GetExtendedSplValue(comms::cSplineBezier<comms::cVec3>& spline, float t, float s) {
    if (t >= 0 && t <= 1) return GetSplValue(spline, t);
    const float end = t < 0 ? 0.0f : 1.0f;
    const comms::cVec3 d = GetSplDerivative(spline, end).ToNormal();
    // `t - end` is negative before the start, so the path goes backwards there. With s = 10, t =
    // 1.2 lies 2 units past the end.
    return GetSplValue(spline, end) + d * ((t - end) * s);
}

comms::cVec3 GetExtendedSplDerivative(comms::cSplineBezier<comms::cVec3>& spline, float t) {
    return GetSplDerivative(spline, t);
}
