/*
 * Checks the list template's growth arithmetic, editing, copying, sorting, element equality and
 * behaviour when memory runs out. The int cases build a list, edit it and compare the live
 * elements through Contents, while m_Capacity and m_List are read directly to see whether the
 * array was replaced. Where copying matters the element type is Owned, which holds a heap int: two
 * elements sharing one pointer would change together or free it twice.
 */
#include "ClassEngine/containers/cList.h"
#include "framework/core/cStr.h"
#include "framework/core/cVec3.h"

#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

// Every operation, for lists of plain values and of objects with their own copy.
template class comms::cList<int>;
template class comms::cList<comms::cStr>;
template class comms::cList<comms::cVec3>;

namespace {

using comms::cList;
using containers_test::AllocationFailure;

// Copies just the first m_Count elements, so spare capacity never enters a comparison. An empty
// list without an array gives an empty vector.
std::vector<int> Contents(const cList<int>& l) { return std::vector<int>(l.m_List, l.m_List + l.m_Count); }

cList<int> ListOf(const std::vector<int>& values) {
    cList<int> l;
    for (int v : values) l.Add(v);
    return l;
}

// An element that owns memory, so that shallow copies or use after release show up.
struct Owned {
    int* value = nullptr;
    Owned() = default;
    explicit Owned(int v) : value(new int(v)) {}
    Owned(const Owned& o) : value(o.value ? new int(*o.value) : nullptr) {}
    // The self-assignment guard matters because the old int is deleted before the source is read.
    Owned& operator=(const Owned& o) {
        if (this != &o) {
            delete value;
            value = o.value ? new int(*o.value) : nullptr;
        }
        return *this;
    }
    ~Owned() { delete value; }
    // Compares the ints, not the pointers, and needs both sides to hold one: a default-constructed
    // Owned has a null value.
    bool operator==(const Owned& o) const { return *value == *o.value; }
};

// A larger array gets the needed count plus half the old capacity plus 32: 1 + 0 + 32 = 33 for the
// first element, 5 + 0 + 32 = 37 for the sized list. One slot stays spare, so the 33rd element
// already outgrows a capacity of 33.
TEST(cListGrowth, GrowsByHalfTheCapacityPlus32) {
    cList<int> l;
    EXPECT_EQ(l.Add(5, 1), 0);
    EXPECT_EQ(l.m_Capacity, 33);
    for (int i = 1; i < 32; ++i) l.Add(i);
    EXPECT_EQ(l.m_Capacity, 33);
    EXPECT_EQ(l.Add(32), 32);  // the 33rd append: 33 + 16 + 32
    EXPECT_EQ(l.m_Capacity, 81);
    EXPECT_EQ(l[0], 5);
    EXPECT_EQ(l[31], 31);

    // Add returns the index of the last element after the call: 33 elements and 3 more make 36,
    // hence 35, and adding zero copies gives 35 again.
    EXPECT_EQ(l.Add(7, 3), 35);
    EXPECT_EQ(l.Add(7, 0), 35);  // nothing appended
    EXPECT_EQ(l.Count(), 36);

    cList<int> sized(5);
    EXPECT_EQ(sized.Count(), 5);
    EXPECT_EQ(sized.m_Capacity, 37);
}

TEST(cListGrowth, ResizeSetsTheCapacityExactly) {
    cList<int> l = ListOf({1, 2, 3, 4, 5});
    EXPECT_TRUE(l.Resize(2));
    EXPECT_EQ(Contents(l), (std::vector<int>{1, 2}));
    EXPECT_EQ(l.m_Capacity, 2);
    EXPECT_TRUE(l.Resize(0));
    EXPECT_EQ(l.m_List, nullptr);
    EXPECT_EQ(l.m_Capacity + l.m_Count, 0);
    // SetCount grows by the usual rule, 3 + 0 + 32 = 35, whereas Resize takes its argument as the
    // exact capacity and cuts the count to fit.
    EXPECT_TRUE(l.SetCount(3));
    EXPECT_EQ(l.Count(), 3);
    EXPECT_EQ(l.m_Capacity, 35);
}

TEST(cListGrowth, ElementsOfTheListCanBeAddedWhileItGrows) {
    cList<Owned> l;
    for (int i = 0; i < 32; ++i) l.Add(Owned(i));
    ASSERT_EQ(l.m_Capacity, 33);              // full: each step below moves the array
    // The source range lies in the very array being replaced, so its elements must be copied
    // before that array is released.
    EXPECT_TRUE(l.AddRange(&l[0], 32));       // [0 .. 31, 0 .. 31]
    ASSERT_EQ(l.m_Capacity, 64 + 16 + 32);
    while (l.Count() + 1 < l.m_Capacity) l.Add(Owned(-1));
    // The loop stops at 111 elements in 112 slots, so this append needs a new array while its
    // argument still refers into the old one.
    EXPECT_EQ(l.Add(l[2]), 111);
    EXPECT_TRUE(l.Insert(1, l[5], 2));        // the source shifts with the insertion
    EXPECT_EQ(l.Count(), 114);
    // Pairs of index and value. The two inserted fives push everything from index 1 up by two: old
    // index 32, the start of the appended copy, is now 34, and the last element moves from 111 to
    // 113.
    const int expected[][2] = {{0, 0}, {1, 5}, {2, 5}, {3, 1}, {34, 0}, {65, 31}, {66, -1}, {113, 2}};
    for (const auto& e : expected) EXPECT_EQ(*l[e[0]].value, e[1]) << "index " << e[0];
}

TEST(cListEditing, InsertAndRemoveMoveTheTail) {
    struct Case {
        const char* what;
        std::vector<int> start;
        void (*edit)(cList<int>&);
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"insert at 0", {1, 2}, [](cList<int>& l) { l.Insert(0, 9, 1); }, {9, 1, 2}},
        {"insert two at the end", {1, 2}, [](cList<int>& l) { l.Insert(2, 9, 2); }, {1, 2, 9, 9}},
        {"insert past the end", {1, 2}, [](cList<int>& l) { EXPECT_FALSE(l.Insert(3, 9, 1)); }, {1, 2}},
        {"insert before 0", {1, 2}, [](cList<int>& l) { EXPECT_FALSE(l.Insert(-1, 9, 1)); }, {1, 2}},
        {"remove the middle", {1, 2, 3}, [](cList<int>& l) { l.RemoveAt(1, 1); }, {1, 3}},
        {"remove clipped", {1, 2, 3}, [](cList<int>& l) { l.RemoveAt(1, 10); }, {1}},
        {"remove outside", {1, 2, 3}, [](cList<int>& l) { l.RemoveAt(3, 1); }, {1, 2, 3}},
        {"remove first equal", {4, 5, 4}, [](cList<int>& l) { EXPECT_TRUE(l.Remove(4)); }, {5, 4}},
        {"remove absent", {4, 5}, [](cList<int>& l) { EXPECT_FALSE(l.Remove(6)); }, {4, 5}},
    };
    for (const Case& c : cases) {
        cList<int> l = ListOf(c.start);
        // These lists hold at most three elements in 33 slots, so no edit has a reason to
        // reallocate, and removal must not shrink the array.
        const int capacity = l.m_Capacity;
        c.edit(l);
        EXPECT_EQ(Contents(l), c.expected) << c.what;
        EXPECT_EQ(l.m_Capacity, capacity) << c.what;
    }
    EXPECT_EQ(ListOf({3, 4, 5}).IndexOf(5), 2);
    EXPECT_EQ(ListOf({3, 4, 5}).IndexOf(6), -1);
}

