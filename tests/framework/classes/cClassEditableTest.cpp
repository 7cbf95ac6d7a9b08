/*
 * Checks the view an editor gets of a reflected object: a numbered list of its elements, filtered
 * by flags, where 1 asks for leaves, 2 for nodes and 4 for the "add..." slot. Whether an element
 * is a leaf or a node depends on its own type, on ForceProperty and on whether the object shown
 * has a parent. The later tests cover the classes offered for adding, which come from the
 * process-wide registry, so a family must be registered before its expansion list is asked for.
 */
#include "framework/classes/cClassList.h"
#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cMemberTypes.h"
#include "TestClasses.h"

#include <gtest/gtest.h>

#include <string>

using namespace comms;

namespace {

// An object with members of its own, nested in the others.
class tInner : public cClass {
public:
    int A = 0;
    float B = 0;
    COMMS_CLASS(tInner) {
        COMMS_REG_MEMBER(_cInt, A);
        COMMS_REG_MEMBER(_cFloat, B);
    }
};

// An inner object that wants to be shown as one property.
class tCompact : public tInner {
public:
    // Turns the object into a leaf of its parent's view, although it has elements of its own.
    bool ForceProperty() override { return true; }
    COMMS_CLASS(tCompact) { cClass_RegParent(this, cClass_GetClassMember(static_cast<tInner*>(nullptr), "tInner")); }
};

// Elements: Count (leaf), Inner (node), Compact (forces properties), Hidden (invisible node).
class tOuter : public cClass {
public:
    int Count = 0;
    tInner Inner;
    tCompact Compact;
    tInner Hidden;
    // The order of registration gives the element numbers the tests use: Count 0, Inner 1, Compact
    // 2, Hidden 3. Each mode is switched on just before the member it is meant for, so moving a
    // line changes which members are read-only or invisible.
    COMMS_CLASS(tOuter) {
        COMMS_REG_MEMBER(_cInt, Count);
        cClass_RegAuto(this, &Inner, "Inner", nullptr, 0xFFFFFFFFu);
        ReadOnlyMode = true;
        cClass_RegAuto(this, &Compact, "Compact", nullptr, 0xFFFFFFFFu);
        InvisibleMode = true;
        cClass_RegAuto(this, &Hidden, "Hidden", nullptr, 0xFFFFFFFFu);
    }
};

// Gives tOuter a parent, since an object without one is shown as a root, by other rules.
class tRoot : public cClass {
public:
    tOuter Outer;
    COMMS_CLASS(tRoot) { cClass_RegAuto(this, &Outer, "Outer", nullptr, 0xFFFFFFFFu); }
};

// Whatever it holds is shown as properties, and it offers an "add..." slot.
class tPropertyBag : public cClass {
public:
    int X = 0;
    tInner Inner;
    bool ForceProperty() override { return true; }
    // Rules are bits. The lists below show their effect: 1 offers the base class itself, 2 its
    // children, and 8 ties the offer to existing elements in place of a separate slot.
    int GetExpansionRules() override { return 1; }
    const char* GetExpansionBaseClass() override { return "tInner"; }
    COMMS_CLASS(tPropertyBag) {
        COMMS_REG_MEMBER(_cInt, X);
        cClass_RegAuto(this, &Inner, "Inner", nullptr, 0xFFFFFFFFu);
    }
};

// A base class with three children. Each test registers its own family, as categories stay
// in the registry for the rest of the run.
#define SHAPE_FAMILY(P)                                     \
    class P##Base : public cClass {                         \
    public:                                                 \
        COMMS_CLASS(P##Base) {}                             \
    };                                                      \
    class P##Box : public P##Base {                         \
    public:                                                 \
        COMMS_CLASS(P##Box) {}                              \
    };                                                      \
    class P##Ball : public P##Base {                        \
    public:                                                 \
        COMMS_CLASS(P##Ball) {}                             \
    };                                                      \
    class P##Cone : public P##Base {                        \
    public:                                                 \
        COMMS_CLASS(P##Cone) {}                             \
    };                                                      \
    template <int Rules>                                    \
    class P##List : public cClassList<P##Base> {            \
    public:                                                 \
        int GetExpansionRules() override { return Rules; }  \
    };

