/// The host side's view of the device state of the voxel engine's kernels: the buffers allocated
/// once by `init_cuda`, the channel descriptions, the pen images and the batch size, beside the
/// constant block and textures of `CudaDeviceState.h`.
#pragma once

#include "MC/cuda/CudaDeviceState.h"
#include "MC/volume/HostCells.h"

#include <cstddef>
#include <cstdint>

static_assert(sizeof(HostCellRecord) == sizeof(CuRawCell), "staged records are copied to the device as they are");
static_assert(HCS_OUTSIDE == CU_OUTSIDE && HCS_INSIDE == CU_INSIDE && HCS_UNIFORM == CU_UNIFORM,
              "the device reports the status bits of the host records");

/// Buffer sizes in bytes.
constexpr std::size_t kCuBatchBytes = std::size_t(kHostCellCapacity) * sizeof(CuRawCell);  // 6,062,080
constexpr std::size_t kCuUsageBytes = 16400;
constexpr std::size_t kCuHashBytes = 32 * 32 * 32 * 4;
constexpr std::size_t kCuEdgesBytes = std::size_t(kHostCellCapacity) * 2192 * 2;  // 17,956,864
constexpr std::size_t kCuFacesBytes = std::size_t(kHostCellCapacity) * 512 * 2;   // 4,194,304

// Device buffers.
extern CuRawCell* cuRawCells;
extern CuRawCell* cuRawCells2;
extern std::uint32_t* cuUsageTable;
extern std::uint32_t* d_cuCellOfsTex;
extern std::uint8_t* cuUsedEdges1;
extern std::uint16_t* cuUsedEdges2;
extern std::uint16_t* cuUsedFaces1;
extern std::uint16_t* cuUsedFaces2;
extern std::uint32_t *d_edgeTable, *d_numVertsTable, *d_triTable;
extern std::uint32_t *d_cuEdgesOffsetTable, *d_cuEdgeTable;
extern Uint2* d_cuVertexPairTable;
/// Device bytes allocated so far.
extern std::size_t aspace;
extern bool isinit;
/// Cells of the current batch.
extern int NumRaw;

extern devrt::ChannelDesc ByteChannelDesc, WordChannelDesc, Word4ChannelDesc, Uint4ChannelDesc, UintChannelDesc,
    FloatChannelDesc;
/// The pen (0), material (1) and mask (2) images bound to the three 2-D textures.
extern devrt::Array2D* cuPenTexPtr[3];

/// Writes `bytes` into the constant block at the place of `field`, a member of
/// `*DeviceSymbols().cuConst`; false when the device failed.
bool WriteConstant(const void* field, const void* value, std::size_t bytes);

/// Binds a 1-D texture of `DeviceSymbols` to device memory; false when the device failed.
inline bool BindTexture(void* symbol, const void* device, std::size_t bytes, const devrt::ChannelDesc& desc) {
    return devrt::BindTexture1D(symbol, device, bytes, desc) == devrt::Status::Ok;
}

/// Launches one thread per cell (or vertex, or link), 64 to a block; false when it failed.
template <class... P, class... A>
bool CellLaunch(int count, void (*kernel)(P...), A... args) {
    return devrt::Launch({(count + 63) / 64, 1}, {64, 1}, kernel, args...) == devrt::Status::Ok;
}
