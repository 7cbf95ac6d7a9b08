/*
 * Checks cHash, an index that keeps chains of entry numbers in two arrays: heads gives the first
 * entry for a key and links the next entry, with -1 as the end. Without allocated arrays both
 * pointers refer to the shared INVALID_INDEX, and the tests expect that state after Init, after
 * Free and after a failed Allocate. Further tests cover the keys, growth, and the spread figure
 * that rates how evenly the chains are filled.
 */
#include "framework/core/cHash.h"

#include "framework/core/CoreHooks.h"
#include "framework/core/ExMalloc.h"

#include "ChildProcess.h"

#include <gtest/gtest.h>

#include <string>

using comms::cHash;
using comms::cVec3;

namespace {

TEST(cHash, InitAllocatesNothing) {
    cHash h;
    h.Init(1024, 1024);
    EXPECT_EQ(h.heads, &cHash::INVALID_INDEX);
    EXPECT_EQ(h.links, &cHash::INVALID_INDEX);
    EXPECT_EQ(*h.heads, -1);
    EXPECT_EQ(h.keyMask, 1023);
    // An index combined with mask 0 becomes 0, the one slot that exists, and it reads as -1. After
    // Allocate the mask is -1, which leaves an index unchanged.
    EXPECT_EQ(h.accessMask, 0);
    EXPECT_EQ(h.linkGranularity, 1024);
    EXPECT_EQ(h.CalcSpread(), 100);
}

TEST(cHash, Keys) {
    cHash h(1024, 1024);
    // Each coordinate is cut toward zero before adding: 1 + 2 + 0 = 3. Rounding down would turn
    // -0.5 into -1 and give 2.
    EXPECT_EQ(h.GenerateKey(cVec3(1.9f, 2.9f, -0.5f)), 3);
    EXPECT_EQ(h.GenerateKey(cVec3(-1.5f, -2.5f, 0)), -3 & 1023);
    // Each character is multiplied by 119 plus its position. With true the text is lowered first,
    // so 'A' counts as 97. The sum 23303 is masked to 775.
    EXPECT_EQ(h.GenerateKey("Ab", true), (97 * 119 + 98 * 120) & 1023);
    EXPECT_EQ(h.GenerateKey("Ab", true), h.GenerateKey("ab", false));
    EXPECT_NE(h.GenerateKey("Ab", false), h.GenerateKey("ab", false));
    EXPECT_EQ(h.GenerateKey("\xE9", false), (-23 * 119) & 1023) << "characters are signed";
    EXPECT_EQ(h.GenerateKey(nullptr, true), 0);
}

TEST(cHash, AllocateFreeAndGrow) {
    cHash h;
    ASSERT_TRUE(h.Allocate(16, 1024));
    EXPECT_EQ(h.accessMask, -1);
    EXPECT_EQ(h.keyMask, 15);
    EXPECT_EQ(h.heads[15], -1);
    EXPECT_EQ(h.links[1023], -1);
    for (int i = 0; i < 1024; i++) h.links[i] = i + 1;
    ASSERT_TRUE(h.ResizeIndex(1500));
    // Sizes are rounded up to a multiple of the granularity 1024, so 1500 becomes 2048.
    EXPECT_EQ(h.linkCount, 2048);
    EXPECT_EQ(h.links[1023], 1024) << "old links kept";
    EXPECT_EQ(h.links[1024], -1);
    EXPECT_EQ(h.links[2047], -1);
    ASSERT_TRUE(h.ResizeIndex(100));
    EXPECT_EQ(h.linkCount, 2048) << "never shrinks";
    h.Free();
    EXPECT_EQ(h.heads, &cHash::INVALID_INDEX);
    EXPECT_EQ(h.accessMask, 0);
    // A second Free finds both pointers at the shared static value and must not release it.
    h.Free();

    cHash empty;
    ASSERT_TRUE(empty.ResizeIndex(3000));
    EXPECT_EQ(empty.linkCount, 3072);
    EXPECT_EQ(empty.links, &cHash::INVALID_INDEX) << "without arrays only the count grows";
}

TEST(cHash, SpreadMeasuresEvenness) {
    cHash h;
    ASSERT_TRUE(h.Allocate(4, 8));
    // Two entries per key: perfectly even.
    for (int k = 0; k < 4; k++) {
        // Chain k runs from entry 2k to 2k + 1 and ends there, because Allocate filled the links
        // with -1.
        h.heads[k] = 2 * k;
        h.links[2 * k] = 2 * k + 1;
    }
    EXPECT_EQ(h.CalcSpread(), 100);
    // Everything in one chain.
    for (int k = 0; k < 4; k++) h.heads[k] = -1;
    h.heads[0] = 0;
    for (int i = 0; i < 8; i++) h.links[i] = i + 1 < 8 ? i + 1 : -1;
    EXPECT_EQ(h.CalcSpread(), 0);

    cHash big;
    ASSERT_TRUE(big.Allocate(16, 32));
    big.heads[0] = 0;
    for (int i = 0; i < 32; i++) big.links[i] = i + 1 < 32 ? i + 1 : -1;
    // The average is 2 per key. Counting only what exceeds a difference of 1, the chain of 32 adds
    // 29 and the 15 empty keys add 1 each, 44 in all, so the result is 100 - 137 = -37.
    EXPECT_EQ(big.CalcSpread(), 100 - 44 * 100 / 32) << "extreme clustering goes negative";

    cHash one;
    ASSERT_TRUE(one.Allocate(4, 4));
    one.heads[2] = 3;
    EXPECT_EQ(one.CalcSpread(), 100) << "a single entry";
}

TEST(cHash, SpreadOfADamagedTableEnds) {
    cHash h;
    ASSERT_TRUE(h.Allocate(4, 8));
    h.heads[0] = 0;
    h.links[0] = 1;
    h.links[1] = 0;  // a cycle
    h.heads[1] = 5;
    h.links[5] = 4000;  // beyond the slots
    // The walk has to be bounded and must not follow an index beyond the 8 slots. Only an upper
    // limit is checked, as a damaged table has no exact spread.
    const int spread = h.CalcSpread();
    EXPECT_LE(spread, 100);
}

TEST(cHash, AllocationFailureLeavesNoArrays) {
    // The hooks are global, so they are replaced in a child process and the other tests keep
    // theirs. The returned text names the first step that went wrong.
    RunInChild([]() -> std::string {
        comms::cCoreHooks::Log = [](const char*) {};
        cHash h;
        if (!h.Allocate(16, 64)) return "first allocation failed";
        for (int i = 0; i < 64; i++) h.links[i] = i;
        // Requests above 256 bytes now fail. Growing to hold 5000 links needs far more, and the
        // old links must still be in place afterwards.
        ExMallocFail = [](int size) { return size > 64 * 4; };
        if (h.ResizeIndex(5000)) return "ResizeIndex reported success without memory";
        if (h.linkCount != 64 || h.links[63] != 63) return "ResizeIndex changed the table";
        ExMallocFail = [](int) { return true; };
        // This call starts with live arrays. When it fails, the table must be back at the shared
        // empty state and not point to released memory.
        if (h.Allocate(16, 64)) return "Allocate reported success without memory";
        ExMallocFail = nullptr;
        if (h.heads != &cHash::INVALID_INDEX || h.links != &cHash::INVALID_INDEX || h.accessMask != 0)
            return "a failed Allocate left arrays behind";
        if (h.CalcSpread() != 100) return "spread of an empty table";
        return "";
    });
}

} // namespace
