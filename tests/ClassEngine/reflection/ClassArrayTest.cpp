/*
 * Tests the array that owns reflected objects: growth, moving, deletion, expansion by class name,
 * binary saving and loading, copying and the editor's view of it. Add takes ownership of an
 * element and makes the array its parent, and deletion, reset and destruction free it. ExpandWith
 * and LoadBin create elements from class names, so those classes must be registered first and must
 * fit the element type. The static counter Tracked::Destroyed shows what was freed, and tests set
 * it to zero just before the step they measure.
 */
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/ClassExpParams.h"

#include <gtest/gtest.h>

#include <string>

using namespace reflection_test;

namespace {

// An array A B C of Tracked elements with ids 1, 2, 3.
class ArrayOfThree : public ::testing::Test {
protected:
    void SetUp() override { Refill(); }
    void Refill() {
        list.reset_class(&list);
        for (int id = 1; id <= 3; ++id) {
            Tracked* element = new Tracked;
            element->id = id;
            list.Add(element);
        }
        // Cleared last, because the reset above deletes the elements of the previous round and
        // those must not be counted.
        Tracked::Destroyed = 0;
    }
    // Turns ids into letters, 1 to A and 3 to C, so an order can be compared as text. It reads
    // every slot, so the list must not hold an empty one.
    std::string Order() {
        std::string order;
        for (int i = 0; i < list.NValues; ++i) order += static_cast<char>('A' + list[i]->id - 1);
        return order;
    }
    ClassArray<Tracked> list;
};

// The new capacity comes from the count after the addition, plus half of it, plus 15. The first
// element gives 1 + 0 + 15 = 16. The sixteenth would fill the last slot, so the array grows to 16
// + 8 + 15 = 39.
TEST(ClassArray, CapacityGrowsByHalfPlusFifteenAndKeepsOneSlotFree) {
    ClassArray<Tracked> list;
    EXPECT_EQ(list.GetAmountOfElements(), 0);
    EXPECT_EQ(list.MaxValues, 0);
    EXPECT_EQ(list.Values, nullptr);
    std::vector<int> capacities;
    for (int i = 0; i < 400; ++i) {
        const int before = list.MaxValues;
        list.Add(new Tracked);
        if (list.MaxValues != before) capacities.push_back(list.MaxValues);
        ASSERT_LE(list.NValues, list.MaxValues - 1);
    }
    EXPECT_EQ(capacities, (std::vector<int>{16, 39, 73, 124, 201, 316, 489}));
}

// The target is index plus step, worked out before either end is clamped. For index 5 and step -4
// the target is 1 and the source becomes 2, so C moves to the middle: ACB. Clamping the index
// first would give CAB. The move fails if both ends clamp to the same slot, as with 5 and -1, but
// a step of 0 succeeds.
TEST_F(ArrayOfThree, MoveElementShiftsTheElementsBetweenTheClampedEnds) {
    struct Case {
        int index;
        int step;
        bool moved;
        const char* order;
    };
    const Case cases[] = {
        {0, 1, true, "BAC"},   {2, -5, true, "CAB"},  {5, -4, true, "ACB"},
        {-3, 4, true, "BAC"},  {0, -1, false, "ABC"}, {2, 1, false, "ABC"},
        {2, 5, false, "ABC"},  {5, -1, false, "ABC"}, {7, -1, false, "ABC"},
        {1, 0, true, "ABC"},
    };
    for (const Case& c : cases) {
        Refill();
        EXPECT_EQ(list.MoveElement(c.index, static_cast<char>(c.step)), c.moved)
            << c.index << " by " << c.step;
        EXPECT_EQ(Order(), c.order) << c.index << " by " << c.step;
        // Moving only rearranges pointers, so no element may be deleted or recreated.
        EXPECT_EQ(Tracked::Destroyed, 0);
    }
}

TEST(ClassArray, MoveElementOnAnEmptyArrayFails) {
    ClassArray<Tracked> list;
    EXPECT_FALSE(list.MoveElement(0, 1));
    // A zero step counts as done before the array is checked for elements, so it succeeds even
    // here.
    EXPECT_TRUE(list.MoveElement(0, 0));
}

TEST_F(ArrayOfThree, DelElementDeletesTheElementAndClosesTheGap) {
    const int capacity = list.MaxValues;
    EXPECT_TRUE(list.DelElement(0));
    EXPECT_EQ(Order(), "BC");
    EXPECT_EQ(Tracked::Destroyed, 1);
    // Deletion keeps the buffer at its size; only a reset gives it up.
    EXPECT_EQ(list.MaxValues, capacity);
    EXPECT_FALSE(list.DelElement(-1));
    // Two elements are left, so 2 is now one past the end.
    EXPECT_FALSE(list.DelElement(2));
    EXPECT_EQ(Tracked::Destroyed, 1);
}

TEST_F(ArrayOfThree, ResetDeletesEverythingAndLeavesNoBuffer) {
    list.reset_class(&list);
    EXPECT_EQ(Tracked::Destroyed, 3);
    EXPECT_EQ(list.NValues, 0);
    EXPECT_EQ(list.MaxValues, 0);
    EXPECT_EQ(list.Values, nullptr);
    // The array stays usable after a reset and allocates a new buffer on the next addition.
    list.Add(new Tracked);
    EXPECT_EQ(list.NValues, 1);
}

TEST_F(ArrayOfThree, ThePrototypeResetsTheArrayItIsGiven) {
    BaseClass* prototype = Registered<ClassArray<Tracked>>();
    ASSERT_NE(prototype, nullptr);
    // Cleared after the prototype is fetched, so that nothing destroyed during registration is
    // counted.
    Tracked::Destroyed = 0;
    // The prototype acts on the array passed as data and not on itself, so one registered object
    // can serve every instance.
    prototype->reset_class(&list);
    EXPECT_EQ(list.NValues, 0);
    EXPECT_EQ(Tracked::Destroyed, 3);
}

TEST_F(ArrayOfThree, DestructionDeletesTheElements) {
    {
        ClassArray<Tracked> other;
        other.Add(new Tracked);
        other.Add(new Tracked);
    }
    // The fixture's own three elements are still alive, so only the two from the inner scope
    // count.
    EXPECT_EQ(Tracked::Destroyed, 2);
}

TEST(ClassArray, EmptySlotsAreNamedNullAndSkipped) {
    ClassArray<Tracked> list;
    // A null element takes a position and is counted like any other, so code that walks the array
    // has to check each slot.
    EXPECT_EQ(list.Add(nullptr), 0);
    list.Add(new Tracked);
    EXPECT_STREQ(list.GetElementID(0), "NULL");
    EXPECT_EQ(list.GetElementClass(0), nullptr);
    EXPECT_EQ(list.GetElementPtr(0, &list), nullptr);
    EXPECT_STREQ(list.GetElementID(1), "Tracked");
    Tracked::Destroyed = 0;
    EXPECT_TRUE(list.DelElement(0));
    EXPECT_EQ(Tracked::Destroyed, 0);
    list.reset_class(&list);
    EXPECT_EQ(Tracked::Destroyed, 1);
}

TEST(ClassArray, AddMakesTheArrayTheParent) {
    ClassArray<Tracked> list;
    Tracked* element = new Tracked;
    EXPECT_EQ(list.Add(element), 0);
    EXPECT_EQ(element->GetParent(), &list);
    // An element acts as its own class description, so class and data are the same pointer.
    EXPECT_EQ(list.GetElementClass(0), element);
    EXPECT_EQ(list.GetElementPtr(0, &list), element);
}

TEST(ClassArray, AnElementThatFindsNoRoomIsDeletedAndTheArrayKept) {
    // The out-of-memory box may come up here: answer it without allocating.
    const comms::cCoreHooks::MessageBoxFn previous = comms::cCoreHooks::MessageBox;
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    ClassArray<Tracked> list;
    // Fifteen elements are the most that a capacity of 16 holds with one slot kept free, so the
    // next Add has to grow the buffer.
    for (int i = 0; i < 15; ++i) list.Add(new Tracked);
    Tracked** slots = list.Values;
    // Created before allocation is made to fail, so that only the growth of the array is refused.
    Tracked* late = new Tracked;
    Tracked::Destroyed = 0;
    ExMallocFail = [](int) { return true; };
    const int position = list.Add(late);
    // Both hooks are put back before the first check, so a failing expectation can report
    // normally.
    ExMallocFail = nullptr;
    comms::cCoreHooks::MessageBox = previous;
    EXPECT_EQ(position, -1);
    // Add owns the element even when it returns -1. The caller must not delete or use `late`
    // afterwards.
    EXPECT_EQ(Tracked::Destroyed, 1);
    EXPECT_EQ(list.NValues, 15);
    EXPECT_EQ(list.Values, slots);
}

// The name's sample object is asked for in the form that may answer null under every compiler:
// without memory the name is the prefix alone, and a later call builds it.
TEST(ClassArray, AContainerNameThatFindsNoMemoryIsThePrefixUntilALaterCall) {
    const comms::cCoreHooks::MessageBoxFn previous = comms::cCoreHooks::MessageBox;
    comms::cCoreHooks::MessageBox = [](const char*, const char*, int) { return 1; };
    char buffer[64] = {0};
    ExMallocFail = [](int) { return true; };
    const std::string refused = ContainerClassName<Tracked>(buffer, sizeof buffer, "ClassArray.");
    ExMallocFail = nullptr;
    comms::cCoreHooks::MessageBox = previous;
    EXPECT_EQ(refused, "ClassArray.");
    // An empty buffer is what makes the next call build the name. Had the bare prefix been stored,
    // it would have been returned from then on.
    EXPECT_EQ(buffer[0], 0) << "nothing is kept from the refused call";
    const std::string name = std::string("ClassArray.") + Tracked().GetClassName();
    EXPECT_EQ(ContainerClassName<Tracked>(buffer, sizeof buffer, "ClassArray."), name);
}

TEST(ClassArray, ExpandWithAppendsObjectsOfTheNamedClass) {
    Registered<Pt3D>();
    ClassArray<Pt3D> list;
    for (int expected = 0; expected < 3; ++expected) {
        // The return value is the position of the new element, which here equals the count before
        // the call.
        EXPECT_EQ(list.ExpandWith("Pt3D", &list), expected);
        EXPECT_EQ(list[expected]->GetParent(), &list);
        EXPECT_STREQ(list.GetElementID(expected), "Pt3D");
    }
}

TEST(ClassArray, ExpandWithAnUnknownNameChangesNothing) {
    ClassArray<Pt3D> list;
    EXPECT_EQ(list.ExpandWith("NoSuchClassAnywhere", &list), -1);
    EXPECT_EQ(list.NValues, 0);
    EXPECT_EQ(CGARB.FindClass("NoSuchClassAnywhere"), nullptr) << "the name leaves no record";
    // Asked again because a record left by the first attempt could change the second answer.
    EXPECT_EQ(list.ExpandWith("NoSuchClassAnywhere", &list), -1);
}

// A list of Pt3D must only ever hold objects its owner can use as Pt3D.
TEST(ClassArray, ExpandWithAcceptsOnlyTheElementClassAndItsDerivedClasses) {
    Registered<Pt3D>();
    Registered<WeightedPt>();
    Registered<Unrelated>();
    ClassArray<Pt3D> list;
    EXPECT_EQ(list.ExpandWith("Unrelated", &list), -1);
    EXPECT_EQ(list.NValues, 0);
    EXPECT_EQ(list.ExpandWith("WeightedPt", &list), 0);
    // The cast shows that the named class itself was created, not a Pt3D in its place.
    EXPECT_NE(dynamic_cast<WeightedPt*>(list[0]), nullptr);
    EXPECT_EQ(list.ExpandWith("Pt3D", &list), 1);
}

// PlainB reports the name BaseClass, so comparing names would accept the plain prototype. A
// BaseClass object is not a PlainB, and the list must refuse it.
TEST(ClassArray, ElementsThatKeepTheBaseNameAreNotMadeFromPlainObjects) {
    PlainA plain;
    reg_class(&plain, nullptr);  // "BaseClass" now has a plain BaseClass prototype
    ClassArray<PlainB> list;
    EXPECT_EQ(list.ExpandWith("BaseClass", &list), -1);
    EXPECT_EQ(list.NValues, 0);
}

TEST(ClassArray, NamesFollowTheElementClass) {
    ClassArray<Pt3D> points;
    ClonesArray<Pt3D> clones;
    ClassArray<PlainA> plainA;
    ClassArray<PlainB> plainB;
    ClassArray<_str> texts;
    EXPECT_STREQ(points.GetClassName(), "ClassArray.Pt3D");
    EXPECT_STREQ(clones.GetClassName(), "ClassArray.Pt3D");
    // Records go by name, and a ClonesArray names itself ClassArray, so both kinds share one
    // record. The same happens to arrays of PlainA and PlainB, whose elements report the same base
    // name.
    EXPECT_EQ(points.GetClassStorage(), clones.GetClassStorage());
    EXPECT_STREQ(plainA.GetClassName(), "ClassArray.BaseClass");
    EXPECT_STREQ(plainB.GetClassName(), "ClassArray.BaseClass");
    EXPECT_EQ(plainA.GetClassStorage(), plainB.GetClassStorage());
    EXPECT_STREQ(texts.GetClassName(), "ClassArray._str");
    EXPECT_STREQ(points.GetExpansionBaseClass(), "Pt3D");
    EXPECT_STREQ(plainA.GetExpansionBaseClass(), "BaseClass");
}

TEST(ClassArray, ExpansionRulesAndNewElements) {
    ClassArray<Pt3D> points;
    ClonesArray<Pt3D> clones;
    EXPECT_EQ(points.GetExpansionRules(), 2);
    EXPECT_EQ(clones.GetExpansionRules(), 1);
    EXPECT_TRUE(points.CheckDirectCasting());
    BaseClass* made = clones.new_element();
    ASSERT_NE(made, nullptr);
    // A ClonesArray answers 1, but the object it creates answers 2, as a ClassArray does.
    EXPECT_EQ(made->GetExpansionRules(), 2);
    EXPECT_EQ(made->GetAmountOfElements(), 0);
    EXPECT_EQ(made->GetParent(), nullptr);
    delete made;
}

TEST(ClassArray, SavesTwoPointsAsCountThenNameAndRecordPerElement) {
    ClassArray<Pt3D> list;
    Pt3D* first = new Pt3D;
    first->y = 2.5f;
    list.Add(first);
    list.Add(new Pt3D);
    MemoryBinStream stream;
    list.SaveBin(&list, nullptr, &stream, nullptr, nullptr);
    // The count takes four bytes, low byte first. Each name follows its length, 4 for Pt3D. The
    // untouched second point has a record of a single 0, so only the changed y costs space.
    std::vector<unsigned char> expected = {2, 0, 0, 0, 4, 'P', 't', '3', 'D', 1, 1};
    const std::vector<unsigned char> y = FloatBytes(2.5f);
    expected.insert(expected.end(), y.begin(), y.end());
    expected.insert(expected.end(), {4, 'P', 't', '3', 'D', 0});
    EXPECT_EQ(Bytes(stream), expected);
}

TEST(ClassArray, AnEmptyArraySavesFourZeroBytesAndLoadsNothing) {
    ClassArray<Pt3D> list;
    MemoryBinStream stream;
    list.SaveBin(&list, nullptr, &stream, nullptr, nullptr);
    EXPECT_EQ(Bytes(stream), (std::vector<unsigned char>{0, 0, 0, 0}));
    list.LoadBin(&list, nullptr, &stream, nullptr);
    EXPECT_EQ(list.NValues, 0);
}

TEST(ClassArray, LoadingRecreatesElementsByClassNameAfterThoseThere) {
    Registered<Pt3D>();
    Registered<WeightedPt>();
    ClassArray<Pt3D> saved;
    Pt3D* point = new Pt3D;
    point->x = 1.0f;
    WeightedPt* weighted = new WeightedPt;
    weighted->w = 3.0f;
    weighted->z = -1.0f;
    saved.Add(point);
    saved.Add(weighted);
    MemoryBinStream stream;
    saved.SaveBin(&saved, nullptr, &stream, nullptr, nullptr);

    ClassArray<Pt3D> loaded;
    // Loading appends, so this element keeps position 0 and the saved ones arrive at 1 and 2.
    loaded.Add(new Pt3D);
    loaded.LoadBin(&loaded, nullptr, &stream, nullptr);
    ASSERT_EQ(loaded.NValues, 3);
    EXPECT_FLOAT_EQ(loaded[1]->x, 1.0f);
    WeightedPt* back = dynamic_cast<WeightedPt*>(loaded[2]);
    ASSERT_NE(back, nullptr);
    EXPECT_FLOAT_EQ(back->w, 3.0f);
    EXPECT_FLOAT_EQ(back->z, -1.0f);
    EXPECT_EQ(back->GetParent(), &loaded);
}

TEST(ClassArray, AnEmptySlotSavesAsAnEmptyNameAndLoadsBackEmpty) {
    Registered<Pt3D>();
    ClassArray<Pt3D> saved;
    saved.Add(nullptr);
    saved.Add(new Pt3D);
    MemoryBinStream stream;
    saved.SaveBin(&saved, nullptr, &stream, nullptr, nullptr);
    // The empty slot is a single 0, a name of no length with no record after it. Its position
    // survives the round trip, unlike in FullCopy.
    EXPECT_EQ(Bytes(stream),
              (std::vector<unsigned char>{2, 0, 0, 0, 0, 4, 'P', 't', '3', 'D', 0}));
    ClassArray<Pt3D> loaded;
    loaded.LoadBin(&loaded, nullptr, &stream, nullptr);
    ASSERT_EQ(loaded.NValues, 2);
    EXPECT_EQ(loaded[0], nullptr);
    EXPECT_NE(loaded[1], nullptr);
}

TEST(ClassArray, ACountLargerThanTheBytesLeftIsReportedAndReadsNothing) {
    EngineMessages messages;
    MemoryBinStream stream;
    // The count reads as 0x7FFFFFFF with six bytes left. It is refused before any element is read,
    // even though a valid Pt3D follows.
    Fill(stream, {0xFF, 0xFF, 0xFF, 0x7F, 4, 'P', 't', '3', 'D', 0});
    ClassArray<Pt3D> list;
    list.LoadBin(&list, nullptr, &stream, nullptr);
    EXPECT_EQ(list.NValues, 0);
    EXPECT_TRUE(messages.Contains("ClassArray.Pt3D"));
}

// Without lengths, the bytes after an unknown name are no class names: reading stops there.
TEST(ClassArray, AnUnknownClassNameIsReportedAndEndsTheReading) {
    Registered<Pt3D>();
    EngineMessages messages;
    MemoryBinStream stream;
    // The second entry is valid, so an empty list shows that reading ended at the first and did
    // not skip it.
    Fill(stream, {2, 0, 0, 0, 4, 'N', 'o', 'p', 'e', 4, 'P', 't', '3', 'D', 0});
    ClassArray<Pt3D> list;
    list.LoadBin(&list, nullptr, &stream, nullptr);
    EXPECT_EQ(list.NValues, 0);
    EXPECT_TRUE(messages.Contains("Unknown identifier Nope of class ClassArray.Pt3D"));
}

TEST(ClassArray, AFileNamingAnUnrelatedClassIsRefused) {
    // Registered, so the name is known; it is refused because the class does not derive from Pt3D,
    // with the same message as an unknown name.
    Registered<Unrelated>();
    EngineMessages messages;
    MemoryBinStream stream;
    Fill(stream, {1, 0, 0, 0, 9, 'U', 'n', 'r', 'e', 'l', 'a', 't', 'e', 'd', 0});
    ClassArray<Pt3D> list;
    list.LoadBin(&list, nullptr, &stream, nullptr);
    EXPECT_EQ(list.NValues, 0);
    EXPECT_TRUE(messages.Contains("Unknown identifier Unrelated"));
}

// An element that copies its id, standing in for a class with a member-wise copy.
class Copyable : public Tracked {
public:
    REFLECTED_CLASS(Copyable) {}
    bool FullCopy(void*, void*, BaseClass*, void* destData, void*, CopyContext*) override {
        // The destination is treated as a BaseClass pointer, so the cast goes through that type
        // first. Casting straight from void* would miss any offset between the two classes.
        static_cast<Copyable*>(static_cast<BaseClass*>(destData))->id = id;
        return true;
    }
};

TEST(ClassArray, FullCopyAppendsCopiesOfTheNonEmptySlots) {
    ClassArray<Tracked> source;
    Copyable* a = new Copyable;
    a->id = 7;
    Copyable* b = new Copyable;
    b->id = 9;
    source.Add(a);
    source.Add(nullptr);
    source.Add(b);
    ClassArray<Tracked> copy;
    EXPECT_TRUE(source.FullCopy(&source, nullptr, &copy, &copy, nullptr, nullptr));
    // The null slot is dropped, so the element from position 2 lands at 1. Positions in a copy
    // need not match those in the source.
    ASSERT_EQ(copy.NValues, 2);
    EXPECT_EQ(copy[0]->id, 7);
    EXPECT_EQ(copy[1]->id, 9);
    EXPECT_NE(copy[0], a);
    EXPECT_NE(dynamic_cast<Copyable*>(copy[1]), nullptr);
    EXPECT_EQ(copy[0]->GetParent(), &copy);
}

TEST(ClassArray, AnEmptyListedArrayOffersOnlyTheAddSlot) {
    ClassArray<Pt3D> list;
    // One slot more than there are elements is offered for adding. It has neither class nor data,
    // so callers must expect null there.
    EXPECT_EQ(list.GetAmountOfEditableElements(&list, 7), 1);
    EXPECT_EQ(list.GetEditableElementClass(0, &list, 7), nullptr);
    EXPECT_EQ(list.GetEditableElementData(0, &list, 7), nullptr);
    EXPECT_EQ(list.GetEditableElementExtra(0, &list, 7), nullptr);
    EXPECT_STREQ(list.GetEditableElementName(0, &list, 7), "add...");
    EXPECT_STREQ(list.GetEditableElementView(0, &list, "", 7), "add...");
    EXPECT_FALSE(list.CheckIfEditableElementIsNode(0, &list, 7));
}

TEST(ClassArray, ElementsAreFoundByNameThroughExpansion) {
    Registered<Pt3D>();
    ClassArray<Pt3D> list;
    BaseClass* type = nullptr;
    void* value = nullptr;
    // With no element of that name present, this lookup appends one, so asking can change the
    // array. The search below finds that same element and adds nothing.
    EXPECT_TRUE(list.GetElementByName("Pt3D", &type, &value, nullptr, &list));
    ASSERT_EQ(list.NValues, 1);
    EXPECT_EQ(type, list[0]);
    EXPECT_EQ(value, list[0]);
    EXPECT_TRUE(list.FindElementByName("Pt3D", &type, &value, nullptr, &list));
    EXPECT_EQ(list.NValues, 1);
}

} // namespace
