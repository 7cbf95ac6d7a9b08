// The shared colour conversions: HSV both ways in the engine's blue-green-red storage order,
// hue wrapping, the clamps and the ink model.
#include "paint/brush/ColorConversions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using comms::cVec3;
using comms::cVec4;

// Hue is in degrees, saturation runs from 0 to 1 and value keeps the 0 to 255 scale of the
// channels. Grey and black have no hue of their own and must give 0, and each result is converted
// back to the stored colour.
TEST(ColorConversions, HsvOfStoredColours) {
    struct Case {
        cVec3 stored;  // blue, green, red
        cVec3 hsv;
    } cases[] = {
        {{0, 0, 255}, {0, 1, 255}},      // red
        {{0, 255, 0}, {120, 1, 255}},    // green
        {{255, 0, 0}, {240, 1, 255}},    // blue
        {{255, 0, 255}, {300, 1, 255}},  // magenta: red ties blue, red wins
        {{0, 255, 255}, {60, 1, 255}},   // yellow: green ties red, red wins
        {{100, 100, 100}, {0, 0, 100}},  // grey
        {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // RGBtoHSV changes its input, so it gets a copy and the case stays intact for the
        // comparisons.
        cVec3 in = c.stored, out;
        RGBtoHSV(in, out);
        EXPECT_NEAR(out.x, c.hsv.x, 1e-3) << c.stored.x << " " << c.stored.y << " " << c.stored.z;
        EXPECT_NEAR(out.y, c.hsv.y, 1e-6);
        EXPECT_NEAR(out.z, c.hsv.z, 1e-6);
        EXPECT_EQ(in.x, c.stored.z) << "the caller's vector has its first and third exchanged";
        cVec3 back;
        HSVtoRGB(out, back);
        EXPECT_NEAR(back.x, c.stored.x, 1e-3);
        EXPECT_NEAR(back.y, c.stored.y, 1e-3);
        EXPECT_NEAR(back.z, c.stored.z, 1e-3);
    }
}

TEST(ColorConversions, HueIsWrappedAndWrittenBack) {
    // All four are the same angle: -30 + 360, 690 - 360 and -390 + 720 each give 330.
    for (float h : {-30.f, 330.f, 690.f, -390.f}) {
        cVec3 in(h, 1, 255), out;
        HSVtoRGB(in, out);
        EXPECT_NEAR(in.x, 330, 1e-3) << h;
        // 330 / 60 = 5.5, half way through the last sector, so blue is 255 * (1 - 0.5).
        EXPECT_NEAR(out.x, 127.5f, 1e-3);  // sector 5: blue half, red full
        EXPECT_NEAR(out.y, 0, 1e-3);
        EXPECT_NEAR(out.z, 255, 1e-3);
    }
    // No number of turns brings NaN into range. The output starts at 1 so that the zeros prove it
    // was written.
    cVec3 nan(std::numeric_limits<float>::quiet_NaN(), 1, 200), out(1, 1, 1);
    HSVtoRGB(nan, out);
    EXPECT_EQ(out.x, 0);
    EXPECT_EQ(out.y, 0);
    EXPECT_EQ(out.z, 0);
}

TEST(ColorConversions, ClampsAndFourComponentForms) {
    cVec4 c(-5, 300, 12, 300);
    clamp4D(c);
    EXPECT_EQ(c.x, 0);
    EXPECT_EQ(c.y, 255);
    EXPECT_EQ(c.z, 12);
    // The fourth component is not clamped, even above 255.
    EXPECT_EQ(c.w, 300);
    cVec3 d(-1, 256, 7);
    clamp3D(d);
    EXPECT_EQ(d.x, 0);
    EXPECT_EQ(d.y, 255);
    EXPECT_EQ(d.z, 7);
    cVec4 e(10, 20, 200, 0.5f);
    // Converts in place and must carry the fourth component through unchanged.
    toHSV(e);
    EXPECT_EQ(e.w, 0.5f);
    toRGB(e);
    EXPECT_NEAR(e.x, 10, 1e-3);
    EXPECT_NEAR(e.y, 20, 1e-3);
    EXPECT_NEAR(e.z, 200, 1e-3);
}

TEST(ColorConversions, InksFilterWhite) {
    // No ink leaves opaque white.
    EXPECT_EQ(FromCMYK(0, 0, 0, 0), 0xFFFFFFFFu);
    struct Case {
        int c, m, y, k;
        int r, g, b;
    } cases[] = {{255, 0, 0, 0, 0, 174, 239}, {0, 255, 0, 0, 236, 0, 140}, {0, 0, 0, 255, 34, 30, 31}};
    for (const Case& e : cases) {
        // The packed word has alpha on top, then red, green and blue: full cyan comes out near
        // 0xFF00AEEF, with a rounding difference of 1 allowed per channel.
        const unsigned w = FromCMYK(e.c, e.m, e.y, e.k);
        EXPECT_EQ(w >> 24, 255u);
        EXPECT_NEAR(int((w >> 16) & 0xFF), e.r, 1);
        EXPECT_NEAR(int((w >> 8) & 0xFF), e.g, 1);
        EXPECT_NEAR(int(w & 0xFF), e.b, 1);
    }
}
