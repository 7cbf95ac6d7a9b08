/*
 * Pins the growth arithmetic, editing operations, stream loading and failure behaviour of
 * DynArray, mostly with int elements and a slack of 15. Fill builds an array whose values equal
 * their indices, and Contents extracts the used part, so an expected result can be written as a
 * plain list. The tests read Values, NValues and MaxValues directly, because capacity and the
 * identity of the block are checked along with the contents. Failures are provoked inside an
 * AllocationFailure scope and examined after it has ended.
 */
#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"

#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

// Every operation, for a few element sizes.
template class DynArray<int, 15>;
template class DynArray<unsigned short, 15>;
template class DynArray<tri_DWORD, 15>;
template class DynArray<void*, 15>;

namespace {

using containers_test::AllocationFailure;
using containers_test::ByteStream;
using IntArray = DynArray<int, 15>;

// Copies the first NValues elements only, so spare capacity never enters a comparison. An array
// without storage gives an empty vector, since its count is 0.
std::vector<int> Contents(const IntArray& a) {
    return std::vector<int>(a.Values, a.Values + a.NValues);
}

// Appends 0 to n - 1 without clearing first. The value equals the index only when the array was
// empty.
void Fill(IntArray& a, int n) {
    for (int i = 0; i < n; ++i) a.Add(i);
}

// An append asks for room for count + 1, and a growth sets the capacity to that number plus half
// the old capacity plus 15. The first append gives 1 + 0 + 15 = 16. The 15th asks for 15, which is
// still below 16, while the 16th asks for 16 and triggers the next step.
TEST(DynArrayGrowth, AppendsGrowByHalfTheCapacityPlusTheSlack) {
    IntArray a;
    EXPECT_EQ(a.Values, nullptr);
    std::vector<int> capacities;  // capacity after each of the first 40 appends
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(a.Add(i * 3), i);
        capacities.push_back(a.MaxValues);
    }
    EXPECT_EQ(capacities[0], 16);   // the first append allocates 16
    EXPECT_EQ(capacities[14], 16);  // the 15th still fits
    EXPECT_EQ(capacities[15], 39);  // the 16th: 16 + 8 + 15
    EXPECT_EQ(capacities[37], 39);
    EXPECT_EQ(capacities[38], 39 + 19 + 15);  // the 39th: index 39 reaches 39
    for (int i = 0; i < 40; ++i) EXPECT_EQ(a[i], i * 3);
}

// Capacity must be strictly greater than n, otherwise it becomes n + capacity / 2 + 15 with
// integer division. From 15, a request for 100 gives 100 + 7 + 15 = 122.
TEST(DynArrayGrowth, CheckMakesRoomForTheIndex) {
    struct Case {
        int startCapacity;  // reached with Check(start - 15) on an empty array, 0 for none
        int n;
        int expected;
    };
    const Case cases[] = {
        {0, 0, 15},    // from empty: n + 15
        {0, -3, 0},    // no index to make room for
        {15, 14, 15},  // capacity > n: nothing
        {15, 15, 37},  // 15 + 7 + 15
        {15, 100, 122},
    };
    for (const Case& c : cases) {
        IntArray a;
        if (c.startCapacity > 0) {
            ASSERT_TRUE(a.Check(c.startCapacity - 15));
        }
        // The expected values depend on the old capacity through its half, so a wrong start ends
        // the test here.
        ASSERT_EQ(a.MaxValues, c.startCapacity);
        EXPECT_TRUE(a.Check(c.n));
        EXPECT_EQ(a.MaxValues, c.expected) << "start " << c.startCapacity << ", n " << c.n;
    }
}

// The result is the count after the append minus one. Zero copies into an empty array therefore
// give -1, the same value that a failed append returns.
TEST(DynArrayGrowth, AddingCopiesReturnsTheLastIndex) {
    IntArray a;
    EXPECT_EQ(a.Add(7, 0), -1);  // nothing appended, yet room for 15 is made
    EXPECT_EQ(a.MaxValues, 15);
    EXPECT_EQ(a.Add(7, 3), 2);
    const int more[] = {1, 2};
    EXPECT_TRUE(a.AddValues(more, 2));
    // A negative count is refused and leaves the contents alone.
    EXPECT_FALSE(a.AddValues(more, -1));
    EXPECT_EQ(Contents(a), (std::vector<int>{7, 7, 7, 1, 2}));
}

