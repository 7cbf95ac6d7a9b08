// The edit kernels: sphere, capsule, carve, extrusion, pinch and shift of one grid point.
#include "MC/cuda/CudaDeviceMath.h"
#include "MC/cuda/CudaKernels.h"

namespace {

// The capsule's squared distance and radius at voxel p.
float CapsuleShape(const cVec3& p) {
    const CuConstants& k = cuConst;
    const cVec3 q = p - k.spCenter;
    // Clamping t to the axis ends gives the capsule round caps: beyond an end, the distance is
    // measured to that end point.
    const float t = std::clamp(cVec3::Dot(q, k.spDir), 0.f, k.spLength);
    const cVec3 a = q - k.spDir * t;
    // The radius changes linearly along the axis by spDr in total, and the floor of 0.01 keeps the
    // division by R below finite.
    const float R = std::max(k.spRadius + k.spDr * t / k.spLength, 0.01f);
    // The result is a density, 32768 on the surface and higher inside. With R = 2 the axis gives
    // 49152 and a point at distance 4 gives -16384.
    return 32768 - 8192 * (cVec3::Dot(a, a) / R - R);
}

// The warp source of a warp kernel: the reference sample at s, or the old density without one.
void Warp(HostCellRecord* ptr, const GridPoint& g, const cVec3& s) {
    float sample;
    // When GuardedSample fails, the stored density stays as it is.
    if (GuardedSample(s, sample)) ptr[g.Cell].Samples[g.Word() - 8] = StoredDensity(sample);
}

} // namespace

void kApplySphere(const ThreadIndex& t, HostCellRecord* ptr, bool subtract) {
    const GridPoint g = PointOf(t, ptr[t.bx]);
    const cVec3 d = g.P - cuConst.spCenter;
    const float R = cuConst.spRadius;
    // The clamp keeps v in the 16-bit range. With R = 4 the centre would give 65536 and is cut to
    // 65535, and 0 is reached where the squared distance is 32.
    const float v = std::max(std::min(32768 - 8192 * (cVec3::Dot(d, d) / R - R), 65535.f), 0.f);
    std::uint16_t& o = ptr[g.Cell].Samples[g.Word() - 8];
    o = Combine(v, o, subtract);
}

void kApplySegment(const ThreadIndex& t, HostCellRecord* ptr, bool subtract) {
    const GridPoint g = PointOf(t, ptr[t.bx]);
    std::uint16_t& o = ptr[g.Cell].Samples[g.Word() - 8];
    o = Combine(CapsuleShape(g.P), o, subtract);
}

void kApplyCarve(const ThreadIndex& t, HostCellRecord* ptr, bool subtract) {
    const GridPoint g = PointOf(t, ptr[t.bx]);
    const PenFrame f = FrameOf(g.P, 1);
    float D = f.rho2 < 1 ? f.R * PenFactor(f.u, f.v, g.P) : 0;
    // The depth shrinks towards the rim, by a tenth of R at rho2 = 1. A point left with no depth
    // passes the value 0 to Combine.
    D = std::max(D - 0.1f * f.R * f.rho2, 0.f);
    float value = 0;
    if (D > 0) {
        D *= std::max(cuConst.spAspect1 + f.t * cuConst.spAspectD, 0.f);
        float lower = -D, upper = D;
        // Bit 2 of spSub replaces one face of the cut with a fixed bound: 3 puts the lower face at
        // -2, 2 puts the upper face at 2.
        if (cuConst.spSub & 2) {
            if (cuConst.spSub & 1) lower = -2;
            else upper = 2;
        }
        // Density rises by 65535 / 4 per unit of distance from the side wall; with rho2 = 0.25 and
        // R = 2 the point is one unit inside and gets about 49152.
        const float g1 = (1 - std::sqrt(f.rho2)) * f.R * 65535 / 4 + 32768;
        const float g2 = std::min(f.h - lower, upper - f.h) * 65535 / 4 + 32768;
        // Taking the smaller density intersects the side wall with the two faces.
        value = std::min(g1, g2);
    }
    std::uint16_t& o = ptr[g.Cell].Samples[g.Word() - 8];
    o = Combine(value, o, subtract);
}

void kApplyExtrude(const ThreadIndex& t, HostCellRecord* ptr, bool subtract) {
    const GridPoint g = PointOf(t, ptr[t.bx]);
    const PenFrame f = FrameOf(g.P, 0.9f);
    const float r = 0.9f * f.R, z = f.h / r, k = 1 - z * z;
    float e = 0;
    // The test k > 0 also rejects z <= -1, which z < 1 lets through, and it has to come before the
    // division by k * k.
    if (z < 1 && f.rho2 < 1 && k > 0 && f.rho2 / (k * k) < 1) {
        e = PenFactor(f.u / k, f.v / k, g.P);
        // The second bound reaches 0 where rho2 equals k, so the offset fades out there instead of
        // ending in a step.
        e = k * std::min(e, std::max(2 * r * (k - f.rho2), 0.f));
    }
    e *= cuConst.spAspect1 + f.t * cuConst.spAspectD;
    float s;
    std::uint16_t& o = ptr[g.Cell].Samples[g.Word() - 8];
    if (!GuardedSample(g.P + f.m * e, s)) return;
    const std::uint16_t si = StoredDensity(s);
    // The sample can only lower the density when subtracting and only raise it otherwise.
    o = subtract ? std::min(o, si) : std::max(o, si);
}

void kApplyPinch(const ThreadIndex& t, HostCellRecord* ptr, bool) {
    const GridPoint g = PointOf(t, ptr[t.bx]);
    const CuConstants& k = cuConst;
    const cVec3 q = g.P - k.spCenter;
    const float tp = std::clamp(cVec3::Dot(q, k.spDir), 0.f, k.spLength);
    const cVec3 a = q - k.spDir * tp;
    const float R = std::max(k.spRadius + k.spDr * tp / k.spLength, 0.01f);
    const float s = std::min(a.Length() / R, 1.f);
    // The weight is 0 on the axis and from R outwards, with its peak of 1/16 at s = 0.5, so the
    // warp joins the untouched surroundings smoothly.
    const float e = k.spPinchDegree * s * s * (1 - s) * (1 - s);
    // A positive degree samples farther from the axis, which draws the shape towards it.
    Warp(ptr, g, g.P + (k.spPinchShift + a) * e);
}

void kApplyShift(const ThreadIndex& t, HostCellRecord* ptr, bool) {
    const GridPoint g = PointOf(t, ptr[t.bx]);
    const PenFrame f = FrameOf(g.P, 1);
    const float z = f.h / f.R;
    float e = 0;
    if (z < 1 && f.rho2 < 1) {
        // For z = 0.5 and rho2 = 0.35 the pen is capped at 0.4 * R and then scaled by 0.75. For z
        // below -1 the cap is 0.
        e = (1 - z * z) * std::min(PenFactor(f.u, f.v, g.P), std::max(f.R * (1 - z * z - f.rho2), 0.f));
    }
    e *= std::max(cuConst.spAspect1 + f.t * cuConst.spAspectD, 0.f);
    Warp(ptr, g, g.P + cuConst.spPinchShift * e);
}
