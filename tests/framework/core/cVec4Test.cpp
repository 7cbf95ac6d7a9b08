/*
 * Checks how cVec4 packs four components into a 32-bit word and back, takes a three-component
 * vector, prints itself and defines two constants.
 */
#include "framework/core/cVec4.h"

#include "framework/core/cStr.h"

#include <gtest/gtest.h>

using comms::cVec3;
using comms::cVec4;

namespace {

TEST(cVec4, PackedColours) {
    // The lowest byte becomes x and the highest w, so 0x10 is x = 16 and 0x80 is w = 128.
    EXPECT_EQ(DW2V4D(0x80402010u), cVec4(16, 32, 64, 128));
    EXPECT_EQ(DW2V4D(0xFFFFFFFFu), cVec4(255, 255, 255, 255));
    struct Case {
        cVec4 v;
        unsigned int word;
    } cases[] = {
        {{255.9f, 0, 0, 255}, 0xFF0000FFu},   // truncated, not rounded
        {{256, 0, 0, 0}, 0x00000100u},        // spills into the next byte
        {{16, 32, 64, 128}, 0x80402010u},
        {{-1, 0, 0, 0}, 0xFFFFFFFFu},         // wraps around
        {{0.99f, 1.99f, 0, 0}, 0x00000100u},
    };
    for (Case c : cases) EXPECT_EQ(V4D2DW(c.v), c.word) << c.v.x;
}

TEST(cVec4, FromVec3AndText) {
    // Starting from nines shows that the assignment sets w to 1 instead of keeping it.
    cVec4 v(9, 9, 9, 9);
    v = cVec3(1, 2, 3);
    EXPECT_EQ(v, cVec4(1, 2, 3, 1));
    EXPECT_STREQ(cVec4(1, 0.5f, -2, 0).ToString(1).ToCharPtr(), "1.0 0.5 -2.0 0.0");
    EXPECT_EQ(cVec4::AxisNegW, cVec4(0, 0, 0, -1));
    EXPECT_EQ(cVec4::Infinity.w, 1e30f);
}

} // namespace