// Each use makes P##Base, P##Box, P##Ball, P##Cone and a list whose template argument is its
// expansion rules, such as tShapeList<10>.
SHAPE_FAMILY(tShape)
SHAPE_FAMILY(tSolo)
SHAPE_FAMILY(tPair)

// Refuses one class for one member.
class tPicky : public cClass {
public:
    // Both names must match for a refusal: "Shapes" with "tPairBall" gives false, while "Shapes"
    // with "tPairBox" gives true.
    bool AskParentForUsingExpansionClass(const char* member, const char* cls) override {
        return !(std::string(member) == "Shapes" && std::string(cls) == "tPairBall");
    }
    COMMS_CLASS(tPicky) {}
};

// The registration outlives the probe, which is needed only to tell the registry which class is
// meant. A null category leaves the class without one.
template <class T>
void RegisterAs(const char* category) {
    T probe;
    cClass_RegClass(&probe, category);
}

// The tests read ClassNames by index and count on this order: base, box, ball, cone. The RegBase
// calls link the children to the base, which is how a list of the base type finds them.
template <class Base, class Box, class Ball, class Cone>
void RegisterShapes(const char* boxCategory, const char* ballCategory, const char* coneCategory) {
    RegisterAs<Base>(nullptr);
    RegisterAs<Box>(boxCategory);
    RegisterAs<Ball>(ballCategory);
    RegisterAs<Cone>(coneCategory);
    Base base;
    Box box;
    Ball ball;
    Cone cone;
    cClass_RegBase(&box, &base);
    cClass_RegBase(&ball, &base);
    cClass_RegBase(&cone, &base);
}

// Without a parent even the int Count is a node, so there are four nodes and no leaves. Flags 7
// also give 4 and not 5, because tOuter has no expansion rules and so no slot.
TEST(EditableView, ARootShowsEveryElementAsANode) {
    tOuter root;
    EXPECT_EQ(root.GetAmountOfEditableElements(&root, 7), 4);
    EXPECT_EQ(root.GetAmountOfEditableElements(&root, 2), 4);
    EXPECT_EQ(root.GetAmountOfEditableElements(&root, 1), 0);
    EXPECT_EQ(root.GetIndexOfEditableElement(2, &root, 2), 2);
}

