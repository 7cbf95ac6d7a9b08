// The LWO2 primitive reads (big-endian values, variable-length indices, padded strings) and the
// small helpers of the format.
#include "LwoChunksBytes.h"
#include "MeshTestFiles.h"

#include "framework/meshes/LwoChunks.h"
#include "framework/meshes/cData.h"
#include "framework/platform/cFile.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace comms;

namespace {

void Load(cFile& f, const std::string& bytes) { f.Copy(bytes.data(), static_cast<int>(bytes.size()), "t.lwo"); }

} // namespace

TEST(LwoChunks, ValuesAreBigEndianAndStopAtTheEnd) {
    cFile f;
    Load(f, lwotest::Bytes().u2(0x1234).u4(0xDEADBEEF).f4(-2.5f).id("LWO2").raw("\x01\x02\x03").s);
    EXPECT_EQ(ReadU2(f), 0x1234u);
    EXPECT_EQ(ReadU4(f), 0xDEADBEEFu);
    EXPECT_EQ(ReadF4(f), -2.5f);
    EXPECT_EQ(ReadID4(f), LwoId("LWO2"));
    EXPECT_STREQ(getid(LwoId("LWO2")), "LWO2");
    // Three bytes left: a 4-byte read yields 0 and leaves the position, a 2-byte one still reads.
    const int at = f.Pos;
    EXPECT_EQ(ReadU4(f), 0u);
    EXPECT_EQ(ReadF4(f), 0.0f);
    EXPECT_EQ(f.Pos, at);
    EXPECT_EQ(ReadU2(f), 0x0102u);
    EXPECT_EQ(ReadU2(f), 0u);
    EXPECT_EQ(f.Pos, at + 2);
}

TEST(LwoChunks, VariableIndexTakesTwoOrFourBytes) {
    struct Case {
        std::string bytes;
        unsigned value;
        int width;
    } cases[] = {
        {std::string("\x00\x00", 2), 0u, 2},
        {std::string("\xFE\xFF", 2), 65279u, 2},
        {std::string("\xFF\x00\xFF\x00", 4), 65280u, 4},
        {std::string("\xFF\x12\x34\x56", 4), 0x123456u, 4},
        {std::string("\xFF\x00\x01", 3), 0u, 0},  // the long form cut short
    };
    for (const Case& c : cases) {
        cFile f;
        Load(f, c.bytes);
        EXPECT_EQ(ReadVX(f), c.value) << c.value;
        EXPECT_EQ(f.Pos, c.width) << c.value;
    }
}

TEST(LwoChunks, StringsArePaddedToEvenLengths) {
    struct Case {
        std::string bytes;
        const char* text;
        int consumed;
    } cases[] = {
        {std::string("\0\0X", 3), "", 2},         // an empty string takes two bytes
        {std::string("a\0X", 3), "a", 2},         // even with its zero: no pad
        {std::string("ab\0\0X", 5), "ab", 4},     // odd with its zero: one pad byte
        {std::string("abc", 3), "abc", 3},        // no zero: ends at the end of the data
    };
    for (const Case& c : cases) {
        cFile f;
        Load(f, c.bytes);
        char out[16];
        ReadS0(f, out, sizeof out);
        EXPECT_STREQ(out, c.text);
        EXPECT_EQ(f.Pos, c.consumed) << c.text;
    }
    cFile f;
    Load(f, std::string("abcdef\0", 7));
    char small[4];
    ReadS0(f, small, sizeof small);
    EXPECT_STREQ(small, "abc");
    EXPECT_EQ(f.Pos, 8 - 1);  // the whole string is passed over; the pad lies past the data
    std::string bounded;
    f.Pos = 0;
    EXPECT_FALSE(ReadS0(f, 3, &bounded));
    EXPECT_EQ(bounded, "abc");
}

TEST(LwoChunks, StringsFromACodecStream) {
    meshtest::TempDir dir;
    meshtest::Write(dir.File("s"), std::string("ab\0\0c\0x", 7));
    cData data;
    data.SetFilePn(dir.File("s").c_str(), false);
    char out[8];
    ReadS0(data, out, sizeof out);
    EXPECT_STREQ(out, "ab");
    ReadS0(data, out, sizeof out);
    EXPECT_STREQ(out, "c");  // even with its zero: no pad
    EXPECT_EQ(data.ReadByte(), 'x');
}

TEST(LwoChunks, OrdinalsStepWithTheBlockCount) {
    struct Case {
        int count, index;
        unsigned char expected;
    } cases[] = {
        {1, 0, 0x80}, {3, 1, 0x90}, {8, 7, 0xF0}, {9, 1, 0x88}, {16, 2, 0x90},
        {17, 1, 0x84}, {33, 1, 0x82}, {64, 3, 0x86}, {65, 1, 0x81}, {3, 8, 0x00},
    };
    for (const Case& c : cases) {
        char out[2] = {'?', '?'};
        make_ord(c.count, c.index, out);
        EXPECT_EQ(static_cast<unsigned char>(out[0]), c.expected) << c.count << " " << c.index;
        EXPECT_EQ(out[1], 0);
    }
}

TEST(LwoChunks, SmallHelpers) {
    EXPECT_EQ(min(1.0f, 2.0f), 1.0f);
    EXPECT_EQ(max(1.0f, 2.0f), 2.0f);
    // On a tie the second argument is the answer: visible with zeros of both signs.
    EXPECT_TRUE(std::signbit(min(0.0f, -0.0f)));
    EXPECT_FALSE(std::signbit(max(-0.0f, 0.0f)));
    EXPECT_STREQ(getsp(3), "   ");
    EXPECT_EQ(std::string(getsp(300)).size(), 255u);
    cVec<int, 3> a(1, 2, 3), b(4, 5, 6);
    swap3(a, b);
    EXPECT_EQ(a, (cVec<int, 3>(4, 5, 6)));
    EXPECT_EQ(b, (cVec<int, 3>(1, 2, 3)));
    meshtest::TempDir dir;
    meshtest::Write(dir.File("here"), "x");
    EXPECT_TRUE(CheckIfExists(dir.File("here").c_str()));
    EXPECT_FALSE(CheckIfExists(dir.File("missing").c_str()));
}