TEST(cListEditing, CopyIsDeepAndReusesTheArray) {
    cList<Owned> a;
    a.Add(Owned(1));
    a.Add(Owned(2));
    cList<Owned> b;
    b.Copy(a);
    *a[0].value = 10;
    EXPECT_EQ(*b[0].value, 1);
    // Taken before b is assigned again, so c keeps the values 1 and 2 while b goes on to receive
    // the changed 10.
    cList<Owned> c(b);  // copies made by construction and assignment are deep too
    b = a;
    EXPECT_EQ(*c[1].value, 2);
    EXPECT_EQ(*b[0].value, 10);

    cList<int> empty, withArray = ListOf({1, 2}), withoutArray;
    const int* array = withArray.m_List;
    EXPECT_TRUE(withArray.Copy(empty));
    EXPECT_EQ(withArray.Count(), 0);
    EXPECT_EQ(withArray.m_List, array);
    EXPECT_TRUE(withoutArray.Copy(empty));
    // Copying an empty list still gives a list without an array its minimum: 0 + 0 + 32.
    EXPECT_EQ(withoutArray.m_Capacity, 32);
}

// Comparing rather than subtracting keeps the sign right for values whose difference would
// overflow an int.
int Ascending(const int* a, const int* b) { return *a < *b ? -1 : *a > *b ? 1 : 0; }

