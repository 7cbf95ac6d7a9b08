// The read-only questions that per-point and per-cell code asks the trajectory for one point
// of space: stroke coverage, displacements, plane and clay targets and the paint channels.
// Every point (or, with sharp shapes, every segment between consecutive points) stamps the
// current shape, scaled by the strip, the radial profile and the falloff.
#include "paint/brush/Trajectory.h"

#include "paint/brush/BasicPenShape.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/PenProfiles.h"

#include <algorithm>
#include <cmath>

namespace {

using comms::cVec3;
using comms::cVec4;
using Pen = GeneralPen;

// A point without its own shape falls back to one shared default-constructed shape. The local
// static is initialised once even when parallel queries arrive together, and the returned
// reference stays valid because neither branch returns a temporary.
const BasicPenShape& ShapeOf(const TrajectoryPoint& q) {
    static const BasicPenShape plain;
    return q.Shape != nullptr ? *q.Shape : plain;
}

// Each read through CurrentStripPtr in these queries sits behind this test, so a positive strip
// index with a null pointer counts as no strip.
bool StripOn() { return Pen::CurrentStrip > 0 && Pen::CurrentStripPtr != nullptr; }

// Computes (1 - u²)^(16F²), which is even in u, so signed offsets work. With F = 0.25 the exponent
// is 1 and u = 0.5 gives 0.75; with F = 0.5 it is 4 and the same u gives about 0.32. The clamp to
// 0 keeps pow from taking a negative base when |u| exceeds 1. A zero, negative or NaN F switches
// the falloff off.
float Falloff(float u) {
    const float F = Pen::Falloff;
    if (!(F > 0)) return 1;
    return static_cast<float>(std::pow(std::max(0.0, 1.0 - double(u) * u), 16.0 * F * F));
}

// Gives the signed offset across the stroke in radii. A point with no side vector has no across
// direction, so the plain distance stands in and the result is then never negative.
float Across(const TrajectoryPoint& q, const cVec3& d, float r) {
    const cVec3& s = q.Side;
    if (std::fabs(s.x) < 1e-5f && std::fabs(s.y) < 1e-5f && std::fabs(s.z) < 1e-5f) return d.Length() / r;
    return cVec3::Dot(d, s) / r;
}

// A zero vector comes back unchanged, because normalizing it would divide by zero.
cVec3 Normalized(cVec3 v) {
    if (v.Length() > 0) v.Normalize();
    return v;
}

// The stamp of one trajectory point at p.
struct PointStamp {
    // The fields hold a complete stamp only after Set has returned true; a rejected point can
    // leave some of them half filled, so callers skip it at once.
    cVec3 d;
    float w = 0, X = 0, Y = 0, u = 0, T = 1, strip = 1, radial = 1, falloff = 1;

