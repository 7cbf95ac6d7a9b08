// The smoothing kernels: one grid point averaged with its six neighbours at distance 1 or 2,
// read from the source batch through the textures and the cell hash.
// Part of the device code (CudaDeviceCode.cu).
#pragma once

#include "MC/cuda/CudaDeviceMath.h"
#include "MC/cuda/CudaKernels.h"

namespace {

// The density of the neighbour of grid point g at local offset (dx, dy, dz); false when the
// cell holding it is not in the batch.
MORV_DEVICE bool Neighbour(const GridPoint& g, const CuRawCell& own, int dx, int dy, int dz, float& out) {
    const int x = g.x + dx, y = g.y + dy, z = g.z + dz;
    if (x >= 0 && x <= 8 && y >= 0 && y <= 8 && z >= 0 && z <= 8) {
        out = Density(g.Cell, x, y, z);
        return true;
    }
    const int vx = 8 * own.x + x, vy = 8 * own.y + y, vz = 8 * own.z + z;
    const std::uint32_t e = HashEntry(vx, vy, vz);
    if (e == 0) return false;
    out = Density(int(e) - 1, vx & 7, vy & 7, vz & 7);
    return true;
}

// The smoothed density of the thread's grid point, or false when it is not to be written.
MORV_DEVICE bool Smoothed(const CuRawCell* dest, int k, float degree, float addValue, float mod, GridPoint& g,
                          std::uint16_t& out) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    g = PointOf(t, dest[t.bx]);
    const float r = Length(g.P - cuConst.spCenter);
    if (r >= cuConst.spRadius) return false;
    const float c = Density(g.Cell, g.x, g.y, g.z);
    float sum = 0;
    const int steps[6][3] = {{k, 0, 0}, {-k, 0, 0}, {0, k, 0}, {0, -k, 0}, {0, 0, k}, {0, 0, -k}};
    for (int i = 0; i < 6; ++i) {
        float n;
        if (!Neighbour(g, dest[t.bx], steps[i][0], steps[i][1], steps[i][2], n)) return false;
        sum += n;
    }
    const float m = Min(mod * (1 - r / cuConst.spRadius), 1.f);
    const float w = degree * m * m * MaterialMaskFactor(g.P);
    const float c1 = c * (1 - w) + w * sum / (addValue + 6);
    out = StoredDensity(Min(32768 + 1.001f * (c1 - 32768), 65535.f));
    return true;
}

MORV_DEVICE void Plain(CuRawCell* dest, int k, float degree, float addValue, float mod) {
    GridPoint g{};
    std::uint16_t v;
    if (Smoothed(dest, k, degree, addValue, mod, g, v)) dest[g.Cell].Samples[g.Word() - 8] = v;
}

MORV_DEVICE void OneWay(CuRawCell* dest, int k, float degree, float addValue, float mod, int mode) {
    GridPoint g{};
    std::uint16_t v;
    if (!Smoothed(dest, k, degree, addValue, mod, g, v)) return;
    std::uint16_t& o = dest[g.Cell].Samples[g.Word() - 8];
    o = mode > 0 ? Max(o, v) : Min(o, v);
}

} // namespace

MORV_GLOBAL void SmoothKernel(CuRawCell* Dest, float Degree, float AddValue, float mod) {
    Plain(Dest, 1, Degree, AddValue, mod);
}

MORV_GLOBAL void SmoothKernel2X(CuRawCell* Dest, float Degree, float AddValue, float mod) {
    Plain(Dest, 2, Degree, AddValue, mod);
}

MORV_GLOBAL void SmoothKernelAM(CuRawCell* Dest, float Degree, float AddValue, float mod, int mode) {
    OneWay(Dest, 1, Degree, AddValue, mod, mode);
}

MORV_GLOBAL void SmoothKernelAM2X(CuRawCell* Dest, float Degree, float AddValue, float mod, int mode) {
    OneWay(Dest, 2, Degree, AddValue, mod, mode);
}
