/*
 * Finds the nearest place on a chain of cubic segments by branch and bound, comparing squared
 * distances. Bounding spheres rank the segments, and each one still able to win is halved on an
 * explicit stack until its pieces can be treated as chords. Each segment's search starts from its
 * own first point, not from the best of earlier segments.
 */
#include "framework/core/cSegBezier.h"

#include "framework/core/cBounds.h"
#include "framework/core/cMath.h"
#include "framework/core/cSeg.h"

namespace comms {

namespace {

// A stretch of one segment still to be examined: its control points and the interval of the
// segment's parameter that it covers.
struct Piece {
    cVec3 Q[4];
    float ta, tb;
};

// Projects point onto the chord of a flat piece; improves best / bestT when nearer.
void TryChord(const Piece& p, const cVec3& point, float& best, float& bestT) {
    cSeg chord;
    chord.SetFromEnds(p.Q[0], p.Q[3], cMath::Epsilon);
    const cSeg::Projection proj = chord.ProjectPoint(cSeg::Segment, point);
    const float d = cVec3::DistanceSq(point, proj.point);
    if (d < best) {
        best = d;
        bestT = p.ta + proj.t * (p.tb - p.ta);
    }
}

float SearchSegment(const cSegBezier<cVec3>& seg, const cVec3& point, float tolerance, float& bestT) {
    float best = cVec3::DistanceSq(point, seg.P0);
    bestT = 0;
    cList<Piece> stack;
    stack.Resize(33);
    stack.Add(Piece{{seg.P0, seg.P1, seg.P2, seg.P3}, 0.0f, 1.0f});
    while (stack.Count() > 0) {
        const Piece p = stack[stack.Count() - 1];
        stack.RemoveAt(stack.Count() - 1);
        cBounds box;
        box.FromPoints(p.Q, 4);
        // A Bezier curve stays within the convex hull of its control points, so a box no nearer
        // than the best hit cannot hold a better one.
        if (box.DistanceToPointSq(point) >= best) continue;
        const cVec3 chord = p.Q[3] - p.Q[0];
        // A straight cubic run at even speed has its inner control points at one and two thirds of
        // the chord; the larger squared deviation from there measures flatness.
        const float d1 = cVec3::DistanceSq(p.Q[0] + chord / 3.0f, p.Q[1]);
        const float d2 = cVec3::DistanceSq(p.Q[0] + chord * (2.0f / 3.0f), p.Q[2]);
        if (tolerance >= (d1 > d2 ? d1 : d2)) {
            TryChord(p, point, best, bestT);
            continue;
        }
        // De Casteljau at the middle.
        const cVec3 m01 = (p.Q[0] + p.Q[1]) * 0.5f, m12 = (p.Q[1] + p.Q[2]) * 0.5f, m23 = (p.Q[2] + p.Q[3]) * 0.5f;
        const cVec3 m012 = (m01 + m12) * 0.5f, m123 = (m12 + m23) * 0.5f;
        const cVec3 mid = (m012 + m123) * 0.5f;
        const float tm = (p.ta + p.tb) * 0.5f;
        const Piece first{{p.Q[0], m01, m012, mid}, p.ta, tm};
        const Piece second{{mid, m123, m23, p.Q[3]}, tm, p.tb};
        // The half nearer the point is pushed last, so it is examined first.
        if (cVec3::DistanceSq(point, p.Q[0]) < cVec3::DistanceSq(point, p.Q[3])) {
            stack.Add(second);
            stack.Add(first);
        } else {
            stack.Add(first);
            stack.Add(second);
        }
    }
    return best;
}

} // namespace

cBezierPlace ClosestPointOnSegments(const cSegBezier<cVec3>* segs, int count, const cVec3& point, float tolerance,
                                    float initialBest) {
    cBezierPlace result{0, 0};
    if (count <= 0) return result;
    cList<cBezierClosestPointRef> candidates;
    if (!candidates.SetCount(count)) return result;
    for (int k = 0; k < count; ++k) {
        // A centre 5 away with radius 2 leaves a gap of 3 and a key of 9; a point inside the
        // sphere gets key 0.
        const float gap = cVec3::Distance(point, segs[k].Sphere.center) - segs[k].Sphere.radius;
        candidates[k] = cBezierClosestPointRef{k, gap > 0 ? gap * gap : 0.0f};
    }
    candidates.Sort(cBezierClosestPointRef::Cmp);
    float best = initialBest;
    // Keys ascend, so the first one that reaches best rules out all later segments too. If no
    // segment beats initialBest, the result stays {0, 0}.
    for (int i = 0; i < count && candidates[i].Key < best; ++i) {
        float t;
        const float local = SearchSegment(segs[candidates[i].Seg], point, tolerance, t);
        if (local < best) {
            best = local;
            result = cBezierPlace{candidates[i].Seg, t};
        }
    }
    return result;
}

} // namespace comms
