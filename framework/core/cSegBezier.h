/// `comms::cSegBezier<T>`, one cubic Bezier segment of a spline with its derived data (end
/// parameter, bounding sphere, cumulative length), and the closest-point search over a chain
/// of such segments that the splines share.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cSphere.h"
#include "framework/core/cVec3.h"

namespace comms {

template <class T>
class cSegBezier {
public:
    T P0, P1, P2, P3;
    /// The whole curve's parameter at this segment's end.
    float EndParam;
    /// Bounding sphere of the four control points.
    cSphere Sphere;
    /// Arc length of the whole curve from its start to this segment's end.
    float EndLength;

    /// The Bezier point at t (t is not limited to 0..1).
    T GetValue(float t) const {
        const float s = 1 - t;
        return P0 * (s * s * s) + P1 * (3 * s * s * t) + P2 * (3 * s * t * t) + P3 * (t * t * t);
    }
    /// The derivative with respect to t.
    T GetDerivative(float t) const {
        return P0 * (-3 + 6 * t - 3 * t * t) + P1 * (3 - 12 * t + 9 * t * t) + P2 * (6 * t - 9 * t * t) +
               P3 * (3 * t * t);
    }
};

/// A position on a chain of segments: segment index and Bezier parameter within it.
struct cBezierPlace {
    int Seg;
    float t;
};

/// A candidate segment of the closest-point search with a lower bound of its squared distance.
struct cBezierClosestPointRef {
    int Seg;
    float Key;
    /// 1 when a's key is greater, -1 when smaller, else 0.
    static int Cmp(const cBezierClosestPointRef* a, const cBezierClosestPointRef* b) {
        return a->Key > b->Key ? 1 : a->Key < b->Key ? -1 : 0;
    }
};

/// The segment and parameter of the chain nearest to `point`. Segments are visited in order
/// of a lower bound of their distance, each refined by halving until a piece is flat within
/// `tolerance` (a squared distance); the search starts with `initialBest` as the best squared
/// distance. No segments give {0, 0}.
cBezierPlace ClosestPointOnSegments(const cSegBezier<cVec3>* segs, int count, const cVec3& point, float tolerance,
                                    float initialBest);

} // namespace comms
