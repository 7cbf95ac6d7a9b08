// The marching-cubes chain of the device: compaction of the surface cells, classification of
// the cubes, per-cell running counts, batch-wide offsets, vertices and indices, and normals.
// Part of the device code (CudaDeviceCode.cu).
#pragma once

#include "MC/cuda/CudaDeviceMath.h"
#include "MC/cuda/CudaKernels.h"

namespace {

// The density of corner n of cube (x, y, z) of cell c, in the standard numbering (0,0,0),
// (1,0,0), (1,1,0), (0,1,0), then the same with z + 1.
MORV_DEVICE float CornerDensity(int c, int x, int y, int z, int n) {
    const int dy = (n >> 1) & 1, dx = (n & 1) ^ dy;
    return Density(c, x + dx, y + dy, z + (n >> 2));
}

MORV_DEVICE int CubeCase(int c, int x, int y, int z) {
    int code = 0;
    for (int n = 0; n < 8; ++n)
        if (CornerDensity(c, x, y, z, n) < 32767.5f) code |= 1 << n;
    return code;
}

MORV_DEVICE int CubeIndex(int x, int y, int z) { return (8 * z + y) * 8 + x; }

MORV_DEVICE int Corner(int i, int axis) { return (i >> axis) & 1; }

// The batch index of cell (cx, cy, cz) in the hash over the bound batch, or -1.
MORV_DEVICE int CellAt(int cx, int cy, int cz) {
    return CheckedCell(cuCellOfsTex.Fetch(((cz & 31) * 32 + (cy & 31)) * 32 + (cx & 31)), cx, cy, cz);
}

// Density of grid point g through the hash; a point on a cell's low face is also found in the
// lower neighbour's overlap layer.
MORV_DEVICE bool GridDensity(const int g[3], float& out) {
    const int cell[3] = {g[0] >> 3, g[1] >> 3, g[2] >> 3}, local[3] = {g[0] & 7, g[1] & 7, g[2] & 7};
    for (int mask = 0; mask < 8; ++mask) {
        bool usable = true;
        int c[3], l[3];
        for (int a = 0; a < 3; ++a) {
            const bool lower = (mask >> a) & 1;
            usable = usable && (!lower || local[a] == 0);
            c[a] = cell[a] - (lower ? 1 : 0);
            l[a] = lower ? 8 : local[a];
        }
        if (!usable) continue;
        const int index = CellAt(c[0], c[1], c[2]);
        if (index < 0) continue;
        out = Density(index, l[0], l[1], l[2]);
        return true;
    }
    return false;
}

// The interpolated density at p, axis after axis; false when a grid point has no cell.
MORV_DEVICE bool InterpDensity(const CuVec3& p, float& out) {
    int g[3];
    float f[3];
    for (int a = 0; a < 3; ++a) {
        const float fl = floorf(p[a]);
        g[a] = int(fl);
        f[a] = p[a] - fl;
        if (f[a] < 0.01f) f[a] = 0;
        if (f[a] > 0.99f) {
            ++g[a];
            f[a] = 0;
        }
    }
    float value;
    if (!GridDensity(g, value)) return false;
    for (int a = 0; a < 3; ++a) {
        if (f[a] == 0) continue;
        int h[3] = {g[0], g[1], g[2]};
        ++h[a];
        float next;
        if (!GridDensity(h, next)) return false;
        value += f[a] * (next - value);
    }
    out = value;
    return true;
}

// Exclusive prefix sums of `num` counts behind `tex`, four per fetch.
MORV_DEVICE void PrefixSums(const devrt::Texture1D<Uint4>& tex, std::uint32_t* dest, int num) {
    std::uint32_t sum = 0;
    for (int g = 0; g * 4 < num; ++g) {
        const Uint4 v = tex.Fetch(g);
        for (int k = 0; k < 4 && g * 4 + k < num; ++k) {
            dest[g * 4 + k] = sum;
            sum += v.v[k];
        }
    }
}

} // namespace

MORV_GLOBAL void SimpleEncode(std::uint32_t* Dest, std::uint32_t*, int Num) {
    std::uint32_t count = 0;
    for (int g = 0; g < (Num + 3) / 4; ++g) {
        const Uint4 v = cuUint4Tex1.Fetch(g);
        for (int k = 0; k < 4; ++k)
            if (v.v[k] != 0) Dest[count++] = std::uint32_t(4 * g + k);
    }
    Dest[Num - 1] = count - 1;
}

MORV_GLOBAL void cuMCClassify(CuRawCell*, std::uint8_t* Edges, std::uint16_t* Faces) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    const int c = int(cuUsageTex.Fetch(t.bx));
    const int x = t.tx, y = t.ty, z = t.by;
    const int code = CubeCase(c, x, y, z);
    const std::uint32_t n = cuEdgesOffsetTex.Fetch(code * 16);
    Faces[kCuCubes * c + CubeIndex(x, y, z)] = std::uint16_t(n);
    const int base = kCuEdgeSlots * c + 3 * (x + 9 * y + 81 * z);
    for (std::uint32_t k = 1; k <= n; ++k) Edges[base + cuEdgesOffsetTex.Fetch(code * 16 + k)] = 1;
}

