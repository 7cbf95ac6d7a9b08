#include "framework/classes/cTransform.h"

#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cEnum.h"

#include <gtest/gtest.h>

#include <string>

using namespace comms;

namespace {

TEST(Transform, DefaultsAreIdentityWithoutManipulator) {
    cTransform t;
    EXPECT_EQ(t.Scale, cVec3(1, 1, 1));
    EXPECT_EQ(t.Rotate.x, 0.0f);
    EXPECT_EQ(t.Rotate.y, 0.0f);
    EXPECT_EQ(t.Rotate.z, 0.0f);
    EXPECT_EQ(t.Translate, cVec3(0, 0, 0));
    EXPECT_EQ(t.ShowManipulator, 0);
    EXPECT_FALSE(t.ObjectSpace);
}

TEST(Transform, RegistersItsMembersAndManipulatorNames) {
    cTransform probe;
    cClass_RegClass(&probe, nullptr);
    cClass* prototype = cClass_GetClassFromPalette("cTransform");
    ASSERT_NE(prototype, nullptr);
    const char* names[] = {"Scale", "Rotate", "Translate", "ShowManipulator", "ObjectSpace"};
    ASSERT_EQ(prototype->GetAmountOfElements(), 5);
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(prototype->GetElementID(i), names[i]);

    cEnum* kinds = cTransform::GetManipulatorEnum();
    ASSERT_NE(kinds, nullptr);
    const char* kindNames[] = {"No Manipulator", "Move", "Rotate", "Scale", "Universal"};
    for (int i = 0; i < 5; ++i) EXPECT_STREQ(kinds->GetNameOfValue(i), kindNames[i]);
    EXPECT_EQ(cTransform::GetManipulatorEnum(), kinds) << "filled once";
    EXPECT_EQ(kinds->Values.Count(), 5);
}

TEST(Transform, XmlFormKeepsEveryMember) {
    cTransform t;
    t.Scale = cVec3(2, 3, 4);
    t.Rotate = cAngles(10, 20, 30);
    t.Translate = cVec3(-1, 0.5f, 7);
    t.ShowManipulator = 3;
    t.ObjectSpace = true;
    cStr text;
    ASSERT_TRUE(t.WriteToString(&text));
    EXPECT_NE(std::string(text.ToCharPtr()).find("ShowManipulator"), std::string::npos) << text.ToCharPtr();

    cTransform back;
    ASSERT_TRUE(back.ReadFromString(text));
    EXPECT_EQ(back.Scale, cVec3(2, 3, 4));
    EXPECT_EQ(back.Rotate.z, 30.0f);
    EXPECT_EQ(back.Translate, cVec3(-1, 0.5f, 7));
    EXPECT_EQ(back.ShowManipulator, 3);
    EXPECT_TRUE(back.ObjectSpace);
}

} // namespace
