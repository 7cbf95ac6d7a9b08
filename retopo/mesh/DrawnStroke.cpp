// One drawn curve: evaluation along its length, fitting knots to freehand samples, rebuilding the
// samples as Bezier segments through the knots (directions from a TCB spline), and smoothing.
#include "retopo/mesh/DrawnLines.h"

#include "framework/core/cSegBezier.h"
#include "framework/core/cTSpline.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/mesh/ClusteredMesh.h"
#include "retopo/mesh/DrawnStrokeSurface.h"
#include "retopo/mesh/RetopoMeshHooks.h"
#include "retopo/mesh/RetopoToolState.h"

#include <algorithm>
#include <vector>

using comms::cVec3;

namespace {

float PolylineLength(const DynArray<OneDrawnPoint, 15>& points) {
    float length = 0;
    for (int i = 1; i < points.NValues; ++i) length += cVec3::Distance(points[i - 1].Pos, points[i].Pos);
    return length;
}

} // namespace

// The defaults are one static object returned by reference, so a change made while no tool is
// active is still there on later calls without a tool.
RetopoToolState& StrokeSettings() {
    static RetopoToolState defaults;
    RetopoToolState* tool = ActiveRetopoTool();
    return tool != nullptr ? *tool : defaults;
}

cVec3 SnapOnToolMesh(cVec3 p, cVec3 direction) {
    RetopoToolState* tool = ActiveRetopoTool();
    ClusteredMesh* mesh = tool != nullptr ? tool->GetRetopoMesh() : nullptr;
    if (mesh == nullptr) return p;
    unsigned int hit = 0;
    return mesh->Snap(p, direction, hit, false);
}

cVec3 ViewerForward() {
    const comms::cViewer* viewer = GetViewer();
    return viewer != nullptr ? viewer->Forward : cVec3(0, 0, 1);
}

// Here t is a fraction of the length, not of the sample count. For samples at 0, 3 and 10 on a
// line, t = 0.5 gives s = 5; the first piece uses up 3, and 2/7 of the second lands on 5. The
// direction is blended without being normalized.
OneDrawnPoint OneDrawnStroke::GetValue(float t) {
    if (Points.NValues == 0) return OneDrawnPoint{cVec3(0, 0, 0), cVec3(0, 0, 1)};
    if (t < 0) return Points[0];
    if (t >= 1) return Points[Points.NValues - 1];
    float s = t * PolylineLength(Points);
    for (int i = 1; i < Points.NValues; ++i) {
        const OneDrawnPoint& a = Points[i - 1];
        const OneDrawnPoint& b = Points[i];
        const float L = cVec3::Distance(a.Pos, b.Pos);
        if (L >= s) {
            // Guards the division when t is 0 and the first two samples coincide.
            if (L <= 0) return a;
            const float f = s / L;
            return OneDrawnPoint{a.Pos + (b.Pos - a.Pos) * f, a.Dir + (b.Dir - a.Dir) * f};
        }
        s -= L;
    }
    // Reached when rounding leaves a small remainder of s after the last piece.
    return Points[Points.NValues - 1];
}

