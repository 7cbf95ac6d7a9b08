/// `comms::cSplineGeometry`, an open or closed chain of cubic Bezier segments through a list of
/// nodes (end point `EP` with control points `CV0` before and `CV1` after it). The segments, their
/// arc lengths, a normalised time and the bounds are cached from the nodes; positions are
/// addressed by places (segment and parameter) and converted to and from time and length.
#pragma once

#include "ClassEngine/containers/cList.h"
#include "framework/core/cBounds.h"
#include "framework/core/cSegBezier.h"
#include "framework/core/cVec3.h"

namespace comms {

struct cSplineGeometry_Node {
    cVec3 CV0, EP, CV1;
};

class cSplineGeometry {
public:
    using Place = cBezierPlace;

    using ClosestPointRef = cBezierClosestPointRef;

    cList<cSplineGeometry_Node> Nodes;
    bool Closed = false;

    /// Rebuilds the segment cache and the bounds from the nodes. Editing nodes does not clear
    /// the cache; the owner rebuilds it.
    void FillCache() const;
    /// Fills an empty cache when there is a node.
    void EnsureCache() const;
    /// Empties the cache and resets the bounds to the empty box.
    void ClearCache() const;
    int GetSegmentCount() const { return Segs.Count(); }
    const cSegBezier<cVec3>& GetSegment(int k) const { return Segs[k]; }

    void GetSegmentTimeRange(int k, float& start, float& end) const;
    void GetSegmentLengthRange(int k, float& start, float& end) const;
    /// 0 without segments.
    float GetTotalLength() const;
    const cBounds& GetBounds() const { return Bounds; }

    /// Time and length are clamped to the spline; no segments give {0, 0}.
    Place GetPlaceByTime(float time) const;
    Place GetPlaceByLength(float length) const;
    /// Measures along the segment instead of assuming length linear in t.
    Place GetPlaceByLengthAccurate(float length) const;
    /// 0 without segments.
    float GetTimeFromPlace(const Place& place) const;
    float GetLengthFromPlace(const Place& place) const;

    /// The place must name an existing segment.
    cVec3 GetValue(const Place& place) const;
    /// `cVec3::Zero` without segments.
    cVec3 GetValueByTime(float time) const;
    cVec3 GetValueByLength(float length) const;
    /// Derivative with respect to the segment's own parameter.
    cVec3 GetDerivativeLocal(const Place& place) const;
    /// Derivative with respect to time.
    cVec3 GetDerivativeGlobal(const Place& place) const;
    cVec3 GetDerivativeLocal(float time) const;
    cVec3 GetDerivativeGlobal(float time) const;

    /// Nearest place to the point, pieces refined until flat within `tolerance` (squared).
    Place CalcClosestPointPlaceAccurate(const cVec3& point, float tolerance) const;
    /// Nearest place measured against the segments' chords only.
    Place CalcClosestPointPlaceLinear(const cVec3& point) const;

private:
    // Part of the spline's value, rebuilt on demand inside const queries.
    mutable cList<cSegBezier<cVec3>> Segs;
    mutable cBounds Bounds = cBounds::Empty;
};

} // namespace comms
