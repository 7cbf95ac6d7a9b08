/*
 * Exercises tables of names and values fed in three ways: entries added by hand, entries computed
 * by a callback on request, and lists that a callback refills when a stamp changes. A table with a
 * source attached numbers the source's entries after its own. A registry hands out tables by exact
 * name. The refill callback reads the global g_list, so its test resets that before use.
 */
#include "ClassEngine/reflection/BaseClass.h"
#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/ProcEnumerator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Marks a value that was not found, so an entry that really holds 0xFFFFFFFF could not be told
// from a missing one.
constexpr unsigned kNone = 0xFFFFFFFFu;

std::string Name(int i) { return "mode" + std::to_string(i); }

TEST(Enumerator, AddGivesNewNamesTheirIndexAndRenamesNothing) {
    Enumerator e;
    e.Add("A");
    e.Add("B");
    e.Add("A");
    ASSERT_EQ(e.GetAmount(), 2);
    EXPECT_STREQ(e.GetStr(0), "A");
    // Add without a value stores the amount at that moment, also for a known name: the third call
    // finds two entries, so A goes from 0 to 2 while its index stays 0.
    EXPECT_EQ(e.GetVal(0), 2u);
    EXPECT_EQ(e.GetVal(1), 1u);

    Enumerator x;
    x.Add("X", 7);
    x.Add("X", 9);
    ASSERT_EQ(x.GetAmount(), 1);
    EXPECT_EQ(x.FindVal("X"), 9u);
    EXPECT_EQ(x.GetCategory(0), nullptr);

    x.Add(nullptr);
    x.Add(nullptr, 3);
    EXPECT_EQ(x.GetAmount(), 1);  // no entry without a name: names and values stay aligned
}

TEST(Enumerator, SwitchesToAHashAtTheSixteenthNameWithEveryIndexUnchanged) {
    Enumerator e;
    for (int i = 0; i < 15; ++i) e.Add(Name(i).c_str(), 100 + i);
    EXPECT_FALSE(e.GetNames().IsHashed());
    e.Add(Name(3).c_str(), 55);  // a known name never changes the form
    EXPECT_FALSE(e.GetNames().IsHashed());
    EXPECT_EQ(e.GetVal(3), 55u);

    e.Add(Name(15).c_str(), 115);
    EXPECT_TRUE(e.GetNames().IsHashed());
    ASSERT_EQ(e.GetAmount(), 16);
    for (int i = 0; i < 16; ++i) {
        EXPECT_STREQ(e.GetStr(i), Name(i).c_str());
        EXPECT_EQ(e.FindStatic(Name(i).c_str()), i);
        EXPECT_EQ(e.FindVal(Name(i).c_str()), i == 3 ? 55u : 100u + i);
        EXPECT_EQ(e.GetCategory(i), nullptr);
    }
    e.Add(Name(0).c_str(), 1);
    EXPECT_EQ(e.GetAmount(), 16);
    EXPECT_EQ(e.GetVal(0), 1u);
    e.Add("another");
    EXPECT_EQ(e.GetVal(16), 16u);
}

TEST(Enumerator, LookupsOfMissingEntries) {
    Enumerator e;
    e.Add("Low", 1);
    e.Add("High", 2);
    e.Add("AlsoHigh", 2);
    EXPECT_EQ(e.FindVal("low"), kNone);
    EXPECT_EQ(e.FindVal(nullptr), kNone);
    EXPECT_STREQ(e.FindStr(2), "High");  // the first entry with the value
    EXPECT_STREQ(e.FindStr(9), "");
    EXPECT_STREQ(e.GetStr(3), "");
    EXPECT_STREQ(e.GetStr(-1), "");
    EXPECT_EQ(e.GetVal(3), kNone);
    EXPECT_EQ(e.GetCategory(3), nullptr);

    e.Clear();
    EXPECT_EQ(e.GetAmount(), 0);
    e.Add("Fresh");
    EXPECT_EQ(e.GetVal(0), 0u);
}

// Three procedural entries "p0".."p2" with the values 10, 11, 12; entry 1 has a category.
bool ThreeEntries(EnumeratorContext* context, EnumeratorOutput* output) {
    // Set before the index check, so the amount is known even when the call returns false for an
    // index out of range.
    output->Amount = 3;
    if (context->Index < 0 || context->Index >= 3) return false;
    static const char* names[] = {"p0", "p1", "p2"};
    output->Name = names[context->Index];
    output->Value = 10 + context->Index;
    output->Category = context->Index == 1 ? "group" : nullptr;
    return true;
}

