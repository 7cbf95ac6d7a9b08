/*
 * Checks a two-dimensional bit grid: Create sizes and fills it, set and get address cells by
 * column and row, and the last fill value also answers reads outside the grid.
 */
#include "framework/core/bit_array.h"

#include <gtest/gtest.h>

namespace {

TEST(bit_array, CreateFillsEveryByte) {
    bit_array bits;
    bits.Create(10, 10, true);
    ASSERT_NE(bits.data, nullptr);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(bits.data[i], 0xFF) << i;  // 100 bits >> 3, plus 1
    bits.Create(10, 10, false);
    for (int i = 0; i < 13; ++i) EXPECT_EQ(bits.data[i], 0) << i;
}

TEST(bit_array, BitsAreRowMajorFromTheLeastSignificant) {
    bit_array bits;
    bits.Create(10, 3, false);
    // The index is y * width + x = 1 * 10 + 2.
    bits.set(2, 1, true);  // index 12: byte 1, bit 4
    EXPECT_EQ(bits.data[1], 0x10);
    EXPECT_TRUE(bits.get(2, 1));
    // Swapped coordinates address index 21, a different bit.
    EXPECT_FALSE(bits.get(1, 2));
    bits.set(2, 1, false);
    EXPECT_EQ(bits.data[1], 0);
}

TEST(bit_array, OutsideTheGridReadsTheFill) {
    bit_array bits;
    bits.Create(4, 4, true);
    bits.set(-1, 0, false);  // ignored
    bits.set(4, 0, false);
    EXPECT_TRUE(bits.get(-1, 0));
    EXPECT_TRUE(bits.get(0, 4));
    // A second Create also replaces the value returned for outside cells.
    bits.Create(4, 4, false);
    EXPECT_FALSE(bits.get(100, 100));
}

TEST(bit_array, ImpossibleSizesGiveAnEmptyGrid) {
    bit_array bits;
    // 2^40 cells exceed what a 32-bit int can count. The grid ends up empty, but the fill is kept,
    // so get still returns true.
    bits.Create(1 << 20, 1 << 20, true);
    EXPECT_EQ(bits.width, 0);
    EXPECT_EQ(bits.height, 0);
    EXPECT_TRUE(bits.get(0, 0));
}

} // namespace
