/// Byte-size guard shared by the containers: every block size they ask for must fit the signed
/// 32-bit request of `_ExMalloc`, so an element count that would overflow fails instead of
/// wrapping to a small block.
#pragma once

#include <climits>
#include <cstddef>

/// True when `count` elements of `elementSize` bytes (plus `extra` bytes) can be requested.
inline bool BlockSizeFits(long long count, std::size_t elementSize, long long extra = 0) {
    return count >= 0 && count <= (INT_MAX - extra) / static_cast<long long>(elementSize);
}
