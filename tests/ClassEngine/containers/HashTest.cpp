/*
 * Checks Hash, a set that gives each distinct value a number, with names and with vertex pairs as
 * values. add returns the number of a value, new or already present, find returns it or -1, and
 * elem leads from a number back to its entry. The value type supplies hash, copy and operator==;
 * entries sit in one growing array and are linked into chains that start in m_Heads. The last test
 * covers who owns the text in Str_for_hash, on which the set relies when it keeps its own copies.
 */
#include "ClassEngine/containers/Hash.h"
#include "ClassEngine/containers/Str_for_hash.h"

#include "ContainerTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

template class Hash<Str_for_hash, 257, 256>;
template class Hash<Str_for_hash, 1027, 1024>;

namespace {

using containers_test::AllocationFailure;
using NameSet = Hash<Str_for_hash, 257, 256>;

template <class Set>
int Add(Set& set, const char* text) { return set.add(Str_for_hash(text)); }
template <class Set>
int Find(const Set& set, const char* text) { return set.find(Str_for_hash(text)); }
// Repeats the set's choice of chain for 257 heads, so a test can look into m_Heads directly.
unsigned int ChainOf(const char* text) { return Str_for_hash(text).hash() % 257; }

// An edge of a triangle search: two vertex indices are the value, the triangle is payload.
struct Edge {
    int larger = 0, smaller = 0, triangle = 0;
    // Unsigned arithmetic, so large indices wrap. For the pair 5, 2: v = 5 + 1082 = 1087, shifted
    // by 13 it is 8904704, the exclusive or gives 8905791, and adding 15731 gives 8921522.
    unsigned int hash() const {
        const unsigned int v = static_cast<unsigned int>(larger) + 541u * static_cast<unsigned int>(smaller);
        return (v ^ (v << 13)) + 15731u;
    }
    // The set takes over a value through copy and treats false as a failed add. Plain assignment
    // cannot fail here.
    bool copy(const Edge& other) {
        *this = other;
        return true;
    }
    // Must compare the same two fields that hash uses. If triangle took part, the same pair from
    // another triangle would become a new entry.
    bool operator==(const Edge& o) const { return larger == o.larger && smaller == o.smaller; }
};

TEST(HashNames, DistinctValuesGetDenseNumbersInOrderOfFirstAddition) {
    NameSet set;
    EXPECT_EQ(set.m_Capacity, 256);
    EXPECT_EQ(Add(set, "ab"), 0);
    EXPECT_EQ(Add(set, "cd"), 1);
    EXPECT_EQ(Add(set, "ab"), 0);
    EXPECT_EQ(set.m_NEntries, 2);
    EXPECT_EQ(Find(set, "cd"), 1);
    EXPECT_EQ(Find(set, "ef"), -1);

    // The set keeps its own copy: the caller's text may change afterwards.
    char text[] = "xy";
    EXPECT_EQ(set.add(Str_for_hash(text)), 2);
    text[0] = 'z';
    EXPECT_STREQ(set.elem(2)->value.str, "xy");
    EXPECT_EQ(set.elem(2)->value.owns, 1);
    EXPECT_EQ(set.elem(3), nullptr);
    EXPECT_EQ(set.elem(-1), nullptr);
}

// The sum ignores the order of the characters: "ab" and "ba" both give 97 + 98 = 195 and share a
// chain, which the second half of the test inspects.
TEST(HashNames, ChainsFollowTheSignedByteSum) {
    struct Case {
        const char* text;
        unsigned int chain;
    };
    const Case cases[] = {
        {"", 0},
        {"ab", 195},
        {"ba", 195},
        {"\xE9", 4294967273u % 257},  // -23 as an unsigned sum
    };
    for (const Case& c : cases) EXPECT_EQ(ChainOf(c.text), c.chain) << c.text;
    EXPECT_EQ(4294967273u % 257, 235u);

    NameSet set;
    Add(set, "ab");
    Add(set, "ba");
    Add(set, "");
    EXPECT_EQ(Find(set, "ba"), 1);
    // The newest entry of a chain is examined first.
    ASSERT_NE(set.m_Heads[195], nullptr);
    EXPECT_STREQ(set.m_Heads[195]->value.str, "ba");
    EXPECT_STREQ(set.m_Heads[195]->next->value.str, "ab");
    EXPECT_EQ(set.m_Heads[195]->next->next, nullptr);
    EXPECT_STREQ(set.m_Heads[0]->value.str, "");
}

// Each growth adds half the capacity: 256 + 128, 384 + 192, 576 + 288. Heads and next links are
// pointers into the entry array, so a growth that moves the array must bring them along, or the
// lookups below would miss names.
TEST(HashNames, GrowingKeepsEveryNumberAndLookup) {
    NameSet set;
    std::vector<std::string> names;
    for (int i = 0; i < 600; ++i) names.push_back("name" + std::to_string(i));
    std::vector<int> capacities;
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(Add(set, names[i].c_str()), i);
        if (capacities.empty() || capacities.back() != set.m_Capacity) capacities.push_back(set.m_Capacity);
    }
    EXPECT_EQ(capacities, (std::vector<int>{256, 384, 576, 864}));
    for (int i = 0; i < 600; ++i) {
        ASSERT_EQ(Find(set, names[i].c_str()), i);
        ASSERT_STREQ(set.elem(i)->value.str, names[i].c_str());
    }
    // Capacity is 864, so slot 600 exists. Its all-ones link differs from the null that ends a
    // chain.
    EXPECT_EQ(set.m_pEntries[600].next, reinterpret_cast<NameSet::Entry*>(~std::uintptr_t(0)));  // never used
}

