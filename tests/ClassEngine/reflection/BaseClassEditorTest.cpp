/*
 * Checks how a reflected object presents itself to an editor: which members a listing shows, which
 * of them open as nodes, and which classes may fill a list or holder. Listings are asked for with
 * flags and then addressed by a position within that filtered listing, so count, name and index
 * calls must use the same flags. The panel tests need the panel's members registered and a parent
 * set beforehand. The expansion tests share class registrations made once for the whole suite,
 * from which lists and holders offer the children of their element class.
 */
#include "ReflectedFixtures.h"

#include "ClassEngine/reflection/ClassExpParams.h"

#include <gtest/gtest.h>

#include <string>

using namespace reflection_test;

namespace {

// A panel of a property (count), a separator, a nested object and a list.
class Panel : public BaseClass {
public:
    int count = 0;
    Pt3D origin;
    ClassArray<Pt3D> list;
    REFLECTED_CLASS(Panel) {
        // ReadOnlyMode and InvisibleMode each mark just the member registered next: count is
        // read-only but the separator after it is not, and origin is invisible but list is not.
        // Moving one of these lines moves the mark to another member.
        ReadOnlyMode = true;
        REG_MEMBER(_int, count);
        REG_DELIMITER("D");
        InvisibleMode = true;
        REG_AUTO(origin);
        REG_AUTO(list);
    }
};

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Registered<Panel>();
        // Counting the elements is what registers the panel's members. The parent set next keeps
        // the panel from being treated as a top object, whose members are all nodes.
        panel.GetAmountOfElements();
        panel.SetParent(&root);
    }
    std::string Listed(unsigned flags) {
        std::string names;
        const int count = panel.GetAmountOfEditableElements(&panel, flags);
        for (int i = 0; i < count; ++i) {
            if (!names.empty()) names += ",";
            names += panel.GetEditableElementName(i, &panel, flags);
        }
        return names;
    }
    // Declared before panel, so it is destroyed after it and the panel's parent outlives the
    // panel.
    BaseClass root;
    Panel panel;
};

TEST_F(EditorFixture, FlagsSelectPropertiesOrNodes) {
    // Flag 1 picks properties and flag 2 nodes; 3 picks both, two and two. Adding flag 4 does not
    // change the count for this panel.
    EXPECT_EQ(panel.GetAmountOfEditableElements(&panel, 3), 4);
    EXPECT_EQ(panel.GetAmountOfEditableElements(&panel, 7), 4);
    EXPECT_EQ(Listed(1), "count,D");
    EXPECT_EQ(Listed(2), "origin,list");
    // Position 1 among the nodes is list, which is member 3 of the panel. Past the last node the
    // answer is -1.
    EXPECT_EQ(panel.GetIndexOfEditableElement(1, &panel, 2), 3);
    EXPECT_EQ(panel.GetIndexOfEditableElement(2, &panel, 2), -1);
    EXPECT_STREQ(panel.GetEditableElementName(2, &panel, 1), "add...");
    EXPECT_TRUE(panel.CheckIfEditableElementIsNode(0, &panel, 2));
    EXPECT_FALSE(panel.CheckIfEditableElementIsNode(0, &panel, 1));
    EXPECT_EQ(panel.GetEditableElementData(0, &panel, 2), &panel.origin);
    EXPECT_EQ(panel.GetEditableElementClass(0, &panel, 1), _getClassFromPalette("_int"));
}

TEST_F(EditorFixture, WithoutAParentEveryElementOfTheTopObjectIsANode) {
    panel.SimplySetParent(nullptr);
    EXPECT_EQ(Listed(1), "");
    EXPECT_EQ(Listed(2), "count,D,origin,list");
}

TEST_F(EditorFixture, ReadOnlyAndInvisibleFlagsFollowTheSelectedMember) {
    EXPECT_TRUE(panel.CheckIfElementReadOnly(0, &panel, 3));
    EXPECT_FALSE(panel.CheckIfElementReadOnly(1, &panel, 3));
    EXPECT_TRUE(panel.CheckIfElementInvisible(0, &panel, 2));
    EXPECT_FALSE(panel.CheckIfElementInvisible(1, &panel, 2));
    EXPECT_FALSE(panel.CheckIfElementReadOnly(9, &panel, 3));
}

