// A curve swept into a solid: the knot loop and the frames along the path, the elliptic tube
// and the sweep of the pen profile for curves drawn as strokes; the per-frame rebuild of the
// changed curves and the merge of every tube into a volume.
#include "MC/curves/SplineSweep.h"

#include "MC/curves/CurveSpace.h"
#include "MC/curves/SplineBoxHooks.h"
#include "MC/curves/SplineEvaluation.h"
#include "MC/picking/ScreenRects.h"
#include "MC/render/staticmesh/StaticFromRawMesh.h"
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/MCVertex.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/meshes/cMeshConatainer.h"
#include "framework/platform/KeyState.h"
#include "framework/render/BaseMesh.h"
#include "framework/render/cRender.h"

#include <algorithm>
#include <cmath>

namespace {

// The floor of 0.5 keeps the divisor in MakeKnotLoop positive: two points of size 0 still add up
// to 1.
float SpacingRadius(const SplineBox& box, const SplinePointAtrib& r) {
    return std::max(0.5f, box.SharedPoints[r.Index].Size.x * r.Scale.x);
}

comms::cVec3 Mul(const comms::cVec3& a, const comms::cVec3& b) { return comms::cVec3(a.x * b.x, a.y * b.y, a.z * b.z); }

comms::cVec3 KeyAt(const comms::cSplineTCB<comms::cVec3>& s, float t) { return s.GetCurrentValue(t, false, 0); }

// v without its part along the unit d, made unit length.
comms::cVec3 Orthogonal(const comms::cVec3& v, const comms::cVec3& d) {
    return (v - d * comms::cVec3::Dot(d, v)).ToNormal();
}

// The up and side axes of the cross-section at t, across the unit direction d, sized by the
// radius vector r (its z the up axis, its y the side).
void CrossSection(const SplineCurve& c, float t, const comms::cVec3& d, const comms::cVec3& r, comms::cVec3& up,
                  comms::cVec3& side) {
    // The order matters: side is derived from the unit up, so up gets its own length only
    // afterwards.
    up = Orthogonal(KeyAt(c.UpSpline, t), d);
    side = comms::cVec3::Cross(up, d).ToNormal() * r.y;
    up = up * r.z;
}

// Quads joining ring `cur` to the ring before it, both of size m.
void JoinRings(comms::cMeshConatainer& mesh, int prev, int cur, int m) {
    for (int k = 0; k < m; ++k) {
        // The last side wraps round to the first corner: in a ring of 8, k = 7 joins corner 0.
        const int k1 = (k + 1) % m;
        AddCurvePolygon(mesh, {cur + k, cur + k1, prev + k1, prev + k});
    }
}

// Converts a length to the units of the current volume; without one it is returned unchanged.
float VolumeScalar(float r) {
    if (CurVObj != nullptr) CurVObj->TransformScalarInv(r);
    return r;
}

// The elliptic tube with its end profiles.
void SweepTube(SplineCurve& c, const SplineBox& box, float L, float R, bool allSmooth) {
    comms::cMeshConatainer& mesh = *c.Tube;
    // The number of sides grows with the largest radius in volume units: R = 10 gives 23 sides, or
    // 8 in a coarse sweep.
    int m = static_cast<int>(2 * R + 3);
    if (box.CoarseSweep) m = m / 3 + 1;
    const float alpha = 6.2831855f / m;
    const int K = static_cast<int>(c.Refs.size()) * 100;
    const float h = 1.0f / K;
    // Rounded caps reach beyond the end points, so the sweep runs over a wider range than 0..1.
    // With a radius of 1, L = 10 and ProfileValue = 1, e0 is 0.1 and t runs from about -0.091 to
    // 1.091.
    float t0 = 0, t1 = 1;
    if (c.ProfileKind == CP3D_ROUND) {
        const comms::cVec3 r0 = KeyAt(c.RadiusSpline, 0), r1 = KeyAt(c.RadiusSpline, 1);
        const float e0 = (r0.y + r0.z) / 2 / L * c.ProfileValue, e1 = (r1.y + r1.z) / 2 / L * c.ProfileValue;
        t0 = -e0 / (e0 + 1);
        t1 = 1 + e1 / (e1 + 1);
    }
    comms::cVec3 dLast = comms::cVec3::Zero;
    int prevRing = -1;
    for (int l = 0; l < K; ++l) {
        // Two parameters run side by side: u covers 0..1 over the whole swept length and feeds the
        // end profile, while t is the place on the spline and may leave 0..1. The radius and up
        // keys are read at tc, t clamped to 0..1.
        const float u = float(l) / float(K - 1);
        const float t = std::min(1.0f, u) * (t1 - t0) + t0;
        const comms::cVec3 P = GetExtendedSplValue(c.Bezier, t, L);
        const comms::cVec3 D = GetExtendedSplDerivative(c.Bezier, t).ToNormal();
        const comms::cVec3 Dp = GetExtendedSplDerivative(c.Bezier, t + h).ToNormal();
        const comms::cVec3 Dm = GetExtendedSplDerivative(c.Bezier, t - h).ToNormal();
        const float tc = std::min(1.0f, std::max(0.0f, t));
        const comms::cVec3 Rr = KeyAt(c.RadiusSpline, tc), Rp = KeyAt(c.RadiusSpline, tc + h),
                           Rm = KeyAt(c.RadiusSpline, tc - h);
        const float rAvg = (Rr.y + Rr.z) / 2;
        const float fp = c.GetProfile(u + h, rAvg, L), fm = c.GetProfile(u - h, rAvg, L);
        const bool end = l == 0 || l == K - 1;
        const double vp = double(fp) * Rp.x * Rp.y * Rp.z;
        // A ring is dropped where it would add no shape: the directions on either side agree
        // within about 8 degrees, the direction is within about 0.8 degrees of the last kept ring,
        // and the size product changes by at most 0.3 percent. Comparing with the last kept ring
        // lets a slow bend add up until a ring is due. The first two and last two samples always
        // stay, and vp != 0 guards the division.
        if (double(comms::cVec3::Dot(Dp, Dm)) >= 0.99 && double(comms::cVec3::Dot(D, dLast)) >= 0.9999 && vp != 0 &&
            std::fabs(1 - double(fm) * Rm.x * Rm.y * Rm.z / vp) <= 0.003 && !end && l != 1 && l != K - 2)
            continue;
        const float f = c.GetProfile(u, rAvg, L);
        comms::cVec3 up, side;
        CrossSection(c, tc, D, Rr, up, side);
        if (c.ProfileKind != 0) {
            up = up * f;
            side = side * f;
        }
        if (VoxelSculptToolState::RunBrushAlongCurve) {
            up = up * 0.1f;
            side = side * 0.1f;
        }
        const int ring = mesh.Positions.Count();
        float a = 0;
        for (int k = 0; k < m; ++k, a += alpha) {
            // An end ring collapses to the single place P, which closes the tube, but it still
            // adds m positions because JoinRings expects rings of equal size. A closed curve with
            // only smooth points keeps its full end rings, so it is not pinched there.
            if (end && !(c.Closed && allSmooth)) {
                mesh.Positions.Add(P);
                continue;
            }
            float cs = std::cos(a);
            // Only the half below the side axis is scaled: 0.5 makes it half as deep, 1 leaves the
            // ellipse whole.
            if (cs < 0) cs *= c.LowerHalfScale;
            mesh.Positions.Add(P + up * cs + side * std::sin(a));
        }
        if (prevRing >= 0) JoinRings(mesh, prevRing, ring, m);
        prevRing = ring;
        dLast = D;
    }
}

// The pen's profile swept along a curve whose points carry their own frames.
void SweepStroke(SplineCurve& c, const SplineBox& box, float L) {
    comms::cMeshConatainer& mesh = *c.Tube;
    // This overwrites the curve's own kind, and the change stays after the sweep; the GetProfile
    // calls below depend on it.
    c.ProfileKind = CP3D_ROUND;
    const int K = static_cast<int>(c.Refs.size()) * 20;
    const float h = 1.0f / K;
    const int N = box.CoarseSweep ? 16 : 32;
    std::vector<float> w(static_cast<size_t>(N) + 1);
    // The pen's height across its width, sampled once for every ring: for N = 32, i = 0, 16 and 32
    // stand for x = -1, 0 and 1. Without the hook the shape is 1 and the falloff alone decides.
    for (int i = 0; i <= N; ++i) {
        const float x = float(i - N / 2) * 2 / N;
        float shape = 1;
        if (SplineBoxHooks::PenShapeWeight != nullptr) SplineBoxHooks::PenShapeWeight(x, 0, shape);
        w[static_cast<size_t>(i)] = shape * TransformFalloff2(x * x);
    }
    // Read once, so that a key pressed or released during the sweep cannot turn some of the rings
    // over.
    const bool ctrl = _CTRL();
    comms::cVec3 dLast = comms::cVec3::Zero;
    int prevRing = -1;
    for (int l = 0; l < K; ++l) {
        const float t = std::min(1.0f, float(l) / float(K - 1));
        const comms::cVec3 P = GetSplValue(c.Bezier, t);
        const comms::cVec3 D = GetSplDerivative(c.Bezier, t).ToNormal();
        // Past either end the direction at t itself stands in, since this sweep does not extend
        // the spline beyond 0..1.
        const comms::cVec3 Dp = t + h < 1 ? GetSplDerivative(c.Bezier, t + h).ToNormal() : D;
        const comms::cVec3 Dm = t - h > 0 ? GetSplDerivative(c.Bezier, t - h).ToNormal() : D;
        const comms::cVec3 Rr = KeyAt(c.RadiusSpline, t), Rp = KeyAt(c.RadiusSpline, t + h),
                           Rm = KeyAt(c.RadiusSpline, t - h);
        const float rAvg = (Rr.y + Rr.z) / 2;
        const float fp = c.GetProfile(t + h, rAvg, L), fm = c.GetProfile(t - h, rAvg, L);
        const double vp = double(fp) * Rp.x * Rp.y * Rp.z;
        // The same thinning as in SweepTube with looser limits: about 2.6 degrees from the last
        // kept ring and 10 percent in size, plus 1 percent in the profile alone. A nonzero vp also
        // means a nonzero fp, so both divisions are guarded.
        if (double(comms::cVec3::Dot(Dp, Dm)) >= 0.99 && double(comms::cVec3::Dot(D, dLast)) >= 0.999 && vp != 0 &&
            std::fabs(1 - double(fm) * Rm.x * Rm.y * Rm.z / vp) <= 0.1 && std::fabs(1 - double(fm) / fp) <= 0.01 &&
            l != 0 && l != K - 1 && l != 1 && l != K - 2)
            continue;
        const float f = c.GetProfile(t, rAvg, L);
        comms::cVec3 up, side;
        CrossSection(c, t, D, Rr, up, side);
        // Rho is the thickness of the base in units of up: times up, it measures 0.2 of the side
        // axis whatever the height. It is taken before the profile scales both axes, because a
        // profile of 0 would leave no length to divide by.
        const double lu = up.Length();
        const double rho = lu == 0 ? 0 : 0.2 * side.Length() / lu;
        up = up * f;
        side = side * f;
        const int ring = mesh.Positions.Count();
        for (int q = 0; q < 2 * N; ++q) {
            // The ring runs across one face and back along the other: with N = 32, q = 31 and q =
            // 32 both give j = 31, and q = 63 is back at j = 0.
            const int j = q < N ? q : 2 * N - 1 - q;
            const double x = 2.0 * j / N - 1;
            const double wj = w[static_cast<size_t>(j)];
            // Both faces meet where the weight is 0: hj is -rho there, and so is -(rho + wj). At
            // weight 1 they lie at 1 and -(rho + 1). With Ctrl held the section is turned over, so
            // the faces meet at +rho and reach 1 + rho and -1.
            const double hj = wj - std::pow(1 - wj, 4) * rho;
            double upAmount;
            if (!ctrl)
                upAmount = q < N ? hj : -(rho + wj);
            else
                upAmount = q < N ? rho + wj : -hj;
            mesh.Positions.Add(P + up * static_cast<float>(upAmount) + side * static_cast<float>(x));
        }
        if (prevRing >= 0) JoinRings(mesh, prevRing, ring, 2 * N);
        prevRing = ring;
        dLast = D;
    }
}

void Unite(Rct& into, const Rct& r) {
    // The rectangle GetAB returns for a curve without a tube has a negative width and is left out
    // here.
    if (r.width > 0) into.Union(r);
}

}  // namespace

