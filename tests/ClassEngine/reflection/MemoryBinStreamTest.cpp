/*
 * Checks the memory stream: how its buffer grows, how its separate read and write positions move,
 * and how a block goes to a file and back. Multi-byte values are stored lowest byte first, which
 * the expected bytes rely on. The file tests also limit BinFile's write budget to make a save fail
 * half way.
 */
#include "ClassEngine/reflection/MemoryBinStream.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(MemoryBinStream, GrowsInPoolClassesThenByHalf) {
    const struct {
        std::vector<int> writes;
        long long capacity;
    } cases[] = {{{1}, 8}, {{9}, 16}, {{8, 1}, 16}, {{100}, 128}, {{129}, 129}, {{129, 1}, 194}};
    const std::vector<unsigned char> bytes(256, 7);
    for (const auto& c : cases) {
        MemoryBinStream stream;
        long long total = 0;
        for (int n : c.writes) {
            stream.Write(bytes.data(), n);
            total += n;
        }
        EXPECT_EQ(stream.GetCapacity(), c.capacity) << c.capacity;
        EXPECT_EQ(stream.Size(), total);
        EXPECT_EQ(std::vector<unsigned char>(stream.GetData(), stream.GetData() + total),
                  std::vector<unsigned char>(total, 7));
    }
}

TEST(MemoryBinStream, ReadsNoMoreThanTheValidBytes) {
    MemoryBinStream stream;
    stream.WriteWORD(0x0201);
    stream.WriteWORD(0x0403);
    unsigned char buffer[4] = {0, 0, 0, 0};
    stream.SetReadPos(2);
    EXPECT_EQ(stream.Read(buffer, 4), 2);
    EXPECT_EQ(buffer[0], 3);
    EXPECT_EQ(buffer[1], 4);
    EXPECT_EQ(stream.Read(buffer, 4), 0);
    stream.SetReadPos(2);
    // Two bytes are left, 03 and 04. The missing upper half reads as zero, which gives 0x0403.
    EXPECT_EQ(stream.ReadDWORD(), 0x0403u);
    EXPECT_EQ(stream.ReadBYTE(), 0);
}

TEST(MemoryBinStream, WritesAtTheWritePositionAndKeepsTheHighestEnd) {
    MemoryBinStream stream;
    stream.WriteDWORD(0x11223344);
    stream.SetWritePos(1);
    stream.WriteBYTE(0xAA);
    EXPECT_EQ(stream.Size(), 4);
    EXPECT_EQ(stream.GetData()[0], 0x44);
    EXPECT_EQ(stream.GetData()[1], 0xAA);
    // A write past the end counts the gap: position 10 plus one byte makes the size 11.
    stream.SetWritePos(10);
    stream.WriteBYTE(1);
    EXPECT_EQ(stream.Size(), 11);
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.GetData(), nullptr);
    EXPECT_EQ(stream.GetWritePos(), 0);
}

} // namespace

#include "BinFileTestSupport.h"

namespace {

using namespace binfile_test;

TEST(MemoryBinStream, FileRoundTripReplacesTheTargetAndReadsItBack) {
    ScratchFolder folder;
    const std::string path = folder / "block.dat";
    // Longer than the five new bytes, so a tail left over from the old file would show.
    WriteAll(path, Text("an older and longer content"));
    MemoryBinStream out;
    out.WriteDWORD(0xA1B2C3D4);
    out.WriteBYTE(7);
    out.WriteToFile(path.c_str());
    EXPECT_EQ(ReadAll(path), (Bytes{0xD4, 0xC3, 0xB2, 0xA1, 7}));
    EXPECT_FALSE(Exists(path + ".tmp"));

    MemoryBinStream in;
    in.WriteBYTE(99);
    in.ReadFromFile(path.c_str());
    EXPECT_EQ(in.Size(), 5);
    EXPECT_EQ(in.GetReadPos(), 0);
    EXPECT_EQ(in.GetWritePos(), 0);
    EXPECT_EQ(in.ReadDWORD(), 0xA1B2C3D4u);
    // A failed read empties the stream rather than leaving the five bytes loaded before.
    in.ReadFromFile((folder / "missing.dat").c_str());
    EXPECT_EQ(in.Size(), 0);
    EXPECT_EQ(in.GetData(), nullptr);
}

TEST(MemoryBinStream, AFileThatCannotBeWrittenKeepsTheOldOneAndIsReported) {
    ScratchFolder folder;
    const std::string path = folder / "block.dat";
    WriteAll(path, Text("old"));
    Reports reports;
    MemoryBinStream out;
    out.WriteDWORD(0x01020304);
    BinFile::WriteBudget = 2;  // the disk fills up half way
    out.WriteToFile(path.c_str());
    // The budget is static, so the limit is lifted again before later writes can meet it.
    BinFile::WriteBudget = -1;
    EXPECT_EQ(ReadAll(path), Text("old"));
    EXPECT_FALSE(Exists(path + ".tmp"));
    ASSERT_EQ(Reports::Boxes().size(), 1u);
    EXPECT_EQ(Reports::Boxes()[0], " |Unable_to_write_file\n" + path);
}

} // namespace
