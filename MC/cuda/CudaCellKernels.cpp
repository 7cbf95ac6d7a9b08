// The per-cell kernels: status bits and surface flags, the cell hash, the header copy and the
// estimate of the cells a sphere reaches.
#include "MC/cuda/CudaDeviceMath.h"
#include "MC/cuda/CudaKernels.h"

#include <cstring>

namespace {

// Blocks hold 64 threads, one per cell: block 2, thread 5 handles cell 133. The last block can run
// past the batch, hence the range checks in the callers that take a count.
int CellIndex(const ThreadIndex& t) { return 64 * t.bx + t.tx; }

} // namespace

void kCalcStatus(const ThreadIndex& t, HostCellRecord* ptr, int total, std::uint32_t* pState) {
    const int i = CellIndex(t);
    if (i >= total) return;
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
    // The bits are added, not or-ed, so Status must arrive with them clear. A cell filled with
    // 40000 gets the inside and uniform bits, and its surface flag is 0 because no density lies
    // below 32768.
    ptr[i].Status = std::uint16_t(ptr[i].Status + (low ? HCS_OUTSIDE : 0) + (high ? HCS_INSIDE : 0) +
                                  (same ? HCS_UNIFORM : 0));
    ptr[i].Uniform = ref;
    pState[i] = low && high ? 1 : 0;
}

// Stores index + 1 so that 0 can mean an empty slot. Coordinates wrap modulo 32: cell (33, 2, -1)
// goes to (31 * 32 + 2) * 32 + 1 = 31809. Cells 32 apart on an axis share a slot, and only one of
// them stays.
void ksetInitHash(const ThreadIndex& t, const HostCellRecord* ptr, std::uint32_t* dest, int num) {
    const int i = CellIndex(t);
    if (i >= num) return;
    const HostCellRecord& r = ptr[i];
    dest[((r.z & 31) * 32 + (r.y & 31)) * 32 + (r.x & 31)] = std::uint32_t(i + 1);
}

// Units 0 and 1 are the 16 header bytes: position, Status and Uniform. The densities of dest stay
// as they are.
void kCopyHeaders(const ThreadIndex& t, HostCellRecord* dest, int num) {
    const int i = CellIndex(t);
    if (i >= num) return;
    const Word4 a = cuCellsTex4.Fetch(std::int64_t(kCuRecordUnits) * i);
    const Word4 b = cuCellsTex4.Fetch(std::int64_t(kCuRecordUnits) * i + 1);
    std::memcpy(reinterpret_cast<unsigned char*>(&dest[i]), &a, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&dest[i]) + 8, &b, 8);
}

void kcuDevEstimate(const ThreadIndex& t, std::uint8_t* dest) {
    const CuConstants& k = cuConst;
    const int i = CellIndex(t), bz = t.by;
    const int cx = k.EstimateX + (i & k.EstMask), cy = k.EstimateY + (i >> k.EstShX), cz = k.EstimateZ + bz;
    const float R = k.spRadius;
    bool inside = false;
    for (int z = 0; z <= 8 && !inside; ++z)
        for (int y = 0; y <= 8 && !inside; ++y)
            for (int x = 0; x <= 8 && !inside; ++x) {
                const cVec3 d = cVec3(float(8 * cx + x), float(8 * cy + y), float(8 * cz + z)) - k.spCenter;
                // For a positive radius this holds exactly when the distance is at most R: with R
                // = 10, distance 6 gives 85196.8 and passes, while distance 12 falls below 32768.
                inside = 32768 - 8192 * (cVec3::Dot(d, d) / R - R) >= 32768;
            }
    // Only ones are written, so dest has to be cleared beforehand.
    if (inside) dest[(bz * 32 + (i >> k.EstShX)) * 32 + (i & k.EstMask)] = 1;
}
