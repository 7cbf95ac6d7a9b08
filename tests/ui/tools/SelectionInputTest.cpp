/*
 * Drives the selection outline through the handlers common to the tools and checks what the active
 * tool receives. A test picks a mode (1 rectangle, 2 polygon, 3 lasso, 4 ellipse, 5 spline), moves
 * the pointer, then sends clicks, moves, keys or whole frames. Presses start or extend the
 * outline, and a release, a double click or a press near the first point hands its bounds to the
 * tool, which records them. Mode, points and flags are static, so loops over cases clear them in
 * each pass.
 */
#include "ToolTestSupport.h"

using ttest::Input;
using ttest::LogTool;
using ttest::PointAt;
using ttest::ToolTest;
using S = PenSelectionState;

class SelectionTest : public ToolTest {
protected:
    void SetUp() override {
        ToolTest::SetUp();
        BasicTool::InstallTool(&tool, "tool");
        BasicTool::ActivateTool("tool");
    }
    // A left click at window pixels (x, y) as the scene widget gives it to the common handler.
    void Click(float x, float y) {
        PointAt(x, y);
        BasicTool::btOnLMB_Down();
    }
    // A point placed directly at cursor coordinates.
    static void AddPoint(float x, float y) {
        // Goes round the click handler, so y is taken as given instead of negated, and no spacing
        // rule applies.
        OneSelPoint p;
        p.x = x;
        p.y = y;
        S::SelPoints.Add(p);
    }
    // One frame of the selection step with the left button pressed or not.
    static void Frame(bool pressed) {
        // Pressed flag and held key are two separate inputs, and both must agree before
        // ProcessTools reads them. Key 1 is the left button.
        Widgets::lPressed = pressed;
        if (pressed)
            Input::HeldVK.insert(1);
        else
            Input::HeldVK.erase(1);
        BasicTool::ProcessTools();
    }
    LogTool tool;
};

// A second click 2 pixels away is dropped and one 3 pixels away is kept. The dropped click does
// not cancel anything: the outline is still in progress.
TEST_F(SelectionTest, PolygonClicksCloserThanTheMinimumSpacingAddNoPoint) {
    struct Case {
        float dx;
        int points;
    } cases[] = {{2, 1}, {3, 2}, {0, 1}, {10, 2}};
    for (const Case& c : cases) {
        // Points are static and would otherwise carry over from the case before.
        S::SelPoints.Clear();
        S::SelectionMode = 2;
        Click(100, 100);
        Click(100 + c.dx, 100);
        EXPECT_EQ(S::SelPoints.NValues, c.points) << "dx " << c.dx;
        EXPECT_TRUE(S::HaveRectSelection);
    }
}

TEST_F(SelectionTest, PolygonPressNearTheFirstPointHandsTheOutlineOver) {
    S::SelectionMode = 2;
    Click(100, 100);
    Click(200, 100);
    Click(200, 200);
    PointAt(150, 150);
    Frame(true);  // far from the first point: nothing is finished
    EXPECT_TRUE(tool.Handed.empty());
    PointAt(102, 101);  // squared distance 5 from the first point
    Frame(true);
    ASSERT_EQ(tool.Handed.size(), 1u);
    // The closing press only finishes the outline; it adds no fourth point.
    EXPECT_EQ(tool.HandedPoints, 3);
    const Rct r = tool.Handed[0];
    EXPECT_FLOAT_EQ(r.x, 100);
    EXPECT_FLOAT_EQ(r.width, 100);
    // The clicks at window y 100 and 200 are stored as -100 and -200, so the rectangle starts at
    // the smaller value, -200, and is 100 high.
    EXPECT_FLOAT_EQ(r.y, -200);
    EXPECT_FLOAT_EQ(r.height, 100);
    EXPECT_FALSE(S::HaveRectSelection);
    EXPECT_EQ(S::SelPoints.NValues, 0);
}

