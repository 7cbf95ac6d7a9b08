// Spline selection outlines: the control points become keys along the closed outline, the keys
// become cubic Bezier segments (corners at `Sharp` keys, approximating at `BSpline` keys), and
// the segments are sampled into a dense outline or searched for the place nearest a click.
#include "paint/brush/GeneralPen.h"

#include "framework/core/cSplineBezier.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// t is the key's share of the outline's length, 1 at the closing key; Sharp wins over BSpline.
struct SplineKey {
    comms::cVec2 p;
    float t;
    bool Sharp, BSpline;
};

// A segment starts at the te of the one before, or at 0 for the first.
struct SplineSeg {
    comms::cVec2 S0, S1, S2, S3;
    float te;
};

comms::cVec2 At(const DynArray<OneSelPoint, 15>& pts, int i, int n) {
    const OneSelPoint& q = pts[i % n];
    return comms::cVec2(q.x, q.y);
}

// The keys of the closed outline; false when it has no points or no length. The first point is
// a key in any case with `firstAlways`, else only when its edge is long enough.
bool MakeKeys(const DynArray<OneSelPoint, 15>& pts, bool firstAlways, std::vector<SplineKey>& keys, float& S) {
    int n = pts.NValues;
    if (n == 0) return false;
    S = 0;
    for (int i = 1; i <= n; ++i) S += (At(pts, i, n) - At(pts, i - 1, n)).Length();
    // A last point equal to the first would double the closing key.
    if ((At(pts, n, n) - At(pts, n - 1, n)).Length() == 0) --n;
    if (n <= 0 || !(S > 0)) return false;
    float s = 0;
    for (int i = 0; i <= n; ++i) {
        const float step = (At(pts, i, n) - At(pts, i + 1, n)).Length();
        if (step > 5 || (i == 0 && firstAlways) || i == n) {
            const OneSelPoint& q = pts[i % n];
            keys.push_back({At(pts, i, n), i == n ? 1.f : s / S, q.Sharp, q.BSpline && !q.Sharp});
        }
        // Rounding down keeps s at or below the true length and t within 0 to 1: edges of 7.6 and
        // 7.6 give 7, then 14.
        s = std::floor(s + step);
    }
    return true;
}

std::vector<SplineSeg> MakeSegments(const std::vector<SplineKey>& K) {
    const int J = int(K.size());
    // When point 0 opens the list, the last key repeats it, so the key before 0 is J - 2 and the
    // one after J - 1 is 1.
    auto key = [&](int i) -> const SplineKey& { return i < 0 ? K[J - 2] : i >= J ? K[1] : K[i]; };
    std::vector<SplineSeg> segs;
    for (int o = 0; o + 1 < J; ++o) {
        const SplineKey &k0 = K[o], &k1 = K[o + 1];
        const SplineKey& ka = key(k0.Sharp ? o : o - 1);
        const SplineKey& kb = key(k1.Sharp ? o + 1 : o + 2);
        SplineSeg g;
        // The curve passes near a BSpline key: 10 between 0 and 30 gives (30 + 0 + 30) / 5 = 12.
        // The next segment starts from the same value, so the two join.
        g.S0 = k0.BSpline ? (k0.p * 3 + ka.p + k1.p) / 5 : k0.p;
        g.S3 = k1.BSpline ? (k1.p * 3 + kb.p + k0.p) / 5 : k1.p;
        // A sharp key's chord is one edge, not two, hence the factor 2: sharp keys at 0 and 30 get
        // S1 = 10 and S2 = 20, a straight line.
        g.S1 = g.S0 + (k1.p - ka.p) * (k0.Sharp ? 2.f : 1.f) / 2 / 3;
        g.S2 = g.S3 - (kb.p - k0.p) * (k1.Sharp ? 2.f : 1.f) / 2 / 3;
        g.te = k1.t;
        segs.push_back(g);
    }
    return segs;
}

