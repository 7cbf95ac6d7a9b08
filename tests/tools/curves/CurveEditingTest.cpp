// Editing the curve with the mouse and keys: appending, grabbing, inserting, corners, Delete,
// Backspace and Esc, a switch into the UV layout, the whole-curve shapes, and the undo of an
// edit through the curve record.
#include "tests/tools/curves/CurveFixture.h"

#include "tests/ui/tools/PaintUndoSupport.h"

#include "paint/brush/GeneralPen.h"
#include "paint/modificator/SurfaceModificator.h"
#include "tools/curves/CurveToolInstall.h"
#include "ui/tools/CurvesUndo.h"

#include <cstring>

namespace {

using comms::cVec3;
using curvetest::Lay;

// Drives a curve tool as the user does, by writing a hit into the shared BasicTool::Pick and
// sending button or key events, then checks the points, their radii, depths and flags, and the
// rebuilt spline. The first fixture mostly lays its curves directly and works without undo; the
// second installs its tool and registers an undo maker, so that edits can be undone and redone.
// The pick, the pen and the curve settings are static and outlive a test, so both fixtures put
// back what they change in TearDown.
class CurveEditing : public curvetest::CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        radius = GeneralPen::PenRadius;
        deep = GeneralPen::DeepDegree;
        // Both values are exact in binary, so an appended point's radius 0.5 and depth 0.5 * 0.25
        // = 0.125 can be compared without a tolerance.
        GeneralPen::PenRadius = 0.5f;
        GeneralPen::DeepDegree = 0.25f;
    }
    void TearDown() override {
        GeneralPen::PenRadius = radius;
        GeneralPen::DeepDegree = deep;
        BasicTool::Pick = BasicPickInfo{};
        CurveTest::TearDown();
    }
    // Fills only the hit flag and the point; the other pick fields keep what they held. No button
    // release follows, so a test that needs nothing held before its next click resets CurrentPoint
    // itself.
    void Click(cVec3 p, bool left = true) {
        BasicTool::Pick.Hit = true;
        BasicTool::Pick.Point[0] = p.x;
        BasicTool::Pick.Point[1] = p.y;
        BasicTool::Pick.Point[2] = p.z;
        if (left)
            tool.OnLMB_Down();
        else
            tool.OnRMB_Down();
    }
    float radius = 0, deep = 0;
};

TEST_F(CurveEditing, AClickAppendsOnlyFartherThanAShortStepFromTheEnd) {
    // The radii are tiny so that neither click lands within a point and grabs it. The clicks are
    // 0.04 and 0.06 from the end, on either side of the shortest step that appends.
    Lay(tool, {{0, 0, 0, 0.01f}, {1, 0, 0, 0.01f}});
    Click(cVec3(1.04f, 0, 0));
    EXPECT_EQ(tool.Points.Count(), 2);
    Click(cVec3(1.06f, 0, 0));
    ASSERT_EQ(tool.Points.Count(), 3);
    EXPECT_EQ(tool.Radii[2], 0.5f) << "the pen's radius";
    EXPECT_EQ(tool.Depths[2], 0.125f) << "the pen's radius times its depth";
    EXPECT_EQ(tool.Hardness[2], 0);
    EXPECT_EQ(CurveTool::CurrentPoint, -1);
    EXPECT_EQ(tool.Bezier.Segs.Count(), 2) << "the spline is rebuilt";
}

TEST_F(CurveEditing, AClickInsideTwoPointsGrabsTheFirst) {
    // The click at (2, 0.05, 0) is 0.05 from both point 2 and point 5, each of radius 0.5, so
    // distance cannot decide and the lower index has to win. The two points between them keep them
    // from being neighbours.
    Lay(tool, {{0, 0, 0, 0.1f}, {1, 0, 0, 0.1f}, {2, 0, 0, 0.5f}, {3, 0, 0, 0.1f}, {3, 1, 0, 0.1f}, {2, 0.1f, 0, 0.5f}});
    for (bool left : {true, false}) {
        SCOPED_TRACE(left ? "left" : "right");
        CurveTool::CurrentPoint = -1;
        Click(cVec3(2, 0.05f, 0), left);
        EXPECT_EQ(CurveTool::CurrentPoint, 2);
        EXPECT_EQ(tool.Points.Count(), 6);
    }
}

TEST_F(CurveEditing, AClickNearASegmentInsertsThereAndOnlyTheLeftButtonGrabs) {
    for (bool left : {false, true}) {
        SCOPED_TRACE(left ? "left" : "right");
        Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1}, {8, 0, 0, 1}});
        CurveTool::CurrentPoint = -1;
        // The click is about 2 from both ends of the first segment, outside their radii of 1, but
        // only 0.2 off the chord, so it counts as a hit on the segment and the new point goes
        // between points 0 and 1.
        Click(cVec3(2, 0.2f, 0), left);
        ASSERT_EQ(tool.Points.Count(), 4);
        EXPECT_EQ(tool.Points[1], cVec3(2, 0.2f, 0)) << "the clicked place, not moved onto the curve";
        // The radius comes from the curve, whose neighbours both have 1, and not from the pen,
        // which has 0.5.
        EXPECT_NEAR(tool.Radii[1], 1, 1e-5);
        EXPECT_EQ(CurveTool::CurrentPoint, left ? 1 : -1);
    }
}

