/*
 * Computes new vertex positions for the surface brushes from a link's origin, stroke start and
 * current position. Target callbacks ask a trajectory hook for a point, displacement callbacks ask
 * one for a vector or scalar, and plane callbacks use the pen frame held in the vo_ globals, which
 * must be set beforehand. Target, extrude and inflate callbacks keep their last hook result in the
 * link's scratch, so it carries over between calls only if the link has one. A null hook falls
 * back to a neutral value. GetSurfTransp stands apart and works on plain positions.
 */
#include "MC/sculpt/SurfaceVertexCallbacks.h"

#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/CellPickPool.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/sculpt/SurfTrajectoryHooks.h"
#include "MC/sculpt/SurfaceEditParams.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/VolumeObject.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/OptionsState.h"
#include "ui/tools/PenFrameState.h"

#include <algorithm>
#include <cmath>

using comms::cVec3;
using comms::cVec4;

namespace {

// Maps the 16-bit freeze to the share of the effect that remains: 0 gives 1, 13107 gives 0.8 and
// 65535 gives 0.
double Unfrozen(unsigned short freeze) { return (65535.0 - freeze) / 65535.0; }

// The scratch of a link, or a zeroed stand-in for links without one.
cVec4& ScratchOf(VLink& l, cVec4& spare) {
    if (l.Scratch != nullptr) return *l.Scratch;
    // The spare belongs to the caller, so the returned reference outlives this call. Whatever is
    // stored in it is gone once the caller returns.
    spare = cVec4(0, 0, 0, 0);
    return spare;
}

cVec3 Xyz(const cVec4& v) { return cVec3(v.x, v.y, v.z); }
void SetXyz(cVec4& v, const cVec3& p) {
    v.x = p.x;
    v.y = p.y;
    v.z = p.z;
}

float Depth() { return PenFrameState::DeepDegree * PenFrameState::PenRadius * vo_Sign; }

// Steps 1-3 of the target callbacks: the accumulated target, blended towards the origin by
// the vertex's effect factor; returns it.
cVec3 Target(VLink& l, unsigned short freeze, SurfTrajectoryHooks::PlaneQuery query, float c, cVec3& n) {
    cVec4 spare;
    cVec4& s = ScratchOf(l, spare);
    // An all-zero scratch counts as not yet started, and the target then begins at the origin.
    if (s.x == 0 && s.y == 0 && s.z == 0) SetXyz(s, l.Origin);
    n = cVec3::Zero;
    if (query != nullptr) query(l.Origin, s, n, c);
    const float m = static_cast<float>(Unfrozen(freeze) * GetScreenModulator(l.Origin, nullptr, true));
    // The damped target is written back, so the next query continues from it. With m = 0.25 a
    // target 8 away from the origin ends 2 away. From 0.999 upwards the blend is skipped.
    if (m < 0.999f) SetXyz(s, Xyz(s) * m + l.Origin * (1 - m));
    return Xyz(s);
}

// The clay family: measured along the pass's view direction.
void ClayTowards(VLink& l, const cVec3& t) {
    const cVec3& D = cppapp2::D;
    // a and b are the signed heights of the target and of the current position above the origin,
    // along the view direction.
    const float a = cVec3::Dot(t - l.Origin, D), b = cVec3::Dot(l.Pos - l.Origin, D);
    // Keeps b / a from dividing by a height close to zero.
    const bool significant = a * a > 0.00001f;
    if (vo_Sign > 0) {
        // A higher target is taken as it is. One between half and all of the current height only
        // redirects the vertex: for a = 1.5 and b = 2 the offset is stretched by 2 / 1.5, keeping
        // height 2. For a = 0.8 nothing changes, so built-up clay is not lowered.
        if (a > b) l.Pos = t;
        else if (significant && a > 0.5f * b) l.Pos = l.Origin + (t - l.Origin) * (b / a);
    } else {
        // The mirror case for the negative sign: with b = -2, a target at -3 is taken, one at -1.5
        // is stretched to -2, and one at -0.8 is ignored.
        if (a < b) l.Pos = t;
        else if (significant && -a > -0.5f * b) l.Pos = l.Origin + (t - l.Origin) * (b / a);
    }
}

void ClayCallback(VLink& l, unsigned short freeze, SurfTrajectoryHooks::PlaneQuery query, float c) {
    cVec3 n;
    ClayTowards(l, Target(l, freeze, query, c, n));
}

// The effect factor of the displacement callbacks (last normal, contrast off).
float DisplacementFactor(const VLink& l, unsigned short freeze) {
    return static_cast<float>(Unfrozen(freeze) *
                              GetScreenModulator(l.Origin, &SurfaceModificatorState::LastNormal, false));
}

cVec3 Disp(const cVec3& p, const cVec3& previous) {
    if (AppOptionsFrameState::SharpVoxExtrude)
        return SurfTrajectoryHooks::GetDispSharp2 != nullptr ? SurfTrajectoryHooks::GetDispSharp2(p, previous) : cVec3::Zero;
    return SurfTrajectoryHooks::GetDisp != nullptr ? SurfTrajectoryHooks::GetDisp(p, previous) : cVec3::Zero;
}

// The displacement e = vo_dd_len x m x d of the extrude callbacks; d is kept in the scratch.
cVec3 Extrusion(VLink& l, unsigned short freeze, bool fromStart) {
    cVec4 spare;
    cVec4& s = ScratchOf(l, spare);
    cVec3 d;
    // The flag matters only in sharp mode, where GetDispSharp takes no previous vector; the smooth
    // branch calls GetDisp with the scratch either way.
    if (fromStart && AppOptionsFrameState::SharpVoxExtrude)
        d = SurfTrajectoryHooks::GetDispSharp != nullptr ? SurfTrajectoryHooks::GetDispSharp(l.Origin) : cVec3::Zero;
    else if (fromStart)
        d = SurfTrajectoryHooks::GetDisp != nullptr ? SurfTrajectoryHooks::GetDisp(l.Origin, Xyz(s)) : cVec3::Zero;
    else
        d = Disp(l.Origin, Xyz(s));
    // The raw vector is stored before length, freeze and texture are applied, so those factors do
    // not compound when the next call passes it back in.
    SetXyz(s, d);
    return d * (vo_dd_len * DisplacementFactor(l, freeze));
}

// The inflate factor k = s x m, s kept in the scratch's first float.
double InflateFactor(VLink& l, unsigned short freeze) {
    cVec4 spare;
    cVec4& sc = ScratchOf(l, spare);
    float s = 0;
    if (AppOptionsFrameState::SharpVoxExtrude)
        s = SurfTrajectoryHooks::GetDispScalarSharp != nullptr ? SurfTrajectoryHooks::GetDispScalarSharp(l.Origin) : 0;
    else
        s = SurfTrajectoryHooks::GetDispScalar != nullptr ? SurfTrajectoryHooks::GetDispScalar(l.Origin, sc.x) : 0;
    // Stored before the freeze and texture factor for the same reason: the next call must get the
    // unscaled value as its previous one.
    sc.x = s;
    return static_cast<double>(s) * DisplacementFactor(l, freeze);
}

// The plane callbacks' weight k of the vertex under the pen sphere, and its height h above
// the plane through the centre; false when the vertex is left alone.
bool PlaneWeight(const VLink& l, unsigned short freeze, float& k, float& h) {
    // A vertex whose original normal leans to the same side as vo_Norm is left alone, as is every
    // vertex when there is no pen shape.
    if (PenFrameState::CurrentShapePtr == nullptr || cVec3::Dot(vo_Norm, l.OriginN) > 0) return false;
    const cVec3 q = l.Origin - vo_SphereCenter;
    const float q2 = q.LengthSq();
    const float length = q2 > 0 ? q2 * FastInvSqrt(q2) : 0;
    const float R = vo_SphereRadius2;
    // Without a positive radius r becomes 2, which lies outside the sphere and makes the weight 0.
    const float r = R > 0 ? length / R : 2;
    // The profile falls smoothly from 1 at the centre to 0 at the rim; r = 0.5 gives 0.75 squared,
    // or 0.5625.
    const float radial = r <= 1 ? (1 - r * r) * (1 - r * r) : 0;
    const float input = r <= 1 ? r * r : 1;
    const float u = std::clamp(R > 0 ? cVec3::Dot(q, vo_T) / R : 0, -1.f, 1.f);
    const float v = std::clamp(R > 0 ? cVec3::Dot(q, vo_B) / R : 0, -1.f, 1.f);
    float w = (SculptPenHooks::ShapeWeight != nullptr ? SculptPenHooks::ShapeWeight(u, v) : 1) * radial;
    const float falloff = SculptPenHooks::Falloff != nullptr ? SculptPenHooks::Falloff() : 0;
    // The exponent grows with the square of the falloff: at falloff 0.5 it is 2, so r = 0.5
    // multiplies the weight by another 0.5625. Capping input at 1 keeps the base from going
    // negative.
    if (falloff > 0) w *= input > 1 ? 0 : std::pow(1 - input, 8 * falloff * falloff);
    k = static_cast<float>(w * Unfrozen(freeze) * GetScreenModulator(l.Origin, nullptr, false));
    // The height follows the current position while the weight was taken at the origin, so a
    // vertex does not change its weight by moving.
    h = cVec3::Dot(l.Pos - vo_SphereCenter, vo_Norm);
    return true;
}

} // namespace

