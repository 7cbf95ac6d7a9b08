/*
 * Checks copying between reflected objects, where the source's Copy fills the destination passed
 * to it and returns whether the classes allowed it. The cases go from refusal, through plain and
 * nested members, to properties that exist only as accessor pairs. The second argument asks to
 * keep the destination as it is before the copying starts.
 */
#include "TestClasses.h"

#include <gtest/gtest.h>

namespace {

using namespace comms;
using namespace testing_classes;

TEST(cClassCopy, RefusesAnotherClassAndChangesNothing) {
    tPoint point;
    tStranger stranger;
    stranger.Z = 5;
    point.X = 2;
    EXPECT_FALSE(point.Copy(&stranger, false));
    EXPECT_FALSE(point.Copy(nullptr, false));
    EXPECT_EQ(stranger.Z, 5);
    _cInt type;
    EXPECT_FALSE(type.Copy(&stranger, false));
}

TEST(cClassCopy, CopiesEveryMemberIncludingUnsavedOnes) {
    tPoint source, dest;
    source.X = 1.25f;
    source.N = 3;
    source.Label = "a label longer than the inline buffer";
    source.Flag = true;
    // Hidden is registered under NoSaveMode, so this shows that the mode doesn't hold a member
    // back from copying.
    source.Hidden = 99;
    dest.Label = "old";
    ASSERT_TRUE(source.Copy(&dest, false));
    EXPECT_FLOAT_EQ(dest.X, 1.25f);
    EXPECT_EQ(dest.N, 3);
    EXPECT_EQ(dest.Label, source.Label);
    EXPECT_TRUE(dest.Flag);
    EXPECT_EQ(dest.Hidden, 99);
}

TEST(cClassCopy, DeepCopiesNestedObjectsAndLists) {
    RegisterTestClasses();
    tScene source, dest;
    source.Tint.Color = cColor(0.1f, 0.2f, 0.3f, 0.4f);
    source.Points.ExpandWith("tDerivedPoint", &source.Points);
    static_cast<tDerivedPoint*>(source.Points[0])->Weight = 6;
    // Two plain items against the source's single derived one: the copy has to shrink the list and
    // also change the item's class.
    dest.Points.ExpandWith("tPoint", &dest.Points);
    dest.Points.ExpandWith("tPoint", &dest.Points);
    ASSERT_TRUE(source.Copy(&dest, false));
    EXPECT_FLOAT_EQ(dest.Tint.Color.b, 0.3f);
    ASSERT_EQ(dest.Points.Count(), 1);
    auto* item = dynamic_cast<tDerivedPoint*>(dest.Points[0]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->Weight, 6);
    EXPECT_NE(dest.Points[0], source.Points[0]);
}

TEST(cClassCopy, IntPropertiesArriveThroughTheDestinationSetter) {
    tProps source, dest;
    source.A = 3;
    source.B = 4;
    dest.A = 8;
    dest.B = 9;
    ASSERT_TRUE(source.Copy(&dest, true));
    EXPECT_EQ(dest.A, 3);
    EXPECT_EQ(dest.B, 4);
    // One setter call each for A and B. The direct assignments above don't go through a setter and
    // so don't count.
    EXPECT_EQ(dest.Sets, 2);
    EXPECT_EQ(source.A, 3);
}

TEST(cClassCopy, KeepLeavesTheDestinationUnresetBeforeCopying) {
    RegisterTestClasses();
    tScene source, dest;
    dest.Points.ExpandWith("tPoint", &dest.Points);
    source.Count = 2;
    ASSERT_TRUE(source.Copy(&dest, true));
    EXPECT_EQ(dest.Count, 2);
    // The list member is copied as a whole, so the destination's items are replaced.
    EXPECT_EQ(dest.Points.Count(), 0);
}

}  // namespace
