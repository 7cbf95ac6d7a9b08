// The sphere, box and ellipsoid as the class engine shows and saves them: which members each
// class mask presents, what a new shape saves, the typed edits that move the handles, and the
// box's rotate and scale commands with their text prompts.
#include "MC/primitives/CubPrim.h"
#include "MC/primitives/CylinderPrims.h"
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

// Lists the member IDs the object presents at this moment; the class mask decides which, so the
// same object can give another list after a flag changes. The members have to be registered first.
std::vector<std::string> Members(BaseClass& object) {
    std::vector<std::string> names;
    const int n = object.GetAmountOfElements();
    for (int i = 0; i < n; i++) names.push_back(object.GetElementID(i));
    return names;
}

// IDs match in full, prefix signs included: "Radius1" and "%Radius1" are different members.
bool Has(const std::vector<std::string>& names, const char* name) {
    for (const std::string& n : names)
        if (n == name) return true;
    return false;
}

// The object's XML as text, for searching by member name.
std::string Saved(BaseClass& object) {
    xmlQuote element;
    object.Save(element, &object);
    DString text;
    element.GetXMLSource(&text, 0);
    return text.GetText();
}

// The number of members a binary record holds: those that differ from a fresh object.
int SavedCount(BaseClass& object) {
    // The record starts with its member count in one byte, so the stream is rewound and that byte
    // alone is read. -1 means that nothing was written, which is not the same as a record of 0
    // members.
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

// The answer to the next text prompt, null to cancel it. It is a static because the prompt hook
// captures nothing, and it is returned by reference so that a test can assign to it.
const char*& Typed() {
    static const char* text = nullptr;
    return text;
}

// Adds a scripted text prompt to the viewer fixture, so that commands which ask for a number run
// without a dialog.
class Shapes : public OrthoViewTest {
protected:
    void SetUp() override {
        OrthoViewTest::SetUp();
        m_Entry = WidgetDialogHooks::InputString;
        // The prompt answers with the scripted text, or is cancelled without one.
        WidgetDialogHooks::InputString = [](int, int, comms::cStr* text) {
            // A cancelled prompt returns false and leaves the caller's text as it was.
            if (Typed() == nullptr) return false;
            *text = comms::cStr(Typed());
            return true;
        };
    }
    void TearDown() override {
        // The hook is global, so the earlier prompt is put back for the tests that follow.
        WidgetDialogHooks::InputString = m_Entry;
        OrthoViewTest::TearDown();
    }
    decltype(WidgetDialogHooks::InputString) m_Entry = nullptr;
};

} // namespace

TEST_F(Shapes, TheBoxsClassMaskPicksTheMembersOfEachOwner) {
    // Two flags choose the owner: neither gives mask 6, the screen-sized handles alone give 3, and
    // both together give 8. 6 and 3 share the bit of value 2, and "%$px" shows under both.
    // `resetAxis` counts how often that ID occurs, which is twice for a shape of the list.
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
        // Registered before the flags are set: the mask is applied when the members are asked for,
        // not fixed at registration.
        box.RegisterMembers();
        box.TransformDialogMode = c.dialog;
        box.Placer.TransformSwitch = c.screenSized;
        EXPECT_EQ(box.GetClassMask(), c.mask) << c.what;
        const std::vector<std::string> names = Members(box);
        for (const char* name : c.shown) EXPECT_TRUE(Has(names, name)) << name << " in " << c.what;
        for (const char* name : c.hidden) EXPECT_FALSE(Has(names, name)) << name << " in " << c.what;
        int resets = 0;
        // Counted rather than looked up, since Has cannot tell one entry of an ID from two.
        for (const std::string& n : names) resets += n == "ResetAxis" ? 1 : 0;
        EXPECT_EQ(resets, c.resetAxis) << c.what;
    }
    EllipsePrim ellipse;
    ellipse.RegisterMembers();
    // Unlike the box, the ellipsoid presents the same 28 members whichever way the flag stands.
    for (bool screenSized : {false, true}) {
        ellipse.Placer.TransformSwitch = screenSized;
        EXPECT_EQ(Members(ellipse).size(), 28u) << "every member whatever the flags";
    }
}

TEST_F(Shapes, OnlyChangedPresentMembersAreSaved) {
    SpherePrim sphere;
    reg_class(&sphere, nullptr);
    EXPECT_EQ(SavedCount(sphere), 0) << "a new sphere has its defaults";
    // Written to the field without telling the shape; saving compares the value itself with the
    // default, so no edit call is needed.
    sphere.Placer.Radius = 80;
    EXPECT_EQ(SavedCount(sphere), 1);

    CubPrim box;
    reg_class(&box, nullptr);
    // Both flags differ from their defaults, but the mask hides them in a shape of the list, so
    // they are left out of the binary and the XML alike. The presence of a member is tested as
    // well as its value.
    box.Placer.MoveOnlyGizmo = box.Placer.LocalSpace = true;
    EXPECT_EQ(SavedCount(box), 0) << "the flags are absent from a shape of the list";
    std::string text = Saved(box);
    EXPECT_EQ(text.find("MoveOnlyGizmo"), std::string::npos) << "absent in a shape of the list: " << text;
    EXPECT_EQ(text.find("LocalSpace"), std::string::npos) << text;
    // Switching the mask is enough to bring both flags into the record, with no new registration.
    // The count is 2 and not 3, so the switch itself is not saved.
    box.Placer.TransformSwitch = true;
    EXPECT_EQ(SavedCount(box), 2) << "the transform box saves both";
    text = Saved(box);
    EXPECT_NE(text.find("MoveOnlyGizmo"), std::string::npos) << text;
    EXPECT_NE(text.find("LocalSpace"), std::string::npos) << text;
}