void GetSpherePlane(VLink& l, unsigned short freeze) {
    cVec3 n;
    const cVec3 t = Target(l, freeze, SurfTrajectoryHooks::GetPlane, 1 - vo_FlSm, n);
    // Moves the vertex only when it stands higher along n than the target, so it is never raised.
    // With a null query n is zero, both sides are 0 and nothing moves.
    if (cVec3::Dot(l.Pos - l.Origin, n) > cVec3::Dot(t - l.Origin, n)) l.Pos = t;
}

void GetSpherePlaneValueAbsSimple(VLink& l, unsigned short f) { ClayCallback(l, f, SurfTrajectoryHooks::GetClayTube, Depth()); }
void GetSpherePlaneValueAbsSimpleClay(VLink& l, unsigned short f) { ClayCallback(l, f, SurfTrajectoryHooks::GetClay, Depth()); }
void GetSpherePlaneValueAbsSimpleMud(VLink& l, unsigned short f) { ClayCallback(l, f, SurfTrajectoryHooks::GetClayMud, Depth()); }
void GetSpherePlaneValueAbsSimpleClaw(VLink& l, unsigned short f) {
    ClayCallback(l, f, SurfTrajectoryHooks::GetClayClaw, 0.35f * Depth());
}

void GetSphereDistValue(VLink& l, unsigned short freeze) {
    const cVec3 d = SurfTrajectoryHooks::GetDispA != nullptr ? SurfTrajectoryHooks::GetDispA(l.Origin) : cVec3::Zero;
    // Starts from the current position, so successive calls add up, unlike the extrude callbacks
    // that start again from a fixed point.
    l.Pos = l.Pos - d * (vo_dd_len * DisplacementFactor(l, freeze));
}

