// Drawing of the spline outline: the curve to the cursor in the add sub-mode, dragging a point
// in the edit sub-mode, the gizmo transform, and the toolbar's hover menu.
#include "ToolTestSupport.h"

#include "framework/render/cRecordingDevice.h"
#include "ui/tools/SelectionSpline.h"
#include "ui/tools/SplineHooks.h"
#include "ui/widgets/FrameWidget.h"

#include <string>
#include <utility>

using S = PenSelectionState;

namespace {

// The recording lambda captures nothing, so the segments it receives go to static storage. That
// storage outlives a single test, which is why SetUp empties it before each one; a test then
// checks the number and the end points of the segments left by its own draw calls.
struct Drawn {
    static inline std::vector<std::pair<comms::cVec2, comms::cVec2>> Lines;
};

class SplineDraw : public ttest::ToolTest {
protected:
    void SetUp() override {
        ttest::ToolTest::SetUp();
        // The recording device has to be in place before Init, which then runs on it instead of a
        // real one. If Init fails, the fatal assertion in SetUp keeps the test body from running.
        comms::cRender::SetInstance(new comms::cRecordingDevice);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        Drawn::Lines.clear();
        ToolDrawHooks::Line = [](const comms::cVec2& a, const comms::cVec2& b, unsigned) {
            Drawn::Lines.emplace_back(a, b);
        };
        S::SelectionMode = 5;
    }
    // The hooks are static, so a handler set by the gizmo test would still be called in the next
    // test if it were not cleared here.
    void TearDown() override {
        SplineHooks::GetTransform = nullptr;
        SplineHooks::Draw2DHandler = nullptr;
        comms::cRender::Free(true);
        ttest::ToolTest::TearDown();
    }
    // Appends a plain contour point. The flags are set explicitly because a true LastPoint would
    // break the contour at that point.
    static void Add(float x, float y) {
        OneSelPoint p;
        p.x = x;
        p.y = y;
        p.sx = p.sy = p.sz = 0;
        p.OnSurface = p.Sharp = p.BSpline = p.LastPoint = false;
        S::SelPoints.Add(p);
    }
};

} // namespace

// Two stored points and the cursor make three, hence two segments: (0,0) to (10,0), then on to the
// cursor at (20,5). The second one must end at x = 20.
TEST_F(SplineDraw, AddSubModeDrawsTheCurveOnToTheCursorAndKeepsThePoints) {
    Add(0, 0);
    Add(10, 0);
    ttest::PointAt(20, 5);
    DrawSplineOutline(nullptr, 0xFF00FF00);
    ASSERT_EQ(Drawn::Lines.size(), 2u);
    EXPECT_FLOAT_EQ(Drawn::Lines[1].second.x, 20);
    EXPECT_EQ(S::SelPoints.NValues, 2);  // the cursor point was only temporary
    EXPECT_TRUE(S::HaveRectSelection);
}

// Joined in one run, four points would give three segments. LastPoint on index 1 removes the one
// from (10,0) to (50,50), so the second segment recorded starts at x = 50.
TEST_F(SplineDraw, NoLineLeavesTheLastPointOfAContour) {
    BasicTool::splAddMode = false;
    BasicTool::splEditMode = true;
    Add(0, 0);
    Add(10, 0);
    S::SelPoints[1].LastPoint = true;
    Add(50, 50);
    Add(60, 50);
    DrawSplineOutline(nullptr, 0xFF00FF00);
    ASSERT_EQ(Drawn::Lines.size(), 2u);
    EXPECT_FLOAT_EQ(Drawn::Lines[1].first.x, 50);
}

TEST_F(SplineDraw, EditSubModeDragsTheHeldPointAndReleasesItWhenTheButtonIsUp) {
    BasicTool::splAddMode = false;
    BasicTool::splEditMode = true;
    Add(0, 0);
    Add(10, 0);
    S::SelPoints[1].Sharp = true;
    // This is an index into SelPoints: 1 is the point at (10,0), and -1 after the release means
    // that no point is held.
    BasicTool::SelCurvePoint = 1;
    ttest::Input::HeldVK.insert(1);
    ttest::PointAt(30, 40);
    DrawSplineOutline(nullptr, 0xFF00FF00);
    EXPECT_FLOAT_EQ(S::SelPoints[1].x, 30);
    EXPECT_TRUE(S::SelPoints[1].Sharp);  // the point keeps its flags
    EXPECT_EQ(S::SelPoints.NValues, 2);
    // With nothing held any more, the next draw call is what lets go of the point; the state
    // changes while drawing, not when the input changes.
    ttest::Input::HeldVK.clear();
    DrawSplineOutline(nullptr, 0xFF00FF00);
    EXPECT_EQ(BasicTool::SelCurvePoint, -1);
}

