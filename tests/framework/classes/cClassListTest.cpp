/*
 * Checks a typed list that creates its items from class names: which classes it accepts, and how
 * it loads from XML, removes, moves, copies and resets. The fixture registers the test classes
 * before each test, because items are requested by name. Most editing tests start from Fill, which
 * tags five items with their position in N, and then compare the order through Ns. The registry,
 * the log catcher and the no-clear flag are shared beyond a single list, so some tests measure the
 * registry before and after, and the reset test puts its flag back.
 */
#include "framework/classes/cClassList.h"

#include "TestClasses.h"

#include "framework/classes/cErrorPager.h"
#include "framework/classes/cXml.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace comms;
using namespace testing_classes;

class cClassListFixture : public ::testing::Test {
protected:
    // Runs before each test body, so names such as "tDerivedPoint" can already be resolved when
    // ExpandWith receives them.
    void SetUp() override { RegisterTestClasses(); }

    // Five items whose N is their starting position.
    void Fill(cClassList<tPoint>& list) {
        for (int i = 0; i < 5; ++i) {
            // ExpandWith returns the index of the new item. A failed ASSERT here leaves only Fill,
            // not the calling test, which would carry on with a shorter list.
            ASSERT_EQ(list.ExpandWith("tPoint", &list), i);
            list[i]->N = i;
        }
    }
    // Reduces the list to its N values so that order can be compared in one assertion. An empty
    // slot becomes -1, which Fill never assigns, so a hole can't pass for an item.
    static std::vector<int> Ns(const cClassList<tPoint>& list) {
        std::vector<int> ns;
        for (int i = 0; i < list.Count(); ++i) ns.push_back(list[i] != nullptr ? list[i]->N : -1);
        return ns;
    }
};

TEST_F(cClassListFixture, NamesItselfAfterItsElementClass) {
    cClassList<tPoint> list;
    EXPECT_STREQ(list.GetClassName(), "cClassList.tPoint");
    EXPECT_STREQ(list.GetExpansionBaseClass(), "tPoint");
    EXPECT_EQ(list.GetExpansionRules(), 2);
    EXPECT_TRUE(list.CheckDirectCasting());
}

TEST_F(cClassListFixture, ExpandWithTakesOnlyTheElementClassAndItsRegisteredChildren) {
    cClassList<tPoint> list;
    EXPECT_EQ(list.ExpandWith("tPoint", &list), 0);
    EXPECT_EQ(list.ExpandWith("tDerivedPoint", &list), 1);
    EXPECT_STREQ(list.GetElementID(1), "tDerivedPoint");
    EXPECT_EQ(list[1]->GetParent(), &list);
    // Refusals return -1 and add nothing: an existing but unrelated class, an unknown name, a
    // member type and a null name all leave the count at 2.
    EXPECT_EQ(list.ExpandWith("tStranger", &list), -1);
    EXPECT_EQ(list.ExpandWith("tNoSuchClass", &list), -1);
    EXPECT_EQ(list.ExpandWith("_cInt", &list), -1);
    EXPECT_EQ(list.ExpandWith(nullptr, &list), -1);
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf(list[1]), 1);
    EXPECT_EQ(list.IndexOf(&list), -1);
    // A stranger in the file is reported, not adopted.
    LogCatcher log;
    cClassList<tPoint> loaded;
    cErrorPager pager(true);
    cXml xml;
    ASSERT_GT(xml.Load("<cClassList.tPoint><tStranger></tStranger><tPoint></tPoint></cClassList.tPoint>"), 0);
    loaded.Load(xml, &loaded, &pager, nullptr);
    EXPECT_EQ(loaded.Count(), 1);
    EXPECT_TRUE(log.Contains("Unknown identifier tStranger"));
}

// Names in a file that no class has must not grow the registry for the rest of the run.
TEST_F(cClassListFixture, UnknownNamesInFilesLeaveNoRegistryRecord) {
    LogCatcher log;
    cClassList<tPoint> loaded;
    cErrorPager pager(true);
    cXml xml;
    // A first load registers the list's own class.
    ASSERT_GT(xml.Load("<cClassList.tPoint><tPoint></tPoint></cClassList.tPoint>"), 0);
    loaded.Load(xml, &loaded, &pager, nullptr);
    const int before = COMMS_CGARB.Classes.Count();
    std::string text = "<cClassList.tPoint>";
    // The 500 names all differ, so even one record per unknown name would show up as growth over
    // the earlier count.
    for (int i = 0; i < 500; ++i) text += "<tNoSuch" + std::to_string(i) + "></tNoSuch" + std::to_string(i) + ">";
    text += "<tPoint></tPoint></cClassList.tPoint>";
    cXml many;
    ASSERT_GT(many.Load(text.c_str()), 0);
    loaded.Load(many, &loaded, &pager, nullptr);
    EXPECT_EQ(loaded.Count(), 1);  // a load replaces the items
    EXPECT_EQ(COMMS_CGARB.Classes.Count(), before);
    EXPECT_EQ(COMMS_CGARB.FindClass("tNoSuch499"), nullptr);
}

