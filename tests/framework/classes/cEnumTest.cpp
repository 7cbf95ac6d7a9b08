/*
 * Checks enumerations filled at run time, the store that files them by name, and the stream and
 * holders that carry enumerated items. An enumeration keeps its values in the order they were
 * added and its names in a separate sorted list, whose entries lead back to the value's index. The
 * stream is refilled through a cursor, so items that have not changed keep their objects.
 */
#include "framework/classes/cEnum.h"

#include "framework/classes/cClass.h"
#include "framework/classes/cEnums.h"

#include <gtest/gtest.h>

namespace {

using namespace comms;

TEST(cEnum, FindsNamesExactlyThroughTheSortedList) {
    cEnum filters;
    EXPECT_EQ(filters.FindName("Linear"), -1);
    EXPECT_EQ(filters.Add("Nearest"), 0);
    EXPECT_EQ(filters.Add("Linear"), 1);
    EXPECT_EQ(filters.Add("Bilinear"), 2);
    // Sorting moves the names but not their indices: "Bilinear" is first in Names, yet FindName
    // gives 2, the number Add returned for it.
    EXPECT_STREQ(filters.Names[0].Name.ToCharPtr(), "Bilinear");
    EXPECT_STREQ(filters.Names[2].Name.ToCharPtr(), "Nearest");
    EXPECT_EQ(filters.FindName("Linear"), 1);
    EXPECT_EQ(filters.FindName("Nearest"), 0);
    EXPECT_EQ(filters.FindName("Bilinear"), 2);
    EXPECT_EQ(filters.FindName("linear"), -1);
    EXPECT_EQ(filters.FindName("Linea"), -1);
    EXPECT_EQ(filters.FindName(nullptr), -1);
    EXPECT_STREQ(filters.GetNameOfValue(2), "Bilinear");
    EXPECT_EQ(filters.GetNameOfValue(3), nullptr);
}

TEST(cEnum, UnnamedEntriesAndCategories) {
    cEnum e;
    e.Add("A");
    // An entry without a name still takes the next index, but adds nothing to Names, so the two
    // lists differ in length.
    EXPECT_EQ(e.Add(nullptr), 1);
    EXPECT_EQ(e.Values.Count(), 2);
    EXPECT_EQ(e.Names.Count(), 1);
    EXPECT_EQ(e.GetNameOfValue(1), nullptr);
    EXPECT_EQ(e.GetCategory(0), nullptr);
    EXPECT_EQ(e.GetCategory(5), nullptr);
    cStrHash::NameIndex category;
    category.Name = "Group";
    category.Index = 3;
    e.Categories.Add(category);
    // EntryCategory holds a category's Index, not its position in Categories. Here 3 finds "Group"
    // although it is at position 0, and 4 matches nothing and gives an empty string. Null was the
    // answer while no categories existed.
    e.EntryCategory[0] = 3;
    e.EntryCategory[1] = 4;
    EXPECT_STREQ(e.GetCategory(0), "Group");
    EXPECT_STREQ(e.GetCategory(1), "");
    e.Clear();
    EXPECT_EQ(e.Values.Count(), 0);
    EXPECT_EQ(e.Add("B"), 0);
}

TEST(cEnums, GetReturnsTheFiledEnumerationAndCreateAlwaysMakesANewOne) {
    cEnum* first = cEnums::Get("FilterModes");
    EXPECT_EQ(cEnums::Get("FilterModes"), first);
    EXPECT_STREQ(first->Name.ToCharPtr(), "FilterModes");
    cEnum* a = cEnums::Create("Twice");
    cEnum* b = cEnums::Create("Twice");
    EXPECT_NE(a, b);
    // A null name is not filed, so each call makes another enumeration.
    EXPECT_NE(cEnums::Get(nullptr), cEnums::Get(nullptr));
}

TEST(cEnumeratorOutputStream, RefillingWithTheSameItemsChangesNothing) {
    cEnumeratorOutputStream stream;
    stream.add("One", 1, "x");
    stream.add("Two", 2, nullptr);
    ASSERT_EQ(stream.Items.Count(), 2);
    const auto* first = stream.Items[0];
    // Moving the cursor back starts a refill, in which add compares with the item at the cursor.
    // "Deux" differs from "Two", so slot 1 is rewritten, and "Three" lies past the end and is
    // appended.
    stream.Cursor = 0;
    stream.add("One", 1, "changed extra");
    EXPECT_STREQ(stream.Items[0]->Extra.ToCharPtr(), "x");  // same name and value: left alone
    stream.add("Deux", 2, "e");
    stream.add("Three", 3, nullptr);
    ASSERT_EQ(stream.Items.Count(), 3);
    EXPECT_EQ(stream.Items[0], first);
    EXPECT_STREQ(stream.Items[1]->Name.ToCharPtr(), "Deux");
    EXPECT_STREQ(stream.Items[1]->Extra.ToCharPtr(), "e");
    EXPECT_EQ(stream.Cursor, 3);
    EXPECT_EQ(stream.Marker, 0xBAADF00Du);

    EXPECT_LT(cEnumeratorOutputStream::StringCompare(&stream.Items[1], &stream.Items[0]), 0);  // "Deux" < "One"
    // An item named "NULL" compares as equal to "Deux", although the texts differ.
    stream.Items[0]->Name = "NULL";
    EXPECT_EQ(cEnumeratorOutputStream::StringCompare(&stream.Items[0], &stream.Items[1]), 0);
}

TEST(cEnumeratorHolders, ContextAndOutputStartClean) {
    cClass object;
    // The context picks up CurrentContext while it is constructed, so this must be set first. It
    // is cleared afterwards because it is static and object is local to the test.
    cClass::CurrentContext = &object;
    cEnumeratorContext context(4);
    EXPECT_EQ(context.Context, &object);
    EXPECT_EQ(context.Index, 4);
    cClass::CurrentContext = nullptr;
    cEnumeratorOutput output;
    output.Name = new char[4]{'a', 'b', 'c', 0};
    // Tells Free that the array allocated above is the output's to release.
    output.OwnsName = true;
    output.Count = 2;
    output.Free();
    EXPECT_EQ(output.Name, nullptr);
    EXPECT_EQ(output.Count, 0);
    EXPECT_FALSE(output.OwnsName);
}

}  // namespace
