// The voxel brushes' field functions. Lengths of the segment frames go through the fast inverse
// square root, so the shapes come out the same wherever they are computed.
#include "MC/sculpt/BrushFieldFunctions.h"

#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "MC/sculpt/SculptPenHooks.h"
#include "MC/volume/VoxTreeBranch.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cMath.h"
#include "framework/core/cVec4.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cViewer.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/PenFrameState.h"

#include <algorithm>
#include <cmath>

using comms::cVec2;
using comms::cVec3;

namespace {

using H = SculptPenHooks;

float Dot(const cVec3& a, const cVec3& b) { return cVec3::Dot(a, b); }
float FastLength(const cVec3& v) { return 1 / FastInvSqrt(Dot(v, v)); }
// Without the hook this is 0, which the callers take as "no falloff".
float Falloff() { return H::Falloff != nullptr ? H::Falloff() : 0; }
float ShapeWeight(float x, float y) { return H::ShapeWeight != nullptr ? H::ShapeWeight(x, y) : 1; }

// The terms every segment function shares: position t along the segment, nearest axis point,
// offset q from it, radius R, interpolated normal n and depth factor k.
struct SegTerms {
    float t;
    cVec3 q;
    float R;
    cVec3 n;
    float k;
};

SegTerms Terms(const cVec3& p) {
    SegTerms s;
    // The clamp measures points beyond either end against that end, which rounds the caps. vo_SegL
    // must not be zero.
    s.t = std::clamp(Dot(p - vo_SegPos1, vo_SegDir) / vo_SegL, 0.f, 1.f);
    s.q = p - (vo_SegPos1 + vo_SegDir * (s.t * vo_SegL));
    // The radius runs linearly along the segment: vo_SegR1 = 10 and vo_SegR21 = 4 give 12 at t =
    // 0.5.
    s.R = vo_SegR1 + s.t * vo_SegR21;
    s.n = vo_SegN1 + vo_SegDN * s.t;
    const float n2 = Dot(s.n, s.n);
    // Opposed end normals can cancel out between the ends, so a zero normal is left as it is.
    if (n2 > 0) s.n = s.n * FastInvSqrt(n2);
    s.k = vo_Aspect1 + s.t * vo_AspectD;
    return s;
}

// The footprint of the segment brush: height h over the stroke line, squared footprint radius
// r2 and the footprint's depth e; false (value 0) where the footprint does not reach.
bool Footprint(const cVec3& p, SegTerms& s, float& h, float& r2, double& e) {
    s = Terms(p);
    h = Dot(s.q, s.n);
    // Taking the height out leaves the offset within the footprint's plane, which is then measured
    // in radii, so r2 = 1 is the rim.
    const cVec3 qp = s.q - s.n * h;
    const float x = Dot(qp, vo_T) / s.R, y = Dot(qp, vo_B) / s.R;
    r2 = x * x + y * y;
    float w = 0;
    if (r2 < 1) {
        w = ShapeWeight(x, y) * s.R;
        const int shape = H::CurrentShape != nullptr ? H::CurrentShape() : 0;
        if (shape <= 6 && Falloff() > 0) w *= TransformFalloff2(r2);
    }
    const float m = GetScreenModulator(p, nullptr, false);
    // The subtracted term makes e negative wherever w is 0 beyond the rim. Points that pass
    // therefore have r2 below 1, which SideLimit relies on for a positive distance to the rim.
    e = double(m) * w - 0.1 * double(r2) * s.R;
    return e > 0;
}

// The background bounds a plane-limited segment across its normal only where it faces the
// stroke: a background seen edge-on (or from behind) would leave the slab open along the normal,
// so that the edit ran on cell after cell up to the search's limit. There the fixed side stands.
bool BackgroundFacesStroke(const cVec3& n) { return Dot(GetSSDir(), n) < -0.5f; }

// Takes the lower of two ramps, one from the slab's side and one from the rim. Each is 0.5 on its
// boundary: with vo_SegBorder = 2, s = 1 gives 1, s = 0 gives 0.5 and s = -1 gives 0.
float SideLimit(float s, float r2, float R) {
    return std::min(s / vo_SegBorder + 0.5f, (1 - std::sqrt(r2)) * R / vo_SegBorder + 0.5f);
}

float Density(const cVec3& at, bool preEdit) { return vo_Curr != nullptr ? vo_Curr->GetInterpValue(at, preEdit) / 65535 : 0; }

// Moves the surface by reading the density at a displaced point instead of at p. Because the
// reading point shifts, the shape appears to move the opposite way, hence the sign change when not
// subtracting. soc_Subtract chooses that direction, while vo_Sub separately inverts the result.
float GrowPen(const cVec3& p, cVec3 g, float scale, bool modulated) {
    cVec3 d = g * (PenFrameState::DeepDegree * vo_SegR1 * scale);
    if (!soc_Subtract) d = -d;
    if (modulated) {
        // GetScreenModulator2 does not apply the volume's transform itself, so the point is
        // transformed here. The density is still read at the untransformed p.
        cVec3 w = p;
        if (CurVObj != nullptr) CurVObj->TransformPt(w);
        d = d * GetScreenModulator2(w, nullptr, false);
    }
    const float v = Density(p + d, gpv_UseBackup);
    return vo_Sub ? 1 - v : v;
}

cVec3 Disp(cVec3 (*hook)(const cVec3&), const cVec3& p) { return hook != nullptr ? hook(p) : cVec3::Zero; }

float CopyValue(const cVec3& p, bool inverse) {
    const SegTerms s = Terms(p);
    // The weight is 0.5 at the radius; with vo_Border = 2 it reaches 1 one unit inside and 0 one
    // unit outside.
    const float c = std::clamp((s.R - FastLength(s.q)) / vo_Border + 0.5f, 0.f, 1.f);
    cVec3 w = p;
    float v = 0;
    if (CurVObj != nullptr) {
        CurVObj->TransformPt(w);
        v = CurVObj->GetInterpValueThrough(w, true) / 65535;
    }
    // The inversion comes before the weighting, so both variants fall to 0 outside the brush.
    return (inverse ? 1 - v : v) * c;
}

// Background distance and signed selection weight of a voxel point for the filled planes.
void PlaneInputs(const cVec3& p, float& g, float& u) {
    g = GetSSDist(p);
    const cVec3 s = VoxelToScreen(p);
    u = H::SelWeightSigned != nullptr ? H::SelWeightSigned(s.x, s.y) : 1;
}

// Caps the value by the depth a: the cap is 0.5 at a = 0, 0 at a = 2 and 1 at a = -2.
float BackPlane(float value, double a) { return vo_EnableBackPlane ? float(std::min(double(value), 0.5 - 0.25 * a)) : value; }

float Modulation(const cVec3& w, const cVec3* uvNormal) { return H::Modulation != nullptr ? H::Modulation(w, uvNormal) : 1; }

} // namespace

