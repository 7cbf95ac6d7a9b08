// The pick-plane and rectangle-drawing settings: the members each shape of the base surface
// shows, the base points kept in step with the persisted ones, the one-click pick of a base
// point, the click catcher of the rectangle box, and the box itself answered OK or Cancel.
#include "MC/tool/PickOptionsState.h"
#include "MC/tool/PickPlaneParams.h"
#include "MC/tool/RectParams.h"
#include "MC/tool/VoxelRectToolInstall.h"
#include "MC/tool/PickAcceptor.h"
#include "MC/tool/VoxelSculptTool.h"
#include "tests/MC/volume/ModalAnswers.h"

#include "ClassEngine/reflection/OneClassMemberStorage.h"
#include "ClassEngine/reflection/OneClassStorage.h"
#include "MC/picking/VoxelPickHooks.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/sculpt/PolynomeBackground.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using O = AppOptionsPickState;

// Gives every index its own recognisable point, for instance P(3) = (3, 30, -3), so a swapped or
// misplaced point shows in a comparison. P(0) is the zero vector and equals a cleared point.
comms::cVec3 P(int k) { return comms::cVec3(float(k), float(10 * k), float(-k)); }

// Everything these tests touch is global or static, so the fixture resets it on both sides of each
// test. That way neither test order nor an assertion that ends a test early can leak state into
// the next one.
class PickParams : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        PolyBasePoints = 0;
        PBG.BasePoints.Clear();
        PBG.Editing = PBG.Changed = false;
        for (int k = 0; k < O::kNumPoints; ++k) O::Points[k] = comms::cVec3::Zero;
        // The class mask call fills a caption only when it is empty, so a text left from an
        // earlier test would survive. Index, Point and Picked are not reset here; a test that
        // depends on their starting values sets them itself.
        for (PickPtParams2& p : GPP2) p.Caption.Assign("");
        GlobalPickAcceptor = nullptr;
        // Stage -1 means that no rectangle point waits for a click; a stage from 0 up is the index
        // of the waiting point in `PP`.
        PickingStage = -1;
        pRP = nullptr;
        GlobalModalMsgBoxPtr = nullptr;
        VoxelPickHooks::PickPoint = nullptr;
        VoxelSculptTool::mDrawOnPlane = false;
    }
    // Fills only the base surface's list. The persisted copies in `O::Points` stay as Reset left
    // them until the code under test writes them.
    static void Points(int n) {
        PBG.BasePoints.Clear();
        for (int k = 0; k < n; ++k) PBG.BasePoints.Add(P(k));
    }
};

TEST_F(PickParams, EachShapeShowsItsMembersAndKeepsThePointCount) {
    // The mask is 1 << shape: 1 for the plane, 2 for the triangle, 4 for the quad. The plane
    // accepts any count, here 5, while the other two force exactly 3 or 4. The last two rows start
    // with too few points, so the list must grow as well as shrink.
    struct Case {
        int shape, pointsBefore;
        unsigned mask;
        int pointsAfter;
    } cases[] = {{0, 5, 1, 5}, {1, 5, 2, 3}, {2, 5, 4, 4}, {1, 1, 2, 3}, {2, 0, 4, 4}};
    for (const Case& c : cases) {
        Points(c.pointsBefore);
        PolyBasePoints = c.shape;
        PickPlaneParams params;
        // GetClassMask is more than a query: it also resizes the base point list to suit the
        // shape. The count below is therefore meaningful only after this call.
        EXPECT_EQ(params.GetClassMask(), c.mask) << c.shape;
        EXPECT_EQ(PBG.BasePoints.NValues, c.pointsAfter) << c.shape << " from " << c.pointsBefore;
    }
}