// The source lies in the array's own block, so it has to survive the move to a larger one. The
// first append grows to 39 and the second to 46 + 19 + 15 = 80; the last one needs 56 and fits.
TEST(DynArrayGrowth, AnElementOfTheArrayCanBeAppendedWhileItGrows) {
    IntArray a;
    Fill(a, 15);  // full: the next append moves the storage
    // One slot is still free, yet the next append grows, because count + 1 = 16 is not below the
    // capacity.
    ASSERT_EQ(a.MaxValues, 16);
    a.Add(a[3]);
    a.Add(a[4], 30);
    a.AddValues(a.Values, 10);
    EXPECT_EQ(a[15], 3);
    EXPECT_EQ(a[45], 4);
    EXPECT_EQ(a[46], 0);
    EXPECT_EQ(a[55], 9);
    EXPECT_EQ(a.NValues, 56);
}

TEST(DynArrayEditing, InsertAcceptsIndicesUpToTheCount) {
    IntArray a;
    Fill(a, 3);
    EXPECT_TRUE(a.Insert(0, 9));
    EXPECT_TRUE(a.Insert(4, 8));  // at the count: appends
    EXPECT_FALSE(a.Insert(6, 1));
    EXPECT_FALSE(a.Insert(-1, 1));
    // The array is 9, 0, 1, 2, 8 here, and a[4] is 8. Once the tail has shifted, index 4 holds 2,
    // so the value must be taken before the shift.
    EXPECT_TRUE(a.Insert(2, a[4]));  // an element that the insertion shifts
    EXPECT_EQ(Contents(a), (std::vector<int>{9, 0, 8, 1, 2, 8}));
}

