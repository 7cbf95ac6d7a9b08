/*
 * Turns a list of nodes into measured cubic Bezier segments and maps time, length and points in
 * space onto them. FillCache gives each segment its running end time and end length; queries
 * search those totals for a segment and a local parameter, then evaluate the curve there. Segs and
 * Bounds are the shared state, filled lazily through EnsureCache even from const queries. Since
 * EnsureCache refills only an empty cache, edited nodes take effect after FillCache or ClearCache.
 */
#include "framework/core/cSplineGeometry.h"

#include "framework/core/cMath.h"
#include "framework/core/cSeg.h"

namespace comms {

namespace {

float Clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }

// Sum of 100 chords, the walk that the cache and the accurate length lookup share.
float SegmentLength(const cSegBezier<cVec3>& s) {
    // The parameter grows by repeated addition, exactly as in GetPlaceByLengthAccurate, so both
    // walks sample the same points and reach matching partial sums. A different step here needs
    // the same step there.
    cVec3 prev = s.P0;
    float total = 0, t = 0.01f;
    for (int i = 0; i < 100; ++i, t += 0.01f) {
        const cVec3 p = s.GetValue(t);
        total += cVec3::Distance(prev, p);
        prev = p;
    }
    return total;
}

} // namespace

void cSplineGeometry::ClearCache() const {
    Segs.SetCount(0);
    Bounds = cBounds::Empty;
}

void cSplineGeometry::FillCache() const {
    Segs.SetCount(0);
    const int nodes = Nodes.Count();
    const int n = Closed ? nodes : nodes - 1;
    // An open spline with a single node has no segment, so the cache stays empty and lookups by
    // time or length give their no-segment result.
    if (n < 1 || !Segs.SetCount(n)) return;
    for (int k = 0; k < n; ++k) {
        // A closed spline has as many segments as nodes, so the last one wraps: with 3 nodes, k =
        // 2 gives next = 0. An open one has one segment fewer, which keeps k + 1 inside the list.
        const int next = Closed ? (k + 1) % n : k + 1;
        cSegBezier<cVec3>& s = Segs[k];
        s.P0 = Nodes[k].EP;
        s.P1 = Nodes[k].CV1;
        s.P2 = Nodes[next].CV0;
        s.P3 = Nodes[next].EP;
        // Four segments get 0.25, 0.5, 0.75 and 1 here. With lengths 1, 1, 2 and 4 the last pass
        // turns these into 0.125, 0.25, 0.5 and 1, so time is shared out by length.
        s.EndParam = static_cast<float>(k + 1) / n;
    }
    Bounds = cBounds::Empty;
    float total = 0;
    for (int k = 0; k < n; ++k) {
        cSegBezier<cVec3>& s = Segs[k];
        total += SegmentLength(s);
        s.EndLength = total;
        const cVec3 points[4] = {s.P0, s.P1, s.P2, s.P3};
        s.Sphere = cSphere::FromPoints(points, 4);
        cBounds box;
        // A Bezier curve stays within the convex hull of its control points, so their box contains
        // the segment, though it may be larger than the curve needs.
        box.FromPoints(points, 4);
        for (int a = 0; a < 3; ++a) {
            Bounds.minimum[a] = min(Bounds.minimum[a], box.minimum[a]);
            Bounds.maximum[a] = max(Bounds.maximum[a], box.maximum[a]);
        }
    }
    // A spline of zero length keeps the uniform times set above instead of dividing 0 by 0.
    if (total > 0)
        for (int k = 0; k < n; ++k) Segs[k].EndParam = Segs[k].EndLength / total;
    Segs[n - 1].EndParam = 1.0f;
}

void cSplineGeometry::EnsureCache() const {
    if (Segs.Count() == 0 && Nodes.Count() > 0) FillCache();
}

// Reads Segs as it stands, so callers run EnsureCache first and pass an existing k. Segments store
// only their ends; the start is the end of the one before.
void cSplineGeometry::GetSegmentTimeRange(int k, float& start, float& end) const {
    start = k == 0 ? 0.0f : Segs[k - 1].EndParam;
    end = Segs[k].EndParam;
}

void cSplineGeometry::GetSegmentLengthRange(int k, float& start, float& end) const {
    start = k == 0 ? 0.0f : Segs[k - 1].EndLength;
    end = Segs[k].EndLength;
}

float cSplineGeometry::GetTotalLength() const {
    EnsureCache();
    return Segs.Count() > 0 ? Segs[Segs.Count() - 1].EndLength : 0.0f;
}

cSplineGeometry::Place cSplineGeometry::GetPlaceByTime(float time) const {
    EnsureCache();
    time = Clamp(time, 0, 1);
    const int n = Segs.Count();
    if (n == 0) return {0, 0};
    // The strict comparison leaves a boundary time in the earlier segment. With ends 0.25 and 1,
    // time 0.25 gives {0, 1} and time 0.625 gives {1, 0.5}.
    int k = 0;
    while (k < n - 1 && Segs[k].EndParam < time) ++k;
    float start, end;
    GetSegmentTimeRange(k, start, end);
    return {k, end > start ? Clamp((time - start) / (end - start), 0, 1) : 0.0f};
}