// The segment holding curve parameter u and the local parameter there.
int SegmentAt(const std::vector<SplineSeg>& segs, float u, float& v) {
    int k = 0;
    while (k + 1 < int(segs.size()) && segs[k].te < u) ++k;
    const float ts = k > 0 ? segs[k - 1].te : 0, te = segs[k].te;
    // Ends 0.25 and 0.75 with u = 0.5 give segment 1 and v = 0.5; an empty span gives 1 instead of
    // a division by zero.
    v = te > ts ? std::clamp((u - ts) / (te - ts), 0.f, 1.f) : 1.f;
    return k;
}

comms::cVec2 Bezier(const SplineSeg& g, float v) {
    const float w = 1 - v;
    return g.S0 * (w * w * w) + g.S1 * (3 * v * w * w) + g.S2 * (3 * v * v * w) + g.S3 * (v * v * v);
}

bool SeveralContours(const DynArray<OneSelPoint, 15>& pts) {
    for (int i = 0; i < pts.NValues; ++i)
        if (pts[i].LastPoint) return true;
    return false;
}

comms::cVec3 Flat(comms::cVec2 p) { return comms::cVec3(p.x, p.y, 0); }

} // namespace

void GeneralPen::SelPointsToSpline(DynArray<OneSelPoint, 15>& out) {
    // MakeKeys would join separate contours into one loop, so they are copied unchanged; out must
    // not be SelPoints, since it is cleared first.
    if (SeveralContours(SelPoints)) {
        out.Clear();
        for (int i = 0; i < SelPoints.NValues; ++i) out.Add(SelPoints[i]);
        return;
    }
    std::vector<SplineKey> keys;
    float S;
    if (!MakeKeys(SelPoints, true, keys, S)) return;
    const std::vector<SplineSeg> segs = MakeSegments(keys);
    out.Clear();
    if (segs.empty()) return;
    // S = 100 gives m = 53, so 54 points, about two units apart.
    const int m = int(3 + S / 2);
    for (int i = 0; i <= m; ++i) {
        float v;
        const int k = SegmentAt(segs, float(i) / m, v);
        const comms::cVec2 p = Bezier(segs[k], v);
        OneSelPoint q;
        q.x = p.x;
        q.y = p.y;
        out.Add(q);
    }
}

// Builds segments as SelPointsToSpline does and lets cSplineBezier search them. Returns a segment
// index, or -1 when there is no curve or it lies farther than maxDist from p.
int GeneralPen::FindSplineInsPoint(comms::cVec2& p, float maxDist) {
    std::vector<SplineKey> keys;
    float S;
    if (!MakeKeys(SelPoints, false, keys, S) || keys.size() < 2) return -1;
    const std::vector<SplineSeg> segs = MakeSegments(keys);
    comms::cSplineBezier<comms::cVec3> spline;
    float length = 0;
    for (const SplineSeg& g : segs) {
        comms::cSegBezier<comms::cVec3> b;
        b.P0 = Flat(g.S0), b.P1 = Flat(g.S1), b.P2 = Flat(g.S2), b.P3 = Flat(g.S3);
        b.EndParam = g.te;
        b.Sphere = comms::cSphere::FromPoints(b.P0, b.P1, b.P2, b.P3);
        comms::cVec3 prev = b.P0;
        // length runs on across segments, so EndLength counts from the start of the curve,
        // measured along 100 chords per segment.
        for (int s = 1; s <= 100; ++s) {
            const comms::cVec3 q = b.GetValue(s * 0.01f);
            length += (q - prev).Length();
            prev = q;
        }
        b.EndLength = length;
        spline.Segs.Add(b);
    }
    const comms::cBezierPlace place = spline.CalcClosestPointPlaceAccurate(comms::cVec3(p.x, p.y, 0), 0.001f);
    if (place.Seg < 0 || place.Seg >= int(segs.size())) return -1;
    const float ts = place.Seg > 0 ? segs[place.Seg - 1].te : 0, te = segs[place.Seg].te;
    float v;
    const int k = SegmentAt(segs, std::clamp(ts + (te - ts) * place.t, 0.f, 1.f), v);
    const comms::cVec2 onCurve = Bezier(segs[k], v);
    return (onCurve - p).Length() > maxDist ? -1 : place.Seg;
}
