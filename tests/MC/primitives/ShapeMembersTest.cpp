// The sphere, box and ellipsoid as the class engine shows and saves them: which members each
// class mask presents, what a new shape saves, the typed edits that move the handles, and the
// box's rotate and scale commands with their text prompts.
#include "MC/primitives/CubPrim.h"
#include "MC/primitives/SpherePrim.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ClassEngine/reflection/MemberRegistration.h"
#include "ClassEngine/reflection/xmlQuote.h"
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "tests/MC/primitives/OrthoViewFixture.h"
#include "ui/widgets/WidgetHooks.h"

using comms::cMat4;
using comms::cVec3;

namespace {

std::vector<std::string> Members(BaseClass& object) {
    std::vector<std::string> names;
    const int n = object.GetAmountOfElements();
    for (int i = 0; i < n; i++) names.push_back(object.GetElementID(i));
    return names;
}

bool Has(const std::vector<std::string>& names, const char* name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

std::string Saved(BaseClass& object) {
    xmlQuote element;
    object.Save(element, &object);
    DString text;
    element.GetXMLSource(&text, 0);
    return text.GetText();
}

// The number of members a binary record holds: those that differ from a fresh object.
int SavedCount(BaseClass& object) {
    MemoryBinStream stream;
    object.SaveBin(&object, nullptr, &stream, nullptr, nullptr);
    stream.SetReadPos(0);
    return stream.BytesLeft() > 0 ? stream.ReadBYTE() : -1;
}

cVec3 Moved(cVec3 p, const cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

void ExpectNear(const cVec3& got, const cVec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << what;
    EXPECT_NEAR(got.y, want.y, 1e-3) << what;
    EXPECT_NEAR(got.z, want.z, 1e-3) << what;
}

const char*& Typed() {
    static const char* text = nullptr;
    return text;
}

class Shapes : public OrthoViewTest {
protected:
    void SetUp() override {
        OrthoViewTest::SetUp();
        m_Entry = WidgetDialogHooks::InputString;
        // The prompt answers with the scripted text, or is cancelled without one.
        WidgetDialogHooks::InputString = [](int, int, comms::cStr* text) {
            if (Typed() == nullptr) return false;
            *text = comms::cStr(Typed());
            return true;
        };
    }
    void TearDown() override {
        WidgetDialogHooks::InputString = m_Entry;
        OrthoViewTest::TearDown();
    }
    decltype(WidgetDialogHooks::InputString) m_Entry = nullptr;
};

} // namespace

TEST_F(Shapes, TheBoxsClassMaskPicksTheMembersOfEachOwner) {
    struct Case {
        const char* what;
        bool dialog, screenSized;
        unsigned mask;
        std::vector<const char*> shown, hidden;
        int resetAxis;
    } cases[] = {
        {"a shape of the list", false, false, 6, {"%$px", "$ax", "%$sc", "ResetSize", "ResetSpace", "ToLocalCenter"},
         {"MoveOnlyGizmo", "LocalSpace", "Scale", "RotateZ", "ToCenterMass"}, 2},
        {"the transform box", false, true, 3, {"MoveOnlyGizmo", "LocalSpace", "%$px", "ScaleX", "RotateY", "ToBoundCenter"},
         {"$ax", "%$sa", "ResetSize"}, 1},
        {"the retopology handler", true, true, 8, {"MoveOnlyGizmo", "%$pz", "ScaleZ", "Rotate"},
         {"LocalSpace", "$cz", "%$sb", "ResetSize", "ResetSpace", "ToLocalCenter"}, 1},
    };
    for (const Case& c : cases) {
        CubPrim box;
        box.RegisterMembers();
        box.TransformDialogMode = c.dialog;
        box.Placer.TransformSwitch = c.screenSized;
        EXPECT_EQ(box.GetClassMask(), c.mask) << c.what;
        const std::vector<std::string> names = Members(box);
        for (const char* name : c.shown) EXPECT_TRUE(Has(names, name)) << name << " in " << c.what;
        for (const char* name : c.hidden) EXPECT_FALSE(Has(names, name)) << name << " in " << c.what;
        int resets = 0;
        for (const std::string& n : names) resets += n == "ResetAxis" ? 1 : 0;
        EXPECT_EQ(resets, c.resetAxis) << c.what;
    }
    EllipsePrim ellipse;
    ellipse.RegisterMembers();
    for (bool screenSized : {false, true}) {
        ellipse.Placer.TransformSwitch = screenSized;
        EXPECT_EQ(Members(ellipse).size(), 28u) << "every member whatever the flags";
    }
}

TEST_F(Shapes, OnlyChangedPresentMembersAreSaved) {
    SpherePrim sphere;
    reg_class(&sphere, nullptr);
    EXPECT_EQ(SavedCount(sphere), 0) << "a new sphere has its defaults";
    sphere.Placer.Radius = 80;
    EXPECT_EQ(SavedCount(sphere), 1);

    CubPrim box;
    reg_class(&box, nullptr);
    box.Placer.MoveOnlyGizmo = box.Placer.LocalSpace = true;
    EXPECT_EQ(SavedCount(box), 0) << "the flags are absent from a shape of the list";
    std::string text = Saved(box);
    EXPECT_EQ(text.find("MoveOnlyGizmo"), std::string::npos) << "absent in a shape of the list: " << text;
    EXPECT_EQ(text.find("LocalSpace"), std::string::npos) << text;
    box.Placer.TransformSwitch = true;
    EXPECT_EQ(SavedCount(box), 2) << "the transform box saves both";
    text = Saved(box);
    EXPECT_NE(text.find("MoveOnlyGizmo"), std::string::npos) << text;
    EXPECT_NE(text.find("LocalSpace"), std::string::npos) << text;
}

TEST_F(Shapes, TypedEditsMoveTheHandles) {
    SpherePrim sphere;
    sphere.Placer.Radius = 120;
    sphere.Placer.Pos = cVec3(5, 0, 0);
    EXPECT_TRUE(sphere.OnChangeMember(nullptr, nullptr, nullptr, "%Radius"));
    EXPECT_FLOAT_EQ(sphere.Placer.Ring->Radius, 120);
    ExpectNear(sphere.Placer.CenterBall->Pos, cVec3(5, 0, 0), "the centre ball");
    EXPECT_FLOAT_EQ(sphere.Placer.Arrows[0]->Length, 180);

    CubPrim box;
    box.Placer._init();
    box.Placer._Process();
    box.Placer.Position = cVec3(0, 10, 0);
    box.OnChangeMember(nullptr, nullptr, nullptr, "%$py");
    ExpectNear(box.Placer.CenterDisc->Pos, cVec3(0, 10, 0), "the box's handles");
    ExpectNear(Moved(cVec3::Zero, box.Placer.GlobalTransform), cVec3(0, 10, 0), "moved like a drag");
    EXPECT_TRUE(box.Placer.Edited);

    EllipsePrim ellipse;
    ellipse.Placer._init();
    ellipse.Placer.Sizes = cVec3(10, 20, 30);
    ellipse.OnChangeMember(nullptr, nullptr, nullptr, "%$sa");
    EXPECT_FLOAT_EQ(ellipse.Placer.Arrows[0]->Length, 48);
    EXPECT_TRUE(ellipse.Placer.GlobalTransform == cMat4::Identity) << "the ellipsoid folds nothing in";
    EXPECT_FALSE(ellipse.Placer.Edited);

    box.Placer.Axes[0] = cVec3::AxisY;
    box.ResetAxis();
    ExpectNear(box.Placer.Axes[0], cVec3::AxisX, "reset axes");
    box.Placer.Sizes = cVec3(1, 2, 3);
    box.ResetSize();
    ExpectNear(box.Placer.Sizes, cVec3(50, 50, 50), "reset sizes");
}

TEST_F(Shapes, RotateAndScaleCommandsTurnAndStretchTheTransforms) {
    struct Case {
        const char* what;
        void (CubPrim::*command)();
        const char* typed;  // null: cancelled
        cVec3 probe, want;
    } cases[] = {
        {"RotateX 90 about axis A (world Y here) through the centre", &CubPrim::RotateX, "90", cVec3(10, 0, 0),
         cVec3(0, 0, -10)},
        {"ScaleX 2 along world X, not axis A", &CubPrim::ScaleX, "2", cVec3(10, 3, 0), cVec3(20, 3, 0)},
        {"Scale 3 uniformly", &CubPrim::Scale, "3", cVec3(1, 2, 3), cVec3(3, 6, 9)},
        {"a cancelled scale", &CubPrim::ScaleY, nullptr, cVec3(1, 2, 3), cVec3(1, 2, 3)},
        {"a scale that is no number", &CubPrim::ScaleZ, "abc", cVec3(1, 2, 3), cVec3(1, 2, 3)},
    };
    for (const Case& c : cases) {
        CubPrim box;
        box.Placer.Axes[0] = cVec3::AxisY;
        box.Placer.Axes[1] = cVec3::AxisNegX;
        Typed() = c.typed;
        (box.*c.command)();
        cVec3 turned = c.want;
        if (c.command == &CubPrim::RotateX) {
            turned = Moved(c.probe, cMat4().Rotation(cVec3::AxisY, 90));
        }
        ExpectNear(Moved(c.probe, box.Placer.GlobalTransform), turned, c.what);
        ExpectNear(Moved(c.probe, box.Placer.PlacerTransform), turned, c.what);
        ExpectNear(Moved(c.probe, box.Placer.M0), turned, c.what);
        ExpectNear(box.Placer.Axes[0], cVec3::AxisY, "the fields keep their values");
        EXPECT_TRUE(box.Placer.Edited) << c.what;
    }
    Typed() = nullptr;
}
