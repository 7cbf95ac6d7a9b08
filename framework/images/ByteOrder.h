/// `invW` and `invD`: the byte swaps through which the big-endian file formats (PSD, the model
/// and scene files) convert their 16- and 32-bit fields.
#pragma once

#include <cstdint>

/// The two bytes of a 16-bit value swapped.
inline uint16_t invW(uint16_t value) { return static_cast<uint16_t>((value >> 8) | (value << 8)); }
/// The four bytes of a 32-bit value in reverse order.
inline uint32_t invD(uint32_t value) {
    return (value >> 24) | ((value >> 8) & 0xff00u) | ((value << 8) & 0xff0000u) | (value << 24);
}
