/*
 * Checks the small-block allocator from the outside in: TotalPool picks a pool by size or falls
 * back to the heap, std_OnePoolType cuts chunks of 256 equal blocks and keeps the free ones in a
 * list, and set_of_int is a container that grows on top of them. Blocks carry a tag in their first
 * four bytes, one value when handed out and another when freed, which the tests read to see the
 * state of a block. KillDirtyGarbage gives chunks back once their blocks are all free.
 */
#include "ClassEngine/reflection/TotalPool.h"
#include "ClassEngine/reflection/set_of_int.h"
#include "framework/core/ExMalloc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Copies the word out instead of casting the pointer, which avoids alignment and aliasing trouble.
std::uint32_t TagOf(const void* block) {
    std::uint32_t tag;
    std::memcpy(&tag, block, sizeof tag);
    return tag;
}

bool InChunk(const std_OnePoolType& pool, const void* block) {
    const unsigned char* bytes = static_cast<const unsigned char*>(block);
    for (int c = 0; c < pool.GetChunkCount(); ++c) {
        const unsigned char* chunk = pool.GetChunk(c);
        if (bytes >= chunk && bytes < chunk + pool.GetQuantSize() * std_OnePoolType::kBlocksPerChunk) return true;
    }
    return false;
}

// Fails every request of exactly this many bytes while installed.
int g_failSize = -1;
// The lambda captures nothing, so the size travels through g_failSize. Keep the object in a small
// scope: its destructor lets allocations succeed again.
struct FailAllocations {
    explicit FailAllocations(int size) {
        g_failSize = size;
        ExMallocFail = [](int n) { return n == g_failSize; };
    }
    ~FailAllocations() { ExMallocFail = nullptr; }
};

TEST(TotalPool, SizesChooseThePoolOrTheHeap) {
    TotalPool pool;
    EXPECT_EQ(pool.Allocate(0), nullptr);
    // A quantum of 0 stands for the heap. A negative size still gets a block from the smallest
    // pool, whereas size 0 gets null.
    struct Case { int size; int quantum; } cases[] = {
        {1, 8}, {8, 8}, {-5, 8}, {9, 16}, {16, 16}, {17, 32}, {64, 64}, {65, 128}, {128, 128}, {129, 0}};
    for (const Case& c : cases) {
        unsigned char* block = pool.Allocate(c.size);
        ASSERT_NE(block, nullptr) << c.size;
        std_OnePoolType* owner = pool.PoolFor(c.size);
        if (c.quantum == 0) {
            EXPECT_EQ(owner, nullptr) << c.size;
        } else {
            ASSERT_NE(owner, nullptr) << c.size;
            EXPECT_EQ(owner->GetQuantSize(), c.quantum) << c.size;
            EXPECT_TRUE(InChunk(*owner, block)) << c.size;
            EXPECT_EQ(TagOf(block), kPoolTagFood);
        }
        // The size must match the allocation, because it decides which pool takes the block back.
        pool.Free(block, c.size);
    }
}

TEST(TotalPool, ReallocKeepsTheBlockWithinOnePoolAndMovesAcrossPools) {
    TotalPool pool;
    unsigned char* block = pool.Allocate(10);
    // Ten bytes were asked for, but the block is 16 bytes long, so filling it whole stays inside.
    std::memcpy(block, "0123456789ABCDEF", 16);
    EXPECT_EQ(pool.Realloc(block, 10, 16), block);

    unsigned char* moved = pool.Realloc(block, 16, 17);
    ASSERT_NE(moved, block);
    EXPECT_TRUE(InChunk(*pool.PoolFor(32), moved));
    EXPECT_EQ(std::memcmp(moved, "0123456789ABCDEF", 16), 0);
    // The old block went back to the 16-byte pool and is handed out next.
    EXPECT_EQ(pool.Allocate(16), block);

    // The old size may be given as 32 although 17 was asked for: both lead to the same pool.
    unsigned char* big = pool.Realloc(moved, 32, 200);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(std::memcmp(big, "0123456789ABCDEF", 16), 0);
    unsigned char* bigger = pool.Realloc(big, 200, 300);
    ASSERT_NE(bigger, nullptr);
    EXPECT_NE(bigger, big);  // heap blocks always move
    EXPECT_EQ(std::memcmp(bigger, "0123456789ABCDEF", 16), 0);
    EXPECT_EQ(pool.Realloc(bigger, 300, 0), nullptr);
}