    // Covered and inside the footprint; `cylinder` measures coverage from the point's axis.
    bool Set(const TrajectoryPoint& q, const cVec3& p, float aspect, bool cylinder) {
        d = p - q.Pos;
        const float along = cVec3::Dot(d, q.N);
        if (cylinder) {
            // Only the distance from the axis is limited by the radius here. Along the normal the
            // weight fades much more slowly and reaches 0 at four radii: at two radii h = 0.5 and
            // w = 0.75.
            if ((d - q.N * along).LengthSq() > q.R2) return false;
            const float h = along / q.R * 0.25f;
            w = 1 - h * h;
            if (w <= 0) return false;
            X = cVec3::Dot(d, q.PenX) / q.R;
            Y = cVec3::Dot(d, q.PenY) / q.R;
        } else {
            if (d.LengthSq() > q.R2) return false;
            const float z = along / q.R;
            w = 1 - z * z;
            if (w <= 0) return false;
            // Dividing by w narrows the footprint away from the point's plane. At z = 0.5, w =
            // 0.75, so an in-plane offset of 0.6 R reads as 0.8 and one of 0.8 R falls outside.
            // The test of w above must stay first, since it keeps this divisor positive.
            X = cVec3::Dot(d, q.PenX) / (q.R * w);
            Y = cVec3::Dot(d, q.PenY) / (q.R * w);
        }
        // The negated form also rejects NaN, which is what a point of zero radius produces when p
        // lies exactly on it.
        if (!(X * X + Y * Y < 1)) return false;
        u = Across(q, d, q.R);
        // Extends the taper linearly from the point along the stroke: with Taper 0.1, p two units
        // ahead gets 1.2 and two units behind gets 0.8.
        T = 1 + cVec3::Dot(d, q.Dir) * q.Taper;
        // Both terms of the lengthwise coordinate are in radii, so they can be added before the
        // aspect scales them: StrokeLen 3, half a radius ahead and aspect 2 give 1.75.
        strip = StripOn() ? Pen::CurrentStripPtr->GetWeight(u, (cVec3::Dot(d, q.Dir) / q.R + q.StrokeLen) / aspect) : 1;
        radial = Pen::CurrentShape <= 5 ? ShapeOf(q).GetWeight(u, 0) : 1;
        falloff = Falloff(u);
        return true;
    }
    float Weight(const TrajectoryPoint& q, bool cylinder) const {
        // Only the cylinder form multiplies by w. In the sphere form w has already acted by
        // stretching X and Y.
        const float w0 = ShapeOf(q).GetWeight(X, Y) * (cylinder ? w : 1);
        return w0 * strip * radial * falloff;
    }
};

float FormA(const TrajectoryPoint& q, float T) { return Pen::AllowDepthVariation ? q.Pressure * T : 1; }

// Weakens light pressure more than FormA does: 0.5 gives 0.3125 before the taper, while full
// pressure still gives 1.
float FormB(const TrajectoryPoint& q, float T) {
    return Pen::AllowDepthVariation ? q.Pressure * (0.75f * q.Pressure + 0.25f) * T : 1;
}

// p minus its nearest point on the segment from a (t = 0) to b (t = 1).
cVec3 GetPointToLineDV01(const cVec3& p, const cVec3& a, const cVec3& b, float& t) {
    const cVec3 ab = b - a;
    const float l2 = ab.LengthSq();
    // Two points at the same place have no direction to project on and would divide by zero. The
    // middle value makes callers average the values of both ends.
    if (l2 == 0) {
        t = 0.5f;
        return p - a;
    }
    // The clamp turns the ends into round caps. For a = (0,0,0), b = (4,0,0) and p = (5,1,0) the
    // raw value is 1.25, so t becomes 1 and the offset is (1,1,0).
    t = std::clamp(cVec3::Dot(p - a, ab) / l2, 0.f, 1.f);
    return p - (a + ab * t);
}

// The stamp of the segment from b (t = 0) to a (t = 1) at p.
struct SegmentStamp {
    cVec3 d;
    float t = 0, Rt = 0, w = 0, X = 0, Y = 0, W2 = 0;