TEST_F(SelectionTest, PolygonClosesFromTwoPointsButNotFromOne) {
    S::SelectionMode = 2;
    Click(100, 100);
    PointAt(101, 100);
    // The pointer is one pixel from the only point. If a single point could close, the first click
    // would finish its own polygon.
    Frame(true);
    EXPECT_TRUE(tool.Handed.empty());
    EXPECT_EQ(S::SelPoints.NValues, 1);
    Click(110, 100);
    PointAt(101, 100);
    Frame(true);
    ASSERT_EQ(tool.Handed.size(), 1u);
    // Two points at x 100 and 110 are enough, and their bounds are 10 wide.
    EXPECT_FLOAT_EQ(tool.Handed[0].width, 10);
}

// Outlines start in two places, and both have to respect the tool: a rectangle begins in the frame
// step, a lasso in the click handler.
TEST_F(SelectionTest, ToolThatIgnoresSelectionNeverBuildsOrReceivesAnOutline) {
    tool.Ignore = true;
    S::SelectionMode = 1;
    PointAt(10, 10);
    Frame(true);
    EXPECT_FALSE(S::HaveRectSelection);
    S::SelectionMode = 3;
    Click(10, 10);
    EXPECT_EQ(S::SelPoints.NValues, 0);
}

TEST_F(SelectionTest, RectangleDraggedUpAndLeftIsHandedOverNormalised) {
    S::SelectionMode = 1;
    PointAt(200, 200);
    // A rectangle is anchored by the frame step that sees the button down, here at (200, -200),
    // and not by a click.
    Frame(true);
    ASSERT_TRUE(S::HaveRectSelection);
    PointAt(150, 250);
    BasicTool::btOnMMove();
    // While dragging, the size keeps its sign: 150 - 200 = -50. Only the rectangle handed over on
    // release is normalised, so x becomes 150 and y -250 with both sides 50.
    EXPECT_FLOAT_EQ(S::RectSelection.width, -50);
    BasicTool::btOnLMB_Up();
    ASSERT_EQ(tool.Handed.size(), 1u);
    const Rct r = tool.Handed[0];
    EXPECT_FLOAT_EQ(r.x, 150);
    EXPECT_FLOAT_EQ(r.y, -250);
    EXPECT_FLOAT_EQ(r.width, 50);
    EXPECT_FLOAT_EQ(r.height, 50);
    EXPECT_FALSE(S::HaveRectSelection);
    EXPECT_FLOAT_EQ(S::RectSelection.x, 150);  // the anchor of the next rectangle
}

TEST_F(SelectionTest, EllipseDraggedLeftHasPositiveRadiusAndIsCentredOnThePress) {
    S::SelectionMode = 4;
    PointAt(100, 100);
    Frame(true);
    PointAt(70, 120);
    BasicTool::btOnMMove();
    // Radii are distances from the press without sign: 100 - 70 = 30 across and 120 - 100 = 20
    // down. The rectangle handed over is twice that, 60 by 40, around the unmoved centre.
    EXPECT_FLOAT_EQ(S::RadiusX, 30);
    EXPECT_FLOAT_EQ(S::RadiusY, 20);
    BasicTool::btOnLMB_Up();
    ASSERT_EQ(tool.Handed.size(), 1u);
    const Rct r = tool.Handed[0];
    EXPECT_FLOAT_EQ(r.x + r.width / 2, 100);
    EXPECT_FLOAT_EQ(r.y + r.height / 2, -100);
    EXPECT_FLOAT_EQ(r.width, 60);
    EXPECT_FLOAT_EQ(r.height, 40);
}