void AddCurvePolygon(comms::cMeshConatainer& mesh, std::initializer_list<int> corners) {
    // A polygon is one header entry with the corner count, followed by one entry per corner that
    // holds its position index, so a quad takes five entries.
    mesh.Raw.Add(comms::cVec<int, 3>(static_cast<int>(corners.size()), 0, 0));
    for (int v : corners) mesh.Raw.Add(comms::cVec<int, 3>(v, -1, -1));
}

CurveKnotLoop MakeKnotLoop(SplineCurve& curve, SplineBox& box, bool repeatFirst) {
    CurveKnotLoop loop;
    // The loop points into curve.Refs: it is valid only while that list keeps its size, and writes
    // through it change the curve's own records. A repeated first record is the same object,
    // reached twice.
    for (SplinePointAtrib& r : curve.Refs) loop.Refs.push_back(&r);
    if (repeatFirst && !curve.Refs.empty()) loop.Refs.push_back(&curve.Refs[0]);
    const size_t n = loop.Refs.size();
    std::vector<float> cumulative(n, 0);
    for (size_t i = 1; i < n; ++i) {
        const float d = comms::cVec3::Distance(box.SharedPoints[loop.Refs[i]->Index].Pos, box.SharedPoints[loop.Refs[i - 1]->Index].Pos);
        loop.L += d;
        // A step is measured in radii, so thin stretches get a larger share of the parameter: a
        // distance of 10 between spacing radii 2 and 3 counts as 2.
        loop.S += d / (SpacingRadius(box, *loop.Refs[i - 1]) + SpacingRadius(box, *loop.Refs[i]));
        cumulative[i] = loop.S;
    }
    loop.T.resize(n);
    // The minimum catches rounding above 1. When all points coincide, S is 0 and the division is
    // skipped.
    for (size_t i = 0; i < n; ++i) loop.T[i] = loop.S > 0 ? std::min(1.0f, cumulative[i] / loop.S) : 0;
    if (n > 0) loop.T[n - 1] = 1;
    return loop;
}

