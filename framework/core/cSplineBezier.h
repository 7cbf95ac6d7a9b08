/// `comms::cSplineBezier<T>`, the knot-based Bezier spline: a chain of `cSegBezier` segments
/// built from knots by the curve code, searched here for the place nearest to a point.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cBounds.h"
#include "framework/core/cSegBezier.h"

namespace comms {

using cSplineBezierClosestPointRef = cBezierClosestPointRef;

template <class T>
class cSplineBezier {
public:
    /// How the knot builder treats the ends; its values belong to the builder.
    enum eEnds : int {};

    /// Smoothing weight of the knot builder.
    float Smooth = 0;
    cList<cSegBezier<T>> Segs;
    cBounds Bounds = cBounds::Empty;
    eEnds Ends = eEnds(0);

    /// The segment and parameter nearest to `point`, pieces refined until flat within
    /// `tolerance` (a squared distance); {0, 0} without segments. The segments are used as built.
    cBezierPlace CalcClosestPointPlaceAccurate(const T& point, float tolerance) const {
        return ClosestPointOnSegments(Segs.Count() > 0 ? &Segs[0] : nullptr, Segs.Count(), point, tolerance,
                                      cMath::FloatMaxValue);
    }
};

} // namespace comms