TEST_F(PickParams, SwitchingFromQuadToTriangleAndBackBringsTheFourthPointBack) {
    Points(4);
    PickPlaneParams params;
    PolyBasePoints = 2;
    params.GetClassMask();
    // One mask call carries each base point to two more places, the persisted array and the
    // panel's `GPP2` entry, and also sets the entry's zero-based Index and its one-based caption.
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(O::Points[k], P(k)) << "persisted " << k;
        EXPECT_EQ(GPP2[k].Index, k);
        EXPECT_EQ(GPP2[k].Point, P(k));
        EXPECT_EQ(std::string(GPP2[k].Caption.GetText()), "Point #" + std::to_string(k + 1));
    }
    // The triangle cuts the list to three, so P(3) no longer exists there. It can return for the
    // quad only if a copy outside the list outlives the cut.
    PolyBasePoints = 1;
    params.GetClassMask();
    ASSERT_EQ(PBG.BasePoints.NValues, 3);
    PolyBasePoints = 2;
    params.GetClassMask();
    ASSERT_EQ(PBG.BasePoints.NValues, 4);
    EXPECT_EQ(PBG.BasePoints[3], P(3));
    GPP2[0].Caption.Assign("Mine");
    params.GetClassMask();
    EXPECT_STREQ(GPP2[0].Caption.GetText(), "Mine") << "a caption is given only when empty";
}

TEST_F(PickParams, ThePanelMembersAndTheShapesThatShowThem) {
    PickPlaneParams params;
    params.RegisterMembers();
    // Rows follow registration order, and an empty name also stands for a null one. The masks
    // combine the shape bits: 1 is plane only, 6 = 2 | 4 is triangle and quad, 4 is quad only, so
    // the fourth point appears just for the quad.
    struct Row {
        const char* name;
        unsigned mask;
    } rows[] = {{"PolyBasePoints", 0xFFFFFFFF}, {"WhatToDoWithRMB", 1}, {"D", 1}, {"PickPoint", 1}, {"3", 1},
                {"", 1}, {"", 1}, {"", 1}, {"D", 1}, {"PickDir", 1}, {"3", 1}, {"", 1}, {"", 1}, {"", 1},
                {"6", 1}, {"X", 1}, {"-X", 1}, {"Y", 1}, {"-Y", 1}, {"Z", 1}, {"-Z", 1}, {"D", 1},
                {"MovePlaneForward", 1}, {"AutoMoveForward", 1}, {"GPP2[0]", 6}, {"GPP2[1]", 6}, {"GPP2[2]", 6},
                {"GPP2[3]", 4}};
    OneClassStorage* storage = params.GetClassStorage();
    ASSERT_NE(storage, nullptr);
    // The count must match before the loop starts, because the loop indexes `rows` by the
    // storage's own member count.
    ASSERT_EQ(storage->Members.NValues, static_cast<int>(std::size(rows)));
    for (int i = 0; i < storage->Members.NValues; ++i) {
        const OneClassMemberStorage* m = storage->Members[i];
        EXPECT_STREQ(m->Name != nullptr ? m->Name : "", rows[i].name) << i;
        EXPECT_EQ(m->Mask, rows[i].mask) << i;
        // Entries 15 to 20 are X, -X, Y, -Y, Z and -Z. They call methods on the panel object, so
        // they are the ones not marked static.
        const bool button = i >= 15 && i <= 20;
        EXPECT_EQ(m->Static, !button) << i << ": everything but the buttons is bound to globals";
    }
    // The point fields are bound to the plane's point and direction.
    EXPECT_EQ(storage->Members[5]->ValueAddress(&params), &vo_FirstPick.x);
    // Entries 5 to 7 are the pick point's fields and 11 to 13 the direction's, so 5 is the first x
    // and 13 the last z. Inserting a member earlier shifts these indices.
    EXPECT_EQ(storage->Members[13]->ValueAddress(&params), &vo_FirstDir.z);
}

