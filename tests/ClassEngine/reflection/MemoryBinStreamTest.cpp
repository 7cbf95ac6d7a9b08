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
    stream.SetWritePos(10);
    stream.WriteBYTE(1);
    EXPECT_EQ(stream.Size(), 11);
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.GetData(), nullptr);
    EXPECT_EQ(stream.GetWritePos(), 0);
}

} // namespace