// The same entries with texts that the output owns and frees.
bool OwnedEntries(EnumeratorContext* context, EnumeratorOutput* output) {
    if (!ThreeEntries(context, output)) return false;
    // Room for two characters and the terminator, which fits p0 to p2; a longer name would need a
    // larger copy here and in the memcpy.
    char* copy = new char[3];
    std::memcpy(copy, output->Name, 3);
    output->Name = copy;
    output->NameOwned = true;
    return true;
}

TEST(Enumerator, ProceduralEntriesFollowTheStaticOnes) {
    SimpleProcEnumerator source(ThreeEntries);
    Enumerator e;
    e.Add("s0", 1);
    e.Add("s1", 2);
    e.SetSource(&source);
    ASSERT_EQ(e.GetAmount(), 5);
    EXPECT_STREQ(e.GetStr(1), "s1");
    // Index 3 less the two static entries is entry 1 of the source. In the same way index 4 is its
    // entry 2 with the value 12, and index 5 is past the end.
    EXPECT_STREQ(e.GetStr(3), "p1");
    EXPECT_EQ(e.GetVal(4), 12u);
    EXPECT_STREQ(e.GetCategory(3), "group");
    EXPECT_EQ(e.GetCategory(2), nullptr);
    EXPECT_EQ(e.GetCategory(5), nullptr);
    EXPECT_STREQ(e.GetStr(5), "");
    EXPECT_EQ(e.GetVal(5), kNone);

    EXPECT_EQ(e.FindVal("p2"), 12u);
    EXPECT_EQ(e.FindVal("s1"), 2u);  // not in the source: the static entries answer
    EXPECT_STREQ(e.FindStr(11), "p1");
    // The source has no value 2 and answers ""; the static entry still names it.
    EXPECT_STREQ(e.FindStr(2), "s1");
    EXPECT_STREQ(e.FindStr(99), "");
}

TEST(SimpleProcEnumerator, AnswersWithoutACallbackAndKeepsOwnedTextsAlive) {
    SimpleProcEnumerator none(nullptr);
    EXPECT_EQ(none.GetAmount(), 0);
    EXPECT_EQ(none.GetValue("x"), kNone);
    EXPECT_EQ(none.GetIndexedValue(0), kNone);
    EXPECT_STREQ(none.GetIndexedString(0), "");
    // The suffix picks the overload that looks up a value: a plain 0 converts equally well to an
    // unsigned and to a null pointer, so the call would be ambiguous.
    EXPECT_STREQ(none.GetValue(0u), "");
    EXPECT_EQ(none.GetCategory(0), nullptr);

    SimpleProcEnumerator owned(OwnedEntries);
    // The callback allocates the text anew on each successful call, so the source has to hold on
    // to it for the returned pointer to stay readable.
    EXPECT_STREQ(owned.GetIndexedString(2), "p2");
    EXPECT_STREQ(owned.GetValue(11u), "p1");
    EXPECT_EQ(owned.GetValue("p0"), 10u);
    EXPECT_EQ(owned.GetValue("zz"), kNone);

    ProcEnumerator base;
    EXPECT_EQ(base.GetAmount(), 0);
    EXPECT_EQ(base.GetValue("x"), 0u);
}

TEST(SimpleProcEnumerator, ContextCarriesTheCurrentObject) {
    static BaseClass* seen = nullptr;
    int marker = 0;
    BaseClass* previous = BaseClass::CurrentContext;
    // Only the address is compared; the int is not used as a BaseClass. The old context is put
    // back at the end because the field is shared by the whole program.
    BaseClass::CurrentContext = reinterpret_cast<BaseClass*>(&marker);
    SimpleProcEnumerator source([](EnumeratorContext* context, EnumeratorOutput*) {
        seen = context->Context;
        return false;
    });
    source.GetAmount();
    EXPECT_EQ(seen, reinterpret_cast<BaseClass*>(&marker));
    BaseClass::CurrentContext = previous;
}

struct ListData {
    std::vector<std::pair<std::string, unsigned>> items;
    unsigned stamp = 1;
    int calls = 0;
};
ListData g_list;

unsigned RefillList(RefreshableEnumeratorContext*, EnumeratorOutputStream* stream, unsigned stamp) {
    ++g_list.calls;
    // Returning the given stamp means nothing has changed; otherwise the whole list is added again
    // and the new stamp returned. The initial stamp of the stream has to differ from 1, or the
    // first call would add nothing.
    if (stamp == g_list.stamp) return stamp;
    for (const auto& item : g_list.items) stream->add(item.first.c_str(), item.second, nullptr);
    return g_list.stamp;
}