float TransformFalloff2(float s) {
    const float f = Falloff();
    // s is a squared relative radius. A falloff of 0.5 gives exponent 2, so s = 0.5 yields 0.25.
    // The max keeps pow from getting a negative base.
    return std::pow(std::max(0.f, 1 - s), 8 * f * f);
}

cVec3 VoxelToScreen(const cVec3& p) {
    float w = 0;
    return VoxelToScreen(p, w);
}

cVec3 VoxelToScreen(const cVec3& p, float& w) {
    const comms::cMat4& m = *IRS->GetWorldViewProjTM();
    comms::cVec4 r;
    for (int c = 0; c < 4; ++c) r[c] = p.x * m(0, c) + p.y * m(1, c) + p.z * m(2, c) + m(3, c);
    // The caller gets w as it was before the divide. A zero w skips the divide, and the
    // coordinates are then not perspective-corrected.
    w = r.w;
    if (r.w != 0) r = r / r.w;
    // Maps -1..1 to the viewport, flipping y so that it grows downward: x = 0 in a viewport 800
    // wide gives 400.
    return cVec3((r.x + 1) * InitVP.width * 0.5f, (1 - r.y) * InitVP.height * 0.5f, r.z);
}

float GetSphereValue(cVec3 p) {
    const cVec3 d = p - vo_SphereCenter;
    // Works on squared distance and so needs no root. The value is 0.5 on the sphere and is not
    // clamped: with vo_Border = 0.1 the centre gives 5.5.
    return (1 - Dot(d, d) / vo_SphereRadius2) / vo_Border * 0.5f + 0.5f;
}

