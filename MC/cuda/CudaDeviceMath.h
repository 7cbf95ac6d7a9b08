/// What the kernels share: the grid point of a thread, density reads through the cell textures,
/// the cell hash, the guarded trilinear sampler, the pen-plane frame and the texture factors.
/// Part of the device code: included after the constant block and the textures are defined.
#pragma once

#include "MC/cuda/CudaDeviceState.h"

/// The grid point of a grid-point thread: its cell (batch index), local and voxel coordinates.
struct GridPoint {
    int Cell, x, y, z;
    CuVec3 P;
    MORV_DEVICE int Word() const { return 8 + x + 9 * y + 81 * z; }
};

/// The grid point of thread (tx, ty) of block (bx, by); coordinates from `record`.
MORV_DEVICE inline GridPoint PointOf(const devrt::ThreadIndex& t, const CuRawCell& record) {
    GridPoint g{t.bx, t.tx, t.ty, t.by, CuVec3{0, 0, 0}};
    g.P = Vec3(float(8 * record.x + g.x), float(8 * record.y + g.y), float(8 * record.z + g.z));
    return g;
}

/// Density of grid point (x, y, z) of cell c of the bound batch.
MORV_DEVICE inline float Density(int c, int x, int y, int z) {
    return float(cuCellsTex.Fetch(std::int64_t(kCuRecordWords) * c + 8 + x + 9 * y + 81 * z));
}

/// Hash entry of the cell holding voxel v (0: none, else batch index + 1).
MORV_DEVICE inline std::uint32_t HashEntry(int vx, int vy, int vz) {
    return cuCellOfsTex.Fetch((((vz >> 3) & 31) * 32 + ((vy >> 3) & 31)) * 32 + ((vx >> 3) & 31));
}

/// The batch index of hash entry e when the record there is cell (cx, cy, cz) (compared on
/// the low 16 bits of each coordinate), else -1.
MORV_DEVICE inline int CheckedCell(std::uint32_t e, int cx, int cy, int cz) {
    if (e == 0) return -1;
    const int c = int(e) - 1;
    const Word4 a = cuCellsTex4.Fetch(std::int64_t(kCuRecordUnits) * c);
    const Word4 b = cuCellsTex4.Fetch(std::int64_t(kCuRecordUnits) * c + 1);
    const bool same = a.w[0] == std::uint16_t(cx) && a.w[2] == std::uint16_t(cy) && b.w[0] == std::uint16_t(cz);
    return same ? c : -1;
}

/// The batch index of the cell of voxel f when the hash holds that very cell, else -1.
MORV_DEVICE inline int GuardedCell(int fx, int fy, int fz) {
    return CheckedCell(HashEntry(fx, fy, fz), fx >> 3, fy >> 3, fz >> 3);
}

/// Trilinear sample of the bound batch at s; false when the cell of floor(s) is not there.
MORV_DEVICE inline bool GuardedSample(const CuVec3& s, float& out) {
    const float fx = floorf(s.x), fy = floorf(s.y), fz = floorf(s.z);
    const int ix = int(fx), iy = int(fy), iz = int(fz);
    const int c = GuardedCell(ix, iy, iz);
    if (c < 0) return false;
    const int lx = ix & 7, ly = iy & 7, lz = iz & 7;
    const float ax = s.x - fx, ay = s.y - fy, az = s.z - fz;
    auto d = [&](int i, int j, int k) { return Density(c, lx + i, ly + j, lz + k); };
    const float x00 = d(0, 0, 0) + ax * (d(1, 0, 0) - d(0, 0, 0));
    const float x10 = d(0, 1, 0) + ax * (d(1, 1, 0) - d(0, 1, 0));
    const float x01 = d(0, 0, 1) + ax * (d(1, 0, 1) - d(0, 0, 1));
    const float x11 = d(0, 1, 1) + ax * (d(1, 1, 1) - d(0, 1, 1));
    const float y0 = x00 + ay * (x10 - x00), y1 = x01 + ay * (x11 - x01);
    out = y0 + az * (y1 - y0);
    return true;
}

