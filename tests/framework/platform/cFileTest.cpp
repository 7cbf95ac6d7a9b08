/*
 * Exercises cFile, a growable byte buffer in memory with a single position shared by reads and
 * writes. Writes insert at that position and push later bytes back, so a test sets Pos to 0 before
 * reading what it wrote. Set, Copy and Clear replace or drop the content and return the position
 * to the start.
 */
#include "framework/platform/cFile.h"

#include "framework/core/ExMalloc.h"

#include <gtest/gtest.h>

#include <cstring>

using comms::cFile;
using comms::cStr;

namespace {

// Takes all Count bytes whatever the position is, and keeps zero bytes.
std::string Bytes(const cFile& file) {
    return std::string(reinterpret_cast<const char*>(file.Data), static_cast<size_t>(file.Count));
}

} // namespace

TEST(cFile, WritesInsertAtThePositionAndReadsAdvanceIt) {
    cFile file;
    ASSERT_TRUE(file.WriteString("held"));
    file.Pos = 2;
    ASSERT_TRUE(file.WriteBytes("xy", 2));
    EXPECT_EQ(Bytes(file), "hexyld");
    EXPECT_EQ(file.Pos, 4);

    file.Pos = 0;
    char buffer[8] = {};
    EXPECT_EQ(file.ReadBytes(buffer, 4), 4);
    EXPECT_STREQ(buffer, "hexy");
    EXPECT_EQ(file.ReadBytes(buffer, 8), 2);  // fewer at the end
    EXPECT_EQ(file.ReadBytes(buffer, 1), -1); // then nothing
}

// The capacity is worked out from the new count n as n + n / 2 + 32, so the first byte gives 1 + 0
// + 32 = 33. The buffer grows as soon as the count would reach the capacity, not only when it
// would pass it.
TEST(cFile, GrowsByTheListRuleAndKeepsItsBytes) {
    cFile file;
    ASSERT_TRUE(file.WriteBytes("a", 1));
    EXPECT_EQ(file.Capacity, 33);
    for (int i = 1; i < 33; i++) ASSERT_TRUE(file.WriteBytes("b", 1));
    EXPECT_EQ(file.Capacity, 81);  // the 33rd byte: 33 + 33 / 2 + 32
    EXPECT_EQ(file.Count, 33);
    EXPECT_EQ(Bytes(file), "a" + std::string(32, 'b'));
}

// The terminator is a set of characters, not a sequence: reading "one" consumes the carriage
// return, and the next call skips the line feed before "two". The last line needs no terminator.
TEST(cFile, ReadStringSplitsAtTheTerminatorAndStopsAtTheEnd) {
    cFile file;
    file.WriteString("one\r\ntwo\r\nlast");
    file.Pos = 0;
    cStr line;
    ASSERT_TRUE(file.ReadString(&line, "\r\n"));
    EXPECT_STREQ(line.m_Str, "one");
    ASSERT_TRUE(file.ReadString(&line, "\r\n"));
    EXPECT_STREQ(line.m_Str, "two");
    ASSERT_TRUE(file.ReadString(&line, "\r\n"));
    EXPECT_STREQ(line.m_Str, "last");
    EXPECT_FALSE(file.ReadString(&line, "\r\n"));
}

TEST(cFile, SetTakesTheBufferAndClearEmptiesButKeepsIt) {
    cFile file;
    file.WriteString("old");
    // The file takes this block over without copying it, as the address check after Clear shows,
    // so the test does not free it.
    void* block = _ExMalloc(3);
    std::memcpy(block, "new", 3);
    file.Set(block, 3, "name.bin");
    EXPECT_EQ(Bytes(file), "new");
    EXPECT_EQ(file.Pos, 0);
    EXPECT_STREQ(file.Name.m_Str, "name.bin");

    file.Pos = 2;
    file.Clear();
    EXPECT_EQ(file.Count, 0);
    EXPECT_EQ(file.Pos, 0);
    EXPECT_EQ(file.Data, block);  // kept for the next fill
    EXPECT_TRUE(file.Name.IsEmpty());
    char byte;
    EXPECT_EQ(file.ReadBytes(&byte, 1), -1);
}

TEST(cFile, InsertsInTheMiddleAndMovesTheTail) {
    cFile file;
    file.WriteBytes("\x01\x02\x03\x04", 4);
    file.Pos = 1;
    ASSERT_TRUE(file.WriteBytes("abc", 3));
    // The literal is split because a, b and c are hex digits and would otherwise be read as part
    // of the \x01 escape.
    EXPECT_EQ(Bytes(file), std::string("\x01" "abc" "\x02\x03\x04"));
    EXPECT_EQ(file.Pos, 4);
}

TEST(cFile, ShortReadReturnsWhatIsLeftThenMinusOne) {
    cFile file;
    file.WriteString("0123456789");
    file.Pos = 6;
    char buffer[10];
    EXPECT_EQ(file.ReadBytes(buffer, 10), 4);
    EXPECT_EQ(file.Pos, 10);
    EXPECT_EQ(file.ReadBytes(buffer, 10), -1);
    file.Pos = 0;
    // A negative count is refused with -1 and does not move the position.
    EXPECT_EQ(file.ReadBytes(buffer, -1), -1);
    EXPECT_EQ(file.Pos, 0);
}

TEST(cFile, ReadStringSkipsLeadingDelimitersAndConsumesOne) {
    cFile file;
    file.WriteBytes("  ab c\r\n", 8);
    file.Pos = 0;
    cStr token;
    ASSERT_TRUE(file.ReadString(&token, " \r\n"));
    EXPECT_STREQ(token.m_Str, "ab");
    // Two blanks skipped, two letters read and one blank consumed: 2 + 2 + 1 = 5.
    EXPECT_EQ(file.Pos, 5);
    ASSERT_TRUE(file.ReadString(&token, " \r\n"));
    EXPECT_STREQ(token.m_Str, "c");
    EXPECT_EQ(file.Pos, 7);
    ASSERT_TRUE(file.ReadString(&token, " \r\n"));  // only the line feed was left
    EXPECT_STREQ(token.m_Str, "");
    EXPECT_FALSE(file.ReadString(&token, " \r\n"));

    file.Pos = 0;
    ASSERT_TRUE(file.ReadString(&token, ""));  // no delimiters: the rest of the file
    EXPECT_EQ(token.m_Length, 8);
}

TEST(cFile, WriteShortIsLittleEndianAndCopyReplacesTheContent) {
    cFile file;
    ASSERT_TRUE(file.WriteShort(-2));
    EXPECT_EQ(Bytes(file), std::string("\xFE\xFF"));

    ASSERT_TRUE(file.Copy("xyz", 3, "copy.bin"));
    EXPECT_EQ(Bytes(file), "xyz");
    EXPECT_EQ(file.Pos, 0);
    EXPECT_STREQ(file.Name.m_Str, "copy.bin");
    // A null source is not an error: the size of 5 is ignored and the file ends up empty.
    ASSERT_TRUE(file.Copy(nullptr, 5, "none"));
    EXPECT_EQ(file.Count, 0);
}

TEST(cFile, RefusesToGrowPastTheLargestSize) {
    cFile file;
    file.WriteString("ab");
    // Adding 3 to this count would overflow an int, so the write must be refused before anything
    // is moved. The real count is put back before the content is read.
    file.Count = 0x7fffffff - 1;  // pretend to be nearly full; no byte is touched
    EXPECT_FALSE(file.WriteBytes("xyz", 3));
    file.Count = 2;
    EXPECT_EQ(Bytes(file), "ab");
}