float GetSphereSegValue(cVec3 p) {
    const SegTerms s = Terms(p);
    return (s.R - FastLength(s.q)) / vo_Border + 0.5f;
}

float GetSphereSegValue1(cVec3 p) {
    if (FrameStepHooks::GetDVToRode == nullptr) return GetSphereSegValue(p);
    float u = 0;
    const cVec3 d = FrameStepHooks::GetDVToRode(p, u);
    // Lets the radius extrapolate up to one segment length past either end: radii 10 to 14 give 6
    // at u = -1 and 18 at u = 2. The floor of 0.1 below keeps a tapering radius positive.
    u = std::clamp(u, -1.f, 2.f);
    const float R = std::max(vo_SegR1 + u * vo_SegR21, 0.1f);
    return (R - FastLength(d)) / vo_Border + 0.5f;
}

float GetSegValue(cVec3 p) {
    SegTerms s;
    float h, r2;
    double e;
    if (!Footprint(p, s, h, r2, e)) return 0;
    // A negative depth factor counts as zero, so it cannot turn the slab inside out.
    const float D = float(std::max(0.f, s.k) * e);
    float side;
    // Adding fills heights from -D to 2 and subtracting from -2 to D, so the slab reaches 2 past
    // the stroke line on the fixed side.
    if (!vo_PlaneLimit || !BackgroundFacesStroke(s.n)) side = vo_Sub == 0 ? std::min(2 - h, h + D) : std::min(D - h, h + 2);
    else {
        const float g = GetSSDist(p);
        // The background distance replaces the fixed side of 2, with its sign following the add or
        // subtract mode.
        side = vo_Sub == 0 ? std::min(h + D, -g) : std::min(D - h, g);
    }
    return SideLimit(side, r2, s.R);
}

float GetSegValueDbl(cVec3 p) {
    SegTerms s;
    float h, r2;
    double e;
    if (!Footprint(p, s, h, r2, e)) return 0;
    const float half = float(std::max(0.f, s.k) * e + soc_Extra);
    // The slab is symmetric about the stroke line: with half = 3 the side distance is 3 at h = 0
    // and 0 at h = 3 or -3.
    return SideLimit(std::min(half - h, half + h), r2, s.R);
}

float GetGrowValue(cVec3 p) {
    const SegTerms s = Terms(p);
    const float o = FastLength(s.q) / s.R;
    // A smooth bump across the radius: 1 on the axis, 0.4375 at half the radius and 0 from the rim
    // outward.
    const float f = o > 1 ? 0 : 1 - o * o * (2 - o) * (2 - o);
    const float v = Density(p + s.n * (f * s.R * s.k), true);
    return vo_Sub ? 1 - v : v;
}

float GetGrowPenValue(cVec3 p) { return GrowPen(p, Disp(H::DispSharpVox, p), 1, false); }
float GetGrowPenValue1(cVec3 p) { return GrowPen(p, Disp(H::DispVoxA, p), 0.33f, false); }
float GetGrowPenValueM(cVec3 p) { return GrowPen(p, Disp(H::DispSharpVox, p), 1, true); }
float GetGrowPenValueM1(cVec3 p) { return GrowPen(p, Disp(H::DispVoxA, p), 0.33f, true); }

