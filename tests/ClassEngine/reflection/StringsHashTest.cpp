/*
 * Checks two tables that number names from 0 in the order they are added and give the name back by
 * number. StringsHash looks names up through hash chains from the start; CompactStringsHash begins
 * as a plain list and becomes a hash as it grows. Numbers must survive that change and later
 * growth, since callers hold on to them.
 */
#include "ClassEngine/reflection/CompactStringsHash.h"
#include "ClassEngine/reflection/StringsHash.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Name(int i) { return "name" + std::to_string(i); }

TEST(StringsHash, NumbersNamesInOrderOfFirstAddition) {
    StringsHash names;
    // Both names add up to 97 + 98 = 195, so the hash cannot tell them apart and the lookup has to
    // compare the text.
    ASSERT_EQ(Str_for_hash("ab").hash(), Str_for_hash("ba").hash());  // one chain for both
    EXPECT_EQ(names.add("ab"), 0);
    EXPECT_EQ(names.add("ba"), 1);
    EXPECT_EQ(names.add("ab"), 0);
    EXPECT_EQ(names.count(), 2);
    EXPECT_EQ(names.find("ba"), 1);
    EXPECT_EQ(names.find("ab"), 0);
    EXPECT_EQ(names.find("AB"), -1);

    EXPECT_EQ(names.add("\xE9"), 2);  // a byte above 127 adds a negative value to the chain sum
    EXPECT_EQ(names.find("\xE9"), 2);
    // An empty name is a name like others and gets a number; null is refused with -1 and leaves
    // the count alone.
    EXPECT_EQ(names.add(""), 3);
    EXPECT_EQ(names.find(""), 3);

    EXPECT_EQ(names.add(nullptr), -1);
    EXPECT_EQ(names.find(nullptr), -1);
    EXPECT_EQ(names.get(4), nullptr);
    EXPECT_EQ(names.count(), 4);
}

TEST(StringsHash, KeepsItsOwnCopiesAndNumbersThroughGrowth) {
    StringsHash names;
    std::string text = "volatile";
    names.add(text.c_str());
    // Changing the caller's buffer must not reach the stored name.
    text[0] = 'X';
    EXPECT_STREQ(names.get(0), "volatile");

    // Starts at 1 because "volatile" already holds number 0.
    for (int i = 1; i < 2000; ++i) ASSERT_EQ(names.add(Name(i).c_str()), i);
    for (int i = 1; i < 2000; ++i) {
        ASSERT_EQ(names.find(Name(i).c_str()), i);
        ASSERT_EQ(names.get(i), Name(i));
    }
    EXPECT_EQ(names.find("volatile"), 0);

    names.clear();
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(names.find("volatile"), -1);
    EXPECT_EQ(names.add(Name(5).c_str()), 0);
}

TEST(CompactStringsHash, TurnsIntoAHashAtTheSixteenthNameKeepingNumbers) {
    CompactStringsHash names;
    for (int i = 0; i < 15; ++i) ASSERT_EQ(names.add(Name(i).c_str()), i);
    EXPECT_FALSE(names.IsHashed());
    EXPECT_EQ(names.find(Name(14).c_str()), 14);

    EXPECT_EQ(names.add(Name(15).c_str()), 15);
    EXPECT_TRUE(names.IsHashed());
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(names.find(Name(i).c_str()), i);
        EXPECT_EQ(names.get(i), Name(i));
    }
    for (int i = 16; i < 400; ++i) ASSERT_EQ(names.add(Name(i).c_str()), i);  // past the first entry array
    EXPECT_EQ(names.find(Name(3).c_str()), 3);
    EXPECT_EQ(names.count(), 400);
    EXPECT_EQ(names.add(Name(7).c_str()), 7);  // a known name keeps its number in the hash
    EXPECT_EQ(names.count(), 400);
}

TEST(CompactStringsHash, ListFormTakesEveryNameAsItComes) {
    CompactStringsHash names;
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(names.find("a"), -1);
    EXPECT_EQ(names.add("a"), 0);
    // The list form does not look for an existing name, so a repeat gets a new number and find
    // returns the first one. In the hash form a known name keeps its number, as the test above
    // shows.
    EXPECT_EQ(names.add("a"), 1);
    EXPECT_EQ(names.find("a"), 0);
    EXPECT_STREQ(names.get(1), "a");
    EXPECT_EQ(names.get(2), nullptr);
    EXPECT_EQ(names.add(nullptr), -1);
    EXPECT_EQ(names.add(""), 2);
    EXPECT_EQ(names.find(""), 2);

    names.clear();
    EXPECT_EQ(names.count(), 0);
    EXPECT_EQ(names.add("b"), 0);
}

} // namespace