TEST(RefreshableEnumerator, RefillsOnlyWhenTheDataChanged) {
    g_list = ListData{};
    g_list.items = {{"b", 1}, {"A", 2}, {"c", 3}};
    RefreshableEnumerator source(RefillList);
    EXPECT_EQ(source.GetStream().GetStamp(), EnumeratorOutputStream::kInitialStamp);
    ASSERT_EQ(source.GetAmount(), 3);
    const char* kept = source.GetStream().GetEntry(0).Name;

    // Same stamp: nothing added, the amount stays.
    EXPECT_EQ(source.GetAmount(), 3);
    // The callback runs on each GetAmount; the stamp saves only the refill.
    EXPECT_EQ(g_list.calls, 2);

    // Two entries now go over the old three: b keeps its slot, d replaces A, and c stays in the
    // third slot, which lies beyond the new amount.
    g_list.items = {{"b", 1}, {"d", 4}};
    g_list.stamp = 2;
    ASSERT_EQ(source.GetAmount(), 2);
    EXPECT_EQ(source.GetStream().GetEntry(0).Name, kept);  // an unchanged entry is not rewritten
    EXPECT_STREQ(source.GetIndexedString(1), "d");
    EXPECT_EQ(source.GetValue("d"), 4u);
    EXPECT_EQ(source.GetValue("c"), kNone);  // left over from the old content, no longer used
    EXPECT_STREQ(source.GetValue(1u), "b");
    EXPECT_STREQ(source.GetIndexedString(2), "");
    EXPECT_EQ(source.GetIndexedValue(2), kNone);
    EXPECT_EQ(source.GetCategory(0), nullptr);
}

unsigned SortedList(RefreshableEnumeratorContext*, EnumeratorOutputStream* stream, unsigned stamp) {
    if (stamp == 7) return stamp;
    for (const char* name : {"b", "NULL", "A", "c", "a"}) stream->add(name, 0, "cat");
    stream->sortByString();
    return 7;
}

TEST(RefreshableEnumerator, SortsByNameIgnoringCaseWithNullFirst) {
    RefreshableEnumerator source(SortedList);
    ASSERT_EQ(source.GetAmount(), 5);
    // By its letters NULL would come last, after c, so it is treated apart. A and a compare equal
    // and appear in the order they were added.
    const char* expected[] = {"NULL", "A", "a", "b", "c"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(source.GetIndexedString(i), expected[i]) << i;
    EXPECT_STREQ(source.GetCategory(4), "cat");
}

TEST(Enumerators, GetFindsOrCreatesByExactName) {
    Enumerators registry;
    Enumerator* a = registry.Get("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(registry.Get("A"), a);
    EXPECT_EQ(registry.GetAmount(), 1);
    EXPECT_STREQ(a->GetName(), "A");
    Enumerator* lower = registry.Get("a");
    EXPECT_NE(lower, a);
    EXPECT_EQ(registry.GetAmount(), 2);
    EXPECT_EQ(registry.GetEnumerator(1), lower);

    // A second enumerator of a known name must not shift the names that come after it.
    Enumerator* second = registry.Create("A");
    Enumerator* b = registry.Create("B");
    EXPECT_EQ(registry.Get("A"), a);
    EXPECT_EQ(registry.Get("B"), b);
    EXPECT_NE(second, a);
    EXPECT_STREQ(second->GetName(), "A");
    EXPECT_EQ(registry.GetAmount(), 4);

    // ClearAll empties the list and takes the names away but leaves the objects alive, so the test
    // deletes all four itself. It does so last: while a is still allocated, the new A cannot get
    // the same address.
    registry.ClearAll();
    EXPECT_EQ(registry.GetAmount(), 0);
    EXPECT_EQ(a->GetName(), nullptr);
    EXPECT_NE(registry.Get("A"), a);  // listed again: the registry destroys it
    delete a;
    delete lower;
    delete second;
    delete b;
}

TEST(Enumerators, TheEngineRegistryKeepsItsEnumerators) {
    Enumerator* modes = ENUM.Get("TEST_MODES");
    ASSERT_NE(modes, nullptr);
    // The registry outlives the test, so a repeated run in one process finds the entries in place.
    // Adding Key 1 again would store the amount, 2, over its value 1.
    if (modes->GetAmount() == 0) {
        modes->Add("None");
        modes->Add("Key 1");
    }
    EXPECT_EQ(ENUM.Get("TEST_MODES"), modes);
    EXPECT_EQ(ENUM.Get("TEST_MODES")->FindVal("Key 1"), 1u);
}

} // namespace