void GetSphereDistValueExtr(VLink& l, unsigned short freeze) {
    const cVec3 e = Extrusion(l, freeze, false);
    // Keeps the largest displacement reached so far. The 0.99 lets one of nearly equal length
    // still update the direction: at distance 10 a length of 9.96 replaces it, while 9.9 does not.
    if (e.LengthSq() > 0.99f * cVec3::DistanceSq(l.Origin, l.Pos)) l.Pos = l.Origin - e;
}

// Replaces the position unconditionally, so the displacement may also shrink from one call to the
// next.
void GetSphereDistValueExtr2(VLink& l, unsigned short freeze) { l.Pos = l.Origin - Extrusion(l, freeze, false); }

void GetSphereDistValueExtr3(VLink& l, unsigned short freeze) {
    const cVec3 e = Extrusion(l, freeze, true);
    // The displacement is sampled at the origin but measured and applied from the stroke's start.
    if (e.LengthSq() > 0.99f * cVec3::DistanceSq(l.StrokeStart, l.Pos)) l.Pos = l.StrokeStart - e;
}

void GetInflate(VLink& l, unsigned short freeze) {
    const double k = InflateFactor(l, freeze);
    const cVec3 e = l.OriginN * static_cast<float>(vo_dd_len * k);
    if (e.LengthSq() > 0.99f * cVec3::DistanceSq(l.Origin, l.Pos)) l.Pos = l.Origin + e;
}