// Runs three draws: one with the button up that asks which gizmo part is under the cursor, one
// with it held that applies the part's matrix, and one that ends the drag.
TEST_F(SplineDraw, GizmoDragMovesEveryPointAndUngluesIt) {
    BasicTool::splAddMode = false;
    BasicTool::splTrnMode = true;
    Add(0, 0);
    Add(10, 20);
    S::SelPoints[0].OnSurface = true;
    // Static, so that the handler can write to them without a capture.
    static int centreX = 0, centreY = 0;
    SplineHooks::Draw2DHandler = [](int x, int y) {
        centreX = x;
        centreY = y;
        return 3;
    };
    DrawSplineOutline(nullptr, 0xFF00FF00);
    // The handler is given the middle of the points: (0,0) and (10,20) give (5,10). Its return
    // value, 3, is stored as the part under the cursor.
    EXPECT_EQ(centreX, 5);
    EXPECT_EQ(centreY, 10);
    EXPECT_EQ(BasicTool::splTrnSelModeIndex, 3);
    // Dragging part 3 shifts by (2, -1).
    BasicTool::splTrnCurModeIndex = 3;
    SplineHooks::GetTransform = [](int part, int, int, const float*) {
        // The shift sits in the last row of the matrix, so (0,0) becomes (2,-1) and (10,20)
        // becomes (12,19). Any other part gets the identity, which would leave the points in place
        // and fail the checks below.
        return part == 3 ? comms::cMat3(1, 0, 0, 0, 1, 0, 2, -1, 1) : comms::cMat3::Identity;
    };
    ttest::Input::HeldVK.insert(1);
    ttest::PointAt(7, 9);
    DrawSplineOutline(nullptr, 0xFF00FF00);
    EXPECT_FLOAT_EQ(S::SelPoints[0].x, 2);
    EXPECT_FLOAT_EQ(S::SelPoints[1].y, 19);
    EXPECT_FALSE(S::SelPoints[0].OnSurface);
    // After the drag the previous mouse x equals the current one, so no horizontal movement is
    // left over between them.
    EXPECT_EQ(Widgets::PMouseX, Widgets::MouseX);
    ttest::Input::HeldVK.clear();
    DrawSplineOutline(nullptr, 0xFF00FF00);
    EXPECT_EQ(BasicTool::splTrnCurModeIndex, -1);
}

TEST_F(SplineDraw, ToolbarMenuHoldsTheCommandsAndOpensOnHover) {
    // Static because the Root lambda has no capture through which to reach a local pointer.
    static BaseWidget* root = nullptr;
    root = new BaseWidget;
    ToolRegistryHooks::Root = [] { return root; };
    Add(10, 10);
    SetupSMTmb(true);
    ASSERT_NE(SplineMenuTmb, nullptr);
    FrameWidget* menu = nullptr;
    for (int i = 0; i < SplineMenuTmb->SubWidgets.NValues; ++i) {
        if (std::string(SplineMenuTmb->SubWidgets[i]->Name.GetText()) == "PROPPANEL")
            menu = static_cast<FrameWidget*>(SplineMenuTmb->SubWidgets[i]);
    }
    ASSERT_NE(menu, nullptr);
    std::vector<FrameWidget*> lines;
    for (int i = 0; i < menu->SubWidgets.NValues; ++i) {
        // Children of other types are skipped, so the indices below count FrameWidget children and
        // not positions in SubWidgets. A line added or moved in the menu shifts them.
        if (auto* line = dynamic_cast<FrameWidget*>(menu->SubWidgets[i])) lines.push_back(line);
    }
    ASSERT_GE(lines.size(), 17u);
    EXPECT_EQ(lines[4]->CheckTarget, &BasicTool::splAddMode);
    EXPECT_EQ(lines[6]->CheckTarget, &BasicTool::splTrnMode);
    EXPECT_EQ(lines[5]->RadioGroup, 123);
    EXPECT_EQ(lines[8]->CheckTarget, &PenSelectionState::BSpilnes);
    menu->Visible = false;
    SplineMenuTmb->MouseOver = false;
    // The current widget stays the same for both calls and only MouseOver changes, so the hover
    // alone decides whether the menu opens.
    BaseWidget::CurrentWidget = SplineMenuTmb;
    EXPECT_FALSE(ShowSMPan(menu));
    EXPECT_FALSE(menu->Visible);
    SplineMenuTmb->MouseOver = true;
    ShowSMPan(menu);
    EXPECT_TRUE(menu->Visible);
    // Cleared before the button goes, so that the static pointer does not refer to a destroyed
    // widget.
    BaseWidget::CurrentWidget = nullptr;
    SplineMenuTmb->Destroy();
    delete root;
    // The lambda would otherwise go on returning the deleted root.
    ToolRegistryHooks::Root = nullptr;
}