// Finds the nearest sample, not the nearest point between samples, and returns its share of the
// length, so GetValue of the result leads back to about that sample. On a tie the earlier sample
// wins.
float OneDrawnStroke::GetNeatestT(cVec3 p) {
    if (Points.NValues == 0) return 0;
    int best = 0;
    float bestDistance = cVec3::Distance(Points[0].Pos, p);
    for (int i = 1; i < Points.NValues; ++i) {
        const float d = cVec3::Distance(Points[i].Pos, p);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    float along = 0;
    for (int i = 1; i <= best; ++i) along += cVec3::Distance(Points[i - 1].Pos, Points[i].Pos);
    const float length = PolylineLength(Points);
    return length > 0 ? along / length : 0;
}

void OneDrawnStroke::ToSpline(float density) {
    if (Points.NValues < 6 || HasKnots) return;
    // Set before the length test, so a curve without length is marked as well. The flag also stops
    // Update(true) and ToSpline from calling each other endlessly when there are no knots.
    HasKnots = true;
    Knots.Clear();
    const float length = PolylineLength(Points);
    if (!(length > 0)) return;
    RetopoToolState& settings = StrokeSettings();
    float f = 3 * settings.AutoSplineDencity;
    if (f < 0.2f) f = 0.2f;
    // With AutoSplineDencity 0.5, density 1 and length 100, f is 1.5 and k = int(7.5 + 1) = 8,
    // which gives nine knots because both ends are included.
    const int k = int(f * density * length / 20 + 1);
    for (int i = 0; i <= k; ++i) {
        const OneDrawnPoint p = GetValue(float(i) / float(k));
        unsigned int face = 0;
        const cVec3 on = PMS.PutPointOnSurface(p.Pos, -p.Dir, face, nullptr, true, false, false);
        Knots.Add(StrokeKnot{on, p.Dir, static_cast<unsigned char>(settings.SoftSplines ? 0 : 1)});
    }
    Update(true);
}

// Rebuilds the samples from the knots. With snap set it runs regardless of FollowKnots, fits knots
// first if there are none, and projects each new sample onto the tool's mesh.
void OneDrawnStroke::Update(bool snap) {
    if (snap && Knots.NValues == 0) {
        ToSpline(1.0f);
        return;
    }
    if (!(FollowKnots || snap) || Knots.NValues == 0) return;
    // From here the old samples are gone: a single knot, or knots all in one place, leaves the
    // curve empty.
    Points.Clear();
    if (Knots.NValues < 2) return;
    float D = 0;
    for (int i = 1; i < Knots.NValues; ++i) D += cVec3::Distance(Knots[i - 1].Pos, Knots[i].Pos);
    if (!(D > 0)) return;
    // The kept knots: those apart from their predecessor, with their share of the chord length.
    std::vector<cVec3> P;
    std::vector<float> T;
    std::vector<bool> corner;
    comms::cSplineTCB<cVec3> directions;
    float along = 0;
    for (int i = 0; i < Knots.NValues; ++i) {
        const float step = i > 0 ? cVec3::Distance(Knots[i - 1].Pos, Knots[i].Pos) : 0;
        along += step;
        if (i > 0 && !(step > 0)) continue;
        // The ends are set to exactly 0 and 1 rather than trusted to the division. Knots at 0, 4
        // and 10 get 0, 0.4 and 1.
        const float t = i == 0 ? 0 : (i == Knots.NValues - 1 ? 1 : along / D);
        P.push_back(Knots[i].Pos);
        T.push_back(t);
        corner.push_back(Knots[i].Corner != 0);
        directions.AddValue(t, Knots[i].Dir, 0, 0, 0);
    }
    // D is above zero, so at least one knot lies apart from its predecessor, m is 2 or more and
    // there is at least one segment.
    const int m = int(P.size());
    std::vector<comms::cSegBezier<cVec3>> segs(size_t(m > 1 ? m - 1 : 0));
    for (int i = 0; i + 1 < m; ++i) {
        // The tangent at a smooth knot spans its two neighbours, while a corner looks only along
        // its own segment, so the two sides can meet at an angle. In a closed curve the first and
        // last knots coincide, so the search wraps to m - 2 and to 1, skipping the duplicate.
        int a = corner[size_t(i)] ? i : i - 1;
        if (a == -1) a = Closed ? m - 2 : 0;
        int b = corner[size_t(i + 1)] ? i + 1 : i + 2;
        if (b >= m) b = Closed ? 1 : m - 1;
        // A difference across one segment is used whole, one across two is halved, so both have
        // the scale of a single segment.
        const bool wholeStart = corner[size_t(i)] || (!Closed && i == 0);
        const bool wholeEnd = corner[size_t(i + 1)] || (!Closed && i == m - 2);
        const cVec3 startTangent = (P[size_t(i + 1)] - P[size_t(a)]) * (wholeStart ? 1.0f : 0.5f);
        const cVec3 endTangent = (P[size_t(b)] - P[size_t(i)]) * (wholeEnd ? 1.0f : 0.5f);
        comms::cSegBezier<cVec3>& s = segs[size_t(i)];
        s.P0 = P[size_t(i)];
        // A third of the tangent turns end tangents into Bezier control points.
        s.P1 = P[size_t(i)] + startTangent * 0.33333334f;
        s.P2 = P[size_t(i + 1)] - endTangent * 0.33333334f;
        s.P3 = P[size_t(i + 1)];
        s.EndParam = T[size_t(i + 1)];
    }
    // About one sample per 1.5 units, but at least four per knot: D = 60 with 5 knots gives 42, D
    // = 30 with 9 knots gives 38. N is never below 10, so N - 1 is a valid divisor.
    const int N = std::max(int(D / 1.5f + 2), 4 * Knots.NValues + 2);
    for (int s = 0; s < N; ++s) {
        const float u = float(s) / float(N - 1);
        // The search stops at the last segment, so rounding in u cannot run past the array.
        int seg = 0;
        while (seg < m - 2 && segs[size_t(seg)].EndParam < u) ++seg;
        const float start = seg > 0 ? segs[size_t(seg - 1)].EndParam : 0;
        const float end = segs[size_t(seg)].EndParam;
        float local = end > start ? (u - start) / (end - start) : 0;
        local = std::min(1.0f, std::max(0.0f, local));
        OneDrawnPoint point{segs[size_t(seg)].GetValue(local), directions.GetCurrentValue(u, false, 0)};
        if (snap) point.Pos = SnapOnToolMesh(point.Pos, -point.Dir);
        Points.Add(point);
    }
}

namespace {

// One pass of neighbour averaging over the entries 1 .. n-2 (open) or 1 .. n-1 (closed), each
// projected along its own direction; a closed list then starts with a copy of its last entry.
template <class T>
void SmoothPass(DynArray<T, 15>& list, bool closed) {
    const int n = list.NValues;
    // Averages read the positions from before the pass, so entries already moved do not pull on
    // the next ones.
    std::vector<cVec3> old(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) old[size_t(i)] = list[i].Pos;
    const int last = closed ? n - 1 : n - 2;
    for (int i = 1; i <= last; ++i) {
        // In a closed list entry 0 duplicates the last one, so the neighbour after the last is
        // entry 1. With five entries, entry 4 averages 3, 4 and 1.
        const cVec3 next = i + 1 < n ? old[size_t(i + 1)] : old[1];
        const cVec3 average = (old[size_t(i - 1)] + old[size_t(i)] + next) * (1.0f / 3.0f);
        list[i].Pos = SnapOnToolMesh(average, list[i].Dir);
    }
    if (closed) list[0] = list[n - 1];
}

} // namespace

// A curve with knots has its knots smoothed and its samples rebuilt from them, since smoothed
// samples would be lost at the next Update. Otherwise the samples move directly. Fewer than three
// entries are left alone.
void OneDrawnStroke::Smooth() {
    if (HasKnots) {
        if (Knots.NValues <= 2) return;
        SmoothPass(Knots, Closed);
        Update(true);
        return;
    }
    if (Points.NValues < 3) return;
    SmoothPass(Points, Closed);
}
