// The edit kernels: sphere, capsule, carve, extrusion, pinch and shift of one grid point.
// Part of the device code (CudaDeviceCode.cu).
#pragma once

#include "MC/cuda/CudaDeviceMath.h"
#include "MC/cuda/CudaKernels.h"

namespace {

// The capsule's shape value at voxel p.
MORV_DEVICE float CapsuleShape(const CuVec3& p) {
    const CuConstants& k = cuConst;
    const CuVec3 q = p - k.spCenter;
    const float t = Clamp(Dot(q, k.spDir), 0.f, k.spLength);
    const CuVec3 a = q - k.spDir * t;
    const float R = Max(k.spRadius + k.spDr * t / k.spLength, 0.01f);
    return 32768 - 8192 * (Dot(a, a) / R - R);
}

// The warp source of a warp kernel: the reference sample at s, or the old density without one.
MORV_DEVICE void Warp(CuRawCell* ptr, const GridPoint& g, const CuVec3& s) {
    float sample;
    if (GuardedSample(s, sample)) ptr[g.Cell].Samples[g.Word() - 8] = StoredDensity(sample);
}

} // namespace

MORV_GLOBAL void ApplySphere(CuRawCell* Ptr, bool Subtract) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    const GridPoint g = PointOf(t, Ptr[t.bx]);
    const CuVec3 d = g.P - cuConst.spCenter;
    const float R = cuConst.spRadius;
    const float v = Max(Min(32768 - 8192 * (Dot(d, d) / R - R), 65535.f), 0.f);
    std::uint16_t& o = Ptr[g.Cell].Samples[g.Word() - 8];
    o = Combine(v, o, Subtract);
}

MORV_GLOBAL void ApplySegment(CuRawCell* Ptr, bool Subtract) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    const GridPoint g = PointOf(t, Ptr[t.bx]);
    std::uint16_t& o = Ptr[g.Cell].Samples[g.Word() - 8];
    o = Combine(CapsuleShape(g.P), o, Subtract);
}

MORV_GLOBAL void ApplyCarve(CuRawCell* Ptr, bool Subtract) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    const GridPoint g = PointOf(t, Ptr[t.bx]);
    const PenFrame f = FrameOf(g.P, 1);
    float D = f.rho2 < 1 ? f.R * PenFactor(f.u, f.v, g.P) : 0;
    D = Max(D - 0.1f * f.R * f.rho2, 0.f);
    float value = 0;
    if (D > 0) {
        D *= Max(cuConst.spAspect1 + f.t * cuConst.spAspectD, 0.f);
        float lower = -D, upper = D;
        if (cuConst.spSub & 2) {
            if (cuConst.spSub & 1) lower = -2;
            else upper = 2;
        }
        const float g1 = (1 - sqrtf(f.rho2)) * f.R * 65535 / 4 + 32768;
        const float g2 = Min(f.h - lower, upper - f.h) * 65535 / 4 + 32768;
        value = Min(g1, g2);
    }
    std::uint16_t& o = Ptr[g.Cell].Samples[g.Word() - 8];
    o = Combine(value, o, Subtract);
}

MORV_GLOBAL void ApplyExtrude(CuRawCell* Ptr, bool Subtract) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    const GridPoint g = PointOf(t, Ptr[t.bx]);
    const PenFrame f = FrameOf(g.P, 0.9f);
    const float r = 0.9f * f.R, z = f.h / r, k = 1 - z * z;
    float e = 0;
    if (z < 1 && f.rho2 < 1 && k > 0 && f.rho2 / (k * k) < 1) {
        e = PenFactor(f.u / k, f.v / k, g.P);
        e = k * Min(e, Max(2 * r * (k - f.rho2), 0.f));
    }
    e *= cuConst.spAspect1 + f.t * cuConst.spAspectD;
    float s;
    std::uint16_t& o = Ptr[g.Cell].Samples[g.Word() - 8];
    if (!GuardedSample(g.P + f.m * e, s)) return;
    const std::uint16_t si = StoredDensity(s);
    o = Subtract ? Min(o, si) : Max(o, si);
}

MORV_GLOBAL void ApplyPinch(CuRawCell* Ptr, bool) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    const GridPoint g = PointOf(t, Ptr[t.bx]);
    const CuConstants& k = cuConst;
    const CuVec3 q = g.P - k.spCenter;
    const float tp = Clamp(Dot(q, k.spDir), 0.f, k.spLength);
    const CuVec3 a = q - k.spDir * tp;
    const float R = Max(k.spRadius + k.spDr * tp / k.spLength, 0.01f);
    const float s = Min(Length(a) / R, 1.f);
    const float e = k.spPinchDegree * s * s * (1 - s) * (1 - s);
    Warp(Ptr, g, g.P + (k.spPinchShift + a) * e);
}

MORV_GLOBAL void ApplyShift(CuRawCell* Ptr, bool) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    const GridPoint g = PointOf(t, Ptr[t.bx]);
    const PenFrame f = FrameOf(g.P, 1);
    const float z = f.h / f.R;
    float e = 0;
    if (z < 1 && f.rho2 < 1) {
        e = (1 - z * z) * Min(PenFactor(f.u, f.v, g.P), Max(f.R * (1 - z * z - f.rho2), 0.f));
    }
    e *= Max(cuConst.spAspect1 + f.t * cuConst.spAspectD, 0.f);
    Warp(Ptr, g, g.P + cuConst.spPinchShift * e);
}