// Only the overlap of i to i + n - 1 with the valid indices is removed. Del(-2, 5) covers -2 to 2
// and so removes 0, 1 and 2, while Del(-5, 3) ends before index 0 and removes nothing. With i = 1
// and n = INT_MAX the sum i + n does not fit an int, so the clipping must not depend on it.
TEST(DynArrayEditing, DelClipsItsRangeToTheArray) {
    struct Case {
        int i, n;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {-2, 5, {3, 4, 5, 6, 7, 8, 9}},
        {8, 5, {0, 1, 2, 3, 4, 5, 6, 7}},
        {10, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {3, 2, {0, 1, 2, 5, 6, 7, 8, 9}},
        {4, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {-5, 3, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {1, INT_MAX, {0}},
    };
    for (const Case& c : cases) {
        IntArray a;
        Fill(a, 10);
        const int capacity = a.MaxValues;
        a.Del(c.i, c.n);
        EXPECT_EQ(Contents(a), c.expected) << "Del(" << c.i << ", " << c.n << ")";
        // Deleting never shrinks the storage.
        EXPECT_EQ(a.MaxValues, capacity);
    }
}

TEST(DynArrayEditing, SearchesCompareBytes) {
    IntArray a;
    EXPECT_EQ(a.find(5), -1);
    EXPECT_TRUE(a.AddOnce(5));
    EXPECT_TRUE(a.AddOnce(6));
    EXPECT_FALSE(a.AddOnce(5));
    EXPECT_EQ(Contents(a), (std::vector<int>{5, 6}));
    EXPECT_EQ(a.find(6), 1);

    // Floats are compared as bytes: -0.0 is not 0.0.
    DynArray<float, 15> f;
    f.Add(0.0f);
    EXPECT_EQ(f.find(-0.0f), -1);
}

TEST(DynArrayEditing, EndAndPopBackWorkOnTheLastElement) {
    IntArray a;
    EXPECT_EQ(a.End(), nullptr);
    EXPECT_EQ(a.pop_back(), 0);  // an empty array stays empty
    EXPECT_EQ(a.NValues, 0);
    Fill(a, 3);
    EXPECT_EQ(*a.End(), 2);
    EXPECT_EQ(a.pop_back(), 2);
    EXPECT_EQ(a.pop_back(), 1);
    EXPECT_EQ(Contents(a), (std::vector<int>{0}));
    a.Clear();
    EXPECT_EQ(a.Values, nullptr);
    EXPECT_EQ(a.MaxValues, 0);
    Fill(a, 2);  // reusable after Clear
    EXPECT_EQ(Contents(a), (std::vector<int>{0, 1}));
}

TEST(DynArrayEditing, CopyArrayToReusesALargeEnoughDestination) {
    IntArray source, small, large;
    Fill(source, 20);
    Fill(small, 2);
    // Gives a capacity of 115, well above the 20 elements to be copied, so the block can stay.
    ASSERT_TRUE(large.Check(100));
    const int* storage = large.Values;
    const int capacity = large.MaxValues;

    EXPECT_TRUE(source.CopyArrayTo(large));
    EXPECT_EQ(large.Values, storage);
    EXPECT_EQ(large.MaxValues, capacity);
    EXPECT_EQ(Contents(large), Contents(source));

    EXPECT_TRUE(source.CopyArrayTo(small));
    // The destination had 16 slots from its two appends, hence the half of 16.
    EXPECT_EQ(small.MaxValues, 20 + 16 / 2 + 15);
    EXPECT_EQ(Contents(small), Contents(source));
}

TEST(DynArrayFromBS, ReadsTheElementsInOneCall) {
    ByteStream s = ByteStream::Of(std::vector<int>{4, 5, 6, 7});
    IntArray a;
    Fill(a, 30);
    // The result counts bytes, not elements: 3 x 4 = 12. The fourth int stays in the stream.
    EXPECT_EQ(a.FromBS(s, 3), 12);
    EXPECT_EQ(Contents(a), (std::vector<int>{4, 5, 6}));
    // The 30 old elements had a larger block; the new capacity is computed as if from empty.
    EXPECT_EQ(a.MaxValues, 3 + 15);
    EXPECT_EQ(s.Reads(), 1);
    EXPECT_EQ(s.GetReadPos(), 12);
}

// Only whole elements count. With 3 extra bytes the stream holds 11, of which 8 are reported.
// Counts of zero or below still replace the old contents with nothing.
TEST(DynArrayFromBS, AShortStreamLeavesTheWholeElementsItDelivered) {
    struct Case {
        int claimed;
        std::size_t extraBytes;  // bytes of a partial element after the two whole ones
        int expectedBytes;
        std::vector<int> expected;
    };
    const Case cases[] = {
        {5, 0, 8, {1, 2}},
        {5, 3, 8, {1, 2}},
        {INT_MAX, 0, 8, {1, 2}},  // a hostile count allocates for what is there, not for it
        {0, 0, 0, {}},
        {-4, 0, 0, {}},
    };
    for (const Case& c : cases) {
        ByteStream s = ByteStream::Of(std::vector<int>{1, 2}, c.extraBytes);
        IntArray a;
        Fill(a, 3);
        EXPECT_EQ(a.FromBS(s, c.claimed), c.expectedBytes) << "claimed " << c.claimed;
        EXPECT_EQ(Contents(a), c.expected) << "claimed " << c.claimed;
        EXPECT_LE(a.MaxValues, 2 + 15);
    }
}

// Results go into locals and are checked after the scope, because the helper makes the global
// allocator fail and the expected vector needs memory itself.
TEST(DynArrayFailure, AFailedAllocationKeepsTheContents) {
    IntArray a;
    Fill(a, 15);  // full: every operation below needs a new block
    ByteStream s = ByteStream::Of(std::vector<int>{9, 9, 9});
    IntArray copy;
    int added, addedCopies;
    bool valuesAdded, inserted, checked, copied;
    int read;
    {
        AllocationFailure failing;
        added = a.Add(99);
        addedCopies = a.Add(99, 4);
        valuesAdded = a.AddValues(a.Values, 3);
        inserted = a.Insert(0, 99);
        checked = a.Check(40);
        copied = a.CopyArrayTo(copy);
        read = a.FromBS(s, 3);
    }
    EXPECT_EQ(added, -1);
    EXPECT_EQ(addedCopies, -1);
    EXPECT_FALSE(valuesAdded);
    EXPECT_FALSE(inserted);
    EXPECT_FALSE(checked);
    EXPECT_FALSE(copied);
    EXPECT_EQ(read, 0);
    // Memory is obtained before anything is read, so the stream has not advanced.
    EXPECT_EQ(s.GetReadPos(), 0);
    EXPECT_EQ(a.MaxValues, 16);
    std::vector<int> expected;
    for (int i = 0; i < 15; ++i) expected.push_back(i);
    EXPECT_EQ(Contents(a), expected);
    EXPECT_EQ(copy.Values, nullptr);
    EXPECT_EQ(a.Add(15), 15);  // and it goes on working
}

// INT_MAX / 1024 is 2097151; with the slack that is 2097166 elements or 2147497984 bytes, just
// above INT_MAX.
TEST(DynArrayFailure, ACapacityBeyondTheByteRangeFailsWithoutAllocating) {
    struct Wide {
        char bytes[1024];
    };
    DynArray<Wide, 15> w;
    const int before = PtrCount.load();
    EXPECT_FALSE(w.Check(INT_MAX / 1024));  // (n + 15) x 1024 bytes does not fit 32 bits
    EXPECT_EQ(PtrCount.load(), before);
    EXPECT_EQ(w.Values, nullptr);
    IntArray a;
    Fill(a, 4);
    EXPECT_EQ(a.Add(1, INT_MAX), -1);  // count + n overflows
    EXPECT_EQ(a.NValues, 4);
}

} // namespace
