/// One voxel cell as the device sees it: 1480 bytes, the same layout as the host staging record,
/// so a batch is copied in one transfer; the kernels also address it in 8-byte units.
#pragma once

#include <cstdint>

struct CuRawCell {
    std::int32_t x, y, z;
    /// Bit 0 some density below 32768, bit 1 some at or above it, bit 2 all densities equal.
    std::uint16_t Status;
    /// The common density when bit 2 is set.
    std::uint16_t Uniform;
    /// The 9 x 9 x 9 grid points, index x + 9y + 81z.
    std::uint16_t Samples[729];
    std::uint8_t Padding[6];
};
static_assert(sizeof(CuRawCell) == 1480, "185 units of eight bytes per cell");

/// The status bits.
constexpr std::uint16_t CU_OUTSIDE = 1, CU_INSIDE = 2, CU_UNIFORM = 4;
