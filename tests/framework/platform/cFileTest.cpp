#include "framework/platform/cFile.h"

#include "framework/core/ExMalloc.h"

#include <gtest/gtest.h>

#include <cstring>

using comms::cFile;
using comms::cStr;

namespace {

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

TEST(cFile, GrowsByTheListRuleAndKeepsItsBytes) {
    cFile file;
    ASSERT_TRUE(file.WriteBytes("a", 1));
    EXPECT_EQ(file.Capacity, 33);
    for (int i = 1; i < 33; i++) ASSERT_TRUE(file.WriteBytes("b", 1));
    EXPECT_EQ(file.Capacity, 81);  // the 33rd byte: 33 + 33 / 2 + 32
    EXPECT_EQ(file.Count, 33);
    EXPECT_EQ(Bytes(file), "a" + std::string(32, 'b'));
}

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

TEST(cFile, SetTakesTheBufferAndClearForgetsEverything) {
    cFile file;
    file.WriteString("old");
    void* block = _ExMalloc(3);
    std::memcpy(block, "new", 3);
    file.Set(block, 3, "name.bin");
    EXPECT_EQ(Bytes(file), "new");
    EXPECT_EQ(file.Pos, 0);
    EXPECT_STREQ(file.Name.m_Str, "name.bin");

    file.Clear();
    EXPECT_EQ(file.Count, 0);
    EXPECT_EQ(file.Data, nullptr);
    EXPECT_TRUE(file.Name.IsEmpty());
}