    bool Set(const TrajectoryPoint& a, const TrajectoryPoint& b, const cVec3& p, float aspect, bool cylinder) {
        // The ends are passed in swapped order, so t = 0 means b, the later point. Each blend that
        // uses this t must weight b by 1 - t and a by t. The radius is blended this way, while the
        // pen axes, normal and shape come from b alone.
        d = GetPointToLineDV01(p, b.Pos, a.Pos, t);
        Rt = (1 - t) * b.R + t * a.R;
        const float along = cVec3::Dot(d, b.N);
        if (cylinder) {
            if ((d - b.N * along).LengthSq() > Rt * Rt) return false;
            // Here the weight reaches 0 at two radii along the normal, half the reach of the
            // single-point cylinder.
            const float h = along / Rt * 0.5f;
            w = 1 - h * h;
            if (w <= 0) return false;
            X = cVec3::Dot(d, b.PenX) / Rt;
            Y = cVec3::Dot(d, b.PenY) / Rt;
        } else {
            if (d.LengthSq() > Rt * Rt) return false;
            const float z = along / Rt;
            w = 1 - z * z;
            if (w <= 0) return false;
            X = cVec3::Dot(d, b.PenX) / (Rt * w);
            Y = cVec3::Dot(d, b.PenY) / (Rt * w);
        }
        if (!(X * X + Y * Y < 1)) return false;
        // Within the segment d is perpendicular to it and says nothing about progress along it, so
        // the cylinder form measures the strip position from b instead.
        const cVec3 alongVec = cylinder ? p - b.Pos : d;
        const float strip = StripOn() ? Pen::CurrentStripPtr->GetWeight(
                                            cVec3::Dot(d, b.Side) / b.R,
                                            (cVec3::Dot(alongVec, b.Dir) / b.R + b.StrokeLen) / aspect)
                                      : 1;
        const float depth = Pen::AllowDepthVariation ? b.Pressure * (1 + cVec3::Dot(d, b.Dir) * b.Taper) : 1;
        // Pressure, taper and DepthFactor are already inside W2, so callers must not apply them
        // again.
        W2 = ShapeOf(b).GetWeight(X, Y) * (cylinder ? w : 1) * strip * Falloff(d.Length() / b.R) * depth * b.DepthFactor;
        return true;
    }
};

// The plane and clay members' blend of one target with weight k.
struct PlaneBlend {
    // A reference to the caller's plane, so each Add changes the caller's value directly and
    // blending starts from what was passed in.
    cVec4& plane;
    cVec3 sum = cVec3::Zero;
    void Add(const cVec3& target, const cVec3& n, float k) {
        // Later points cover earlier ones, so the order of Points matters; k = 1 replaces the
        // target completely. The fourth component gathers coverage: from 0, two blends with k =
        // 0.5 give 0.5 and then 0.75.
        const cVec3 xyz = target * k + cVec3(plane.x, plane.y, plane.z) * (1 - k);
        plane = cVec4(xyz.x, xyz.y, xyz.z, plane.w * (1 - k) + k);
        sum = n * k + sum * (1 - k);
    }
};

// Moves p along the unit normal towards the point's plane: amount 0 leaves it, 0.5 halves its
// height and 1 puts it on the plane.
cVec3 Flattened(const cVec3& p, const TrajectoryPoint& q, float amount) {
    return p - q.N * (cVec3::Dot(p - q.Pos, q.N) * amount);
}

// The stroke-aligned coordinates of the clay members; false outside the disc.
bool ClayCoords(const TrajectoryPoint& q, const cVec3& d, float w, float& a, float& s) {
    // Needs w above 0. Both callers test that first in the same condition, and the short circuit
    // keeps this division from running otherwise.
    a = cVec3::Dot(d, q.Dir) / (q.R * w);
    s = cVec3::Dot(d, q.Side) / (q.R * w);
    return a * a + s * s < 1;
}

float ClayStrip(const TrajectoryPoint& q, float a, float s, float aspect) {
    return StripOn() ? Pen::CurrentStripPtr->GetWeight(s / q.R, (a / q.R + q.StrokeLen) / aspect) : 1;
}

bool ZeroVec(const cVec3& v) { return v.x == 0 && v.y == 0 && v.z == 0; }

// Blends the stamp's colour into the running colour and the second and third channels.
void BlendColour(cVec4& color, cVec4& material, const cVec4& c, const cVec4& m) {
    // An average weighted by alpha: with equal alphas the result is the midpoint, and with A = 0
    // the new colour is taken whole. Callers ensure c.w > 0 so the divisor is not zero. The
    // running alpha is left alone because each caller accumulates it differently, and must do so
    // after this call, which still reads the old value.
    const float A = color.w, k = 1 / (A + c.w);
    color.x = (A * color.x + c.w * c.x) * k;
    color.y = (A * color.y + c.w * c.y) * k;
    color.z = (A * color.z + c.w * c.z) * k;
    material.y = (A * material.y + c.w * m.y) * k;
    material.z = (A * material.z + c.w * m.z) * k;
}

// The shape's channels at the stamp, times the strip's when a strip is chosen.
void StampChannels(const TrajectoryPoint& q, float X, float Y, float su, float sv, cVec4& c, cVec4& m) {
    ShapeOf(q).GetWeight8D(X, Y, c, m);
    if (!StripOn()) return;
    cVec4 sc(1, 1, 1, 1), sm(1, 1, 1, 1);
    Pen::CurrentStripPtr->GetWeight8D(su, sv, sc, sm);
    c = cVec4(c.x * sc.x, c.y * sc.y, c.z * sc.z, c.w * sc.w);
    m = cVec4(m.x * sm.x, m.y * sm.y, m.z * sm.z, m.w * sm.w);
}

} // namespace

