// The curve tool's panel: its members in order, the spacing block shown only while spacing is
// on, and the commands and enumerations it shares with the tools derived from it.
#include "tests/tools/curves/CurveFixture.h"

#include "ClassEngine/reflection/Enumerator.h"
#include "ClassEngine/reflection/Enumerators.h"
#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "ClassEngine/reflection/OneClassStorage.h"

#include <string>
#include <vector>

namespace {

// Checks what the curve tool offers the user interface: its registered members with their order
// and masks, its enumerations, and its texts, icon and priority. The first test reads the global
// m_CurveTool, after InitClassList and RegisterMembers have been called; the second needs only a
// tool of its own.
TEST(CurvePanel, MembersAreRegisteredInTheirOrderWithTheSpacingBlockUnderItsMask) {
    InitClassList();
    m_CurveTool.RegisterMembers();
    OneClassStorage* storage = m_CurveTool.GetClassStorage();
    ASSERT_NE(storage, nullptr);
    std::vector<std::string> names, spacing;
    for (int i = 0; i < storage->Members.NValues; ++i) {
        // A null name is read as an empty string, because constructing a std::string from a null
        // pointer is undefined.
        const std::string name = storage->Members[i]->Name != nullptr ? storage->Members[i]->Name : "";
        names.push_back(name);
        // Mask 1 marks the spacing block, including the D entries that open and close it.
        if (storage->Members[i]->Mask == 1) spacing.push_back(name);
    }
    const std::vector<std::string> expected = {
        "WhatToDo", "IgnoreBackFaces", "ClosedCurve", "UseSpacing", "D", "Spacing", "SpacingJitter", "PosJitter",
        "RotJitter", "RadiusJitter", "DepthJitter", "D", "CURVE_PROFILE", "CurveProfileLength", "CurveDepthModulator",
        "CurveRadiusModulator", "CurveOpacityModulator", "2", "SetCircle", "SetLine", "2", "Subdiv", "Equdist",
        "ToggleHardness", "D", "2", "STORE_CURVE", "RESTORE_CURVE", "", "@NaviControl@"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(spacing, (std::vector<std::string>{"D", "Spacing", "SpacingJitter", "PosJitter", "RotJitter",
                                                 "RadiusJitter", "DepthJitter", "D"}));
    // The class mask follows UseSpacing, 2 while it is off and 1 while it is on, so the shared
    // settings have to be at their defaults first.
    curvetest::ResetSettings();
    EXPECT_EQ(m_CurveTool.GetClassMask(), 2u);
    CurveTool::UseSpacing = true;
    EXPECT_EQ(m_CurveTool.GetClassMask(), 1u);
    CurveTool::UseSpacing = false;
    ASSERT_EQ(ENUM.Get("CURVE_WHAT_TO_DO")->GetAmount(), 5);
    ASSERT_EQ(ENUM.Get("CURVE_SHAPES_ENUM")->GetAmount(), 9);
    EXPECT_STREQ(ENUM.Get("CURVE_SHAPES_ENUM")->GetStr(4), "BACKARROW_CURVE");
}

TEST(CurvePanel, TheToolsTextsAndIcon) {
    CurveTool c;
    EXPECT_STREQ(c.GetClassName(), "CurveTool");
    EXPECT_STREQ(c.GetMessage(), "CURVE_TOOL");
    EXPECT_STREQ(c.GetHint(), "CURVE_TOOL_HINT");
    EXPECT_STREQ(c.GetWorkHint(), "CURVE_TOOL_HINT_ADD_POINT");
    // One point is enough to change the work hint.
    c.InsertPoint(0, comms::cVec3(0, 0, 0), comms::cVec3(0, 0, 1), 1, 1, 0);
    EXPECT_STREQ(c.GetWorkHint(), "CURVE_TOOL_HINT_WORKHINT");
    EXPECT_EQ(c.GetIconInfo().Index, 18);
    EXPECT_EQ(c.GetPriory(), 7);
    bool spacing = true;
    float value = 3;
    // Both arguments are variables the call may change: the flag comes back false, while the value
    // stays 3.
    c.CheckSpacing(spacing, value);
    EXPECT_FALSE(spacing);
    EXPECT_EQ(value, 3);
}

} // namespace
