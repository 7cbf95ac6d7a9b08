/*
 * Tests the text side of cStr: reading integers and floats, reading and printing lists of numbers,
 * splitting and joining words, and colour codes embedded in text. Most tests run a table of inputs
 * through one function and compare both the returned flag and the output. Outputs start with a
 * marker value or a leftover element, which shows whether a call overwrites, clears or leaves
 * them. Float reading is checked further by printing random floats and reading them back. The
 * helpers Values and Words turn the engine's lists into standard vectors for comparison.
 */
#include "framework/core/cStr.h"

#include "ClassEngine/containers/cList.h"
#include "framework/core/cColor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

using comms::cList;
using comms::cStr;

TEST(cStrNumbers, ToInt) {
    // Reading stops at the first character that does not fit, so \"12abc\" gives 12 and \"0x1F\"
    // gives 0, both successes. Failure means no digit was found after the optional sign. Values
    // out of range are held at the int limits; the lowest is written as -2147483647 - 1 because
    // the literal 2147483648 does not fit an int.
    struct Case { const char* text; bool ok; int value; } cases[] = {
        {" \t42", true, 42},
        {"+7", true, 7},
        {"- 5", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"abc", false, 0},
        {"99999999999", true, 2147483647},
        {"-99999999999", true, -2147483647 - 1},
        {"2147483647", true, 2147483647},
        {"-2147483647", true, -2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"123456789012345678901234567890", true, 2147483647},  // no 64-bit overflow either
        {"0x1F", true, 0},
        {"12abc", true, 12},
        {"007", true, 7},
    };
    for (const Case& c : cases) {
        // A failed read must store 0, not keep this 99.
        int value = 99;
        EXPECT_EQ(cStr::ToInt(c.text, &value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(cStrNumbers, ToFloat) {
    // Comma and point both serve as the decimal mark, and d works like e for the exponent. An
    // exponent mark without digits is ignored, so \"1e\" is 1. Too large a number becomes the
    // greatest finite float, not infinity. 16777217 lies halfway between two floats and goes to
    // the even one, 16777216.
    struct Case { const char* text; bool ok; float value; } cases[] = {
        {"1,5", true, 1.5f},
        {"1.5", true, 1.5f},
        {".5", true, 0.5f},
        {"-,25", true, -0.25f},
        {"1.", true, 1.0f},
        {".", false, 0.0f},
        {"-", false, 0.0f},
        {"", false, 0.0f},
        {"e5", false, 0.0f},
        {"-0.25x", true, -0.25f},
        {"1e5", true, 100000.0f},
        {"1E+5", true, 100000.0f},
        {"1d5", true, 100000.0f},
        {"2.5e-1", true, 0.25f},
        {"1e", true, 1.0f},
        {"1.5.3", true, 1.5f},
        {"1e39", true, 3.4028235e38f},
        {"-1e39", true, -3.4028235e38f},
        {"0e99", true, 0.0f},  // not a NaN from 0 times infinity
        {"16777217", true, 16777216.0f},
        {"  \t3", true, 3.0f},
    };
    for (const Case& c : cases) {
        float value = 99.0f;
        EXPECT_EQ(cStr::ToFloat(c.text, &value), c.ok) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

TEST(cStrNumbers, ToFloatGivesTheNearestFloat) {
    // Rounding has to happen once, from the full decimal text. Long runs of zeros cancelled by the
    // exponent, as in the two cases giving 1 and 10, must not overflow or underflow on the way.
    struct Case { const char* text; float value; } cases[] = {
        {"888889124609169652780630016", 888889124609169652780630016.0f},
        {"0.123456789", 0.123456789f},
        {"3,4028234e38", 3.4028234e38f},
        {"1.17549435e-38", 1.17549435e-38f},
        {"1.4e-45", 1.4e-45f},  // the least subnormal
        {"1e-50", 0.0f},        // below every float
        {"-1e-50", -0.0f},
        {"0.000000000000000000000000000000000000000000000000001e51", 1.0f},
        {"1000000000000000000000000000000000000000000000000000e-50", 10.0f},
        {"1e2147483647", 3.4028235e38f},  // the exponent clamped by the integer reader
        {"1e-2147483648", 0.0f},
        {"16777217.0000001", 16777218.0f},  // just above the halfway point rounds up
    };
    for (const Case& c : cases) {
        float value = 99.0f;
        EXPECT_TRUE(cStr::ToFloat(c.text, &value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
        // -0.0f compares equal to 0.0f, so the sign needs its own check.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    }
}

TEST(cStrNumbers, ToFloatReadsBackWhatIsWritten) {
    // Any float printed with enough digits, as a settings file keeps it, reads back unchanged.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bit patterns spread over the whole exponent range, subnormals included, where
        // random values would cluster.
        const uint32_t bits = random();
        float original;
        std::memcpy(&original, &bits, sizeof original);
        // Infinities and NaN are skipped, as they have no digits to read back.
        if (!std::isfinite(original)) continue;
        // Nine significant digits are enough to identify a float uniquely; \"%.9e\" prints ten.
        for (const char* format : {"%.9g", "%.9e", "%f"}) {
            const std::string text = cStr::Format(format, original).m_Str;
            float back = 0.0f;
            // The text must be readable even when \"%f\" has dropped digits, so this check comes
            // before the exact comparison is skipped.
            ASSERT_TRUE(cStr::ToFloat(text.c_str(), &back)) << text;
            // "%f" keeps six decimals: nine significant digits only from a thousand up.
            if (format[1] == 'f' && std::fabs(original) < 1e3f) continue;
            ASSERT_EQ(back, original) << text;
        }
    }
}

template <class T>
std::vector<T> Values(const cList<T>& list) {
    // Copies m_Count elements, so unused capacity in the list does not enter the comparison.
    return std::vector<T>(list.m_List, list.m_List + list.m_Count);
}

TEST(cStrNumbers, NumberLists) {
    cList<int> ints;
    // The leftover 77 must be gone after the call: reading replaces the contents.
    ints.Add(77);
    EXPECT_TRUE(cStr::ToIntArray("1 2,3;4\t5", &ints));
    EXPECT_EQ(Values(ints), (std::vector<int>{1, 2, 3, 4, 5}));
    // At the first unreadable item the call fails but keeps the numbers before it.
    EXPECT_FALSE(cStr::ToIntArray("1 x 3", &ints));
    EXPECT_EQ(Values(ints), std::vector<int>{1});
    EXPECT_TRUE(cStr::ToIntArray("", &ints));
    EXPECT_TRUE(ints.m_Count == 0);
    // Runs of separators are skipped, and the fraction of 1.5 is dropped rather than read as a
    // second number.
    EXPECT_TRUE(cStr::ToIntArray(" ;, 1.5 ", &ints));
    EXPECT_EQ(Values(ints), std::vector<int>{1});

    cList<float> floats;
    EXPECT_TRUE(cStr::ToFloatArray("1,5", &floats));  // the comma separates here
    EXPECT_EQ(Values(floats), (std::vector<float>{1.0f, 5.0f}));
    EXPECT_TRUE(cStr::ToFloatArray("0.25 -2e1", &floats));
    EXPECT_EQ(Values(floats), (std::vector<float>{0.25f, -20.0f}));
}

TEST(cStrNumbers, PrintingLists) {
    const int ints[] = {1, 2, 3};
    EXPECT_STREQ(cStr::ToString(ints, 3, ", ").m_Str, "1, 2, 3");
    EXPECT_STREQ(cStr::ToString(ints, 0, ", ").m_Str, "");
    // A null separator acts like an empty one.
    EXPECT_STREQ(cStr::ToString(ints, 2, nullptr).m_Str, "12");
    const float floats[] = {0.5f, 2.0f};
    // For floating-point lists the third argument is the number of decimals and the separator
    // moves to fourth place.
    EXPECT_STREQ(cStr::ToString(floats, 2, 2, ";").m_Str, "0.50;2.00");
    const double doubles[] = {1.0 / 3.0, -4.0};
    EXPECT_STREQ(cStr::ToString(doubles, 2, 4, " ").m_Str, "0.3333 -4.0000");
    // A negative count is treated as an empty list.
    EXPECT_STREQ(cStr::ToString(doubles, -1, 4, " ").m_Str, "");
}

// Copies into std::string so that the words compare by characters, not by pointers.
std::vector<std::string> Words(const cList<cStr>& list) {
    std::vector<std::string> words;
    for (int i = 0; i < list.m_Count; ++i) words.emplace_back(list[i].m_Str);
    return words;
}

TEST(cStrNumbers, SplitDropsEmptyWords) {
    using W = std::vector<std::string>;
    // Each character of delimiters separates by itself. With no delimiters the text stays one
    // word, while an empty or null text gives no words.
    struct Case { const char* text; const char* delimiters; W words; } cases[] = {
        {"a,,b", ",", W{"a", "b"}},
        {",a,", ",", W{"a"}},
        {",,;,", ",;", W{}},
        {"a b\tc", " \t", W{"a", "b", "c"}},
        {"whole text", "", W{"whole text"}},
        {"whole text", nullptr, W{"whole text"}},
        {"", ",", W{}},
        {nullptr, ",", W{}},
        {"a long word beyond twenty characters;x", ";", W{"a long word beyond twenty characters", "x"}},
    };
    for (const Case& c : cases) {
        cList<cStr> list;
        // The stale word must vanish even when the text is null, so the list is cleared before
        // anything else can end the call.
        list.Add(cStr("stale"));
        cStr::Split(c.text, &list, c.delimiters);
        // Streaming a null char pointer is undefined, hence the substitute text.
        EXPECT_EQ(Words(list), c.words) << (c.text ? c.text : "null");
    }
}

TEST(cStrNumbers, Join) {
    cList<cStr> list;
    for (const char* s : {"a", "b", "c", "d"}) list.Add(cStr(s));
    // The last two arguments are the first index and a count, not an end: from 1, two words, gives
    // b and c.
    EXPECT_STREQ(cStr::Join("+", list, 1, 2).m_Str, "b+c");
    EXPECT_STREQ(cStr::Join(", ", list, 0, 4).m_Str, "a, b, c, d");
    EXPECT_STREQ(cStr::Join(nullptr, list, 0, 3).m_Str, "abc");
    EXPECT_STREQ(cStr::Join("+", list, 2, 0).m_Str, "");
}

TEST(cStrNumbers, ColourCodesInTexts) {
    // A code is '#' followed by eight hex digits in either case, and its nine characters do not
    // count. In the fourth case two codes drop out and \"ab#\" leaves 3. A G or a missing digit
    // makes the whole run ordinary text.
    struct Case { const char* text; int length; } cases[] = {
        {"#FF0000FFred", 3},
        {"#12", 3},
        {"a#GG112233b", 11},
        {"#ff0000ff#00ff00ffab#", 3},
        {"#1234567", 8},  // seven digits: ordinary text
        {"", 0},
        {nullptr, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(cStr::LengthWithoutColors(c.text), c.length) << (c.text ? c.text : "null");
    }

    // Starting all channels at 0.5 shows that each one is written. The digit pairs are red, green,
    // blue and alpha, with FF read as 1.
    comms::cColor colour(0.5f, 0.5f, 0.5f, 0.5f);
    EXPECT_TRUE(cStr::IsColor("#FF0000FF and text", &colour));
    EXPECT_EQ(colour.r, 1.0f);
    EXPECT_EQ(colour.g, 0.0f);
    EXPECT_EQ(colour.b, 0.0f);
    EXPECT_EQ(colour.a, 1.0f);
    comms::cColor untouched(0.25f, 0.25f, 0.25f, 0.25f);
    EXPECT_FALSE(cStr::IsColor("#FF00", &untouched));
    // The code has to stand at the very start of the text; one further in is not looked for. Both
    // failures leave the colour as it was.
    EXPECT_FALSE(cStr::IsColor("x#FF0000FF", &untouched));
    EXPECT_EQ(untouched.r, 0.25f);
    EXPECT_EQ(untouched.a, 0.25f);
}

} // namespace