float TrajectoryMaster::GetDispScalar(const cVec3& p, float s) const {
    for (int i = 0; i < Points.Count(); ++i) {
        const TrajectoryPoint& q = Points[i];
        PointStamp st;
        if (!st.Set(q, p, Aspect, false)) continue;
        const float W = st.Weight(q, false);
        // Pressure sets the height aimed for, not the blend weight, so repeated stamps approach
        // that height without passing it. For a height of 0.8 and W = 0.5, s goes from 0 to 0.4
        // and then 0.6.
        s = W * FormA(q, st.T) * q.DepthFactor + (1 - W) * s;
    }
    return s;
}

cVec3 TrajectoryMaster::GetDisp(const cVec3& p, cVec3 v) const {
    for (int i = 0; i < Points.Count(); ++i) {
        const TrajectoryPoint& q = Points[i];
        PointStamp st;
        if (!st.Set(q, p, Aspect, false)) continue;
        // Unlike in GetDispScalar, pressure is part of the blend weight, so a light stamp keeps
        // more of the displacement already in v.
        const float W = st.Weight(q, false) * FormB(q, st.T);
        v = q.N * (W * q.DepthFactor) + v * (1 - W);
    }
    return v;
}

namespace {

cVec3 SumDisp(const TrajectoryMaster& tm, const cVec3& p, bool cylinder) {
    cVec3 sum = cVec3::Zero;
    for (int i = 0; i < tm.Points.Count(); ++i) {
        const TrajectoryPoint& q = tm.Points[i];
        PointStamp st;
        if (!st.Set(q, p, tm.Aspect, cylinder)) continue;
        // Stamps add up instead of replacing one another, so overlapping points strengthen the
        // displacement and their order does not matter beyond rounding.
        sum = sum + q.N * (st.Weight(q, cylinder) * FormA(q, st.T) * q.DepthFactor);
    }
    const BasicPenShape* shape = static_cast<const BasicPenShape*>(Pen::CurrentShapePtr);
    return sum * ((shape != nullptr && shape->UseSpacing) ? 1 / shape->Spacing : 0.25f);
}

// The segment with the largest weight (the first of equal ones); false when none counts.
bool StrongestSegment(const TrajectoryMaster& tm, const cVec3& p, bool cylinder, SegmentStamp& best, int& index) {
    index = -1;
    for (int k = 0; k + 1 < tm.Points.Count(); ++k) {
        SegmentStamp st;
        if (!st.Set(tm.Points[k], tm.Points[k + 1], p, tm.Aspect, cylinder)) continue;
        // The test of index lets the first covering segment in whatever its weight, so best is
        // filled whenever the result is true. The index names the earlier end; callers reach the
        // later one with index + 1.
        if (index < 0 || st.W2 > best.W2) best = st, index = k;
    }
    return index >= 0;
}

cVec3 SharpDisp(const TrajectoryMaster& tm, const cVec3& p, bool cylinder) {
    SegmentStamp st;
    int k;
    if (!StrongestSegment(tm, p, cylinder, st, k)) return cVec3::Zero;
    // t runs from the later point to the earlier one, hence the crossed weights. The blended
    // normal is not renormalized, so where the two normals differ the displacement is slightly
    // shorter than W2.
    return (tm.Points[k + 1].N * (1 - st.t) + tm.Points[k].N * st.t) * st.W2;
}

} // namespace

cVec3 TrajectoryMaster::GetDispA(const cVec3& p) const { return SumDisp(*this, p, false); }

cVec3 TrajectoryMaster::GetDispVoxA(const cVec3& p) const { return SumDisp(*this, p, true); }

float TrajectoryMaster::GetDispScalarSharp(const cVec3& p) const {
    SegmentStamp st;
    int k;
    return StrongestSegment(*this, p, false, st, k) ? st.W2 : 0;
}

cVec3 TrajectoryMaster::GetDispSharp(const cVec3& p) const { return SharpDisp(*this, p, false); }

cVec3 TrajectoryMaster::GetDispSharpVox(const cVec3& p) const { return SharpDisp(*this, p, true); }

