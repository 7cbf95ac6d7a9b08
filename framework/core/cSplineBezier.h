/// `comms::cSplineBezier<T>`, the knot-based Bezier spline: a chain of `cSegBezier` segments
/// built from knots (uniform Catmull-Rom tangents, one-sided at corners and open ends), the
/// lookup of a global parameter, and the search for the place nearest to a point.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cBounds.h"
#include "framework/core/cSegBezier.h"

namespace comms {

using cSplineBezierClosestPointRef = cBezierClosestPointRef;

/// One knot of the spline builder; `T` of the first knot is 0, of the last 1, non-decreasing.
template <class V>
struct cSplineBezierKnot {
    V Pos;
    float T;
    /// The tangents at this knot are one-sided (a sharp point).
    bool Corner;
    /// The knot is replaced by a weighted average with its two neighbours.
    bool Smooth;
};

template <class T>
class cSplineBezier {
public:
    /// End condition: open ends are clamped; a closed knot list repeats its first knot at the
    /// end and its neighbours wrap around. Any non-zero value behaves as `Closed`.
    enum eEnds : int { Open = 0, Closed = 1 };

    using Knot = cSplineBezierKnot<T>;

    /// Weight of a `Smooth` knot's own position in the average with its neighbours.
    float Smooth = 0;
    cList<cSegBezier<T>> Segs;
    cBounds Bounds = cBounds::Empty;
    eEnds Ends = Open;

    /// Rebuilds `Segs` (count - 1 segments, none for fewer than two knots), `Bounds` and
    /// `Ends` from the knots.
    void SetFromKnots(const Knot* knots, int count, eEnds ends);

    /// The segment and local parameter (0..1) of global parameter t, which the caller keeps
    /// within 0..1; the spline needs a segment. A segment ending where the previous one ends
    /// is never chosen.
    cBezierPlace GetPlace(float t) const {
        int j = 0;
        float start = 0;
        if (t > Segs[0].EndParam) {
            j = 1;
            while (j < Segs.Count() - 1 && t > Segs[j].EndParam) ++j;
            start = Segs[j - 1].EndParam;
        }
        float u = (t - start) / (Segs[j].EndParam - start);
        if (!(u > 0)) u = 0; // also a 0/0 of a degenerate segment
        if (u > 1) u = 1;
        return {j, u};
    }

    /// The segment and parameter nearest to `point`, pieces refined until flat within
    /// `tolerance` (a squared distance); {0, 0} without segments. The segments are used as built.
    cBezierPlace CalcClosestPointPlaceAccurate(const T& point, float tolerance) const {
        return ClosestPointOnSegments(Segs.Count() > 0 ? &Segs[0] : nullptr, Segs.Count(), point, tolerance,
                                      cMath::FloatMaxValue);
    }
};

template <>
void cSplineBezier<cVec3>::SetFromKnots(const Knot* knots, int count, eEnds ends);

} // namespace comms