TEST(TotalPool, ReallocOutOfMemoryKeepsTheOldBlock) {
    TotalPool pool;
    unsigned char* block = pool.Allocate(200);
    std::memcpy(block, "kept", 5);
    {
        // Only the request for 400 bytes fails. The caller still owns the old block afterwards and
        // has to free it.
        FailAllocations fail(400);
        EXPECT_EQ(pool.Realloc(block, 200, 400), nullptr);
    }
    EXPECT_STREQ(reinterpret_cast<char*>(block), "kept");
    pool.Free(block, 200);
}

TEST(OnePool, FreshChunkHandsOutItsHighestBlockAndReusesTheLastFreed) {
    std_OnePoolType pool;
    pool.SetQuantSize(8);
    unsigned char* first = pool.Allocate();
    ASSERT_EQ(pool.GetChunkCount(), 1);
    // Blocks enter the free list from the lowest address up and leave it from the end, so the
    // first one out is number 255, at offset 2040.
    EXPECT_EQ(first, pool.GetChunk(0) + 255 * 8);
    EXPECT_EQ(pool.Allocate(), pool.GetChunk(0) + 254 * 8);
    pool.Free(first);
    EXPECT_EQ(TagOf(first), kPoolTagBaad);
    EXPECT_EQ(pool.Allocate(), first);
    EXPECT_EQ(TagOf(first), kPoolTagFood);
    pool.Free(nullptr);
    EXPECT_EQ(pool.GetFreeCount(), 254);
}

TEST(OnePool, MemoryUsedCountsChunksAndListSlots) {
    std_OnePoolType pool;
    pool.SetQuantSize(16);
    EXPECT_EQ(pool.GetMemoryUsed(), 0);
    pool.Allocate();
    // 256 blocks pushed one by one: free-list capacities 16, 39, 73, 124, 201, 316.
    EXPECT_EQ(pool.GetMemoryUsed(), 16 * 256 + 8 * 316 + 8 * 16);
}

TEST(OnePool, SetQuantSize2OnlyChangesAnUnusedPool) {
    std_OnePoolType pool;
    pool.SetQuantSize2(32);
    EXPECT_EQ(pool.GetQuantSize(), 32);
    pool.Allocate();
    // Ignored, since a chunk has already been cut into blocks of 32. SetQuantSize below does
    // change the size, but drops the chunks and the free list with it.
    pool.SetQuantSize2(64);
    EXPECT_EQ(pool.GetQuantSize(), 32);
    pool.SetQuantSize(64);
    EXPECT_EQ(pool.GetQuantSize(), 64);
    EXPECT_EQ(pool.GetChunkCount(), 0);
    EXPECT_EQ(pool.GetFreeCount(), 0);
}

TEST(OnePool, AllocateFailsCleanlyWithoutMemory) {
    std_OnePoolType pool;
    pool.SetQuantSize(24);
    {
        // 6144 bytes is the size of a whole chunk, so it is the chunk request that fails. No
        // half-made chunk may stay behind, and the next call must work.
        FailAllocations fail(24 * 256);
        EXPECT_EQ(pool.Allocate(), nullptr);
    }
    EXPECT_EQ(pool.GetChunkCount(), 0);
    EXPECT_EQ(pool.GetFreeCount(), 0);
    EXPECT_NE(pool.Allocate(), nullptr);

    std_OnePoolType unset;
    EXPECT_EQ(unset.Allocate(), nullptr);  // no block size given yet
}

class GarbageTest : public ::testing::Test {
protected:
    void SetUp() override {
        pool.SetQuantSize(8);
        for (int i = 0; i < 2 * 256; ++i) blocks.push_back(pool.Allocate());
        ASSERT_EQ(pool.GetChunkCount(), 2);
    }
    // The first chunk is used up before the second is taken: blocks[0..255] are its blocks.
    std_OnePoolType pool;
    std::vector<unsigned char*> blocks;
};