TEST_F(PickParams, TheAxisButtonsSetThePlaneDirection) {
    using Fn = void (PickPlaneParams::*)();
    struct Case {
        Fn fn;
        comms::cVec3 dir;
    } cases[] = {{&PickPlaneParams::AlongX, {1, 0, 0}},  {&PickPlaneParams::AlongMX, {-1, 0, 0}},
                 {&PickPlaneParams::AlongY, {0, 1, 0}},  {&PickPlaneParams::AlongMY, {0, -1, 0}},
                 {&PickPlaneParams::AlongZ, {0, 0, 1}},  {&PickPlaneParams::AlongMZ, {0, 0, -1}}};
    PickPlaneParams params;
    for (const Case& c : cases) {
        // Starting from (5, 5, 5) shows that a button writes all three components; one that set
        // only its own axis would leave fives behind.
        vo_FirstDir = comms::cVec3(5, 5, 5);
        (params.*c.fn)();
        EXPECT_EQ(vo_FirstDir, c.dir);
    }
}

TEST_F(PickParams, AOneClickPickSetsTheBasePointAndStopsWaiting) {
    Points(3);
    // The hook keeps this address until TearDown clears it, which happens after the test body has
    // returned. A plain local would be gone by then.
    static comms::cVec3 pick;
    pick = comms::cVec3(7, 8, 9);
    VoxelPickHooks::PickPoint = &pick;
    EXPECT_FALSE(ServePickAcceptor()) << "nobody waits";
    // Index ties the entry to base point 1. The prompt counts from one, which is why the caption
    // expected below is "Point#2".
    GPP2[1].Index = 1;
    GPP2[1].Picked = false;
    GPP2[1].Pick();
    ASSERT_EQ(GlobalPickAcceptor, &GPP2[1]);
    const char* caption = nullptr;
    unsigned colour = 0;
    ASSERT_TRUE(PickAcceptorCaption(caption, colour));
    EXPECT_STREQ(caption, "Point#2");
    EXPECT_EQ(colour, 0xFF00FF00u);
    // Serving the pick does everything in one call: it releases the acceptor, marks the entry as
    // picked, and copies the point into the entry and into the base point at Index. The neighbour
    // at 0 must stay as it was.
    EXPECT_TRUE(ServePickAcceptor());
    EXPECT_EQ(GlobalPickAcceptor, nullptr);
    EXPECT_FALSE(PickAcceptorCaption(caption, colour));
    EXPECT_TRUE(GPP2[1].Picked);
    EXPECT_EQ(GPP2[1].Point, pick);
    EXPECT_EQ(PBG.BasePoints[1], pick);
    EXPECT_EQ(PBG.BasePoints[0], P(0));

    // A point the base surface does not have keeps the surface as it is.
    GPP2[5].Index = 5;
    // Index 5 lies past the three base points. The entry still receives its own point, but the
    // list is neither written out of range nor extended.
    GPP2[5].Pick();
    ServePickAcceptor();
    EXPECT_EQ(GPP2[5].Point, pick);
    EXPECT_EQ(PBG.BasePoints.NValues, 3);
}

TEST_F(PickParams, TheRectangleParametersStartFromTheBaseSurface) {
    // With two base points for more rectangle entries, the constructor has to stop copying at the
    // end of the list and leave the other entries at zero.
    Points(2);
    RectParams params;
    for (int k = 0; k < RectParams::kNumPoints; ++k) {
        EXPECT_EQ(std::string(params.PP[k].Caption.GetText()), std::to_string(k + 1));
        EXPECT_EQ(params.PP[k].Index, k);
        EXPECT_EQ(params.PP[k].Point, k < 2 ? P(k) : comms::cVec3::Zero) << k;
    }
    for (int shape : {0, 1, 2}) {
        PolyBasePoints = shape;
        EXPECT_EQ(params.GetClassMask(), 1u << shape);
    }
}

// Stands in for an open rectangle box without running one. The frame covers x 100 to 300 and y 100
// to 200, `pRP` names the parameters that receive a picked point, and the hook supplies that
// point. TearDown clears these pointers while the members they refer to still exist.
class CaptureClicks : public PickParams {
protected:
    void SetUp() override {
        PickParams::SetUp();
        box.X = 100, box.Y = 100, box.Width = 200, box.Height = 100;
        GlobalModalMsgBoxPtr = &box;
        pRP = &params;
        pick = comms::cVec3(1, 2, 3);
        VoxelPickHooks::PickPoint = &pick;
    }
    void TearDown() override {
        GlobalModalMsgBoxPtr = nullptr;
        Widgets::MouseX = Widgets::MouseY = 0;
        PickParams::TearDown();
    }
    static void Mouse(int x, int y) { Widgets::MouseX = x, Widgets::MouseY = y; }
    BaseWidget box;
    RectParams params;
    PickCapture capture;
    comms::cVec3 pick;
};

