/*
 * Checks the transform's defaults, its registration and saved form, and the gizmos it keeps for
 * the chosen manipulator. OnProcess brings the gizmos in line with ShowManipulator: it creates
 * those the mode needs, keeps those already present and frees the rest. Parent matrices set
 * through SetParentTransform are handed on to the gizmos during that call. FakeServices records
 * the living gizmos and the kinds freed, where 1 is move, 2 is rotate and 3 is scale, so it has to
 * be created before the transform and outlive it.
 */
#include "framework/classes/cTransform.h"
#include "framework/classes/cXml.h"

#include "framework/classes/cClassRegistration.h"
#include "framework/classes/cEnum.h"
#include "FakeServices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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
    // The palette lookup below finds the prototype by class name, so the class has to be
    // registered first.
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
    // A second call must return the same enumeration without adding the names again; the count of
    // 5 would otherwise become 10.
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

TEST(Transform, DefaultSavesUnitScaleNoManipulatorAndParentSpace) {
    cTransform t;
    // The flag is static and so shared beyond this test; its old value is remembered here and put
    // back once the tree has been written.
    const bool shortForm = cClass::SaveInShortForm;
    cClass::SaveInShortForm = false;
    cXml xml;
    ASSERT_TRUE(t.Save(xml, &t, nullptr));
    cClass::SaveInShortForm = shortForm;
    // A missing child yields a marker text, which keeps it apart from a child whose text is empty
    // and avoids a null pointer in std::string.
    auto text = [&xml](const char* name) {
        const cXml* child = xml.GetSubQuote(name);
        return child != nullptr ? std::string(child->Get_string()) : std::string("<missing>");
    };
    EXPECT_EQ(text("Scale"), "1.000 1.000 1.000");
    EXPECT_EQ(text("ShowManipulator"), "No Manipulator");
    EXPECT_EQ(text("ObjectSpace"), "false");
}

TEST(Transform, ObjectSpaceIsEditableOnlyForMoveRotateAndUniversal) {
    cTransform t;
    // Indexed by manipulator mode: none, move, rotate, scale, universal. The space choice is
    // disabled for none and for scale.
    const bool expected[] = {false, true, true, false, true};
    for (int mode = 0; mode < 5; ++mode) {
        t.ShowManipulator = mode;
        EXPECT_EQ(t.IsEnabled("ObjectSpace"), expected[mode]) << "mode " << mode;
        EXPECT_TRUE(t.IsEnabled("Scale")) << "mode " << mode;
    }
}

TEST(Transform, GizmosFollowTheManipulatorMode) {
    testing_classes::FakeServices fake;
    {
        cTransform t;
        t.ShowManipulator = 4;
        t.OnProcess();
        ASSERT_EQ(fake.Gizmos.size(), 3u);
        for (int kind = 1; kind <= 3; ++kind) EXPECT_EQ(fake.LiveGizmos(kind), 1) << kind;
        for (auto* g : fake.Gizmos) EXPECT_TRUE(g->Combined) << g->Kind;
        // The address is kept to show that the switch from universal to move below reuses this
        // gizmo instead of creating a new one.
        void* move = t.MoveGizmo;

        t.OnProcess();
        EXPECT_EQ(fake.Gizmos.size(), 3u) << "present gizmos are kept";

        // Going from mode 4 to mode 1 frees scale and then rotate, hence 3, 2 in the record. The
        // surviving move gizmo must also be updated: it is no longer combined with others and now
        // works in object space.
        t.ShowManipulator = 1;
        t.ObjectSpace = true;
        t.OnProcess();
        ASSERT_EQ(fake.Gizmos.size(), 1u);
        EXPECT_EQ(static_cast<void*>(t.MoveGizmo), move);
        EXPECT_EQ(t.ScaleGizmo, nullptr);
        EXPECT_EQ(t.RotateGizmo, nullptr);
        EXPECT_FALSE(fake.Gizmos[0]->Combined);
        EXPECT_EQ(fake.Gizmos[0]->Space, 1);
        EXPECT_EQ(fake.FreedGizmoKinds, (std::vector<int>{3, 2}));

        // Scale was freed by the previous step, so this switch has to create it anew as well as
        // free the move gizmo.
        t.ShowManipulator = 3;
        t.OnProcess();
        ASSERT_EQ(fake.Gizmos.size(), 1u);
        EXPECT_EQ(fake.Gizmos[0]->Kind, 3);
    }
    EXPECT_TRUE(fake.Gizmos.empty()) << "destruction frees the gizmos";
}

TEST(Transform, ResetFreesGizmosInScaleRotateMoveOrder) {
    testing_classes::FakeServices fake;
    cTransform t;
    t.ShowManipulator = 4;
    t.OnProcess();
    t.Scale = cVec3(5, 5, 5);
    // CallCtor resets an object that is already in use, so it must release the three gizmos before
    // its pointers return to null; otherwise they would remain in the fake's list.
    t.CallCtor(&t);
    EXPECT_TRUE(fake.Gizmos.empty());
    EXPECT_EQ(fake.FreedGizmoKinds, (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(t.Scale, cVec3(1, 1, 1));
    EXPECT_EQ(t.MoveGizmo, nullptr);
}

TEST(Transform, ParentMatricesReachTheGizmos) {
    testing_classes::FakeServices fake;
    cTransform t;
    cMat4 parent;
    parent.Translation(1.0f, 2.0f, 3.0f);
    t.SetParentTransform(parent);
    cMat4 back;
    // The inverse of a pure translation is the translation by the negated offset, so it can be
    // compared exactly.
    back.Translation(-1.0f, -2.0f, -3.0f);
    EXPECT_EQ(t.ParentInverse, back);

    t.ShowManipulator = 4;
    t.OnProcess();
    for (auto* g : fake.Gizmos) {
        EXPECT_EQ(g->Parent, parent) << g->Kind;
        // For the scale gizmo just the parent matrix is checked; inverse and space are expected of
        // move and rotate alone.
        if (g->Kind != 3) {
            EXPECT_EQ(g->Inverse, back) << g->Kind;
            EXPECT_EQ(g->Space, 0) << g->Kind;
        }
    }
}

TEST(Transform, SingularParentGivesIdentityInverse) {
    cTransform t;
    // A zero matrix cannot be inverted. The parent matrix is still stored as given, and the
    // inverse falls back to identity.
    t.SetParentTransform(cMat4::Zero);
    EXPECT_EQ(t.ParentMatrix, cMat4::Zero);
    EXPECT_EQ(t.ParentInverse, cMat4::Identity);
}

} // namespace