cVec3 TrajectoryMaster::GetDispSharp2(const cVec3& p, cVec3 v) const {
    for (int k = 0; k + 1 < Points.Count(); ++k) {
        const TrajectoryPoint &a = Points[k], &b = Points[k + 1];
        if (ZeroVec(b.Dir)) continue;
        SegmentStamp st;
        if (!st.Set(a, b, p, Aspect, false)) continue;
        const cVec3 m = Normalized((a.N * st.t + b.N * (1 - st.t)) * st.W2);
        // Replaces v only when it reaches less far along m than this segment asks, so overlapping
        // segments do not add up. With W2 = 0.5, a v of 0.3 m becomes 0.5 m, while 0.7 m stays.
        if (cVec3::Dot(v, m) < st.W2) v = m * st.W2;
    }
    return v;
}

void TrajectoryMaster::GetPlane(const cVec3& p, cVec4& plane, cVec3& n, float c) const {
    PlaneBlend blend{plane};
    for (int i = 0; i < Points.Count(); ++i) {
        const TrajectoryPoint& q = Points[i];
        PointStamp st;
        if (!st.Set(q, p, Aspect, false)) continue;
        blend.Add(Flattened(p, q, q.Pressure * c), q.N, st.Weight(q, false));
    }
    n = Normalized(blend.sum);
}

void TrajectoryMaster::GetPlaneW(const cVec3& p, tmPlaneParam& out, cVec3& n) const {
    out = tmPlaneParam();
    cVec3 sum = cVec3::Zero;
    for (int i = 0; i < Points.Count(); ++i) {
        const TrajectoryPoint& q = Points[i];
        PointStamp st;
        if (!st.Set(q, p, Aspect, false)) continue;
        const float k = st.Weight(q, false);
        // The cap keeps 1 - e from going negative in the coverage and normal blends below.
        const float e = std::min(1.f, k * FormA(q, st.T));
        const cVec3 target = Flattened(p, q, 1);
        // Coverage stays 0 until a stamp with e above 0 has counted, so the first target is seeded
        // here. The blend below then returns that same target instead of mixing it with the zero
        // default.
        if (out.Coverage == 0) {
            out.Point = target;
            sum = q.N;
        }
        out.Point = target * k + out.Point * (1 - k);
        n = q.N * e + n * (1 - k);
        sum = sum * (1 - e) + q.N;
        // Coverage builds up towards 1: two stamps with e = 0.5 give 0.5 and then 0.75.
        out.Coverage = out.Coverage * (1 - e) + e;
    }
    out.Normal = Normalized(sum);
}

void TrajectoryMaster::GetClay(const cVec3& p, cVec4& plane, cVec3& n, float c) const {
    PlaneBlend blend{plane};
    for (int i = 0; i < Points.Count(); ++i) {
        const TrajectoryPoint& q = Points[i];
        const cVec3 d = p - q.Pos;
        if (d.LengthSq() > q.R2) continue;
        const float z = cVec3::Dot(d, q.N) / q.R, w = 1 - z * z;
        float a, s;
        if (w <= 0 || !ClayCoords(q, d, w, a, s)) continue;
        const float X = cVec3::Dot(d, q.PenX) / (q.R * w), Y = cVec3::Dot(d, q.PenY) / (q.R * w);
        const float u = Across(q, d, q.R);
        const float radial = Pen::CurrentShape <= 5 ? ShapeOf(q).GetWeight(u, 0) : 1;
        const float k = ShapeOf(q).GetWeight(X, Y) * radial * Falloff(u);
        float raise = c;
        if (Pen::AllowDepthVariation) raise *= q.Pressure * (1 + cVec3::Dot(d, q.Dir) * q.Taper);
        // The strip changes the height of the clay, not the blend weight k, so its pattern shows
        // as relief.
        raise *= ClayStrip(q, a, s, Aspect);
        // Pressure first flattens p towards the point's plane, then the clay is laid on top. At
        // full pressure the target sits exactly raise above the plane, whatever the height of p
        // was.
        blend.Add(Flattened(p, q, q.Pressure) + q.N * raise, q.N, k);
    }
    n = Normalized(blend.sum);
}