TEST_F(CurveEditing, CornerModeTogglesTheNearestPointUntilEsc) {
    Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1}, {8, 0, 0, 1}});
    // While this mode is on a click flips a corner flag instead of grabbing or inserting, so the
    // count is still 3 after both clicks. They fall 0.2 and 0.1 from point 1, far from the others.
    tool.ToggleHardness();
    Click(cVec3(4.2f, 0, 0));
    EXPECT_EQ(tool.Hardness[1], 1);
    Click(cVec3(3.9f, 0, 0));
    EXPECT_EQ(tool.Hardness[1], 0) << "two clicks leave the corner as it was";
    EXPECT_TRUE(tool.OnKeyNV(27));
    EXPECT_FALSE(CurveTool::ToggleHardnessMode);
    EXPECT_EQ(tool.Points.Count(), 3) << "the first Esc only leaves the mode";
    EXPECT_TRUE(tool.OnKeyNV(27));
    EXPECT_EQ(tool.Points.Count(), 0);
}

TEST_F(CurveEditing, DeleteAndBackspaceRemovePointsWithTheirFlags) {
    Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1}, {8, 0, 0, 1, 1}, {12, 0, 0, 2}});
    tool.Hardness[1] = 1;
    // 46 is Delete. CurrentPoint and HightlightPoint are both -1 after the reset, so there is no
    // point to remove and the key is reported as not used.
    EXPECT_FALSE(tool.OnKeyNV(46)) << "nothing held or under the cursor";
    EXPECT_EQ(tool.Points.Count(), 4);
    CurveTool::HightlightPoint = 1;
    tool.OnKeyNV(46);
    ASSERT_EQ(tool.Points.Count(), 3);
    EXPECT_EQ(tool.Hardness[1], 1) << "old point 2 moved down";
    // The flags were 0, 1, 1, 0 and are now 0, 1, 0. Had they stayed in place while the points
    // moved, this slot would still hold 1, so this check is the one that shows the shift.
    EXPECT_EQ(tool.Hardness[2], 0);
    EXPECT_EQ(tool.Radii[2], 2);
    // 8 is Backspace: it takes the last point, which leaves the old points 0 and 2.
    EXPECT_TRUE(tool.OnKeyNV(8));
    EXPECT_EQ(tool.Points.Count(), 2);
    EXPECT_EQ(tool.Points[1], cVec3(8, 0, 0));
    EXPECT_FALSE(tool.OnKeyNV('A'));
}

TEST_F(CurveEditing, AClickInTheUVLayoutStartsANewUVCurve) {
    Lay(tool, {{0, 0, 0, 1}, {4, 0, 0, 1}});
    // Lay put the curve on the model, so a pick in the UV layout belongs to another space: the old
    // points are dropped and the click begins the new curve.
    PMS.LastPick.InUV = true;
    // A normal of +y on the model makes sure that the expected (0, 0, -1) is not simply the last
    // surface normal.
    SurfaceModificator::LastNormal = cVec3(0, 1, 0);
    Click(cVec3(100, 50, 0));
    ASSERT_EQ(tool.Points.Count(), 1);
    EXPECT_FALSE(tool.OnModel);
    EXPECT_EQ(tool.Normals[0], cVec3(0, 0, -1));
}

TEST_F(CurveEditing, WholeCurveShapesKeepTheirEndsAndCentre) {
    Lay(tool, {{0, 0, 0, 1}, {2, 3, 0, 1}, {4, -1, 0, 1}, {6, 0, 0, 1}}, false);
    tool.SetLine(1);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(tool.Points[i].y, 0, 1e-5);
    EXPECT_EQ(tool.Points[0], cVec3(0, 0, 0));
    EXPECT_EQ(tool.Points[3], cVec3(6, 0, 0));
    Lay(tool, {{1, 0, 0, 1}, {0, 2, 0, 1}, {-3, 0, 0, 1}, {0, -1, 0, 1}, {0, 0, 0, 1}}, false);
    const cVec3 c = tool.GetCenter();
    tool.SetCircle(c, 1, 2);
    // A point lying exactly on the centre has no direction in which to move outwards, so the
    // radius check leaves it out.
    for (int i = 0; i < 5; ++i)
        if (!((tool.Points[i] - c).Length() == 0)) {
            EXPECT_NEAR((tool.Points[i] - c).Length(), 2, 1e-5);
        }
    // The centre is taken again because SetCircle moved the points it is computed from.
    const cVec3 c2 = tool.GetCenter();
    const float d0 = (tool.Points[0] - c2).Length();
    tool.Scale(0.5f);
    EXPECT_NEAR((tool.Points[0] - c2).Length(), d0 / 2, 1e-5);
    tool.Move(cVec3(1, 1, 0));
    EXPECT_NEAR(tool.GetCenter().x, c2.x + 1, 1e-5);
    // The grabbed point turns towards where it is dragged: here by 45 degrees.
    const cVec3 p0 = tool.Points[0];
    const cVec3 centre = tool.GetCenter();
    // drag is u after a quarter turn about z, with the same length, so u + drag points 45 degrees
    // round from u: (2, 0) and (0, 2) add up to (2, 2).
    const cVec3 u = p0 - centre, drag(-u.y, u.x, 0);
    tool.Rotate(p0, drag);
    const cVec3 now = tool.Points[0] - centre;
    EXPECT_NEAR(now.Length(), u.Length(), 1e-4) << "turned, not scaled";
    // Two unit vectors have a dot product of 1 only when their directions agree; a turn of 45
    // degrees the wrong way would give 0.
    EXPECT_NEAR(cVec3::Dot(now.ToNormal(), (u + drag).ToNormal()), 1, 1e-4);
}