// A typed edit reaches the field first; OnChangeMember then gets the member's ID and brings the
// handles into line with it.
TEST_F(Shapes, TypedEditsMoveTheHandles) {
    SpherePrim sphere;
    sphere.Placer.Radius = 120;
    sphere.Placer.Pos = cVec3(5, 0, 0);
    // The ring has to follow the typed radius because the sphere's Process reads the radius back
    // from the ring; an old ring would undo the edit. The arrow is again 1.5 times the radius: 120
    // * 1.5 = 180.
    EXPECT_TRUE(sphere.OnChangeMember(nullptr, nullptr, nullptr, "%Radius"));
    EXPECT_FLOAT_EQ(sphere.Placer.Ring->Radius, 120);
    ExpectNear(sphere.Placer.CenterBall->Pos, cVec3(5, 0, 0), "the centre ball");
    EXPECT_FLOAT_EQ(sphere.Placer.Arrows[0]->Length, 180);

    CubPrim box;
    // The handles are set up and processed once at the starting place, so that the typed position
    // counts as a move from there: y from 0 to 10 becomes a shift of (0, 10, 0) in
    // GlobalTransform, as a drag would.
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
    // The ellipsoid updates its handles but gathers no transform and is not marked as edited, so
    // code that reads GlobalTransform cannot treat the two shapes alike.
    EXPECT_TRUE(ellipse.Placer.GlobalTransform == cMat4::Identity) << "the ellipsoid folds nothing in";
    EXPECT_FALSE(ellipse.Placer.Edited);

    box.Placer.Axes[0] = cVec3::AxisY;
    // The resets put back fixed defaults, axis A along world x and 50 for each size, whatever was
    // there before.
    box.ResetAxis();
    ExpectNear(box.Placer.Axes[0], cVec3::AxisX, "reset axes");
    box.Placer.Sizes = cVec3(1, 2, 3);
    box.ResetSize();
    ExpectNear(box.Placer.Sizes, cVec3(50, 50, 50), "reset sizes");
}

TEST_F(Shapes, RotateAndScaleCommandsTurnAndStretchTheTransforms) {
    // RotateX turns about the box's own axis A, while ScaleX stretches along world x. Axis A is
    // set to world y here so that the two cannot be confused: scaling (10, 3, 0) by 2 gives (20,
    // 3, 0), where a stretch along A would give (10, 6, 0).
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
        // The answer has to be in place before the command runs, as the prompt is asked for inside
        // it.
        Typed() = c.typed;
        (box.*c.command)();
        cVec3 turned = c.want;
        // The expected point comes from cMat4's own rotation by 90 degrees about world y, so the
        // test holds to the library's sense of turning.
        if (c.command == &CubPrim::RotateX) {
            turned = Moved(c.probe, cMat4().Rotation(cVec3::AxisY, 90));
        }
        // The command has to reach all three matrices alike; if one missed it, the handles and the
        // transform applied to the content could drift apart.
        ExpectNear(Moved(c.probe, box.Placer.GlobalTransform), turned, c.what);
        ExpectNear(Moved(c.probe, box.Placer.PlacerTransform), turned, c.what);
        ExpectNear(Moved(c.probe, box.Placer.M0), turned, c.what);
        // The turn is kept in the matrices; the axis fields are not turned with them.
        ExpectNear(box.Placer.Axes[0], cVec3::AxisY, "the fields keep their values");
        // This holds for the cancelled and the unreadable answers too: the transforms stay put,
        // yet the box counts as edited.
        EXPECT_TRUE(box.Placer.Edited) << c.what;
    }
    // The answer outlives the test, so it is cleared and later prompts count as cancelled.
    Typed() = nullptr;
}