TEST_F(EditorFixture, NodesAreElementsWithEditableElementsOfTheirOwn) {
    // Positions here count all members without flags: 0 count, 1 separator, 2 origin, 3 list. The
    // list is a node although it is empty; 4 and -1 lie outside and give false.
    EXPECT_FALSE(panel.CheckIfElementIsNode(0, &panel));
    EXPECT_FALSE(panel.CheckIfElementIsNode(1, &panel));
    EXPECT_TRUE(panel.CheckIfElementIsNode(2, &panel));
    EXPECT_TRUE(panel.CheckIfElementIsNode(3, &panel));
    EXPECT_FALSE(panel.CheckIfElementIsNode(4, &panel));
    EXPECT_FALSE(panel.CheckIfElementIsNode(-1, &panel));
}

TEST_F(EditorFixture, MessagesAndHintsStayEmptyWithoutTexts) {
    // The old texts show that the call clears both arguments and does not just leave them alone.
    // The message is cleared also for root, which has no member count.
    DString message("old");
    DString hint("old");
    panel.GetElementMessageAndHintInEditor(message, hint, &panel, "count");
    EXPECT_STREQ(message.GetText(), "");
    EXPECT_STREQ(hint.GetText(), "");
    message.Assign("old");
    panel.GetElementMessageAndHintInEditor(message, hint, &root, "count");
    EXPECT_STREQ(message.GetText(), "");
}

// Two families of tools: one whose children share a category, one with two categories.
class FamilyOne : public BaseClass {
public:
    REFLECTED_CLASS(FamilyOne) {}
};
class OneA : public FamilyOne {
public:
    REFLECTED_CLASS(OneA) { REG_PARENT(FamilyOne); }
};
class OneB : public FamilyOne {
public:
    REFLECTED_CLASS(OneB) { REG_PARENT(FamilyOne); }
};
class FamilyTwo : public BaseClass {
public:
    REFLECTED_CLASS(FamilyTwo) {}
};
class TwoA : public FamilyTwo {
public:
    REFLECTED_CLASS(TwoA) { REG_PARENT(FamilyTwo); }
};
class TwoB : public FamilyTwo {
public:
    REFLECTED_CLASS(TwoB) { REG_PARENT(FamilyTwo); }
};
class TwoC : public FamilyTwo {
public:
    REFLECTED_CLASS(TwoC) { REG_PARENT(FamilyTwo); }
};

// Refuses to offer TwoB for its member "tools".
class Picky : public BaseClass {
public:
    bool AskParentForUsingExpansionClass(const char* member, const char* name) override {
        return !(std::string(member) == "tools" && std::string(name) == "TwoB");
    }
};

class ExpansionFixture : public ::testing::Test {
protected:
    // Runs once before the suite's first test. The objects are locals that die on return, while
    // the tests go on using what was registered.
    static void SetUpTestSuite() {
        OneA a;
        OneB b;
        reg_class(&a, "Paint");
        reg_class(&b, "Paint");
        FamilyTwo two;
        TwoA ta;
        TwoB tb;
        TwoC tc;
        // The base gets a category of its own, "Base", which must not turn up among a list's
        // categories because the base is not offered there.
        reg_class(&two, "Base");
        reg_class(&ta, "Paint");
        reg_class(&tb, "Sculpt");
        reg_class(&tc, nullptr);
    }
    static std::string Names(const ClassExpParams& list) {
        std::string names;
        for (int i = 0; i < list.ExpList.NValues; ++i) {
            if (!names.empty()) names += ",";
            names += list.ExpList[i];
        }
        return names;
    }
};