TEST_F(SelectionTest, LassoWithoutMovingIsNotHandedOverAndIsDroppedAfterHalfASecond) {
    S::SelectionMode = 3;
    Input::HeldVK.insert(1);
    Click(50, 50);
    BasicTool::ProcessTools();  // the button is held: the last-held time is now
    Input::HeldVK.erase(1);
    // A lone point is no outline, so the release hands nothing over, but the point stays until the
    // timeout.
    BasicTool::btOnLMB_Up();
    EXPECT_TRUE(tool.Handed.empty());
    EXPECT_EQ(S::SelPoints.NValues, 1);
    // Exactly 500 after the button was last held is still in time; the drop comes at 501.
    Input::Clock += 500;
    Frame(false);
    EXPECT_EQ(S::SelPoints.NValues, 1);
    Input::Clock += 1;
    Frame(false);
    EXPECT_EQ(S::SelPoints.NValues, 0);
    EXPECT_FALSE(S::HaveRectSelection);
}

TEST_F(SelectionTest, LassoCollectsPointsWhileDraggedAndFinishesOnRelease) {
    S::SelectionMode = 3;
    Input::HeldVK.insert(1);
    Click(0, 0);
    // Each step is measured from the last point kept, not from the last move. Since (2, 1) is
    // rejected, (3, 0) is compared with (0, 0) and gives 9; measured from (2, 1) it would give 2
    // and be lost. The start and three moves make four points.
    const float moves[][2] = {{2, 1}, {3, 0}, {10, 0}, {10, 10}};  // squared steps 5, 9, 49, 100
    for (const auto& m : moves) {
        PointAt(m[0], m[1]);
        BasicTool::btOnMMove();
    }
    EXPECT_EQ(S::SelPoints.NValues, 4);  // the first move is within 6 squared pixels
    Frame(true);
    Input::HeldVK.erase(1);
    BasicTool::btOnLMB_Up();
    ASSERT_EQ(tool.Handed.size(), 1u);
    EXPECT_EQ(tool.HandedPoints, 4);
    EXPECT_EQ(S::SelPoints.NValues, 0);
}

// The limit is strict: 59 pixels toggles and 60 does not. The second point, at 200, is out of
// reach in every case and must stay as it was.
TEST_F(SelectionTest, RightClickTogglesTheNearestSplinePointWithinSixtyPixels) {
    struct Case {
        int mouseX;
        bool toggled;
    } cases[] = {{59, true}, {60, false}, {0, true}};
    for (const Case& c : cases) {
        S::SelPoints.Clear();
        S::SelectionMode = 5;
        S::BSpilnes = false;
        AddPoint(0, 0);
        AddPoint(200, 0);
        // The setting is on by the time of the click, so the toggled point ends with BSpline as
        // well as Sharp, and a point left alone has neither.
        S::BSpilnes = true;
        Widgets::MouseX = c.mouseX;
        Widgets::MouseY = 0;
        Widgets::rPressed = true;
        EXPECT_EQ(BasicTool::btOnRMB_Down(), c.toggled) << c.mouseX;
        EXPECT_EQ(S::SelPoints[0].Sharp, c.toggled);
        EXPECT_EQ(S::SelPoints[0].BSpline, c.toggled);
        EXPECT_FALSE(S::SelPoints[1].Sharp);
        // A press that toggled a point is used up by clearing the flag, so later readers do not
        // act on it again. One that missed stays visible to them.
        EXPECT_EQ(Widgets::rPressed, !c.toggled);
    }
    // The pointer is now right on the first point, so only the mode can be the reason for the
    // refusal.
    S::SelectionMode = 2;
    Widgets::MouseX = 0;
    EXPECT_FALSE(BasicTool::btOnRMB_Down());
}

TEST_F(SelectionTest, DeleteRemovesASplinePointOnlyCloserThanTwentyPixels) {
    struct Case {
        int mouseX;
        bool removed;
    } cases[] = {{19, true}, {20, false}};
    for (const Case& c : cases) {
        S::SelPoints.Clear();
        S::SelectionMode = 5;
        // Set by hand, because points placed directly do not mark an outline as in progress.
        S::HaveRectSelection = true;
        AddPoint(0, 0);
        AddPoint(100, 0);
        Widgets::MouseX = c.mouseX;
        Widgets::MouseY = 0;
        // Key 46 is Delete. At 19 pixels the first point goes and the one at x 100 moves up to
        // index 0; at 20 both stay.
        EXPECT_EQ(BasicTool::btOnKey(46), c.removed) << c.mouseX;
        EXPECT_EQ(S::SelPoints.NValues, c.removed ? 1 : 2);
        if (c.removed) {
            EXPECT_FLOAT_EQ(S::SelPoints[0].x, 100);
        }
    }
}