MORV_GLOBAL void cuCalcSummBW(CuRawCell*, std::uint8_t*, std::uint16_t* Edges, std::uint16_t* Faces, int Total) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    const int j = 64 * (t.bx >> 1) + t.tx;
    if (j >= Total) return;
    const int c = int(cuUsageTex.Fetch(j));
    std::uint32_t sum = 0;
    if (t.bx & 1) {
        for (int f = 0; f < kCuCubes / 8; ++f) {
            const Uint4 v = cuFace8List.Fetch(std::int64_t(kCuCubes / 8) * c + f);
            for (int k = 0; k < 8; ++k) {
                sum += (v.v[k / 2] >> (16 * (k & 1))) & 0xFFFF;
                Faces[kCuCubes * c + 8 * f + k] = std::uint16_t(sum);
            }
        }
    } else {
        for (int f = 0; f < kCuEdgeSlots / 8; ++f) {
            const Word4 v = cuEdge8List.Fetch(std::int64_t(kCuEdgeSlots / 8) * c + f);
            for (int k = 0; k < 8; ++k) {
                sum += (v.w[k / 2] >> (8 * (k & 1))) & 0xFF;
                Edges[kCuEdgeSlots * c + 8 * f + k] = std::uint16_t(sum);
            }
        }
    }
}

MORV_GLOBAL void cuCalcSpace(CuRawCell* Ptr, std::uint16_t* Faces, std::uint16_t* Edges, std::uint32_t* FResult,
                             std::uint32_t* EResult, int Total) {
    const int i = CellIndex(devrt::ThisThread());
    if (i >= Total) return;
    const bool surface = (Ptr[i].Status & (CU_OUTSIDE | CU_INSIDE)) == (CU_OUTSIDE | CU_INSIDE);
    FResult[i] = surface ? Faces[kCuCubes * i + 511] : 0;
    EResult[i] = surface ? Edges[kCuEdgeSlots * i + 2186] : 0;
}

MORV_GLOBAL void SimpleSumm2(std::uint32_t* Dest1, std::uint32_t* Dest2, int Num) {
    if (devrt::ThisThread().bx & 1) PrefixSums(cuUint4Tex1, Dest1, Num);
    else PrefixSums(cuUint4Tex2, Dest2, Num);
}

MORV_GLOBAL void cuCalcTriangulation(CuRawCell* Ptr, std::uint32_t* ESpace, std::uint32_t* FSpace,
                                     std::uint16_t* Edges, std::uint16_t* Faces, std::uint16_t* IdxTable,
                                     float* VertTable, int) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    const int c = int(cuUsageTex.Fetch(t.bx));
    const int x = t.tx, y = t.ty, z = t.by;
    float F[8];
    for (int i = 0; i < 8; ++i) F[i] = Density(c, x + Corner(i, 0), y + Corner(i, 1), z + Corner(i, 2));
    const int code = CubeCase(c, x, y, z);
    const std::uint32_t n = cuVertexPairTex.Fetch(code * 16).a;
    if (n == 0) return;
    const CuRawCell& r = Ptr[c];
    const float b[3] = {float(8 * r.x + x), float(8 * r.y + y), float(8 * r.z + z)};
    const std::uint32_t firstIndex = FSpace[c] + Faces[kCuCubes * c + CubeIndex(x, y, z)] - n;
    const int grid = x + 9 * y + 81 * z;
    for (std::uint32_t k = 1; k <= n; ++k) {
        const Uint2 e = cuVertexPairTex.Fetch(code * 16 + k);
        const std::uint32_t m = Edges[kCuEdgeSlots * c + 3 * grid + e.a];
        float* v = VertTable + 7 * std::size_t(ESpace[c] + m - 1);
        const int A = (e.b >> 3) & 7, B = e.b & 7;
        const float fa = F[A], fb = F[B];
        const float alpha = (fa - 32767.5f) / (fa - fb), beta = (32767.5f - fb) / (fa - fb);
        for (int a = 0; a < 3; ++a) v[a] = beta * (b[a] + float(Corner(A, a))) + alpha * (b[a] + float(Corner(B, a)));
        const std::uint32_t word6 = cuEdgeTex.Fetch(grid + (e.b >> 6)) & 0xFFFF;
        memcpy(v + 6, &word6, 4);
        IdxTable[firstIndex + k - 1] = std::uint16_t(m - 1);
    }
}

MORV_GLOBAL void calcVertsNormals(float* buf, int Num) {
    const int i = CellIndex(devrt::ThisThread());
    if (i >= Num) return;
    float* v = buf + 7 * std::size_t(i);
    const CuVec3 p = Vec3(v[0], v[1], v[2]);
    float v0, vx, vy, vz;
    CuVec3 n{0, 0, 0};
    if (InterpDensity(p, v0) && InterpDensity(p + Vec3(1, 0, 0), vx) && InterpDensity(p + Vec3(0, 1, 0), vy) &&
        InterpDensity(p + Vec3(0, 0, 1), vz)) {
        n = Normalised(Vec3(vx - v0, vy - v0, vz - v0));
    }
    v[3] = n.x;
    v[4] = n.y;
    v[5] = n.z;
}