TEST_F(ExpansionFixture, AnArrayOffersTheRegisteredChildrenOfItsElementClass) {
    ClassArray<FamilyTwo> list;
    ClassExpParams params;
    EXPECT_TRUE(list.GetEditableElementExpansionList(params, 0, &list, 7, nullptr, nullptr));
    EXPECT_EQ(Names(params), "TwoA,TwoB,TwoC");
    ASSERT_EQ(params.Categories.NValues, 2);
    EXPECT_STREQ(params.Categories[0], "Paint");
    EXPECT_STREQ(params.Categories[1], "Sculpt");
    // CategoryIndex runs parallel to ExpList and points into Categories: TwoA 0, TwoB 1, and -1
    // for TwoC, which was registered without a category.
    ASSERT_EQ(params.CategoryIndex.NValues, 3);
    EXPECT_EQ(params.CategoryIndex[0], 0);
    EXPECT_EQ(params.CategoryIndex[1], 1);
    EXPECT_EQ(params.CategoryIndex[2], -1);
}

TEST_F(ExpansionFixture, OneSharedCategoryGroupsNothing) {
    ClassArray<FamilyOne> list;
    ClassExpParams params;
    EXPECT_TRUE(list.GetEditableElementExpansionList(params, 0, &list, 7, nullptr, nullptr));
    EXPECT_EQ(Names(params), "OneA,OneB");
    // Both children are in "Paint", so grouping would make a single group; the categories are left
    // empty and the index is -1.
    EXPECT_EQ(params.Categories.NValues, 0);
    ASSERT_EQ(params.CategoryIndex.NValues, 2);
    EXPECT_EQ(params.CategoryIndex[0], -1);
}

TEST_F(ExpansionFixture, TheHostMayRefuseClassesForItsMember) {
    ClassArray<FamilyTwo> list;
    Picky host;
    ClassExpParams params;
    EXPECT_TRUE(list.GetEditableElementExpansionList(params, 0, &list, 7, &host, "tools"));
    EXPECT_EQ(Names(params), "TwoA,TwoC");
    ClassExpParams other;
    EXPECT_TRUE(list.GetEditableElementExpansionList(other, 0, &list, 7, &host, "others"));
    EXPECT_EQ(Names(other), "TwoA,TwoB,TwoC");
}

TEST_F(ExpansionFixture, ClonesOfferTheElementClassItselfOnlyAtTheAddSlot) {
    ClonesArray<FamilyTwo> clones;
    ClassExpParams params;
    EXPECT_TRUE(clones.GetEditableElementExpansionList(params, 0, &clones, 7, nullptr, nullptr));
    EXPECT_EQ(Names(params), "FamilyTwo");
    // An empty clones list shows one position, the add slot at 0. After one element is added, 0 is
    // that element and offers nothing, and the slot moves to 1.
    EXPECT_EQ(clones.GetAmountOfEditableElements(&clones, 7), 1);

    clones.Add(new FamilyTwo);
    ClassExpParams atElement;
    EXPECT_FALSE(clones.GetEditableElementExpansionList(atElement, 0, &clones, 7, nullptr, nullptr));
    EXPECT_EQ(atElement.ExpList.NValues, 0);
    EXPECT_TRUE(clones.GetEditableElementExpansionList(atElement, 1, &clones, 7, nullptr, nullptr));
}

TEST_F(ExpansionFixture, AnEmptyHolderOffersTheChildrenButNotTheBaseItself) {
    ClassPtr<FamilyTwo> holder;
    EXPECT_EQ(holder.GetAmountOfEditableElements(&holder, 7), 1);
    ClassExpParams params;
    EXPECT_TRUE(holder.GetEditableElementExpansionList(params, 0, &holder, 7, nullptr, nullptr));
    EXPECT_EQ(Names(params), "TwoA,TwoB,TwoC");
    holder.ExpandWith("TwoA", &holder);
    ASSERT_NE(holder.ptr, nullptr);
    // Rules 8: a listing that shows the held object gets no extra slot.
    EXPECT_EQ(holder.GetAmountOfEditableElements(&holder, 3), 1);
    EXPECT_EQ(holder.GetAmountOfEditableElements(&holder, 7), 1);
}

} // namespace