void BuildCurveBezier(SplineCurve& curve, SplineBox& box, const CurveKnotLoop& loop) {
    std::vector<comms::cSplineBezier<comms::cVec3>::Knot> knots;
    for (size_t i = 0; i < loop.Refs.size(); ++i)
        knots.push_back({box.SharedPoints[loop.Refs[i]->Index].Pos, loop.T[i],
                         (loop.Refs[i]->Flags & SplinePointAtrib::kSharp) != 0, false});
    using Spline = comms::cSplineBezier<comms::cVec3>;
    curve.Bezier.SetFromKnots(knots.data(), static_cast<int>(knots.size()),
                              curve.Closed ? Spline::Closed : curve.FilledInside ? Spline::Closed : Spline::Open);
}

// Rebuilds what is derived from the curve's records: first the splines for position, radius and up
// axis, then the Tube by one of four sweeps, and last the RenderMesh from the Tube. The sweeps
// read the splines, so this order is fixed.
void SplineCurve::CreateTempStructures(SplineCurve* curvePtr, SplineBox* boxPtr) {
    if (curvePtr == nullptr || boxPtr == nullptr) return;
    SplineCurve& c = *curvePtr;
    SplineBox& box = *boxPtr;
    // One point makes no path. Dropping both meshes keeps the curve from being drawn or merged in
    // its former shape.
    if (c.Refs.size() < 2) {
        c.RenderMesh.reset();
        c.Tube.reset();
        return;
    }
    c.RadiusSpline.Free();
    c.UpSpline.Free();
    c.SideSpline.Free();
    const CurveKnotLoop loop = MakeKnotLoop(c, box, c.Closed || c.FilledInside);
    const size_t n = loop.Refs.size();
    comms::cVec3 centre = comms::cVec3::Zero;
    for (const SplinePointAtrib* r : loop.Refs) centre += box.SharedPoints[r->Index].Pos;
    centre = centre / float(n);
    if (loop.S == 0) return;

    // The summed cross products of neighbouring points about the centre give the normal of the
    // plane the curve roughly lies in. For points on one straight line the sum vanishes, and the
    // view direction takes its place.
    comms::cVec3 normal = comms::cVec3::Zero;
    for (size_t i = 1; i < n; ++i)
        normal += comms::cVec3::Cross(box.SharedPoints[loop.Refs[i]->Index].Pos - centre,
                                      box.SharedPoints[loop.Refs[i - 1]->Index].Pos - centre);
    if (normal.Length() == 0) normal = CurveViewForward();
    normal.Normalize();

    bool allSmooth = true;
    float rMax = 0;
    for (const SplinePointAtrib* r : loop.Refs) {
        allSmooth = allSmooth && (r->Flags & SplinePointAtrib::kSharp) == 0;
        rMax = std::max(rMax, box.SharedPoints[r->Index].Size.Length());
    }
    BuildCurveBezier(c, box, loop);

    // The up axis is handed on from knot to knot. A knot with its own Up replaces it for those
    // that follow: if only the second of three has one, the first uses the curve's normal and the
    // other two use that Up.
    comms::cVec3 running = normal;
    for (size_t i = 0; i < n; ++i) {
        SplinePointAtrib& r = *loop.Refs[i];
        const float t = loop.T[i];
        // The tangent is a difference over 0.01 of the parameter to each side; the extended spline
        // makes this work at both ends as well.
        const double lo = t >= 1 ? 0.99 : double(t) - 0.01, hi = t >= 1 ? 1.01 : double(t) + 0.01;
        const comms::cVec3 tangent = (GetExtendedSplValue(c.Bezier, float(hi), 1) -
                                      GetExtendedSplValue(c.Bezier, float(lo), 1)).ToNormal();
        r.Tangent = tangent;
        comms::cVec3 U;
        float theta = 0;
        if (c.StoredFrames || (r.Flags & SplinePointAtrib::kOwnUp) != 0) {
            U = r.Up;
            running = U;
        } else {
            U = running;
            r.Up = U;
            // Angles.y, in degrees, turns a derived up axis about the tangent: 0 keeps U and 90
            // gives B. Knots with their own frame ignore it.
            theta = r.Angles.y * 3.14159265358979f / 180;
        }
        const comms::cVec3 B = comms::cVec3::Cross(U, tangent).ToNormal();
        c.RadiusSpline.AddValue(t, Mul(r.Scale, box.SharedPoints[r.Index].Size), 0, 0, 0);
        c.UpSpline.AddValue(t, U * std::cos(theta) + B * std::sin(theta), 0, 0, 0);
    }
    const float R = VolumeScalar(rMax);

    c.Tube.reset(new comms::cMeshConatainer);
    // The first match wins: stored frames come before filling, and filling before a profile mesh.
    // A filled curve of only two points encloses nothing and is swept as a mesh or a tube.
    if (c.StoredFrames)
        SweepStroke(c, box, loop.L);
    else if (c.FilledInside && c.Refs.size() > 2)
        BuildCushion(c, box, loop);
    else if (c.ProfileMesh != nullptr)
        BuildMeshAlongCurve(c, box, loop);
    else
        SweepTube(c, box, loop.L, R, allSmooth);

    // The old drawable goes before the early return, so it cannot outlive the Tube it was made
    // from.
    c.RenderMesh.reset();
    // Without a render device there is nothing to draw with (tools run headless in batch work).
    if (c.Tube == nullptr || comms::cRender::GetInstance() == nullptr) return;
    StaticMesh* drawable;
    if (SplineBoxHooks::DrawPreviewAsObj != nullptr && SplineBoxHooks::DrawPreviewAsObj())
        drawable = CreateStaticFromRawMeshMC(c.Tube.get());
    else if (c.ProfileMesh != nullptr)
        drawable = CreateStaticFromRawMesh2(c.Tube.get());
    else
        drawable = CreateStaticFromRawMesh(c.Tube.get());
    c.RenderMesh.reset(drawable);
}

