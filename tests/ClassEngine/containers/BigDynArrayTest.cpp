#include "ClassEngine/containers/BigDynArray.h"

#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

namespace {

using containers_test::AllocationFailure;
using Chunked = BigDynArray<int, 15, 1024>;

TEST(BigDynArray, GrowsByChunksThatNeverMove) {
    Chunked a;
    EXPECT_EQ(a.Add(0, 1), 0);
    EXPECT_EQ(a.NSlots, 512);  // the larger of 0 + 2 and 0 + 512
    EXPECT_EQ(a.MaxValues, 1024);
    EXPECT_NE(a.Chunks[0], nullptr);
    EXPECT_EQ(a.Chunks[1], nullptr);
    const int* first = &a[0];

    EXPECT_EQ(a.Add(1, 1022), 1022);  // elements 1 .. 1022
    EXPECT_EQ(a.MaxValues, 1024);
    EXPECT_EQ(a.Add(2, 1), 1023);  // the last slot of chunk 0 already brings chunk 1
    EXPECT_EQ(a.MaxValues, 2048);
    EXPECT_NE(a.Chunks[1], nullptr);
    EXPECT_EQ(a.Add(3, 1), 1024);
    EXPECT_EQ(&a[0], first);
    EXPECT_EQ(&a[1024], a.Chunks[1]);
    EXPECT_EQ(a[0], 0);
    EXPECT_EQ(a[1022], 1);
    EXPECT_EQ(a[1023], 2);
    EXPECT_EQ(a[1024], 3);
}

TEST(BigDynArray, TheTableGrowsByAtLeast512Slots) {
    Chunked a;
    EXPECT_EQ(a.Add(5, 510 * 1024), 510 * 1024 - 1);  // 511 chunks
    EXPECT_EQ(a.NSlots, 512);
    EXPECT_EQ(a.Add(6, 1024), 511 * 1024 - 1);  // its last element needs chunk 511: 512 chunks
    EXPECT_EQ(a.NSlots, 1024);
    EXPECT_EQ(a[510 * 1024 - 1], 5);
    EXPECT_EQ(a[511 * 1024 - 1], 6);
    a.Clear();
    EXPECT_EQ(a.Chunks, nullptr);
    EXPECT_EQ(a.NValues + a.MaxValues + a.NSlots, 0);
    EXPECT_EQ(a.Add(7, 1), 0);  // reusable after Clear
}

TEST(BigDynArray, AFailedChunkDropsTheWholeAppend) {
    Chunked a;
    a.Add(1, 1000);
    int result;
    {
        AllocationFailure failing;
        result = a.Add(2, 100);  // crosses into chunk 1, which cannot be had
    }
    EXPECT_EQ(result, -1);
    EXPECT_EQ(a.NValues, 1000);
    EXPECT_EQ(a.MaxValues, 1024);
    EXPECT_EQ(a[999], 1);
    EXPECT_EQ(a.Add(3, 100), 1099);  // and it goes on working
    EXPECT_EQ(a[1099], 3);
}

} // namespace