namespace {

enum class ClayKind { Tube, Claw, Mud };

void ClayProfile(const TrajectoryMaster& tm, ClayKind kind, const cVec3& p, cVec4& plane, cVec3& n, float c) {
    PlaneBlend blend{plane};
    for (int i = 0; i < tm.Points.Count(); ++i) {
        const TrajectoryPoint& q = tm.Points[i];
        // Without a stroke direction the lengthwise coordinate would be 0 everywhere, so the
        // profile has nothing to follow.
        if (ZeroVec(q.Dir)) continue;
        const cVec3 d = p - q.Pos;
        if (d.LengthSq() > q.R2) continue;
        const float z = cVec3::Dot(d, q.N) / q.R, w = 1 - z * z;
        float a, s;
        if (w <= 0 || !ClayCoords(q, d, w, a, s)) continue;
        float weight;
        if (kind == ClayKind::Tube) weight = getctw(a, s);
        else if (kind == ClayKind::Claw) weight = getctw1(a, s);
        else {
            // The fractional part gives a scattered value from 0 up to 3 that depends on p alone.
            // The same p gets the same value for each stroke point and in each query, with no
            // random state to share between threads.
            const float x = (p.x + p.y + p.z) * 1345.77f;
            weight = getctw3(a, s, 3 * (x - std::floor(x)));
        }
        const float k = weight * Falloff(Across(q, d, q.R));
        float raise = c;
        if (Pen::AllowDepthVariation) {
            // Maps pressure 0..1 to about 0.23..1 and then squares it, so the lightest touch still
            // raises about 5% of the full height.
            const float g = (q.Pressure + 0.3f) / 1.3f;
            raise *= g * g * (1 + cVec3::Dot(d, q.Dir) * q.Taper);
        }
        raise *= ClayStrip(q, a, s, tm.Aspect);
        // Flattening starts at one half even at zero pressure and becomes complete at full
        // pressure.
        blend.Add(Flattened(p, q, (q.Pressure + 1) / 2) + q.N * raise, q.N, k);
    }
    n = Normalized(blend.sum);
}

} // namespace

void TrajectoryMaster::GetClayTube(const cVec3& p, cVec4& plane, cVec3& n, float c) const {
    ClayProfile(*this, ClayKind::Tube, p, plane, n, c);
}

void TrajectoryMaster::GetClayClaw(const cVec3& p, cVec4& plane, cVec3& n, float c) const {
    ClayProfile(*this, ClayKind::Claw, p, plane, n, c);
}

void TrajectoryMaster::GetClayMud(const cVec3& p, cVec4& plane, cVec3& n, float c) const {
    ClayProfile(*this, ClayKind::Mud, p, plane, n, c);
}

void TrajectoryMaster::GetA(const cVec3& p, cVec4& color, cVec4& material) const {
    // An active selection ignores the stroke and writes fixed values over whatever the caller
    // passed in.
    if (SelectionActive) {
        color = cVec4(1, 1, 1, 1);
        material = cVec4(1, 1, 0, 0);
        return;
    }
    for (int i = 0; i < Points.Count(); ++i) {
        const TrajectoryPoint& q = Points[i];
        PointStamp st;
        if (!st.Set(q, p, Aspect, false)) continue;
        cVec4 c, m;
        StampChannels(q, st.X, st.Y, st.u, (cVec3::Dot(st.d, q.Dir) / q.R + q.StrokeLen) / Aspect, c, m);
        c.x *= q.Color.x, c.y *= q.Color.y, c.z *= q.Color.z;
        const float k = st.radial * st.falloff;
        c.w *= k, m.x *= k, m.z *= k;
        if (Pen::AllowSpecVariation) m.z *= q.Pressure;
        // Opacity is kept apart from c.w: c.w weights the colour average, while o is what the
        // running alpha gains.
        float o = c.w * q.OpacityFactor;
        if (Pen::AllowOpacityVariation) o *= q.Pressure;
        if (Pen::AllowDepthVariation) m.x *= q.Pressure * st.T;
        if (c.w > 0) {
            BlendColour(color, material, c, m);
            // Alpha grows by plain addition and is not capped here, so overlapping stamps can take
            // it above 1.
            color.w += o;
        }
        // Depth lies outside the alpha test, so a stamp that is fully transparent can still add
        // relief.
        material.x += m.x * q.DepthFactor;
    }
}