// The undo of edits, through the curve record of the active curve tool.
class CurveUndo : public putest::PaintUndo {
protected:
    void SetUp() override {
        PaintUndo::SetUp();
        curvetest::ResetSettings();
        UndoMaster::RegisterUndoMaker(new CurvesUndo);
        // The fixture's own tool is installed by address, so what undo and redo restore can be
        // read directly from its arrays.
        BasicTool::InstallTool(&tool, "CurveTool");
        tool.Activate();
        InstallCurveToolUndoHooks();
        radius = GeneralPen::PenRadius;
    }
    void TearDown() override {
        GeneralPen::PenRadius = radius;
        BasicTool::Pick = BasicPickInfo{};
        curvetest::ResetSettings();
        PaintUndo::TearDown();
    }
    void Click(cVec3 p) {
        BasicTool::Pick.Hit = true;
        for (int k = 0; k < 3; ++k) BasicTool::Pick.Point[k] = p[k];
        tool.OnLMB_Down();
    }
    CurveTool tool;
    float radius = 0;
};

TEST_F(CurveUndo, UndoBringsBackADeletedPointBitForBitAndRedoDeletesItAgain) {
    // None of these has an exact binary form, so rounding on the way through the record could show
    // up in the byte comparison.
    const float radii[3] = {0.1f, 1.0f / 3, 0.7f};
    for (int i = 0; i < 3; ++i) {
        GeneralPen::PenRadius = radii[i];
        // The points lie 4 apart, well beyond the largest radius of 0.7, so each click appends and
        // none grabs.
        Click(cVec3(float(i) * 4, 0, 0));
    }
    ASSERT_EQ(tool.Points.Count(), 3);
    // With nothing held, the highlighted point is the only one that Delete can take.
    CurveTool::CurrentPoint = -1;
    CurveTool::HightlightPoint = 1;
    tool.OnKeyNV(46);
    ASSERT_EQ(tool.Points.Count(), 2);
    UndoMaster::Undo();
    ASSERT_EQ(tool.Points.Count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(tool.Points[i], cVec3(float(i) * 4, 0, 0));
        EXPECT_EQ(std::memcmp(&tool.Radii[i], &radii[i], 4), 0) << "radius " << i;
    }
    EXPECT_EQ(tool.Bezier.Segs.Count(), 2) << "the spline follows the points";
    UndoMaster::Redo();
    EXPECT_EQ(tool.Points.Count(), 2);
    EXPECT_EQ(tool.Points[1], cVec3(8, 0, 0));
}

} // namespace

namespace {

TEST_F(CurveEditing, TheNavigationControlMovesTurnsAndScalesAUVCurve) {
    Lay(tool, {{10, 10, 0, 1}, {20, 10, 0, 1}, {20, 20, 0, 1}}, false);
    const cVec3 c = tool.GetCenter();
    // With no texture view the window pixels are the layout's texels: a drag moves the curve
    // the other way by as much.
    tool.Navy.tex_translate(3, -2);
    EXPECT_NEAR(tool.GetCenter().x, c.x - 3, 1e-4);
    EXPECT_NEAR(tool.GetCenter().y, c.y + 2, 1e-4);
    const cVec3 centre = tool.GetCenter();
    const float d0 = (tool.Points[0] - centre).Length();
    tool.Navy.tex_scale(0, 0, 2, 5);
    EXPECT_NEAR((tool.Points[0] - centre).Length(), 2 * d0, 1e-4) << "sx scales, sy is not read";
    const cVec3 before = tool.Points[0] - centre;
    // The angle argument is multiplied by 32 to give degrees: 2.8125 * 32 = 90.
    tool.Navy.tex_rotate(0, 0, 90.0f / 32);
    const cVec3 after = tool.Points[0] - centre;
    EXPECT_NEAR(after.Length(), before.Length(), 1e-3);
    // Perpendicular vectors have a dot product of 0. Rounding errors in it grow with both lengths,
    // hence the wider tolerance.
    EXPECT_NEAR(cVec3::Dot(after, before), 0, 1e-2) << "a quarter turn about z";
    EXPECT_NEAR(after.z, 0, 1e-5);
}

} // namespace