/// The pen-plane frame of a voxel: segment parameter t, plane normal m, height h, pen
/// coordinates (u, v) with rho2 = u^2 + v^2, and the radius R at t.
struct PenFrame {
    float t, h, u, v, rho2, R;
    CuVec3 m;
};

MORV_DEVICE inline PenFrame FrameOf(const CuVec3& p, float radiusScale) {
    const CuConstants& k = cuConst;
    PenFrame f{};
    const CuVec3 q = p - k.spCenter;
    f.t = Clamp(Dot(q, k.spDir) / k.spLength, 0.f, 1.f);
    f.m = Normalised(k.spN1 + k.spDN * f.t);
    const CuVec3 a = q - k.spDir * (f.t * k.spLength);
    f.h = Dot(a, f.m);
    const CuVec3 ap = a - f.m * f.h;
    f.R = k.spRadius + f.t * k.spDr;
    const float r = f.R * radiusScale;
    f.u = Dot(ap, k.spT) / r;
    f.v = Dot(ap, k.spB) / r;
    f.rho2 = f.u * f.u + f.v * f.v;
    return f;
}

/// The texture point of voxel p in a screen-to-texture matrix.
MORV_DEVICE inline void ScreenUV(const CuVec3& p, const float* toUV, float& u, float& v) {
    const float* m = cuConst.spScreenMatrix;
    const float cx = p.x * m[0] + p.y * m[4] + p.z * m[8] + m[12];
    const float cy = p.x * m[1] + p.y * m[5] + p.z * m[9] + m[13];
    const float cz = p.x * m[2] + p.y * m[6] + p.z * m[10] + m[14];
    const float cw = p.x * m[3] + p.y * m[7] + p.z * m[11] + m[15];
    const float s[4] = {cuConst.spProjCX * (cx / cw + 1), cuConst.spProjCY * (1 - cy / cw), cz / cw, 1};
    auto column = [&](int c) { return s[0] * toUV[c] + s[1] * toUV[4 + c] + s[2] * toUV[8 + c] + s[3] * toUV[12 + c]; };
    const float w = column(3);
    u = column(0) / w;
    v = column(1) / w;
}

/// The material and mask factors of voxel p (option bits 4 and 8).
MORV_DEVICE inline float MaterialMaskFactor(const CuVec3& p) {
    float f = 1, u, v;
    if (cuConst.spSub & 4) {
        ScreenUV(p, cuConst.ScrToUV1, u, v);
        f *= cuMtlTexture.Sample(u, v);
    }
    if (cuConst.spSub & 8) {
        ScreenUV(p, cuConst.ScrToUV2, u, v);
        f *= cuMaskTexture.Sample(u, v);
    }
    return f;
}

/// The pen alpha at pen coordinates (u, v), times the material and mask factors of p.
MORV_DEVICE inline float PenFactor(float u, float v, const CuVec3& p) {
    return cuPenTexture.Sample((u + 1) / 2, (v + 1) / 2) * MaterialMaskFactor(p);
}

/// A shape value (truncated to an integer in 0..65535) combined with the old density.
MORV_DEVICE inline std::uint16_t Combine(float g, std::uint16_t old, bool subtract) {
    const int gi = int(Clamp(g, 0.f, 65535.f));
    return subtract ? std::uint16_t(Min<int>(old, 65535 - gi)) : std::uint16_t(Max<int>(old, gi));
}

/// A density from a float, limited to 0..65535 and truncated.
MORV_DEVICE inline std::uint16_t StoredDensity(float d) { return std::uint16_t(Clamp(d, 0.f, 65535.f)); }

/// The cell index of a cell thread: 64 per block.
MORV_DEVICE inline int CellIndex(const devrt::ThreadIndex& t) { return 64 * t.bx + t.tx; }
