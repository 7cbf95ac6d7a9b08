/*
 * Checks a stream that only adds up the lengths written to it, so a size can be measured without
 * storing data.
 */
#include "ClassEngine/reflection/BinStreamCounter.h"

#include <gtest/gtest.h>

namespace {

TEST(BinStreamCounter, CountsWhatIsWrittenAndStoresNothing) {
    BinStreamCounter counter;
    const unsigned char bytes[3] = {1, 2, 3};
    counter.Write(bytes, 3);
    // Three bytes and a four-byte DWORD make 7; the WORD and BYTE below bring it to 10.
    counter.WriteDWORD(0xDEADBEEF);
    EXPECT_EQ(counter.Size(), 7);
    EXPECT_EQ(counter.GetWritePos(), 7);
    counter.WriteWORD(1);
    counter.WriteBYTE(1);
    EXPECT_EQ(counter.Size(), 10);
    EXPECT_EQ(counter.GetReadPos(), 0);
    EXPECT_EQ(counter.GetData(), nullptr);
    counter.SetWritePos(100);
    EXPECT_EQ(counter.GetWritePos(), 10);
    counter.Clear();
    EXPECT_EQ(counter.Size(), 0);
}

TEST(BinStreamCounter, ReadAnswersTheRequestWithoutTouchingTheBuffer) {
    BinStreamCounter counter;
    unsigned char buffer[4] = {9, 9, 9, 9};
    EXPECT_EQ(counter.Read(buffer, 4), 4);
    for (unsigned char byte : buffer) EXPECT_EQ(byte, 9);
}

TEST(BinStreamCounter, TheCountKeepsTheLow32BitsOfEachLength) {
    BinStreamCounter counter;
    // Null is accepted because the data is not read; 0x100000005 loses its high part and leaves 5.
    counter.Write(nullptr, 0x100000005LL);
    EXPECT_EQ(counter.Size(), 5);
}

} // namespace
