// The unlimited bit set: reads beyond the end, growth, and its stored form through a byte
// stream with the class engine's typed helpers.
#include "framework/core/UnlimitedBitset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// An in-memory stream with the operations the bit set uses.
struct ByteStream {
    std::vector<unsigned char> bytes;
    size_t readPos = 0;

    void Write(const void* data, long long length) {
        const unsigned char* p = static_cast<const unsigned char*>(data);
        bytes.insert(bytes.end(), p, p + length);
    }
    // A short read is not an error: it copies what is left and returns that number of bytes.
    long long Read(void* data, long long length) {
        const long long n = std::min<long long>(length, static_cast<long long>(bytes.size() - readPos));
        std::memcpy(data, bytes.data() + readPos, static_cast<size_t>(n));
        readPos += static_cast<size_t>(n);
        return n;
    }
    void WriteDWORD(unsigned v) {
        // The bytes are split by shifts, lowest first, so the stored form does not depend on the
        // host's byte order.
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        Write(b, 4);
    }
    unsigned ReadDWORD() {
        // Bytes the stream cannot supply stay 0, so a count cut off after {2, 0} still reads as 2.
        unsigned char b[4] = {0, 0, 0, 0};
        Read(b, 4);
        // The top byte is made unsigned before the shift, since a value of 0x80 or more shifted by
        // 24 does not fit a signed int.
        return b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<unsigned>(b[3]) << 24);
    }
    long long BytesLeft() { return static_cast<long long>(bytes.size() - readPos); }
};

TEST(UnlimitedBitset, FreshAndClearedSetsReadFalseEverywhere) {
    UnlimitedBitset bits;
    // Reads at negative indices and far beyond the end return false instead of failing.
    for (int i : {-5, -1, 0, 31, 32, 1000000}) EXPECT_FALSE(bits.get(i)) << i;
    bits.set(70, true);
    EXPECT_TRUE(bits.get(70));
    bits.clear();
    EXPECT_EQ(bits.GetWordCount(), 0);
    for (int i : {-1, 0, 70, 1000000}) EXPECT_FALSE(bits.get(i)) << i;
    bits.set(3, true);
    EXPECT_FALSE(bits.get(70)) << "a cleared set reuses its words as zeros";
}

TEST(UnlimitedBitset, SettingGrowsTheWordsAndKeepsOtherBits) {
    UnlimitedBitset bits;
    bits.set(0, true);
    EXPECT_EQ(bits.GetWordCount(), 1);
    EXPECT_EQ(bits.GetWord(0), 1u);
    EXPECT_EQ(bits.GetCapacity(), 33) << "needed 1 + half of 0 + 32";
    // Bit 33 is bit 1 of word 1, so that word becomes 2. The second word fits the capacity of 33
    // already reserved.
    bits.set(33, true);
    EXPECT_EQ(bits.GetWordCount(), 2);
    EXPECT_EQ(bits.GetWord(1), 2u);
    bits.set(0, false);
    EXPECT_FALSE(bits.get(0));
    EXPECT_TRUE(bits.get(33));
    // A negative index is ignored and must not change the word count.
    bits.set(-1, true);
    EXPECT_EQ(bits.GetWordCount(), 2);
    // Bit 1280 lies in word 40 and needs 41 words, more than the capacity of 33, so the words have
    // to move.
    bits.set(40 * 32, true);
    EXPECT_TRUE(bits.get(40 * 32));
    EXPECT_TRUE(bits.get(33)) << "words survive a reallocation";
}

TEST(UnlimitedBitset, ClearingBeyondTheEndGrowsWithZeros) {
    UnlimitedBitset bits;
    // Writing false grows the set just as writing true does: bit 100 lies in word 3, which makes 4
    // words.
    bits.set(100, false);
    EXPECT_EQ(bits.GetWordCount(), 4);
    for (int i = 0; i < 128; ++i) ASSERT_FALSE(bits.get(i)) << i;
}

TEST(UnlimitedBitset, StoredFormIsTheCountAndTheWords) {
    UnlimitedBitset bits;
    bits.set(0, true);
    bits.set(33, true);
    ByteStream stream;
    bits.Store(stream);
    // A four-byte count of 2, then word 0 with value 1 and word 1 with value 2, each lowest byte
    // first.
    const std::vector<unsigned char> expected = {2, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0};
    EXPECT_EQ(stream.bytes, expected);

    ByteStream emptyStream;
    bits.clear();
    bits.Store(emptyStream);
    // An empty set is stored as a zero count alone.
    EXPECT_EQ(emptyStream.bytes, std::vector<unsigned char>(4, 0));
}

TEST(UnlimitedBitset, RestoreReplacesEveryEarlierBit) {
    UnlimitedBitset source;
    source.set(5, true);
    source.set(40, true);
    ByteStream stream;
    source.Store(stream);

    UnlimitedBitset target;
    target.set(6, true);
    // Bit 500 lies in word 15, so the target starts out longer than the two stored words and must
    // shrink to them.
    target.set(500, true);
    ASSERT_TRUE(target.Restore(stream));
    EXPECT_EQ(target.GetWordCount(), 2);
    EXPECT_TRUE(target.get(5));
    EXPECT_TRUE(target.get(40));
    EXPECT_FALSE(target.get(6));
    EXPECT_FALSE(target.get(500)) << "bits beyond the restored words read 0";
}

TEST(UnlimitedBitset, RestoreRejectsCountsTheStreamCannotHold) {
    struct Case {
        const char* what;
        std::vector<unsigned char> bytes;
    };
    // The first case claims 3 words, 12 bytes, with only 8 left. The huge count is 0x40000000
    // words, whose byte size wraps to 0 in 32 bits, so the check must not multiply in that width.
    const Case cases[] = {
        {"more words than bytes", {3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0}},
        {"negative count", {0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0}},
        {"huge count", {0, 0, 0, 0x40}},
        {"cut-off count", {2, 0}},
    };
    for (const Case& c : cases) {
        UnlimitedBitset bits;
        // The bit set beforehand shows that a refused restore leaves the set empty instead of
        // keeping its old content.
        bits.set(3, true);
        ByteStream stream;
        stream.bytes = c.bytes;
        EXPECT_FALSE(bits.Restore(stream)) << c.what;
        EXPECT_EQ(bits.GetWordCount(), 0) << c.what;
        EXPECT_FALSE(bits.get(3)) << c.what;
    }
}

} // namespace
