// The curve's two splines: the position curve through the points and the attribute spline of
// normal, radius and depth, sharing one parameter that advances by chord over mean radius.
#include "tools/curves/CurveTool.h"

#include "paint/modificator/ScreenProjection.h"

#include <algorithm>
#include <cmath>
#include <vector>

using comms::cVec3;

namespace {

using Knot = comms::cSplineBezier<cVec3>::Knot;

} // namespace

// Fills s with one parameter per knot, from 0 to 1, and returns the length before scaling, or 0 if
// there is none. A step counts as its chord over the mean of its two radii: radii 1, 1, 3 with
// chords of 4 give steps 4 and 2, so s is 0, 0.667, 1 and the result is 6. A closed curve gets an
// extra knot that repeats the first point.
float CurveTool::Parameters(std::vector<float>& s) const {
    const int n = Points.Count();
    const int N = ClosedCurve ? n + 1 : n;
    s.assign(size_t(N), 0.0f);
    for (int i = 1; i < N; ++i) {
        const int p = i % n, q = (i - 1) % n;
        s[size_t(i)] = s[size_t(i - 1)] + 2 * (Points[p] - Points[q]).Length() / (Radii[q] + Radii[p]);
    }
    const float total = s[size_t(N - 1)];
    // Coincident points or zero radii give no parameter.
    if (!(total > 0) || !std::isfinite(total)) return 0;
    for (float& v : s) v /= total;
    s[size_t(N - 1)] = 1;
    return total;
}

// A point with no hardness entry counts as smooth.
bool CurveTool::KnotHard(int p) const { return p < Hardness.Count() && Hardness[p] != 0; }

void CurveTool::CreateSpline() {
    const int n = Points.Count();
    // Leaves the old segments standing; HasSpline still answers false because it checks the point
    // count as well.
    if (n < 2) return;
    AttribSpline.Free();
    std::vector<float> s;
    const float total = Parameters(s);
    if (total == 0) {
        // The curve has no spline to draw or apply.
        Bezier.Segs.SetCount(0);
        LengthInRadii = 0;
        return;
    }
    const int N = int(s.size());
    std::vector<Knot> knots;
    knots.reserve(size_t(N));
    for (int i = 0; i < N; ++i) {
        const int p = i % n;
        knots.push_back(Knot{Points[p], s[size_t(i)], KnotHard(p), false});
        const CurveAttrib key(Normals[p].x, Normals[p].y, Normals[p].z, Radii[p], Depths[p]);
        // The attributes are keyed at the same parameters as the position knots, so one t gives
        // matching position, normal, radius and depth. Both splines must be rebuilt together.
        AttribSpline.AddValue(s[size_t(i)], key, 0, 0, 0);
    }
    Bezier.SetFromKnots(knots.data(), N, ClosedCurve ? comms::cSplineBezier<cVec3>::Closed : comms::cSplineBezier<cVec3>::Open);
    LengthInRadii = total;
}

void CurveTool::CreateSpline2D(comms::cSplineBezier<comms::cVec2>& out) {
    const int n = Points.Count();
    if (n < 2) return;
    std::vector<float> s;
    // The parameters come from the points in space, not from their screen places, so both curves
    // pass a given point at the same t. On this return and the one above, out keeps what it held.
    if (Parameters(s) == 0) return;
    // The same knots at the points' screen places, built by the one knot rule in the plane z = 0,
    // whose segments, lengths, spheres and bounds are those of the screen curve.
    const int N = int(s.size());
    std::vector<Knot> knots;
    knots.reserve(size_t(N));
    for (int i = 0; i < N; ++i) {
        const cVec3 screen = GetWorldToScreenSpace(Points[i % n]);
        knots.push_back(Knot{cVec3(screen.x, screen.y, 0), s[size_t(i)], KnotHard(i % n), false});
    }
    comms::cSplineBezier<cVec3> flat;
    flat.SetFromKnots(knots.data(), N, ClosedCurve ? comms::cSplineBezier<cVec3>::Closed : comms::cSplineBezier<cVec3>::Open);
    out.Segs.SetCount(0);
    for (int k = 0; k < flat.Segs.Count(); ++k) {
        const comms::cSegBezier<cVec3>& a = flat.Segs[k];
        comms::cSegBezier<comms::cVec2> b;
        b.P0 = comms::cVec2(a.P0.x, a.P0.y);
        b.P1 = comms::cVec2(a.P1.x, a.P1.y);
        b.P2 = comms::cVec2(a.P2.x, a.P2.y);
        b.P3 = comms::cVec2(a.P3.x, a.P3.y);
        b.EndParam = a.EndParam;
        b.Sphere = a.Sphere;
        b.EndLength = a.EndLength;
        out.Segs.Add(b);
    }
    out.Bounds = flat.Bounds;
    out.Ends = flat.Ends == comms::cSplineBezier<cVec3>::Closed ? comms::cSplineBezier<comms::cVec2>::Closed
                                                                : comms::cSplineBezier<comms::cVec2>::Open;
}