cSplineGeometry::Place cSplineGeometry::GetPlaceByLength(float length) const {
    EnsureCache();
    const int n = Segs.Count();
    if (n == 0) return {0, 0};
    length = Clamp(length, 0, GetTotalLength());
    int k = 0;
    while (k < n - 1 && Segs[k].EndLength < length) ++k;
    float start, end;
    GetSegmentLengthRange(k, start, end);
    return {k, end > start ? Clamp((length - start) / (end - start), 0, 1) : 0.0f};
}

cSplineGeometry::Place cSplineGeometry::GetPlaceByLengthAccurate(float length) const {
    EnsureCache();
    if (Segs.Count() == 0) return {0, 0};
    length = Clamp(length, 0, GetTotalLength());
    // Only the segment index is kept from the linear lookup, as it rests on the cached end
    // lengths; the parameter is measured again below.
    const int k = GetPlaceByLength(length).Seg;
    float start, end;
    GetSegmentLengthRange(k, start, end);
    const float r = length - start;
    if (r <= 0) return {k, 0};
    const cSegBezier<cVec3>& s = Segs[k];
    cVec3 prev = s.P0;
    float a = 0, t0 = 0;
    // One step more than SegmentLength takes, because r comes from subtracting running totals and
    // can round to slightly more than the sum of 100 chords.
    for (int i = 0; i < 101; ++i) {
        const float t1 = t0 + 0.01f;
        const cVec3 p = s.GetValue(t1);
        const float a2 = a + cVec3::Distance(p, prev);
        // Here a < r <= a2, so the divisor is above 0. With r = 5, a = 4 and a2 = 6 the result
        // lies halfway through the step.
        if (a2 >= r) return {k, t0 + (t1 - t0) * Clamp((r - a) / (a2 - a), 0, 1)};
        a = a2;
        t0 = t1;
        prev = p;
    }
    return {k, 1};
}

float cSplineGeometry::GetTimeFromPlace(const Place& place) const {
    EnsureCache();
    if (Segs.Count() == 0) return 0;
    float start, end;
    GetSegmentTimeRange(place.Seg, start, end);
    return start + (end - start) * place.t;
}

// Linear within the segment, so this inverts GetPlaceByLength and not the accurate lookup.
float cSplineGeometry::GetLengthFromPlace(const Place& place) const {
    EnsureCache();
    if (Segs.Count() == 0) return 0;
    float start, end;
    GetSegmentLengthRange(place.Seg, start, end);
    return start + (end - start) * place.t;
}

cVec3 cSplineGeometry::GetValue(const Place& place) const {
    EnsureCache();
    return Segs[place.Seg].GetValue(place.t);
}

cVec3 cSplineGeometry::GetValueByTime(float time) const {
    EnsureCache();
    if (Segs.Count() == 0) return cVec3::Zero;
    return GetValue(GetPlaceByTime(time));
}

cVec3 cSplineGeometry::GetValueByLength(float length) const {
    EnsureCache();
    if (Segs.Count() == 0) return cVec3::Zero;
    return GetValue(GetPlaceByLengthAccurate(length));
}

cVec3 cSplineGeometry::GetDerivativeLocal(const Place& place) const {
    EnsureCache();
    return Segs[place.Seg].GetDerivative(place.t);
}

cVec3 cSplineGeometry::GetDerivativeGlobal(const Place& place) const {
    EnsureCache();
    float start, end;
    GetSegmentTimeRange(place.Seg, start, end);
    // Chain rule: a segment that covers 0.25 of the time range has a global derivative 4 times its
    // local one.
    return GetDerivativeLocal(place) / (end - start);
}

cVec3 cSplineGeometry::GetDerivativeLocal(float time) const {
    EnsureCache();
    if (Segs.Count() == 0) return cVec3::Zero;
    return GetDerivativeLocal(GetPlaceByTime(time));
}

cVec3 cSplineGeometry::GetDerivativeGlobal(float time) const {
    EnsureCache();
    if (Segs.Count() == 0) return cVec3::Zero;
    return GetDerivativeGlobal(GetPlaceByTime(time));
}

cSplineGeometry::Place cSplineGeometry::CalcClosestPointPlaceAccurate(const cVec3& point, float tolerance) const {
    EnsureCache();
    return ClosestPointOnSegments(Segs.Count() > 0 ? &Segs[0] : nullptr, Segs.Count(), point, tolerance,
                                  cMath::Infinity);
}

cSplineGeometry::Place cSplineGeometry::CalcClosestPointPlaceLinear(const cVec3& point) const {
    EnsureCache();
    Place result{0, 0};
    float best = cMath::Infinity;
    for (int k = 0; k < Segs.Count(); ++k) {
        cSeg chord;
        chord.SetFromEnds(Segs[k].P0, Segs[k].P3, cMath::Epsilon);
        const cSeg::Projection proj = chord.ProjectPoint(cSeg::Segment, point);
        const float d = cVec3::DistanceSq(point, proj.point);
        if (d < best) {
            best = d;
            // The chord's parameter is used directly as the curve's, so the place is an
            // approximation wherever the segment bends. On equal distances the earlier segment
            // stays.
            result = {k, proj.t};
        }
    }
    return result;
}

} // namespace comms