Rct SplineCurve::GetAB() const {
    // The box starts inside out, so the first position sets both corners.
    AABoundBox b{comms::cVec3(10000, 10000, 10000), comms::cVec3(-10000, -10000, -10000)};
    const int count = Tube != nullptr ? Tube->Positions.Count() : 0;
    for (int i = 0; i < count; ++i) {
        const comms::cVec3& p = Tube->Positions[i];
        b.Min = comms::cVec3(std::min(b.Min.x, p.x), std::min(b.Min.y, p.y), std::min(b.Min.z, p.z));
        b.Max = comms::cVec3(std::max(b.Max.x, p.x), std::max(b.Max.y, p.y), std::max(b.Max.z, p.z));
    }
    if (count > 0 && b.Max.x - b.Min.x > 0) return GetABRct(b, false);
    return Rct{10000, 10000, -20000, -20000};
}

// The dirty rectangle takes in each tube before and after its rebuild, so the screen area it
// leaves is refreshed along with the one it enters. Only curves marked Changed are swept again.
void SplineBox::Update() {
    Process();
    // Tubes rebuilt here use fewer sides to keep editing quick. The flag also tells ToBody that
    // they need a full sweep before merging.
    CoarseSweep = true;
    for (SplineCurve& c : Curves) {
        if (c.Tube != nullptr) Unite(VolumeObject::DirtRect, c.GetAB());
        if (c.Changed) {
            SplineCurve::CreateTempStructures(&c, this);
            c.Changed = false;
        }
        if (c.Tube != nullptr) Unite(VolumeObject::DirtRect, c.GetAB());
    }
    for (const SplineBoxPoint& p : SharedPoints) Unite(VolumeObject::DirtRect, GetABRct(AABoundBox{p.Pos - p.Size, p.Pos + p.Size}, false));
}

void SplineBox::ToBody(VolumeObject* volume, bool subtract) {
    // The flags are read before they are cleared: clearing CoarseSweep is what makes the rebuild
    // below use full detail.
    const bool rebuild = CoarseSweep || RebuildBeforeMerge;
    CoarseSweep = RebuildBeforeMerge = false;
    if (volume == nullptr) return;
    for (SplineCurve& c : Curves) {
        if (c.Tube == nullptr) continue;
        if (rebuild) SplineCurve::CreateTempStructures(&c, this);
        // Tested again because the rebuild can drop the Tube.
        if (c.Tube != nullptr && SplineBoxHooks::MergeModelSymm != nullptr)
            SplineBoxHooks::MergeModelSymm(*volume, c.Tube.get(), comms::cMat4::Identity, subtract ? 1 : 0, false, false,
                                           0, -1);
    }
    // Done once, after the last merge, rather than for every curve.
    volume->CalcCellsAABB();
}