TEST_F(SelectionTest, EscapeInTheSplineAddModeSwitchesToEditingAndASecondOneDrops) {
    // Static so that a lambda without captures can count in it, and reset by hand because a static
    // keeps its value when the test is repeated.
    static int undoDrops;
    undoDrops = 0;
    ToolSelectionHooks::SelCurveUndoDrop = [] { undoDrops++; };
    S::SelectionMode = 5;
    S::HaveRectSelection = true;
    AddPoint(0, 0);
    AddPoint(10, 0);
    // Key 27 is Escape. Both calls report false although each one acts, so the result does not
    // tell whether the outline changed. Only the second, which discards points, records an undo
    // step.
    EXPECT_FALSE(BasicTool::btOnKey(27));
    EXPECT_EQ(S::SelPoints.NValues, 2);
    EXPECT_FALSE(BasicTool::splAddMode);
    EXPECT_TRUE(BasicTool::splEditMode);
    EXPECT_EQ(undoDrops, 0);
    EXPECT_FALSE(BasicTool::btOnKey(27));
    EXPECT_EQ(S::SelPoints.NValues, 0);
    EXPECT_FALSE(S::HaveRectSelection);
    EXPECT_EQ(undoDrops, 1);
}

TEST_F(SelectionTest, EscapeAndBackspaceOutsideTheSplineMode) {
    S::SelectionMode = 2;
    S::HaveRectSelection = true;
    AddPoint(0, 0);
    AddPoint(10, 0);
    // Backspace takes one point off the outline and still reports the key as unused.
    EXPECT_FALSE(BasicTool::btOnKey(8));
    EXPECT_EQ(S::SelPoints.NValues, 1);
    Input::HeldVK.insert(17);  // with Ctrl held the keys are not used
    BasicTool::btOnKey(27);
    EXPECT_EQ(S::SelPoints.NValues, 1);
    Input::HeldVK.erase(17);
    BasicTool::btOnKey(27);
    EXPECT_EQ(S::SelPoints.NValues, 0);
    EXPECT_FALSE(BasicTool::btOnKey(27));  // no outline in progress
}

TEST_F(SelectionTest, EnterAppliesTheSplineAndConsumesTheKey) {
    static int applied;
    applied = 0;
    ToolSelectionHooks::ApplySpline = [] { applied++; };
    S::SelectionMode = 5;
    S::HaveRectSelection = true;
    Widgets::lastKey = 13;
    EXPECT_TRUE(BasicTool::btOnKey(13));
    EXPECT_EQ(applied, 1);
    // The key is used up twice over: by the return value and by zeroing the last key, so code that
    // polls it later finds no Enter.
    EXPECT_EQ(Widgets::lastKey, 0);
    S::SelectionMode = 2;
    EXPECT_FALSE(BasicTool::btOnKey(13));
}

TEST_F(SelectionTest, DoubleClickClosesThePolygonEarly) {
    S::SelectionMode = 2;
    Click(0, 0);
    Click(40, 0);
    Click(40, 30);
    // Unlike a press near the first point, which hands over the points as they are, this route
    // appends the closing one.
    EXPECT_FALSE(BasicTool::btOnDBL());
    ASSERT_EQ(tool.Handed.size(), 1u);
    EXPECT_EQ(tool.HandedPoints, 4);  // the first point is repeated to close it
    EXPECT_FLOAT_EQ(tool.Handed[0].width, 40);
    EXPECT_FLOAT_EQ(tool.Handed[0].height, 30);
    EXPECT_EQ(S::SelPoints.NValues, 0);
}