float GetCopySphereSegValue(cVec3 p) { return CopyValue(p, false); }
float GetCopySphereSegValueI(cVec3 p) { return CopyValue(p, true); }

float PaintSimplePlane(cVec3 p) {
    float g, u;
    PlaneInputs(p, g, u);
    const float T = vo_Thickness, M = vo_Mod;
    // Gives 0.5 at g = 0 and g = 2T, and less between them: T = 3 and M = 0.5 give -1 at g = 3.
    const float a = (std::fabs(g - T) - T) * M + 0.5f;
    return BackPlane(std::min(a, 0.5f - u * vo_BordScale * M), a);
}

float PaintConePlane(cVec3 p) {
    float g, u;
    PlaneInputs(p, g, u);
    const float M = vo_Mod;
    const float e = u * vo_BordScale * vo_yCoef, x = g * vo_xCoef;
    // The lower of the two ramps equals 0.5 - (e + |x|) * M, so both slopes mirror each other
    // about g = 0.
    const float c = std::min(0.5f - (e + x) * M, 0.5f - (e - x) * M);
    const float a = (std::fabs(g) - vo_Thickness) * M + 0.5f;
    return BackPlane(std::min(a, c), a);
}

float PaintRoundedPlane(cVec3 p) {
    float g, u;
    PlaneInputs(p, g, u);
    const float T = vo_Thickness;
    // e is 0 once the scaled weight reaches T, leaving only g to decide. With T = 5 and a scaled
    // weight of 2, e is 3 and the value 0.5 falls at g = 4 and g = -4, which rounds the edge.
    const float e = T - std::min(T, u * vo_BordScale);
    return BackPlane((std::sqrt(e * e + g * g) - T) * vo_Mod + 0.5f, g);
}

cVec2 GetPlaneValue(cVec3 p) {
    const cVec3 d = p - vo_SphereCenter;
    const float d2 = Dot(d, d), s = d2 / vo_SphereRadius2;
    float b = s < 0 ? 1 : 1 - s;
    if (Falloff() > 0) b *= TransformFalloff2(std::max(s, 0.f));
    const float w = b < 0 ? 0 : b * b;
    // The plane's density is 0.5 on the plane, 0 two units along a unit vo_Normal and 1 two units
    // behind it.
    const float c = std::clamp(0.5f - 0.25f * Dot(d, vo_Normal), 0.f, 1.f);
    // The density is cut to 0 slightly inside the sphere: a squared radius of 100 keeps squared
    // distances up to 92. The weight in y is returned regardless.
    return cVec2((d2 + 8) / vo_SphereRadius2 <= 1 ? c : 0, w);
}

void GetShrinkValue(const cVec3& p, cVec3& out, unsigned short freeze) {
    const cVec3 d = p - vo_SphereCenter;
    const float b = 1 - Dot(d, d) / vo_SphereRadius2;
    const double w = b < 0 ? 0 : double(b) * b;
    // A freeze of 65535 gives factor 1 and no movement. An unfrozen point at the centre with
    // vo_dd_f = 1 gives 0.95. The weight is taken from p, but out is what moves.
    const float f = float(1 - 0.05 * (65535 - freeze) / 65535.0 * w * vo_dd_f);
    out = vo_SphereCenter + (out - vo_SphereCenter) * f;
}

