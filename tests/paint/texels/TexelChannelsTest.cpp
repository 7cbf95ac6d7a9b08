// Channel access of texel layer values: opacity in the colour's alpha byte, the own specular
// byte, scalar depth, and the freeze word of the composited texel.
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/TexelChannels.h"

#include <gtest/gtest.h>

namespace {

TEST(TexelChannels, ReadingChannels) {
    LayersSumm sum{};
    OneLayerPoint2D lp{0.5f, 0x80FF4000u, 0, 51, 0};
    // Depth is read multiplied by this scale: 0.5 * 4 = 2. The setting is global and is put back
    // to 1 at the end.
    PMS.Scale = 4;
    EXPECT_FLOAT_EQ(GetChannel(&sum, &lp, 0).x, 1.0f);
    // The second value is the opacity from the alpha byte, 0x80 = 128 of 255. Channel 4 returns
    // that opacity as its value.
    EXPECT_FLOAT_EQ(GetChannel(&sum, &lp, 0).y, 128 / 255.0f);
    EXPECT_FLOAT_EQ(GetChannel(&sum, &lp, 1).x, 64 / 255.0f);
    EXPECT_FLOAT_EQ(GetChannel(&sum, &lp, 4).x, 128 / 255.0f);
    EXPECT_FLOAT_EQ(GetChannel(&sum, &lp, 4).y, 1.0f);
    EXPECT_FLOAT_EQ(GetChannel(&sum, &lp, 5).x, 0.2f);
    EXPECT_FLOAT_EQ(GetChannel(&sum, &lp, 6).x, 2.0f);
    EXPECT_EQ(GetChannel(&sum, &lp, -1).x, 0.0f);
    PMS.Scale = 1;
}

TEST(TexelChannels, WritesKeepOpacityInTheAlphaByte) {
    LayersSumm sum{};
    OneLayerPoint2D lp{0, 0x00808080u, 0, 0, 0};
    EXPECT_TRUE(SetChannel(&sum, &lp, 1, 0, comms::cVec2(1, 0.5f), 1, true));
    // Opacity 0.5 * 255 = 127.5 is cut to 127, and the other two colour bytes stay at 0x80.
    EXPECT_EQ(lp.Color, 0x7F80FF80u);  // green 255, opacity 0.5 as 127
    EXPECT_TRUE(SetChannel(&sum, &lp, 4, 0, comms::cVec2(1, 1), 1, true));
    EXPECT_EQ(lp.Color >> 24, 255u);
    EXPECT_TRUE(SetChannel(&sum, &lp, 5, 0, comms::cVec2(1, 1), 1, true));
    EXPECT_EQ(lp.Specular, 255);
    EXPECT_TRUE(SetChannel(&sum, &lp, 6, 0, comms::cVec2(0.25f, 1), 1, true));
    EXPECT_FLOAT_EQ(lp.Depth, 0.25f);
    // The same depth again changes nothing, and the return value says so.
    EXPECT_FALSE(SetChannel(&sum, &lp, 6, 0, comms::cVec2(0.25f, 1), 1, true));
}

TEST(TexelChannels, FreezeWordBlendsAndAFullWordKeepsEverything) {
    LayersSumm sum{};
    // About half of 65535, so the write has half its effect: depth goes from 1 towards 0 and stops
    // near 0.5.
    sum.Freeze = 32768;
    OneLayerPoint2D lp{1.0f, 0xFF000000u, 0, 0, 0};
    EXPECT_TRUE(SetChannel(&sum, &lp, 6, 0, comms::cVec2(0, 1), 1, true));
    EXPECT_NEAR(lp.Depth, 0.5f, 1e-3f);
    EXPECT_EQ(lp.Color >> 24, 255u);
    sum.Freeze = 65535;
    const OneLayerPoint2D before = lp;
    for (int channel = 0; channel <= 6; ++channel) {
        EXPECT_FALSE(SetChannel(&sum, &lp, channel, 0, comms::cVec2(1, 1), 1, true)) << channel;
    }
    EXPECT_EQ(lp.Color, before.Color);
    EXPECT_EQ(lp.Depth, before.Depth);
    EXPECT_EQ(lp.Specular, before.Specular);
}

} // namespace
