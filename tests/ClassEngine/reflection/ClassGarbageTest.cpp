/*
 * Exercises the class registry: how a name is normalised, how records are found or created, and
 * what registration writes into them. A class passes through reg_class into a record holding its
 * prototype, member list, category and links to parents and children, and the lookups by name then
 * lead back to that record. The registry is one shared object that outlives a single test, so the
 * tests register what they need first, compare counts with a value taken beforehand, and use class
 * names of their own where a fresh record matters.
 */
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/OneClassMemberStorage.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace reflection_test;

namespace {

// The words class and struct go, an opening bracket or comma becomes a dot, and closing brackets
// vanish. So "Outer<Inner<struct Leaf>>" ends as "Outer.Inner.Leaf", with no trailing dots for the
// two closing brackets.
TEST(ClassGarbage, NormalisedNamesDropKeywordsAndTurnBracketsIntoDots) {
    const struct {
        const char* name;
        const char* normal;
    } cases[] = {
        {"ClassArray<_str>", "ClassArray._str"},
        {"class X", "X"},
        {"struct X", "X"},
        {"X<A,B>", "X.A.B"},
        {"ClassPtr<class BasePrim>", "ClassPtr.BasePrim"},
        {"Outer<Inner<struct Leaf>>", "Outer.Inner.Leaf"},
        {"Plain", "Plain"},
        {"", ""},
    };
    for (const auto& c : cases) {
        DString normal;
        NormaliseClassName(c.name, normal);
        EXPECT_STREQ(normal.GetText(), c.normal) << c.name;
    }
}

TEST(ClassGarbage, BracketAndKeywordFormsNameTheSameRecord) {
    ClassArray<_str> texts;
    BaseClass* prototype = Registered<ClassArray<_str>>();
    ASSERT_NE(prototype, nullptr);
    // The storage reached through an instance and the record found by the dotted name must be one
    // and the same, or members registered through one would be missing from the other.
    EXPECT_EQ(texts.GetClassStorage(), CGARB.GetClass("ClassArray._str"));
    EXPECT_EQ(_getClassFromPalette("ClassArray<_str>"), prototype);
    EXPECT_EQ(_getClassFromPalette("ClassArray<class _str>"), prototype);

    BaseClass* point = Registered<Pt3D>();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(_getClassFromPalette("class Pt3D"), point);
    EXPECT_EQ(_getClassFromPalette("struct Pt3D"), point);
    EXPECT_STREQ(point->GetClassName(), "Pt3D");
}

TEST(ClassGarbage, AutomaticRegistrationSkipsTemplateInstances) {
    ClassArray<Unrelated> list;
    // Automatic registration must leave a template instance without a prototype; the explicit
    // reg_class below is what adds it.
    reg_class_auto(&list, nullptr);
    EXPECT_EQ(_getClassFromPalette("ClassArray.Unrelated"), nullptr);
    reg_class(&list, nullptr);
    BaseClass* prototype = _getClassFromPalette("ClassArray.Unrelated");
    ASSERT_NE(prototype, nullptr);
    // The list is local to this test, so a prototype pointing at it would dangle once the test
    // ends.
    EXPECT_NE(prototype, &list);
    EXPECT_STREQ(prototype->GetClassName(), "ClassArray.Unrelated");
}

// Kept apart from the shared fixtures because the test below needs a record whose category has not
// been set yet.
class RegisteredTwice : public BaseClass {
public:
    int a = 0, b = 0;
    REFLECTED_CLASS(RegisteredTwice) {
        REG_MEMBER(_int, a);
        REG_MEMBER(_int, b);
    }
};

TEST(ClassGarbage, RegisteringAgainKeepsThePrototypeMembersAndFirstCategory) {
    RegisteredTwice first;
    reg_class(&first, nullptr);
    OneClassStorage* record = CGARB.FindClass("RegisteredTwice");
    ASSERT_NE(record, nullptr);
    BaseClass* prototype = record->Prototype;
    ASSERT_NE(prototype, nullptr);
    // The count stays at two after three registrations; adding the members again would give six.
    EXPECT_EQ(record->Members.NValues, 2);
    EXPECT_EQ(record->Category, nullptr);

    RegisteredTwice second;
    // A null category leaves the field open, so "Tools" is the first one to be stored and the
    // later "Other" is ignored.
    reg_class(&second, "Tools");
    reg_class(&second, "Other");
    EXPECT_EQ(record->Prototype, prototype);
    EXPECT_EQ(record->Members.NValues, 2);
    ASSERT_NE(record->Category, nullptr);
    EXPECT_STREQ(record->Category, "Tools");
}

TEST(ClassGarbage, LookupsAreExactAndOnlyGetClassCreates) {
    Registered<Pt3D>();
    // Taken after Pt3D is registered, so that the difference shows just what the lookups below
    // add.
    const int before = CGARB.Classes.NValues;
    EXPECT_EQ(_getClassFromPalette("pt3d"), nullptr);
    EXPECT_EQ(CGARB.FindClass("pt3d"), nullptr);
    EXPECT_EQ(CGARB.Classes.NValues, before);

    // GetClass makes a bare record without a prototype, and a second call returns the same one.
    // Names differ by case, so this record is separate from that of Pt3D.
    OneClassStorage* made = CGARB.GetClass("pt3d");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Prototype, nullptr);
    EXPECT_EQ(CGARB.Classes.NValues, before + 1);
    EXPECT_NE(made, CGARB.GetClass("Pt3D"));
    EXPECT_EQ(CGARB.GetClass("pt3d"), made);
    EXPECT_EQ(CGARB.GetClass(nullptr), nullptr);
}