void GetSphereDistValue2(const cVec3& p, cVec3& out, unsigned short freeze) {
    cVec3 sum = cVec3::Zero;
    for (int i = 0; i < std::min(vo_na, 8); ++i) {
        const cVec3 d = p - vo_SphereCenterA[i];
        const float x = Dot(d, vo_Ta[i]), y = -Dot(d, vo_Ba[i]), z = Dot(d, vo_Na[i]);
        float L = x * x + y * y;
        // Keeps the division below defined for a point exactly on the brush axis.
        if (L == 0) L = 1e-10f;
        // Stretches the in-plane offset to the full 3D distance, so height counts toward the
        // falloff: x = 3, y = 0, z = 4 becomes x = 5.
        const float f = std::sqrt((z * z + L) / L);
        const float xs = std::clamp(x * f / vo_SphereRadius2, -1.f, 1.f), ys = std::clamp(y * f / vo_SphereRadius2, -1.f, 1.f);
        float w = (65535 - freeze) * ShapeWeight(xs, -ys) / 65535;
        if (Falloff() > 0) w *= TransformFalloff2(xs * xs + ys * ys);
        sum = sum + vo_dda[i] * w;
    }
    // Additive mode builds on the incoming out; otherwise out is overwritten starting from p.
    out = vo_Additive ? out + sum : p + sum;
}

float GetScreenModulator(cVec3 p, cVec3* uvNormal, bool steepen) {
    if (CurVObj != nullptr) CurVObj->TransformPt(p);
    const float m = Modulation(p, uvNormal);
    // Steepening maps 0.5 to 0 and 0.75 to 1.
    return steepen ? std::clamp(4 * m - 2, 0.f, 1.f) : m;
}

float GetScreenModulator2(cVec3 p, cVec3* uvNormal, bool steepen) {
    const float m = Modulation(p, uvNormal);
    // Expects an already transformed point, unlike GetScreenModulator, and may go negative: a
    // modulation of 0.25 steepens to -1.
    return steepen ? std::clamp(4 * m - 2, -1.f, 1.f) : m;
}

// Searches at random in the plane through p perpendicular to n for a point whose selection weight
// is positive. If none turns up, p stays unchanged.
void FindNZWeight(cVec3& p, cVec3 n) {
    cVec3 v = GetViewer() != nullptr ? GetViewer()->Right : cVec3(1, 0, 0);
    if (CurVObj != nullptr) CurVObj->TransformVecInv(v);
    cVec3 e1 = cVec3::Cross(n, v);
    e1.Normalize();
    cVec3 e2 = cVec3::Cross(e1, n);
    e2.Normalize();
    float Y = 3;
    for (int k = 0; k < 1500; ++k, Y += 0.5f) {
        const float r1 = std::floor(comms::cMath::Rand01() * 32768 + 0.5f) - 16384;
        const float r2 = std::floor(comms::cMath::Rand01() * 32768 + 0.5f) - 16384;
        // The random factors span -16384 to 16384, so each axis offset lies within Y, which widens
        // from 3 by 0.5 per try.
        const cVec3 c = p + (e1 * r2 + e2 * r1) * (Y / 16384);
        const cVec3 s = VoxelToScreen(c);
        if ((H::SelWeightSigned != nullptr ? H::SelWeightSigned(s.x, s.y) : 1) > 0) {
            p = c;
            return;
        }
    }
}

// Removes the part of a along n, which is exact only for a unit n.
void GrammShmidt(cVec3& a, const cVec3& n) { a = a - n * Dot(a, n); }

void GrammShmidt3(const cVec3& n, cVec3& a, cVec3& b) {
    GrammShmidt(a, n);
    a.Normalize();
    GrammShmidt(b, n);
    GrammShmidt(b, a);
    // When b was nearly parallel to n or a, too little of it remains to give a direction, so the
    // cross product supplies one. The test must precede the normalize, which would hide the short
    // length.
    if (b.Length() <= 0.01f) b = cVec3::Cross(a, n);
    b.Normalize();
}

// Kinds 0 and 2 negate, and kinds 2 and 3 scale by 100: d = 0.5 with kind 2 gives -50. Other kinds
// give 0.
float getdd(float d, int kind) {
    switch (kind) {
    case 0: return -d;
    case 1: return d;
    case 2: return -100 * d;
    case 3: return 100 * d;
    default: return 0;
    }
}