TEST_F(CaptureClicks, OnlyALeftClickOutsideTheBoxOrEscapeEndAPendingPick) {
    // Per the row labels, key 93 is the left button, 94 another button and 0 Escape. The box
    // counts as larger than its frame at the top: y = 75 is 25 above it yet still inside, while y
    // = 205, only 5 below the bottom edge at 200, is outside.
    struct Case {
        const char* what;
        int stage, key, x, y;
        bool taken;
        int stageAfter;
    } cases[] = {
        {"no pending pick", -1, 93, 10, 10, false, -1},
        {"left click inside the box", 1, 93, 150, 150, false, 1},
        {"inside the caption bar above it", 1, 93, 150, 75, false, 1},
        {"another button outside", 1, 94, 10, 10, false, 1},
        {"Escape inside", 1, 0, 150, 150, true, -1},
        {"left click outside", 1, 93, 10, 10, true, -1},
        {"left click just below the frame", 2, 93, 150, 205, true, -1},
    };
    for (const Case& c : cases) {
        // Zeroed for every row, so a point picked by an earlier row cannot pass for one set by
        // this row.
        params.PP[1].Point = params.PP[2].Point = comms::cVec3::Zero;
        PickingStage = c.stage;
        Mouse(c.x, c.y);
        EXPECT_EQ(capture.OnButtonDown(c.key), c.taken) << c.what;
        EXPECT_EQ(PickingStage, c.stageAfter) << c.what;
        // Escape is taken too, but it only ends the wait. A point is written by the left click
        // alone.
        const bool set = c.taken && c.key == 93;
        // The row without a pending pick has stage -1, which must not be used as an index.
        if (c.stage >= 0) {
            EXPECT_EQ(params.PP[c.stage].Point == pick, set) << c.what;
        }
    }
    GlobalModalMsgBoxPtr = nullptr;
    PickingStage = 1;
    EXPECT_FALSE(capture.OnButtonDown(0)) << "no box open";
    EXPECT_EQ(PickingStage, 1);
}

TEST_F(CaptureClicks, APickedPointReplacesTheBaseSurfacesPointsAtLeastThree) {
    struct Case {
        int shape, points;
    } cases[] = {{0, 3}, {1, 3}, {2, 4}};
    for (const Case& c : cases) {
        Points(6);
        PolyBasePoints = c.shape;
        // The old list begins with P(0), so finding P(1) at the front afterwards shows that the
        // list was rebuilt from the box's points and not merely trimmed from six.
        params.PP[0].Point = P(1);
        PickingStage = 2;
        Mouse(10, 10);
        ASSERT_TRUE(capture.OnButtonDown(93));
        ASSERT_EQ(PBG.BasePoints.NValues, c.points) << c.shape;
        EXPECT_EQ(PBG.BasePoints[0], P(1));
        EXPECT_EQ(PBG.BasePoints[2], pick);
    }
}

TEST_F(CaptureClicks, ADraggedBasePointShowsInTheBox) {
    Points(3);
    // Changed is the signal from the surface to the box: OnRender copies the base points into `PP`
    // and clears the flag, so one drag is taken over once.
    PBG.Changed = true;
    capture.OnRender();
    EXPECT_FALSE(PBG.Changed);
    EXPECT_EQ(params.PP[2].Point, P(2));
    EXPECT_FALSE(VoxelSculptTool::mDrawOnPlane) << "set only for the fit";
}

