// The per-cell kernels: status bits and surface flags, the cell hash, the header copy and the
// estimate of the cells a sphere reaches. Part of the device code (CudaDeviceCode.cu).
#pragma once

#include "MC/cuda/CudaDeviceMath.h"
#include "MC/cuda/CudaKernels.h"

MORV_GLOBAL void CalcStatus(CuRawCell* Ptr, int Total, std::uint32_t* pState) {
    const int i = CellIndex(devrt::ThisThread());
    if (i >= Total) return;
    const std::int64_t base = std::int64_t(kCuRecordUnits) * i;
    const std::uint16_t ref = cuCellsTex4.Fetch(base + 2).w[0];
    bool low = false, high = false, same = true;
    for (int u = 2; u < kCuRecordUnits; ++u) {
        const Word4 w = cuCellsTex4.Fetch(base + u);
        // The last unit holds the final density and three words of padding.
        const int n = u == kCuRecordUnits - 1 ? 1 : 4;
        for (int k = 0; k < n; ++k) {
            low = low || w.w[k] < 32768;
            high = high || w.w[k] >= 32768;
            same = same && w.w[k] == ref;
        }
    }
    Ptr[i].Status = std::uint16_t(Ptr[i].Status + (low ? CU_OUTSIDE : 0) + (high ? CU_INSIDE : 0) +
                                  (same ? CU_UNIFORM : 0));
    Ptr[i].Uniform = ref;
    pState[i] = low && high ? 1 : 0;
}

MORV_GLOBAL void setInitHash(CuRawCell* Ptr, std::uint32_t* Dest, int Num) {
    const int i = CellIndex(devrt::ThisThread());
    if (i >= Num) return;
    const CuRawCell& r = Ptr[i];
    Dest[((r.z & 31) * 32 + (r.y & 31)) * 32 + (r.x & 31)] = std::uint32_t(i + 1);
}

MORV_GLOBAL void kCopyHeaders(CuRawCell* Dest, int Num) {
    const int i = CellIndex(devrt::ThisThread());
    if (i >= Num) return;
    const Word4 a = cuCellsTex4.Fetch(std::int64_t(kCuRecordUnits) * i);
    const Word4 b = cuCellsTex4.Fetch(std::int64_t(kCuRecordUnits) * i + 1);
    memcpy(reinterpret_cast<unsigned char*>(&Dest[i]), &a, 8);
    memcpy(reinterpret_cast<unsigned char*>(&Dest[i]) + 8, &b, 8);
}

MORV_GLOBAL void cuDevEstimate(std::uint8_t* dest) {
    const devrt::ThreadIndex t = devrt::ThisThread();
    const CuConstants& k = cuConst;
    const int i = CellIndex(t), bz = t.by;
    const int cx = k.EstimateX + (i & k.EstMask), cy = k.EstimateY + (i >> k.EstShX), cz = k.EstimateZ + bz;
    const float R = k.spRadius;
    bool inside = false;
    for (int z = 0; z <= 8 && !inside; ++z)
        for (int y = 0; y <= 8 && !inside; ++y)
            for (int x = 0; x <= 8 && !inside; ++x) {
                const CuVec3 d = Vec3(float(8 * cx + x), float(8 * cy + y), float(8 * cz + z)) - k.spCenter;
                inside = 32768 - 8192 * (Dot(d, d) / R - R) >= 32768;
            }
    if (inside) dest[(bz * 32 + (i >> k.EstShX)) * 32 + (i & k.EstMask)] = 1;
}