TEST_F(Shapes, TheCylinderFamilyRegistersItsHeadItsOwnPartAndTheResetRow) {
    // The shapes are borrowed from the locals below, which must outlive the table. `count` is the
    // full number of members, so adding or dropping one in a shape has to be matched here.
    struct Case {
        const char* what;
        BaseClass* shape;
        size_t count;
        std::vector<const char*> shown, hidden;
    };
    CylinderPrim cylinder;
    ConePrim cone;
    CapsulePrim capsule;
    TubePrim tube;
    GearPrim gear;
    NGonPrim ngon;
    // The same value can go under different IDs: the cylinder shows "Radius1", where the cone
    // shows "%Radius1". The hidden lists guard against a shape picking up a relative's member.
    const Case cases[] = {
        {"cylinder", &cylinder, 27, {"#X", "#-->", "%$p2y", "Radius1", "Radius2", "Scale2", "ResetAxis"}, {"%Radius1"}},
        {"cone", &cone, 26, {"%Radius1", "Scale1", "ResetScales"}, {"Radius2", "%Radius2"}},
        {"capsule", &capsule, 29, {"%Radius2", "CapScale1", "CapScale2"}, {"Radius1"}},
        {"tube", &tube, 27, {"RadiusRelation", "Scale1"}, {"%Radius2"}},
        {"gear", &gear, 28, {"GearDepth", "GearSharpness", "GearOrder"}, {"Scale1"}},
        {"n-gon", &ngon, 26, {"RadiusRelation", "GearOrder"}, {"GearDepth", "Scale2"}},
    };
    for (const Case& c : cases) {
        reg_class(c.shape, nullptr);
        const std::vector<std::string> names = Members(*c.shape);
        EXPECT_EQ(names.size(), c.count) << c.what;
        for (const char* name : c.shown) EXPECT_TRUE(Has(names, name)) << name << " of the " << c.what;
        for (const char* name : c.hidden) EXPECT_FALSE(Has(names, name)) << name << " of the " << c.what;
        // Defaults are the shape's own, so even the cone, whose second radius starts at 0.1, saves
        // nothing when new.
        EXPECT_EQ(SavedCount(*c.shape), 0) << "a new " << c.what << " saves nothing";
    }
    // The n-gon's order starts at 6, so 16 has to be saved; if it were left out as unchanged, a
    // loaded shape would come back as a hexagon.
    ngon.GearOrder = 16;
    EXPECT_EQ(SavedCount(ngon), 1) << "16 differs from the n-gon's own 6";
    // The tip is small but not zero, because the placer refuses a vanishing radius.
    EXPECT_FLOAT_EQ(cone.Placer.Radius2, 0.1f);
}

TEST_F(Shapes, TheCylinderCommandsAimMoveAndResetTheShape) {
    CylinderPrim cylinder;
    // The aiming commands keep the first end and the length of 100 and swing the second end round
    // it, here from y to z and then to -x.
    cylinder.AlongZ();
    ExpectNear(cylinder.Placer.Pos2, cVec3(0, 0, 100), "along z");
    EXPECT_FLOAT_EQ(cylinder.Placer.Radius1, 40);
    EXPECT_FLOAT_EQ(cylinder.Placer.Radius2, 40);
    cylinder.AlongMX();
    ExpectNear(cylinder.Placer.Pos2, cVec3(-100, 0, 0), "along -x");
    // A step moves both ends by the vector from the first to the second, here (-100, 0, 0): the
    // new first end lies where the second was, and Back undoes it exactly.
    cylinder.Fwd();
    ExpectNear(cylinder.Placer.Pos1, cVec3(-100, 0, 0), "forward by its length");
    ExpectNear(cylinder.Placer.Pos2, cVec3(-200, 0, 0), "forward by its length");
    cylinder.Back();
    ExpectNear(cylinder.Placer.Pos1, cVec3::Zero, "and back");
    ExpectNear(cylinder.Placer.Pos2, cVec3(-100, 0, 0), "and back");
    cylinder.ResetAxis();
    ExpectNear(cylinder.Placer.Pos2, cVec3(0, 100, 0), "upright again");

    TubePrim tube;
    // A length of 55, unequal radii and scales other than 1, so that each value the reset touches
    // has to change.
    tube.Placer.SetParams(cVec3(5, 5, 5), cVec3(5, 5, 60), 20, 10, 2, 3);
    // For the tube this resets more than the scales: the second end goes 100 up y from the kept
    // first end, (5, 5 + 100, 5), and the radius returns to 40.
    tube.ResetScales();
    ExpectNear(tube.Placer.Pos2, cVec3(5, 105, 5), "100 above the first end");
    EXPECT_FLOAT_EQ(tube.Placer.Radius2, 40);
    EXPECT_FLOAT_EQ(tube.Placer.Scale1, 1);

    ConePrim cone;
    cone.Placer.SetParams(cVec3::Zero, cVec3(0, 0, 70), 40, 0.1f, 2, 3);
    // The cone's version puts back the scales and leaves the ends, so the shape stays 70 long
    // along z; it takes ResetPositions to stand it upright at 100 again.
    cone.ResetScales();
    EXPECT_FLOAT_EQ(cone.Placer.Radius2, 0.1f);
    ExpectNear(cone.Placer.Pos2, cVec3(0, 0, 70), "the cone keeps its ends");
    EXPECT_FLOAT_EQ(cone.Placer.Scale2, 1);
    cone.ResetPositions();
    ExpectNear(cone.Placer.Pos2, cVec3(0, 100, 0), "the cone's own defaults");
    EXPECT_FLOAT_EQ(cone.Placer.Radius2, 0.1f);
}
