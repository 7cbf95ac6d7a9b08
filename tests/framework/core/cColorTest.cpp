/*
 * Checks the conversion between cColor, which holds float channels, and its text codes, along with
 * a selection of named colours. Parsing takes '#' and eight hex digits in the order red, green,
 * blue, alpha, while the web form leaves alpha out. Channels are compared exactly, so the tests
 * depend on the same byte-to-float factor as the class.
 */
#include "framework/core/cColor.h"

#include "framework/core/cStr.h"

#include <gtest/gtest.h>

namespace {

using comms::cColor;

void ExpectColor(const cColor& c, float r, float g, float b, float a, const char* what) {
    EXPECT_EQ(c.r, r) << what;
    EXPECT_EQ(c.g, g) << what;
    EXPECT_EQ(c.b, b) << what;
    EXPECT_EQ(c.a, a) << what;
}

TEST(cColor, FromStringReadsTheColourCode) {
    // This is 1/255 as a float. Another rounding of the factor could break the exact comparisons
    // below.
    const float k = 0.003921569f;
    // "FF0000FF0" has nine characters, so it is long enough and fails only for want of the '#'.
    // Rejected text gives all zeros including alpha, whereas bad digits spoil only their own
    // channel.
    struct Case { const char* text; float r, g, b, a; } cases[] = {
        {"#FF0000FF", 1, 0, 0, 1},
        {"#ff0000ff", 1, 0, 0, 1},
        {"#80402010 and more", 128 * k, 64 * k, 32 * k, 16 * k},
        {"#GG0000FF", 0, 0, 0, 1},  // non-digits count as 0
        {"#FF0000", 0, 0, 0, 0},    // too short
        {"FF0000FF0", 0, 0, 0, 0},  // no '#'
        {"", 0, 0, 0, 0},
        {nullptr, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ExpectColor(cColor::FromString(c.text), c.r, c.g, c.b, c.a, c.text ? c.text : "null");
    }
    ExpectColor(cColor::FromString("#FF0000FF"), cColor::Red.r, cColor::Red.g, cColor::Red.b,
                cColor::Red.a, "equals Red");
}

TEST(cColor, TextFormsClampToBytes) {
    // Float channels are clamped and then rounded: 1.5 gives ff, -0.2 gives 00, and 0.5 * 255 =
    // 127.5 gives 80.
    struct Case { cColor colour; const char* code; const char* web; } cases[] = {
        {cColor::Red, "#ff0000ff", "#ff0000"},
        {cColor::Transparent, "#ffffff00", "#ffffff"},
        {cColor(1.5f, -0.2f, 0.5f, 1.0f), "#ff0080ff", "#ff0080"},
        {cColor::CornflowerBlue, "#6495edff", "#6495ed"},
        {cColor::Zero, "#00000000", "#000000"},
    };
    for (const Case& c : cases) {
        EXPECT_STREQ(c.colour.ToString().m_Str, c.code) << c.code;
        EXPECT_STREQ(c.colour.ToWebColor().m_Str, c.web) << c.code;
    }
    EXPECT_STREQ(cColor::ToString(16, 255).m_Str, "#101010ff");
    // The integer form keeps the low byte and doesn't clamp: 300 is 0x12c, which leaves 2c, and -1
    // leaves ff.
    EXPECT_STREQ(cColor::ToString(300, 0, 0, 255).m_Str, "#2c0000ff");
    EXPECT_STREQ(cColor::ToString(1, 2, 3, -1).m_Str, "#010203ff");
}

TEST(cColor, TextFormsRoundTripEveryByte) {
    for (int v = 0; v < 256; ++v) {
        // Neighbouring channels get v and 255 - v, which are never equal, so a swap of two
        // neighbours would show.
        comms::cStr code = cColor::ToString(v, 255 - v, v, 255 - v);
        EXPECT_STREQ(cColor::FromString(code.m_Str).ToString().m_Str, code.m_Str);
    }
}

TEST(cColor, NamedColours) {
    const float k = 0.003921569f;
    // MidGreen is the half-bright green at 128/255. Green and Lime are both full green, so Green
    // here differs from the web colour of that name.
    ExpectColor(cColor::MidGreen, 0, 128 * k, 0, 1, "MidGreen");
    EXPECT_FLOAT_EQ(cColor::MidGreen.g, 0.50196081f);
    ExpectColor(cColor::Green, 0, 1, 0, 1, "Green");
    ExpectColor(cColor::Lime, 0, 1, 0, 1, "Lime");
    ExpectColor(cColor::White, 1, 1, 1, 1, "White");
    ExpectColor(cColor::Black, 0, 0, 0, 1, "Black");
    ExpectColor(cColor::Zero, 0, 0, 0, 0, "Zero");
    ExpectColor(cColor::Transparent, 1, 1, 1, 0, "Transparent");
    EXPECT_STREQ(cColor::Gray.ToWebColor().m_Str, "#808080");
    EXPECT_STREQ(cColor::YellowGreen.ToWebColor().m_Str, "#9acd32");
    EXPECT_STREQ(cColor::AliceBlue.ToWebColor().m_Str, "#f0f8ff");
    EXPECT_STREQ(cColor::DimGray.ToWebColor().m_Str, "#696969");
}

} // namespace
