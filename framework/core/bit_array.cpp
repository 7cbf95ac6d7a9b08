/*
 * Owns the allocation behind the bit grid: Create replaces it and the destructor frees it.
 */
#include "framework/core/bit_array.h"

#include "framework/core/ExMalloc.h"

#include <climits>
#include <cstring>

bit_array::~bit_array() { _ExFree(data); }

void bit_array::Create(int Width, int Height, bool Fill) {
    _ExFree(data);
    data = nullptr;
    fill = Fill;
    width = height = 0;
    if (Width < 0 || Height < 0 || (Height != 0 && Width > INT_MAX / Height)) return;
    // The extra byte holds a trailing partial one: 10 bits take 2 bytes, an empty grid 1.
    const int bytes = ((Width * Height) >> 3) + 1;
    data = static_cast<unsigned char*>(_ExMalloc(bytes));
    if (data == nullptr) return;
    width = Width;
    height = Height;
    std::memset(data, Fill ? 0xFF : 0, static_cast<size_t>(bytes));
}