// Covers two places where memory can run out: enlarging the entry array and copying the text. In
// both the count must stay as it was, and the same add must succeed later with the number it would
// have had.
TEST(HashNames, AFailedCopyOrGrowthAddsNothing) {
    Hash<Str_for_hash, 257, 2> set;
    Add(set, "a");
    Add(set, "b");  // full: the next name needs a larger array
    int grown, copied;
    {
        AllocationFailure failing;
        grown = Add(set, "c");
    }
    Hash<Str_for_hash, 257, 4> roomy;
    {
        AllocationFailure failing;
        copied = Add(roomy, "c");  // a free slot, but no memory for the text
    }
    EXPECT_EQ(grown, -1);
    EXPECT_EQ(copied, -1);
    EXPECT_EQ(set.m_NEntries, 2);
    EXPECT_EQ(roomy.m_NEntries, 0);
    // The entry must not be linked before its text has been copied, or the chain would lead to an
    // unfinished entry.
    EXPECT_EQ(roomy.m_Heads[ChainOf("c")], nullptr);
    EXPECT_EQ(Find(set, "c"), -1);
    EXPECT_EQ(Add(set, "c"), 2);
    EXPECT_EQ(Add(roomy, "c"), 0);
}

// Growing by half would leave a capacity of 0 at 0, so the first add has to begin with the initial
// 256 instead.
TEST(HashNames, ASetWhoseFirstArrayFailedStartsAgain) {
    Hash<Str_for_hash, 257, 256>* set;
    {
        AllocationFailure failing(1);  // the set itself, not its entries
        set = new NameSet;
    }
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_Capacity, 0);
    EXPECT_EQ(Add(*set, "a"), 0);
    EXPECT_EQ(set->m_Capacity, 256);
    delete set;
}

TEST(HashEdges, EdgesAreFoundByTheirVertexPair) {
    Hash<Edge, 12997, 16384> edges;
    EXPECT_EQ((Edge{5, 2, 0}).hash(), 8921522u);
    EXPECT_EQ((Edge{5, 2, 0}).hash() % 12997, 5580u);
    EXPECT_EQ(edges.add(Edge{5, 2, 10}), 0);
    EXPECT_EQ(edges.add(Edge{7, 2, 11}), 1);
    // Returns the number of the first edge, whose payload stays 10.
    EXPECT_EQ(edges.add(Edge{5, 2, 12}), 0);  // the triangle is payload
    EXPECT_EQ(edges.elem(0)->value.triangle, 10);
}

TEST(StrForHash, ValuesOwnOnlyWhatTheyCopied) {
    const char* text = "name";
    Str_for_hash pointing(text);
    EXPECT_EQ(pointing.owns, 0);
    Str_for_hash own;
    EXPECT_TRUE(own.copy(pointing));
    EXPECT_EQ(own.owns, 1);
    EXPECT_NE(own.str, text);
    EXPECT_TRUE(own == pointing);
    // The old text must not be released before it has been read.
    EXPECT_TRUE(own.copy(own));  // copying itself keeps the text
    EXPECT_STREQ(own.str, "name");

    // A move hands the text over and clears the source, so one buffer never has two owners.
    Str_for_hash moved(std::move(own));
    EXPECT_EQ(own.str, nullptr);
    EXPECT_EQ(moved.owns, 1);
    EXPECT_STREQ(moved.str, "name");

    // A value without text behaves like the empty string in both hash and comparison.
    Str_for_hash empty;
    EXPECT_EQ(empty.hash(), 0u);
    EXPECT_TRUE(empty == Str_for_hash(""));
}

} // namespace