// Runs the real modal box with scripted answers, which needs a display. GoogleTest still calls
// TearDown after a skip in SetUp, so Stop also runs when Start returned false.
class RectBox : public PickParams {
protected:
    void SetUp() override {
        PickParams::SetUp();
        if (!ModalAnswers::Start()) GTEST_SKIP() << "no display";
    }
    void TearDown() override {
        ModalAnswers::Stop();
        PickParams::TearDown();
    }
    VoxelSculptTool tool;
};

TEST_F(RectBox, OkStoresAtLeastThreePointsAndDrawsOnThePlane) {
    Points(2);
    // The panel keeps Enter for its fields: the OK button is pressed through the result cell.
    ModalAnswers::Script({{0, [](BaseClass* o) {
                               auto* params = dynamic_cast<RectParams*>(o);
                               // A fatal assertion here leaves only the lambda, not the test, so
                               // the checks after the box still run.
                               ASSERT_NE(params, nullptr);
                               EXPECT_TRUE(PBG.Editing);
                               EXPECT_FALSE(VoxelSculptTool::mDrawOnPlane);
                               params->PP[0].Point = comms::cVec3(4, 5, 6);
                               BMG = 1;
                           }}});
    tool.EditRectDrawParams();
    EXPECT_FALSE(PBG.Editing);
    EXPECT_TRUE(VoxelSculptTool::mDrawOnPlane);
    // Point 0 comes from the edit made in the box and point 1 from the old list, so OK stores the
    // box's points, padded from two to three.
    ASSERT_EQ(PBG.BasePoints.NValues, 3) << "the plane alone still stores three points";
    EXPECT_EQ(PBG.BasePoints[0], comms::cVec3(4, 5, 6));
    EXPECT_EQ(PBG.BasePoints[1], P(1));
    EXPECT_EQ(PickingStage, -1);
}

TEST_F(RectBox, CancelPutsTheDrawingSwitchBackAndKeepsThePoints) {
    Points(2);
    // Both starting values are tried because Cancel must restore whatever the switch was, not a
    // fixed value.
    for (bool onPlane : {false, true}) {
        VoxelSculptTool::mDrawOnPlane = onPlane;
        ModalAnswers::Script({{ModalAnswers::kEscape, [](BaseClass* o) {
                                   auto* params = dynamic_cast<RectParams*>(o);
                                   ASSERT_NE(params, nullptr);
                                   params->PP[0].Point = comms::cVec3(4, 5, 6);
                                   // Leaves a pick waiting when Escape closes the box, so closing
                                   // has to reset the stage itself.
                                   params->PP[1].Pick();
                               }}});
        tool.EditRectDrawParams();
        EXPECT_EQ(VoxelSculptTool::mDrawOnPlane, onPlane);
        EXPECT_FALSE(PBG.Editing);
        ASSERT_EQ(PBG.BasePoints.NValues, 2);
        EXPECT_EQ(PBG.BasePoints[0], P(0));
        EXPECT_EQ(PickingStage, -1) << "a pick left pending ends with the box";
        // The pointer must not outlast the box: a non-null `pRP` alone is enough to make PickBusy
        // answer true.
        EXPECT_EQ(pRP, nullptr);
    }
}

} // namespace

namespace {

// The voxel mouse pick leaves the support surface alone while another pick waits for a click.
TEST_F(PickParams, AnyWaitingPickMakesThePickBusy) {
    InstallVoxelRectHooks();
    ASSERT_NE(VoxelPickHooks::PickBusy, nullptr);
    EXPECT_FALSE(VoxelPickHooks::PickBusy());
    PickAcceptor acceptor;
    GlobalPickAcceptor = &acceptor;
    EXPECT_TRUE(VoxelPickHooks::PickBusy());
    GlobalPickAcceptor = nullptr;
    PickingStage = 2;
    EXPECT_TRUE(VoxelPickHooks::PickBusy());
    PickingStage = -1;
    RectParams params;
    pRP = &params;
    EXPECT_TRUE(VoxelPickHooks::PickBusy());
    pRP = nullptr;
    EXPECT_FALSE(VoxelPickHooks::PickBusy());
    // Reset does not clear this hook, so the test removes it itself.
    VoxelPickHooks::PickBusy = nullptr;
}

} // namespace