TEST(EditableView, ANestedObjectSplitsLeavesFromNodes) {
    tRoot root;
    // Links Outer to root. Without this call Outer would itself count as a root and show four
    // nodes.
    root.SetMembersParent();
    tOuter& outer = root.Outer;
    ASSERT_EQ(outer.GetParent(), &root);
    // Count and Compact are leaves (the compact object forces properties); Inner and Hidden nodes.
    EXPECT_EQ(outer.GetAmountOfEditableElements(&outer, 1), 2);
    EXPECT_EQ(outer.GetAmountOfEditableElements(&outer, 2), 2);
    // The index counts only the elements that pass the flags, while element is the number in
    // registration order. With flags 1 the leaves are Count and Compact, so index 1 is element 2.
    // An index past the last match gives -1 and the name "add...", even though this class has no
    // slot in its count.
    struct Case {
        unsigned flags;
        int index, element;
        const char* name;
    } cases[] = {
        {1, 0, 0, "Count"}, {1, 1, 2, "Compact"}, {2, 0, 1, "Inner"}, {2, 1, 3, "Hidden"},
        {1, 2, -1, "add..."}, {7, 3, 3, "Hidden"}, {7, 4, -1, "add..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(outer.GetIndexOfEditableElement(c.index, &outer, c.flags), c.element) << c.flags << "/" << c.index;
        EXPECT_STREQ(outer.GetEditableElementName(c.index, &outer, c.flags), c.name) << c.flags << "/" << c.index;
    }
    EXPECT_EQ(outer.GetEditableElementData(0, &outer, 2), &outer.Inner);
    EXPECT_TRUE(outer.CheckIfEditableElementIsNode(0, &outer, 2));
    EXPECT_FALSE(outer.CheckIfEditableElementIsNode(0, &outer, 1)) << "an int has no elements";
    EXPECT_TRUE(outer.CheckIfElementReadOnly(1, &outer, 1)) << "Compact";
    EXPECT_FALSE(outer.CheckIfElementReadOnly(0, &outer, 1));
    EXPECT_TRUE(outer.CheckIfElementInvisible(1, &outer, 2)) << "Hidden";
    EXPECT_FALSE(outer.CheckIfElementInvisible(5, &outer, 7));
    // Index 9 is past the four elements, so the lookups give null.
    EXPECT_EQ(outer.GetEditableElementClass(9, &outer, 7), nullptr);
    EXPECT_EQ(outer.GetEditableElementExtra(9, &outer, 7), nullptr);
}

TEST(EditableView, AnObjectThatForcesPropertiesShowsLeavesAndItsAddSlot) {
    // The bag has no parent either, but ForceProperty outweighs the root rule: X and Inner are
    // both leaves, and no nodes remain.
    tPropertyBag bag;
    // Both elements are leaves; asking for leaves counts the slot, as the class has rules.
    EXPECT_EQ(bag.GetAmountOfEditableElements(&bag, 1), 3);
    EXPECT_EQ(bag.GetAmountOfEditableElements(&bag, 2), 0);
    EXPECT_EQ(bag.GetIndexOfEditableElement(1, &bag, 1), 1);
    EXPECT_EQ(bag.GetIndexOfEditableElement(2, &bag, 1), -1);
    EXPECT_STREQ(bag.GetEditableElementView(2, &bag, nullptr, 1), "add...");
}

TEST(EditableView, AnEmptyListShowsOnlyItsAddSlot) {
    cClassList<tShapeBase> list;
    EXPECT_EQ(list.GetAmountOfEditableElements(&list, 7), 1);
    EXPECT_EQ(list.GetIndexOfEditableElement(0, &list, 7), -1);
    EXPECT_EQ(list.GetEditableElementClass(0, &list, 7), nullptr);
    EXPECT_EQ(list.GetEditableElementData(0, &list, 7), nullptr);
    EXPECT_FALSE(list.CheckIfEditableElementIsNode(0, &list, 7));
    EXPECT_STREQ(list.GetEditableElementName(0, &list, 7), "add...");
    // Flags 3 ask for leaves and nodes without bit 4, so an empty list has nothing to show.
    EXPECT_EQ(list.GetAmountOfEditableElements(&list, 3), 0) << "no slot unless asked for";
}

TEST(EditableView, RuleEightDropsTheSlotOnceThereAreElements) {
    // Rules 10 are 8 + 2. The count is 1 before and after the Add, but first it is the slot alone
    // and then the element alone. With rules 2 the slot stays, which gives 1 + 1 = 2.
    tShapeList<10> list;
    EXPECT_EQ(list.GetAmountOfEditableElements(&list, 7), 1);
    tShapeBase* shape = new tShapeBase;
    shape->SetParent(&list);
    list.List.Add(shape);
    EXPECT_EQ(list.GetAmountOfEditableElements(&list, 7), 1);
    tShapeList<2> plain;
    plain.List.Add(new tShapeBase);
    plain.List[0]->SetParent(&plain);
    EXPECT_EQ(plain.GetAmountOfEditableElements(&plain, 7), 2);
}

TEST(EditableView, ASingleCategoryIsDropped) {
    RegisterShapes<tSoloBase, tSoloBox, tSoloBall, tSoloCone>(nullptr, "Round", nullptr);
    // Rules 3 are 1 + 2, so the base is offered along with its three children, four names in all.
    tSoloList<3> list;
    cClassExpParams params;
    ASSERT_TRUE(list.GetEditableElementExpansionList(params, 0, &list, 7, nullptr, nullptr));
    ASSERT_EQ(params.ClassNames.Count(), 4);
    EXPECT_STREQ(params.ClassNames[0], "tSoloBase");
    // A lone category would group nothing, so the list of categories comes back empty.
    // ClassCategory isn't renumbered, so code using it as an index must first check that
    // Categories has entries.
    EXPECT_EQ(params.Categories.Count(), 0);
    EXPECT_EQ(params.ClassCategory[0], -1);
    EXPECT_EQ(params.ClassCategory[1], -1) << "tBox";
    EXPECT_EQ(params.ClassCategory[2], 0) << "tBall: the dropped category's index stays";
    EXPECT_EQ(params.ClassCategory[3], -1) << "tCone";
}

TEST(EditableView, ChildrenShareEqualCategoriesAndParentsMayRefuse) {
    // Categories are numbered as they first turn up: the box brings "Square" as 0, the ball
    // "Round" as 1, and the cone reuses 1.
    RegisterShapes<tPairBase, tPairBox, tPairBall, tPairCone>("Square", "Round", "Round");
    tPairList<2> list;
    cClassExpParams params;
    ASSERT_TRUE(list.GetEditableElementExpansionList(params, 0, &list, 7, nullptr, nullptr));
    ASSERT_EQ(params.ClassNames.Count(), 3) << "rule 2 alone leaves out the base";
    ASSERT_EQ(params.Categories.Count(), 2);
    EXPECT_STREQ(params.Categories[0], "Square");
    EXPECT_STREQ(params.Categories[1], "Round");
    EXPECT_EQ(params.ClassCategory[1], 1);
    EXPECT_EQ(params.ClassCategory[2], 1);

    tPicky picky;
    cClassExpParams refused;
    // The object and member name passed here decide who is asked about each class. tPicky turns
    // down the ball, which leaves two of the three names in their old order.
    ASSERT_TRUE(list.GetEditableElementExpansionList(refused, 0, &list, 7, &picky, "Shapes"));
    ASSERT_EQ(refused.ClassNames.Count(), 2);
    EXPECT_STREQ(refused.ClassNames[0], "tPairBox");
    EXPECT_STREQ(refused.ClassNames[1], "tPairCone");
}

TEST(EditableView, OnlyTheAddSlotOffersClassesWithoutRuleEight) {
    RegisterShapes<tShapeBase, tShapeBox, tShapeBall, tShapeCone>(nullptr, nullptr, nullptr);
    tShapeList<2> list;
    list.List.Add(new tShapeBase);
    list.List[0]->SetParent(&list);
    cClassExpParams params;
    // With one element, index 0 is that element and index 1 is the slot. Rules 2 offer classes
    // only at the slot, while rules 10 offer them at the element itself.
    EXPECT_FALSE(list.GetEditableElementExpansionList(params, 0, &list, 7, nullptr, nullptr));
    EXPECT_TRUE(list.GetEditableElementExpansionList(params, 1, &list, 7, nullptr, nullptr));
    tShapeList<10> everywhere;
    everywhere.List.Add(new tShapeBase);
    everywhere.List[0]->SetParent(&everywhere);
    cClassExpParams all;
    EXPECT_TRUE(everywhere.GetEditableElementExpansionList(all, 0, &everywhere, 7, nullptr, nullptr));
    tOuter noRules;
    // Index 4 is just past the four elements, where a slot would be, but without rules there is
    // nothing to offer.
    EXPECT_FALSE(noRules.GetEditableElementExpansionList(all, 4, &noRules, 7, nullptr, nullptr));
}

TEST(EditableView, ContainsMemberSearchesVisibleElementsAtAnyDepth) {
    tRoot root;
    EXPECT_TRUE(root.ContainsMember(&root.Outer));
    // The search compares addresses, so a plain int can be looked for too. The cast only makes its
    // address fit the parameter; the result isn't a cClass.
    EXPECT_TRUE(root.ContainsMember(reinterpret_cast<cClass*>(&root.Outer.Inner.A))) << "two levels deep";
    EXPECT_TRUE(root.ContainsMember(&root.Outer.Hidden)) << "the invisible element itself is an element";
    // The search reports an invisible element but doesn't go down into it.
    EXPECT_FALSE(root.ContainsMember(reinterpret_cast<cClass*>(&root.Outer.Hidden.A))) << "below an invisible one";
    tInner stranger;
    EXPECT_FALSE(root.ContainsMember(&stranger));
    // A null first argument gives false, even though Outer is a member of root.
    EXPECT_FALSE(cClass_ContainsMember(nullptr, &root, &root.Outer));
}

TEST(EditableView, PresentationMaskGivesTheSavedValue) {
    _cInt type;
    int value = 42;
    cStr out("unchanged");
    // The result is false in both cases, so only the string shows whether the mask was known:
    // "value" replaces it with the saved text, and "name" leaves it alone.
    EXPECT_FALSE(type.GetClassPresentationMask(out, &value, nullptr, "value", 7));
    EXPECT_STREQ(out.ToCharPtr(), "42");
    cStr other("unchanged");
    EXPECT_FALSE(type.GetClassPresentationMask(other, &value, nullptr, "name", 7));
    EXPECT_STREQ(other.ToCharPtr(), "unchanged");
}

} // namespace