void GetInflateA(VLink& l, unsigned short freeze) {
    const double k = InflateFactor(l, freeze);
    // With a zero factor L would be 0, and a vertex at or below its starting height would be reset
    // to StrokeStart.
    if (k == 0) return;
    const float L = static_cast<float>(k * vo_dd_len);
    const float h = cVec3::Dot(l.Pos - l.StrokeStart, l.OriginN);
    // Pushes up to the height L along the original normal but not back: for L = 3 a vertex at
    // height 2 goes to 3, and one at 4 stays. A negative length reverses the test.
    if ((vo_dd_len >= 0 && h <= L) || (vo_dd_len < 0 && h > L)) l.Pos = l.StrokeStart + l.OriginN * L;
}

void GetClayValue(VLink& l, unsigned short freeze) {
    float k = 0, h = 0;
    // vo_PlDeg scales the pull towards the plane and vo_PlDisp adds a shift independent of height.
    // With k = 0.5, vo_PlDeg = 1, vo_PlDisp = 0 and a unit normal, height 4 becomes 2.
    if (PlaneWeight(l, freeze, k, h)) l.Pos = l.Pos - vo_Norm * (k * (vo_PlDeg * h + vo_PlDisp));
}

void GetSpherePlaneValue(VLink& l, unsigned short freeze) {
    float k = 0, h = 0;
    if (!PlaneWeight(l, freeze, k, h)) return;
    if (vo_SigDisp == 0) {
        // Raising negative heights to 0 leaves vertices below the plane where they are.
        if (VoxelSculptToolState::DontLiftEdges) h = std::max(h, 0.f);
        l.Pos = l.Pos - vo_Norm * (k * vo_PlDeg * h);
    } else {
        const float R = vo_SphereRadius2 > 0 ? vo_SphereRadius2 : 1;
        // The push is full at or below the plane and decays above it, to about 0.37 at a height of
        // R / 5.
        const float z = std::min(1.f, std::exp(-5 * h / R));
        l.Pos = l.Pos + vo_Norm * (k * z * vo_SigDisp);
    }
}

void GetSurfTransp(const cVec3& origin, cVec3& position, unsigned int weight) {
    cVec3 sum = cVec3::Zero;
    double total = 0;
    for (int k = 0; k < TrMat.Count() && k < TrNorm.Count(); ++k) {
        // Images are weighted by the square of the distance to a plane shifted by 16, so they fade
        // out rather than switch off: 4 in front counts 400, 10 behind counts 36, and beyond 16
        // behind nothing.
        const float l = cVec3::Dot(origin - PenFrameState::SymmCenter, TrNorm[k]) + 16;
        if (l < 0) continue;
        cVec3 image = origin;
        image.TransformCoordinate(TrMat[k]);
        sum += image * (l * l);
        total += static_cast<double>(l) * l;
    }
    // No weighted image: the vertex stays where it is.
    if (total <= 0) return;
    const float s = static_cast<float>(weight / 65536.0);
    // The blend runs from the origin, so the incoming position is overwritten. A weight of 32768
    // lands halfway, and 65535 falls just short of the mean.
    position = sum * static_cast<float>(1 / total) * s + origin * (1 - s);
}