void TrajectoryMaster::Get(const cVec3& p, cVec4& color, cVec4& material) const {
    if (SelectionActive) {
        color = cVec4(1, 1, 1, 1);
        material = cVec4(1, 1, 0, 0);
        return;
    }
    if (!SharpShape) {
        for (int i = 0; i < Points.Count(); ++i) {
            const TrajectoryPoint& q = Points[i];
            PointStamp st;
            if (!st.Set(q, p, Aspect, false)) continue;
            cVec4 c, m;
            StampChannels(q, st.X, st.Y, st.u, (cVec3::Dot(st.d, q.Dir) / q.R + q.StrokeLen) / Aspect, c, m);
            c = cVec4(c.x * q.Color.x, c.y * q.Color.y, c.z * q.Color.z, c.w * q.Color.w);
            // For shapes above 5 the radial profile is a constant 1, so the fade away from the
            // point's plane takes its place.
            const float k = (Pen::CurrentShape <= 5 ? st.radial : st.w) * st.falloff;
            c.w *= k, m.x *= k, m.z *= k;
            const float g = q.Pressure * (0.75f * q.Pressure + 0.25f);
            if (Pen::AllowSpecVariation) m.z *= g;
            float o = c.w * q.OpacityFactor;
            if (Pen::AllowOpacityVariation) o *= g;
            float e = c.w;
            if (Pen::AllowDepthVariation) {
                // Far behind or ahead of a point the taper factor can turn negative; the clamp
                // keeps the depth from changing sign.
                m.x = std::max(0.f, m.x * g * st.T);
                e = g * c.w * q.DepthFactor;
            }
            if (c.w > 0) {
                const float A = color.w;
                BlendColour(color, material, c, m);
                // Each stamp covers part of what remains, so alpha approaches 1: 0.5 over 0.5
                // gives 0.75.
                color.w = (1 - o) * A + o;
            }
            // The new depth covers the old one by the share e. The clamp matters when e exceeds 1,
            // where the old depth would otherwise return with its sign reversed.
            material.x = m.x * q.DepthFactor + std::max(0.f, 1 - e) * material.x;
        }
        return;
    }
    const bool eachByItself = Pen::SelectedShapes.NValues > 1;
    for (int k = 0; k + 1 < Points.Count(); ++k) {
        const TrajectoryPoint &a = Points[k], &b = Points[k + 1];
        float t = 0;
        // With several shapes selected t stays 0, so b stamps alone with its own radius, pressure
        // and factors instead of being swept along the segment. In both cases a trajectory of
        // fewer than two points paints nothing in this branch.
        const cVec3 d = eachByItself ? p - b.Pos : GetPointToLineDV01(p, b.Pos, a.Pos, t);
        const float Rt = (1 - t) * b.R + t * a.R;
        if (d.LengthSq() > Rt * Rt) continue;
        const float z = cVec3::Dot(d, b.N) / Rt, w = 1 - z * z;
        if (w <= 0) continue;
        const float X = cVec3::Dot(d, b.PenX) / (Rt * w), Y = cVec3::Dot(d, b.PenY) / (Rt * w);
        if (!(X * X + Y * Y < 1)) continue;
        cVec4 c, m;
        StampChannels(b, X, Y, cVec3::Dot(d, b.Side) / b.R,
                      (cVec3::Dot(p - b.Pos, b.Dir) / b.R + b.StrokeLen) / Aspect, c, m);
        c = cVec4(c.x * b.Color.x, c.y * b.Color.y, c.z * b.Color.z, c.w * b.Color.w);
        const float kk = w * Falloff(d.Length() / b.R);
        c.w *= kk, m.x *= kk, m.z *= kk;
        // Pressure follows the same crossed weights as the radius, so it changes smoothly along
        // the segment instead of jumping at each point.
        const float Pt = (1 - t) * b.Pressure + t * a.Pressure;
        if (Pen::AllowSpecVariation) m.z *= Pt;
        float o = ((1 - t) * b.OpacityFactor + t * a.OpacityFactor) * c.w;
        if (Pen::AllowOpacityVariation) o *= Pt;
        if (Pen::AllowDepthVariation) m.x *= ((1 - t) * b.DepthFactor + t * a.DepthFactor) * Pt;
        if (c.w > 0) {
            const float A = color.w;
            BlendColour(color, material, c, m);
            // Taking the larger alpha instead of accumulating keeps the joints, where neighbouring
            // segments overlap, from becoming more opaque than the segments themselves. Depth
            // below follows the same rule.
            color.w = std::max(A, o);
        }
        material.x = std::max(material.x, m.x);
    }
}
