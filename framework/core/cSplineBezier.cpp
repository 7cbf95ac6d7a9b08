/*
 * Turns knots into Bezier segments in one pass, giving each its end parameter, running length and
 * bounding sphere while the spline's box grows over the control points. Fewer than two knots leave
 * no segments and empty bounds.
 */
#include "framework/core/cSplineBezier.h"

#include "framework/core/cSphere.h"

#include <algorithm>

namespace comms {

namespace {

// Polyline length of a segment: 100 chords with u advanced by 0.01 in single precision, and
// a last chord to the end point only when u is still short of 1.
float ApproximateLength(const cSegBezier<cVec3>& s) {
    float u = 0, length = 0;
    cVec3 prev = s.P0;
    for (int i = 0; i < 100; ++i) {
        u += 0.01f;
        const cVec3 p = s.GetValue(u);
        length += (p - prev).Length();
        prev = p;
    }
    if (u < 1) length += (s.P3 - prev).Length();
    return length;
}

} // namespace

template <>
void cSplineBezier<cVec3>::SetFromKnots(const Knot* knots, int count, eEnds ends) {
    Ends = ends;
    const bool closed = ends != Open;
    Segs.SetCount(0);
    Bounds = cBounds::Empty;
    if (count < 2) return;
    Segs.EnsureCapacity(count + 31);
    const auto knot = [&](int i) -> const Knot& {
        // A closed list ends with a copy of its first knot, so wrapping skips that copy: with 5
        // knots, index -1 is knot 3 and index 5 is knot 1.
        if (i < 0) return knots[closed ? count - 2 : 0];
        if (i >= count) return knots[closed ? 1 : count - 1];
        return knots[i];
    };
    const float w = Smooth;
    float running = 0;
    for (int k = 0; k + 1 < count; ++k) {
        const Knot& a = knots[k];
        const Knot& b = knots[k + 1];
        const cVec3& before = knot(a.Corner ? k : k - 1).Pos;
        const cVec3& after = knot(b.Corner ? k + 1 : k + 2).Pos;
        cVec3 t0 = (b.Pos - before) / 2;
        // Beyond a corner or open end the neighbour is the knot itself, so the halved difference
        // spans one interval and doubling restores it: from 0 to 6 it is 3, then 6.
        if (a.Corner || (k == 0 && !closed)) t0 *= 2;
        cVec3 t1 = (after - a.Pos) / 2;
        if (b.Corner || (k == count - 2 && !closed)) t1 *= 2;
        // With w = 2, a knot at 4 between 0 and 2 moves to (8 + 0 + 2) / 4 = 2.5. The tangents
        // still come from the unmoved positions.
        const cVec3 start = a.Smooth ? (a.Pos * w + before + b.Pos) / (w + 2) : a.Pos;
        const cVec3 end = b.Smooth ? (b.Pos * w + after + a.Pos) / (w + 2) : b.Pos;

        cSegBezier<cVec3> s;
        s.P0 = start;
        // The derivative of a cubic Bezier at its start is 3 (P1 - P0), hence a third of the
        // tangent.
        s.P1 = start + t0 / 3;
        s.P2 = end - t1 / 3;
        s.P3 = end;
        s.EndParam = b.T;
        running += ApproximateLength(s);
        s.EndLength = running;
        const cVec3 pts[4] = {s.P0, s.P1, s.P2, s.P3};
        s.Sphere = cSphere::FromPoints(pts, 4);
        cBounds box;
        box.FromPoints(pts, 4);
        Bounds.minimum = cVec3(std::min(Bounds.minimum.x, box.minimum.x), std::min(Bounds.minimum.y, box.minimum.y),
                               std::min(Bounds.minimum.z, box.minimum.z));
        Bounds.maximum = cVec3(std::max(Bounds.maximum.x, box.maximum.x), std::max(Bounds.maximum.y, box.maximum.y),
                               std::max(Bounds.maximum.z, box.maximum.z));
        Segs.Add(s);
    }
}

} // namespace comms