TEST_F(cClassListFixture, RemoveAtDestroysTheRangeAndRefusesRangesOutsideTheList) {
    cClassList<tPoint> list;
    Fill(list);
    // The arguments are a start index and a count: removing two items from index 1 takes out 1 and
    // 2 and leaves 0, 3, 4.
    EXPECT_TRUE(list.RemoveAt(1, 2));
    EXPECT_EQ(Ns(list), (std::vector<int>{0, 3, 4}));
    // With three items left, {2, 2} would end at 4, {-1, 1} starts before the list, {3, 1} starts
    // past the last item and {0, -1} has a negative count. In {1, 0x7FFFFFFF} start plus count
    // exceeds the int range, so a bounds check must not rely on that sum.
    for (auto range : {std::pair<int, int>{2, 2}, {-1, 1}, {3, 1}, {0, -1}, {1, 0x7FFFFFFF}}) {
        EXPECT_FALSE(list.RemoveAt(range.first, range.second)) << range.first << "," << range.second;
    }
    EXPECT_EQ(Ns(list), (std::vector<int>{0, 3, 4}));
    // An empty range is valid even at the index just past the last item, where removing one item
    // was refused above.
    EXPECT_TRUE(list.RemoveAt(3, 0));
    EXPECT_TRUE(list.RemoveAt(0, 3));
    EXPECT_EQ(list.Count(), 0);
}

TEST_F(cClassListFixture, MoveElementSwapsNeighboursWithinTheList) {
    cClassList<tPoint> list;
    Fill(list);
    // The second argument is an offset: item 2 trades places with item 1, turning 0, 1, 2 into 0,
    // 2, 1.
    EXPECT_TRUE(list.MoveElement(2, -1));
    EXPECT_EQ(Ns(list), (std::vector<int>{0, 2, 1, 3, 4}));
    // A zero offset succeeds without touching the list, even for index 9, which doesn't exist.
    // Non-zero moves need both ends inside the list: 4 + 1 gives 5, 0 - 1 gives -1, and -3 is no
    // valid start.
    EXPECT_TRUE(list.MoveElement(2, 0));
    EXPECT_TRUE(list.MoveElement(9, 0));
    EXPECT_FALSE(list.MoveElement(4, 1));
    EXPECT_FALSE(list.MoveElement(0, -1));
    EXPECT_FALSE(list.MoveElement(-3, 1));
    EXPECT_EQ(Ns(list), (std::vector<int>{0, 2, 1, 3, 4}));
}

TEST_F(cClassListFixture, FullCopySkipsEmptySlotsAndKeepsClassesAndOrder) {
    cClassList<tPoint> source;
    source.ExpandWith("tPoint", &source);
    source.ExpandWith("tDerivedPoint", &source);
    source.ExpandWith("tPoint", &source);
    source[0]->X = 1;
    static_cast<tDerivedPoint*>(source[1])->Weight = 2;
    source[2]->X = 3;
    // Deleting through List and storing null leaves a hole, where RemoveAt would close the gap.
    // The count stays at 3, so the next item lands at index 3.
    delete source.List[1];
    source.List[1] = nullptr;
    source.ExpandWith("tDerivedPoint", &source);
    static_cast<tDerivedPoint*>(source[3])->Weight = 4;
    EXPECT_STREQ(source.GetElementID(1), "NULL");

    cClassList<tPoint> copy;
    // The target starts with an item of its own. The final count of 3 rather than 4 shows that the
    // copy replaces the old content.
    copy.ExpandWith("tPoint", &copy);
    ASSERT_TRUE(source.FullCopy(&source, nullptr, &copy, &copy, nullptr, nullptr));
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_FLOAT_EQ(copy[0]->X, 1);
    // Source slots 0, 2 and 3 become 0, 1 and 2, so an index into the source can't be reused in
    // the copy once a hole has been skipped.
    EXPECT_FLOAT_EQ(copy[1]->X, 3);
    auto* derived = dynamic_cast<tDerivedPoint*>(copy[2]);
    ASSERT_NE(derived, nullptr);
    EXPECT_EQ(derived->Weight, 4);
    EXPECT_EQ(derived->GetParent(), &copy);
    EXPECT_NE(copy[0], source[0]);
}

TEST_F(cClassListFixture, ResetClearsUnlessAskedToKeepTheItems) {
    cClassList<tPoint> list;
    Fill(list);
    list[1]->X = 5;
    // This flag is global and affects later resets of lists, so it has to go back to false
    // straight after the call. The second CallCtor below relies on that to empty the list.
    cClassList_CtorNoClear = true;
    list.CallCtor(&list);
    cClassList_CtorNoClear = false;
    ASSERT_EQ(list.Count(), 5);
    // The items survive but are themselves reset: X goes from 5 to 0, and N from the 1 set by Fill
    // to its default 7.
    EXPECT_FLOAT_EQ(list[1]->X, 0);
    EXPECT_EQ(list[1]->N, 7);
    list.CallCtor(&list);
    EXPECT_EQ(list.Count(), 0);
}

}  // namespace
