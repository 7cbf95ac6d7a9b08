#include "framework/core/cPool.h"

#include "framework/core/CoreHooks.h"
#include "framework/core/ExMalloc.h"
#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using comms::COMMS_POOL;
using comms::cPool;

// Takes every free block of a class so that the next request must carve a new chunk.
std::vector<unsigned char*> Drain(int size) {
    std::vector<unsigned char*> taken;
    while (true) {
        comms::COMMS_POOL_MUTEX.Lock();
        int left = 0;
        for (const comms::cPoolClass& c : COMMS_POOL) {
            if (size <= c.BlockSize) { left = c.FreeBlocks.Count; break; }
        }
        comms::COMMS_POOL_MUTEX.Unlock();
        if (left == 0) return taken;
        taken.push_back(cPool::Alloc(size));
    }
}

void GiveBack(const std::vector<unsigned char*>& blocks, int size) {
    for (unsigned char* b : blocks) cPool::Free(b, size);
}

TEST(cPool, NonPositiveSizesGiveNull) {
    EXPECT_EQ(cPool::Alloc(0), nullptr);
    EXPECT_EQ(cPool::Alloc(-5), nullptr);
    cPool::Free(nullptr, 16);  // ignored, like a null heap block
    cPool::Free(nullptr, 500);
}

TEST(cPool, SizesChooseTheirClass) {
    struct Case { int size; int blockSize; } cases[] = {
        {1, 8}, {8, 8}, {9, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 64}, {64, 64}, {65, 128}, {128, 128}};
    for (const Case& c : cases) {
        unsigned char* block = cPool::Alloc(c.size);
        ASSERT_NE(block, nullptr) << c.size;
        std::memset(block, 0xAB, c.size);
        cPool::Free(block, c.size);
        // The freed block sits on top of its class's free list.
        const comms::cPoolClass* owner = nullptr;
        for (const comms::cPoolClass& pc : COMMS_POOL) {
            if (pc.FreeBlocks.Count > 0 && pc.FreeBlocks.Array[pc.FreeBlocks.Count - 1] == block) owner = &pc;
        }
        ASSERT_NE(owner, nullptr) << c.size;
        EXPECT_EQ(owner->BlockSize, c.blockSize) << c.size;
    }
}

TEST(cPool, FreedBlockIsTheNextOneHandedOutInItsClass) {
    unsigned char* b = cPool::Alloc(20);
    cPool::Free(b, 20);
    for (int size : {17, 25, 32}) {
        unsigned char* again = cPool::Alloc(size);
        EXPECT_EQ(again, b) << size;
        cPool::Free(again, size);
    }
}

TEST(cPool, FreshChunkHandsOutItsHighestBlockFirst) {
    for (int size : {8, 128}) {
        std::vector<unsigned char*> taken = Drain(size);
        unsigned char* first = cPool::Alloc(size);
        unsigned char* second = cPool::Alloc(size);
        const comms::cPoolClass& c = size == 8 ? COMMS_POOL[0] : COMMS_POOL[4];
        unsigned char* chunk = c.Chunks.Array[c.Chunks.Count - 1];
        EXPECT_EQ(c.BlocksPerChunk, 512);
        EXPECT_EQ(first, chunk + 511 * size) << size;   // 8: chunk start + 4,088
        EXPECT_EQ(second, chunk + 510 * size) << size;  // 8: chunk start + 4,080
        EXPECT_EQ(c.FreeBlocks.Count, 510) << size;
        cPool::Free(first, size);
        cPool::Free(second, size);
        GiveBack(taken, size);
    }
}

TEST(cPool, LargeRequestsComeFromTheHeap) {
    int before = PtrCount;
    unsigned char* block = cPool::Alloc(129);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(PtrCount, before + 1);
    std::memset(block, 1, 129);
    cPool::Free(block, 129);
    EXPECT_EQ(PtrCount, before);
}

// Allocating under the pool's lock would dead-lock the out-of-memory path, which may come back
// into the pool on the same thread.
TEST(cPool, NeverAllocatesWhileHoldingItsLock) {
    static std::atomic<int> lockedRequests{0};
    lockedRequests = 0;
    ExMallocFail = [](int) {
        if (comms::COMMS_POOL_MUTEX.IsLocked()) ++lockedRequests;
        return false;
    };
    // New chunks and growth of the chunk and free lists in every class.
    std::vector<std::vector<unsigned char*>> taken;
    for (int size : {8, 16, 32, 64, 128}) {
        std::vector<unsigned char*> blocks = Drain(size);
        for (int i = 0; i < 1100; ++i) blocks.push_back(cPool::Alloc(size));
        GiveBack(blocks, size);
    }
    ExMallocFail = nullptr;
    EXPECT_EQ(lockedRequests, 0);
}

TEST(cPoolOutOfMemory, WarningThatUsesThePoolDoesNotDeadlock) {
    RunInChild([] {
        Drain(32);
        ExMallocFail = [](int size) { return size == 32 * 512 || size == 32; };
        // The log of the out-of-memory path builds texts from pooled blocks of another class.
        comms::cCoreHooks::Log = [](const char*) { cPool::Free(cPool::Alloc(60), 60); };
        unsigned char* block = cPool::Alloc(20);
        return block == nullptr ? std::string() : std::string("the request was served");
    });
}

TEST(cPoolOutOfMemory, HeapFallbackBlockCanRejoinItsClass) {
    RunInChild([] {
        comms::cCoreHooks::Log = [](const char*) {};
        Drain(32);
        static int fallbackSize = 0;
        ExMallocFail = [](int size) {
            if (size == 32 * 512) return true;  // no new chunk
            fallbackSize = size;
            return false;
        };
        unsigned char* block = cPool::Alloc(20);
        ExMallocFail = nullptr;
        if (block == nullptr) return std::string("no fallback block");
        // Freed with size 20 it joins the 32-byte class, so it must hold 32 bytes.
        if (fallbackSize != 32) return "fallback of " + std::to_string(fallbackSize) + " bytes";
        cPool::Free(block, 20);
        unsigned char* again = cPool::Alloc(32);
        std::memset(again, 0x5A, 32);
        return again == block ? std::string() : std::string("the block did not rejoin its class");
    });
}

TEST(cPool, ThreadsNeverShareABlock) {
    constexpr int kThreads = 8;
    constexpr int kRounds = 2000;
    std::atomic<int> clashes{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t, &clashes] {
            unsigned char* mine[16];
            for (int round = 0; round < kRounds; ++round) {
                int size = 1 + (round * 7 + t) % 140;
                for (unsigned char*& b : mine) {
                    b = cPool::Alloc(size);
                    std::memset(b, t, size);
                }
                for (unsigned char* b : mine) {
                    for (int i = 0; i < size; ++i) {
                        if (b[i] != t) { ++clashes; break; }
                    }
                    cPool::Free(b, size);
                }
            }
        });
    }
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(clashes, 0);
    EXPECT_FALSE(comms::COMMS_POOL_MUTEX.IsLocked());
}

} // namespace
