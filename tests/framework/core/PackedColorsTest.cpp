// Packed-colour arithmetic and the neighbour average of the edge filling.
#include "framework/core/PackedColors.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(PackedColors, ChannelArithmetic) {
    struct Case {
        const char* what;
        // The result is computed while the table is built; the loop below only compares and names
        // the failing case.
        unsigned got, expected;
    };
    // The expected values follow from products divided by 256 and truncated. 200 * 255 / 256 gives
    // 199, and 255 * 255 / 256 gives 254, which is why white modulated by white becomes 0xFE per
    // channel. The 2x form divides by 128: 0x10 * 0x80 / 128 is 0x10 again.
    const Case cases[] = {
        {"weights clamped to 255 and 0", MixDWORD(0x000000FF, 0, 300, -4), 0x000000FE},
        {"weights (255, 0) lose one step", MixDWORD(200, 0, 255, 0), 199},
        {"even mix of two channels", MixDWORD(0x00FF0000, 0x0000FF00, 128, 128), 0x00800000 | 0x00008000},
        {"mix result clamped to 255", MixDWORD(0xFFFFFFFF, 0xFFFFFFFF, 255, 255), 0xFFFFFFFF},
        {"double brightness saturates", MulDWORD(0x80808080, 512), 0xFFFFFFFF},
        {"256 keeps the colour", MulDWORD(0x12345678, 256), 0x12345678},
        {"half", MulDWORD(0x80402010, 128), 0x40201008},
        {"negative factor", MulDWORD(0x80402010, -3), 0},
        {"modulate white by white", ModDWORD(0xFFFFFFFF, 0xFFFFFFFF), 0xFEFEFEFE},
        {"modulate per channel", ModDWORD(0x80FF0040, 0x80808080), 0x407F0020},
        {"2x modulate saturates", ModDWORD2X(0x80808080, 0xFFFFFFFF), 0xFFFFFFFF},
        {"2x modulate by grey keeps", ModDWORD2X(0x10204080, 0x80808080), 0x10204080},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(PackedColors, MulDWORD4FClampsInsteadOfWrapping) {
    // Negative factors must end at 0 in every channel instead of wrapping to a large byte.
    EXPECT_EQ(MulDWORD4F(0xFFFFFFFF, comms::cVec4(1, 1, 1, 1), -1.0f, -2.0f), 0u);
    // From the lowest byte up: 128 * 2 and 128 * 4 clamp to 255, 128 * 0.5 is 64 (0x40), and alpha
    // 128 * 3 clamps to 255. So x scales the lowest byte, y the next and z the third.
    EXPECT_EQ(MulDWORD4F(0x80808080, comms::cVec4(2, 4, 0.5f, 1), 1.0f, 3.0f), 0xFF40FFFFu);
    // 0.5 x 0.5 x 255 = 63.75 truncates to 63 in channel 0; alpha uses g alone.
    EXPECT_EQ(MulDWORD4F(0x00FF00FF, comms::cVec4(0.5f, 1, 1, 1), 0.5f, 1.0f), 0x007F003Fu);
}

TEST(PackedColors, NeighbourAverageWeighsEdgesOverDiagonals) {
    // E marks an empty pixel, which adds neither colour nor weight to the average.
    const unsigned E = 0xDEADBEEF;
    // 3 x 3 around the centre; left neighbour 100, upper-left diagonal 200, others empty.
    unsigned grid[9] = {200, E, E, 100, 7, E, E, E, E};
    // (100 * 1 + 200 * 0.6) / 1.6 = 137.5, truncated.
    EXPECT_EQ(GetAvCL(&grid[4], 3, E), 137u);
    // With every neighbour empty the weight sum is 0, so the average cannot be formed and the
    // centre is returned.
    unsigned lonely[9] = {E, E, E, E, 0x11223344, E, E, E, E};
    EXPECT_EQ(GetAvCL(&lonely[4], 3, E), 0x11223344u) << "no neighbour: the pixel itself";
    // Eight equal neighbours must give back exactly their own colour: the weights sum to 4 * 1 + 4
    // * 0.6 = 6.4, and truncation must not cost a step in any channel.
    unsigned full[9];
    for (unsigned& p : full) p = 0x80FF4010;
    EXPECT_EQ(GetAvCL(&full[4], 3, E), 0x80FF4010u);
}

TEST(PackedColors, BadvIsTheAllOnesFloat) {
    // All ones is a NaN pattern, which compares unequal even to itself, so the marker has to be
    // built from its bits.
    unsigned bits = 0xFFFFFFFF;
    float marker;
    std::memcpy(&marker, &bits, sizeof marker);
    EXPECT_TRUE(badv(marker));
    for (float v : {0.0f, -1.0f, 1e30f}) EXPECT_FALSE(badv(v));
}

} // namespace