// Finds the segment that holds t and the place within it, 0 to 1. With segment ends 0.4, 0.7 and
// 1, t = 0.55 and hint 1 give u = 0.15 / 0.3 = 0.5.
comms::cBezierPlace CurveTool::PlaceAt(float t, int hint) const {
    const auto& S = Bezier.Segs;
    // The segment the mapping already found is the lookup's answer when t lies in it; only
    // otherwise are the segments walked.
    if (hint >= 0 && hint < S.Count()) {
        const float start = hint > 0 ? S[hint - 1].EndParam : 0;
        // A segment owns its end but not its start, except the first, which takes everything up to
        // its end. With the ends above, t = 0.4 belongs to segment 0, so hint 1 is turned down.
        const bool holds = hint == 0 ? t <= S[0].EndParam : t > S[0].EndParam && start < t && t <= S[hint].EndParam;
        if (holds) {
            float u = (t - start) / (S[hint].EndParam - start);
            // The negated test also turns the 0 / 0 of an empty segment into 0.
            if (!(u > 0)) u = 0;
            if (u > 1) u = 1;
            return {hint, u};
        }
    }
    return Bezier.GetPlace(t);
}

cVec3 CurveTool::PositionAt(float t, int hint) const {
    // Without segments the curve shrinks to its first point, or to the origin when it has none.
    if (Bezier.Segs.Count() == 0) return Points.Count() > 0 ? Points[0] : cVec3::Zero;
    const comms::cBezierPlace at = PlaceAt(t, hint);
    return Bezier.Segs[at.Seg].GetValue(at.t);
}

cVec3 CurveTool::TangentAt(float t, int hint) const {
    if (Bezier.Segs.Count() == 0) return cVec3::Zero;
    const comms::cBezierPlace at = PlaceAt(t, hint);
    const auto& seg = Bezier.Segs[at.Seg];
    const float span = seg.EndParam - (at.Seg > 0 ? Bezier.Segs[at.Seg - 1].EndParam : 0);
    // Dividing by the segment's share of the parameter turns a derivative by u into one by t: over
    // a span of 0.25, a value of 2 becomes 8. An empty segment keeps the raw derivative.
    return span != 0 ? seg.GetDerivative(at.t) / span : seg.GetDerivative(at.t);
}

bool CurveTool::HasSpline() const {
    return Points.Count() > 1 && Bezier.Segs.Count() > 0 && AttribSpline.Times.Count() > 0;
}

// The inverse of PlaceAt: with ends 0.4 and 0.7, segment 1 at u = 0.5 gives 0.55.
float CurveTool::ParameterOf(int seg, float u) const {
    if (Bezier.Segs.Count() == 0) return 0;
    const float start = seg > 0 ? Bezier.Segs[seg - 1].EndParam : 0;
    return start + (Bezier.Segs[seg].EndParam - start) * u;
}

// Measures the curved path with 30 samples per point and divides each step by the radius at its
// end, unlike LengthInRadii, which adds straight chords between the points over mean radii. Steps
// that end on a zero radius add nothing.
float CurveTool::LengthInLocalRadii() const {
    if (!HasSpline()) return 0;
    const int n = 30 * Points.Count();
    float length = 0;
    comms::cVec3 previous = PositionAt(0);
    for (int k = 1; k < n; ++k) {
        const float t = float(k) / float(n - 1);
        const comms::cVec3 p = PositionAt(t);
        const float r = AttribAt(t)[3];
        if (r > 0) length += (p - previous).Length() / r;
        previous = p;
    }
    return length;
}