TEST(cListEditing, SortOrdersByTheComparison) {
    struct Case {
        std::vector<int> start, expected;
    };
    const Case cases[] = {
        {{5, 1, 4, 2, 3}, {1, 2, 3, 4, 5}},
        {{}, {}},
        {{7}, {7}},
        {{2, 2, 1, 1, 3, 0, -4, 9, 2}, {-4, 0, 1, 1, 2, 2, 2, 3, 9}},
    };
    for (const Case& c : cases) {
        cList<int> l = ListOf(c.start);
        l.Sort(Ascending);
        EXPECT_EQ(Contents(l), c.expected);
    }
}

TEST(cListEditing, DefaultEqualityUsesTheElementsEquality) {
    int x = 1;
    int* p = &x;
    int* q = &x;
    EXPECT_TRUE(comms::cList_DefEquals<int*>(&p, &q));
    // The third component of c differs slightly, which shows that vectors are compared without a
    // tolerance.
    const comms::cVec3 a(1, 2, 3), b(1, 2, 3), c(1, 2, 3.0001f), withNan(1, std::nanf(""), 3);
    EXPECT_TRUE(comms::cList_DefEquals(&a, &b));
    EXPECT_FALSE(comms::cList_DefEquals(&a, &c));
    // Even the same object is unequal to itself when it holds a NaN, so neither an address check
    // nor a byte comparison could stand in for the element's own equality.
    EXPECT_FALSE(comms::cList_DefEquals(&withNan, &withNan));
    const comms::cStr s1("ab"), s2("ab"), s3("aB");
    EXPECT_TRUE(comms::cList_DefEquals(&s1, &s2));
    EXPECT_FALSE(comms::cList_DefEquals(&s1, &s3));
}

TEST(cListFailure, AFailedGrowthKeepsTheContents) {
    cList<int> l;
    for (int i = 0; i < 32; ++i) l.Add(i);  // full: the next element needs a larger array
    const std::vector<int> before = Contents(l);
    int added;
    bool ranged, inserted, resized, copied;
    cList<int> target = ListOf({1});
    // Leaves no spare slot, so copying 32 elements into target has to allocate.
    target.Resize(1);
    {
        // Results are stored here and checked after the scope ends, so no assertion runs while
        // allocations fail.
        AllocationFailure failing;
        added = l.Add(99, 2);
        ranged = l.AddRange(l.m_List, 3);
        inserted = l.Insert(0, 99, 1);
        resized = l.Resize(100);
        copied = target.Copy(l);
    }
    EXPECT_EQ(added, -1);
    EXPECT_FALSE(ranged);
    EXPECT_FALSE(inserted);
    EXPECT_FALSE(resized);
    EXPECT_FALSE(copied);
    EXPECT_EQ(Contents(l), before);
    EXPECT_EQ(l.m_Capacity, 33);
    EXPECT_EQ(Contents(target), (std::vector<int>{1}));

    // A capacity that overflows the count fails instead of freeing the list.
    EXPECT_FALSE(l.EnsureCapacity(INT_MAX - 10));
    // By the growth rule, INT_MAX - 10 plus 16 plus 32 would pass INT_MAX by 38.
    EXPECT_EQ(Contents(l), before);
}

} // namespace