// Both names sum to 90 + 97 + 98 = 285, so a lookup that trusted the byte sum without comparing
// the text would mix them up.
TEST(ClassGarbage, NamesOfTheSameByteSumKeepTheirOwnRecords) {
    OneClassStorage* ab = CGARB.GetClass("Zab");
    OneClassStorage* ba = CGARB.GetClass("Zba");
    ASSERT_NE(ab, nullptr);
    ASSERT_NE(ba, nullptr);
    EXPECT_NE(ab, ba);
    EXPECT_EQ(CGARB.FindClass("Zab"), ab);
    EXPECT_EQ(CGARB.FindClass("Zba"), ba);
    // The k-th name is the name of the k-th record.
    for (int k = 0; k < CGARB.Classes.NValues; ++k) {
        ASSERT_EQ(CGARB.FindClass(CGARB.Names.get(k)), CGARB.Classes[k]) << CGARB.Names.get(k);
    }
}

class ParentOfMany : public BaseClass {
public:
    int base = 0;
    REFLECTED_CLASS(ParentOfMany) { REG_MEMBER(_int, base); }
};

class ChildOfMany : public ParentOfMany {
public:
    int own = 0;
    // The order of the macros fixes the element order: own is registered first and gets index 0,
    // and the copied base follows at index 1.
    REFLECTED_CLASS(ChildOfMany) {
        REG_MEMBER(_int, own);
        REG_PARENT(ParentOfMany);
    }
};

TEST(ClassGarbage, RegParentCopiesTheBaseMembersBehindTheOwnOnesAndLinksOnce) {
    Registered<ChildOfMany>();
    ChildOfMany child;
    ASSERT_EQ(child.GetAmountOfElements(), 2);
    EXPECT_STREQ(child.GetElementID(0), "own");
    EXPECT_STREQ(child.GetElementID(1), "base");
    child.base = 5;
    // A copied member must resolve to the address inside the child object, and its host class name
    // below still tells which class declared it.
    EXPECT_EQ(child.GetElementPtr(1, &child), &child.base);
    OneClassMemberStorage* copied = child.GetElementCMS(1);
    ASSERT_NE(copied, nullptr);
    EXPECT_STREQ(copied->HostClassName, "ParentOfMany");
    EXPECT_NE(copied->Class, nullptr);

    BaseClass* base = _getClassFromPalette("ParentOfMany");
    // Linking by hand after registration must not duplicate the names in Children and Parents,
    // although the member list grows from two entries to three.
    reg_parent(&child, base);
    reg_base(&child, base);
    OneClassStorage* parentRecord = CGARB.FindClass("ParentOfMany");
    OneClassStorage* childRecord = CGARB.FindClass("ChildOfMany");
    EXPECT_EQ(parentRecord->Children.NValues, 1);
    EXPECT_STREQ(parentRecord->Children[0], "ChildOfMany");
    EXPECT_EQ(childRecord->Parents.NValues, 1);
    EXPECT_STREQ(childRecord->Parents[0], "ParentOfMany");
    // Each call copies the members again: a class calls it once, before its own list is full.
    EXPECT_EQ(childRecord->Members.NValues, 3);
    EXPECT_TRUE(child.HasParentClass("ParentOfMany"));
    EXPECT_TRUE(childRecord->CheckParent("ParentOfMany"));
    EXPECT_TRUE(parentRecord->CheckChildren("ChildOfMany"));
}

// With exact set the whole entry has to match; otherwise the pattern may sit anywhere in it, so
// "Tool" is found in "AlphaTool". An empty or null pattern finds nothing, even though the list
// holds an empty entry.
TEST(ClassGarbage, CheckStringMatchesWholeOrPartEntries) {
    DynArray<char*, 15> names;
    char empty[] = "";
    char alpha[] = "AlphaTool";
    names.Add(empty);
    names.Add(alpha);
    const struct {
        const char* pattern;
        bool exact;
        bool found;
    } cases[] = {
        {"AlphaTool", true, true}, {"Alpha", true, false}, {"Alpha", false, true},
        {"Tool", false, true},     {"", false, false},     {nullptr, false, false},
        {"Beta", false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(OneClassStorage::CheckString(&names, c.pattern, c.exact), c.found)
            << (c.pattern != nullptr ? c.pattern : "null") << " exact " << c.exact;
    }
    EXPECT_FALSE(OneClassStorage::CheckString(nullptr, "Alpha", false));
    DynArray<char*, 15> none;
    EXPECT_FALSE(OneClassStorage::CheckString(&none, "Alpha", false));

    OneClassStorage record;
    OneClassStorage::AddNameOnce(record.Parents, "AlphaTool");
    OneClassStorage::AddNameOnce(record.Children, "BetaTool");
    // "BetaTool" is stored among the children, so clearing the second flag hides it. The last flag
    // asks for an exact match.
    EXPECT_TRUE(record.CheckAll("Beta", true, true, false));
    EXPECT_FALSE(record.CheckAll("Beta", true, false, false));
    EXPECT_TRUE(record.CheckAll("AlphaTool", true, false, true));
}

} // namespace