TEST_F(GarbageTest, ReleasesAChunkWhoseBlocksAreAllFree) {
    unsigned char* secondChunk = pool.GetChunk(1);
    for (int i = 0; i < 256; ++i) pool.Free(blocks[i]);
    pool.KillDirtyGarbage();
    ASSERT_EQ(pool.GetChunkCount(), 1);
    EXPECT_EQ(pool.GetChunk(0), secondChunk);
    // The 256 entries of the released chunk have to leave the free list too, or Allocate would
    // hand out memory already given back.
    EXPECT_EQ(pool.GetFreeCount(), 0);
    // The blocks still in use were not touched.
    for (int i = 256; i < 512; ++i) EXPECT_EQ(TagOf(blocks[i]), kPoolTagFood);
    // The free list holds no slots now and the chunk list has 2, so the sum is 2048 + 0 + 16 =
    // 2064.
    EXPECT_EQ(pool.GetMemoryUsed(), 8 * 256 + 8 * 0 + 8 * 2);
}

TEST_F(GarbageTest, KeepsAChunkWithOneBlockInUseEvenWhenItLooksLikeATag) {
    for (int i = 0; i < 256; ++i) {
        if (i != 7) pool.Free(blocks[i]);
    }
    // User data may equal a tag word by chance. Whether a block is free must therefore not be
    // decided by its first bytes alone, or a chunk still in use would be released.
    std::memcpy(blocks[7], "KOOB", 4);  // in memory order: the "BOOK" tag word
    EXPECT_EQ(TagOf(blocks[7]), PoolTag("BOOK"));
    pool.KillDirtyGarbage();
    EXPECT_EQ(pool.GetChunkCount(), 2);
    ASSERT_EQ(pool.GetFreeCount(), 255);
    EXPECT_EQ(pool.GetFreeBlock(0), blocks[0]);  // order kept
    // Block 7 is missing from the list, so from there on entry i is blocks[i + 1]: entry 254 is
    // blocks[255].
    EXPECT_EQ(pool.GetFreeBlock(254), blocks[255]);
    EXPECT_EQ(TagOf(pool.GetFreeBlock(100)), kPoolTagBaad);
    EXPECT_EQ(TagOf(blocks[7]), PoolTag("BOOK"));
}

TEST_F(GarbageTest, FreedChunksLeaveTheOthersUsable) {
    for (unsigned char* block : blocks) pool.Free(block);
    pool.KillDirtyGarbage();
    EXPECT_EQ(pool.GetChunkCount(), 0);
    EXPECT_EQ(pool.GetMemoryUsed(), 0);
    EXPECT_NE(pool.Allocate(), nullptr);
}

TEST(SetOfInt, KeepsDistinctValuesInInsertionOrder) {
    set_of_int set;
    set.add(5);
    set.add(3);
    set.add(5);
    ASSERT_EQ(set.count(), 2);
    EXPECT_EQ(set[0], 5);
    EXPECT_EQ(set[1], 3);
    set.del(7);
    EXPECT_EQ(set.count(), 2);
    set.del(5);
    ASSERT_EQ(set.count(), 1);
    EXPECT_EQ(set[0], 3);
    for (int v = 10; v < 60; ++v) set.add(v);  // grows through every pool and onto the heap
    ASSERT_EQ(set.count(), 51);
    set.del(30);
    EXPECT_EQ(set.find(30), -1);
    // With 3 at index 0, a value v stands at v - 9, so 30 was at 21. Removing it shifts the rest
    // down by one, which puts 31 at 21 and 59 at 49.
    EXPECT_EQ(set[21], 31);
    EXPECT_EQ(set[49], 59);
    set.del(3);
    EXPECT_EQ(set[0], 10);
    set.clear();
    EXPECT_EQ(set.count(), 0);
    set.add(1);
    EXPECT_EQ(set.find(1), 0);
}

} // namespace