TEST_F(SelectionTest, PointsOnTheModelFollowTheCameraAndOthersStayOnScreen) {
    static float shift;
    shift = 0;
    // Stands in for picking on the model: the result says whether the model was hit, and the
    // reference receives the world point to remember.
    ToolSelectionHooks::PickPoint = [](comms::cVec3& p) {
        p = comms::cVec3(5, 6, 7);
        return Input::X < 100;  // the model lies left of x 100
    };
    ToolSelectionHooks::WorldToScreenSpace = [](comms::cVec3& p) { p = comms::cVec3(p.x * 10 + shift, p.y * 10, 0); };
    S::SelectionMode = 2;
    Click(50, 50);   // on the model
    Click(150, 50);  // beside it
    ASSERT_TRUE(S::SelPoints[0].OnSurface);
    ASSERT_FALSE(S::SelPoints[1].OnSurface);
    shift = 7;  // the camera moved
    // Drawing is what refreshes the points. The first is projected again from its world point (5,
    // 6, 7), giving 5 * 10 + 7 = 57 and 6 * 10 = 60, which replaces the clicked position. The
    // second has no world point and keeps 150 and -50.
    DrawSelMode(nullptr, 0xFF00FF00);
    EXPECT_FLOAT_EQ(S::SelPoints[0].x, 57);
    EXPECT_FLOAT_EQ(S::SelPoints[0].y, 60);
    EXPECT_FLOAT_EQ(S::SelPoints[1].x, 150);
    EXPECT_FLOAT_EQ(S::SelPoints[1].y, -50);
}

TEST_F(SelectionTest, DrawnOutlinesGoThroughTheTransform) {
    static std::vector<std::pair<comms::cVec2, comms::cVec2>> lines;
    lines.clear();
    ToolDrawHooks::Line = [](const comms::cVec2& a, const comms::cVec2& b, unsigned) { lines.push_back({a, b}); };
    S::SelectionMode = 1;
    S::HaveRectSelection = true;
    S::RectSelection = Rct{10, 20, 30, 40};
    DrawSelMode([](comms::cVec2& p) { p.x += 1000; }, 0xFF00FF00);
    ASSERT_EQ(lines.size(), 4u);
    // Both ends pass through the transform: 10 becomes 1010, and 10 + 30 becomes 1040. The second
    // line starts at y 20 + 40 = 60, which the transform leaves alone.
    EXPECT_FLOAT_EQ(lines[0].first.x, 1010);
    EXPECT_FLOAT_EQ(lines[0].second.x, 1040);
    EXPECT_FLOAT_EQ(lines[1].first.y, 60);
    lines.clear();
    S::SelectionMode = 4;
    S::RadiusX = S::RadiusY = 5;
    DrawSelMode(nullptr, 0xFF00FF00);
    // An ellipse is drawn as 32 straight pieces, whatever its radii are.
    EXPECT_EQ(lines.size(), 32u);
    lines.clear();
    S::SelectionMode = 2;  // a point marked last in its contour is not joined to the next
    AddPoint(0, 0);
    S::SelPoints[0].LastPoint = true;
    AddPoint(10, 0);
    AddPoint(20, 0);
    DrawSelMode(nullptr, 0xFF00FF00);
    EXPECT_EQ(lines.size(), 2u);  // 10-20 and 20-cursor
}

TEST_F(SelectionTest, ToolThatForbidsSelectionTurnsTheModeOff) {
    struct NoSelection : LogTool {
        bool AllowRectSelection() override { return false; }
    } other;
    BasicTool::InstallTool(&other, "other");
    BasicTool::ActivateTool("other");
    // Chosen after the activation, so the reset seen below must come from the frame step asking
    // the tool.
    S::SelectionMode = 3;
    BasicTool::ProcessTools();
    EXPECT_EQ(S::SelectionMode, 0);
}
