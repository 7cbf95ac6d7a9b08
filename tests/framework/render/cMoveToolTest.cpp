#include "framework/render/cMoveTool.h"

#include "GizmoFixture.h"

using namespace comms;

namespace {

constexpr int kControl = 48;

void ExpectNear(const cVec3& a, const cVec3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A perspective viewer on +z looking at the origin: the gizmo's z axis faces it.
class MoveToolTest : public WidgetInputFixture {
protected:
    void SetUp() override {
        WidgetInputFixture::SetUp();
        viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 60, cRect(0, 0, 640, 480), 0.1f, 100);
        cRender::s_Viewer = &viewer;
        tool = new cMoveTool(&pos);
        cWidgets::AddWidget(tool, 1);
        ASSERT_TRUE(tool->CalcFrame());
        L = tool->Axes[0].length;
    }
    void Press(const cVec3& at, int button = cInput::LeftButton) {
        MoveTo(ScreenOf(at));
        Key(button, true);
    }
    cViewer viewer;
    cVec3 pos = cVec3::Zero;
    cMoveTool* tool = nullptr;
    float L = 0;
};

TEST_F(MoveToolTest, AxesAreSeventyEightPixelsAtAnyDistance) {
    EXPECT_NEAR(ScreenOf(tool->Axes[0].end).x - ScreenOf(pos).x, 78, 0.05);
    pos = cVec3(0, 0, -40);
    ASSERT_TRUE(tool->CalcFrame());
    EXPECT_NEAR(ScreenOf(tool->Axes[0].end).x - ScreenOf(pos).x, 78, 0.05);
    EXPECT_GT(tool->Axes[0].length, 4 * L);
    EXPECT_FALSE(tool->AxisUsable[2]) << "z points at the viewer";
    EXPECT_TRUE(tool->AxisUsable[0]);
}

TEST_F(MoveToolTest, AxisDragMovesAlongThatAxisOnly) {
    Press(cVec3(0.5f * L, 0, 0));
    EXPECT_EQ(tool->Mode, 1);
    EXPECT_TRUE(cWidgets::IsCaptured(tool));
    MoveTo(ScreenOf(cVec3(1.5f * L, 0.4f * L, 0)));
    EXPECT_GT(pos.x, 0.9f * L);
    EXPECT_EQ(pos.y, 0);
    EXPECT_EQ(pos.z, 0);
    MoveTo(ScreenOf(cVec3(1.5f * L, 0, 0)));
    ExpectNear(pos, cVec3(L, 0, 0));
    Key(cInput::LeftButton, false);
    EXPECT_EQ(tool->Mode, 0);
    EXPECT_EQ(tool->DragButton, -1);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(MoveToolTest, CentreMovesInThePlaneAcrossTheFacingAxis) {
    Press(cVec3(0.05f * L, 0.05f * L, 0));
    EXPECT_EQ(tool->Mode, 4);
    ExpectNear(tool->DragPlane.GetNormal(), cVec3(0, 0, 1));
    MoveTo(ScreenOf(cVec3(0.05f * L + 1, 0.05f * L - 2, 0)));
    ExpectNear(pos, cVec3(1, -2, 0));
}

TEST_F(MoveToolTest, RingHandleIgnoresTheMiddle) {
    tool->m_HollowCenter = true;
    EXPECT_TRUE(tool->RingHandle);
    // Inside the inner radius the centre is not grabbed; the axes, which start there, are.
    MoveTo(ScreenOf(cVec3(-0.05f * L, -0.05f * L, 0)));
    tool->IsHot(false);
    EXPECT_NE(tool->HotMode, 4);
    tool->RingHandle = false;
    tool->IsHot(false);
    EXPECT_EQ(tool->HotMode, 4);
    tool->RingHandle = true;
    MoveTo(ScreenOf(cVec3(-0.13f * L, -0.13f * L, 0)));
    EXPECT_TRUE(tool->IsHot(false));
    EXPECT_EQ(tool->HotMode, 4);
}

TEST_F(MoveToolTest, ControlOnAnAxisMovesAcrossThatWorldAxis) {
    Hold(kControl, true);
    Press(cVec3(0.6f * L, 0, 0));
    EXPECT_EQ(tool->Mode, 4);
    ExpectNear(tool->DragPlane.GetNormal(), cVec3(1, 0, 0));
    device->ClearCalls();
    tool->OnRender();
    // The x axis is hidden during the drag and a plane drag has no cones: the y ghost line and
    // squares, the y line and the 12 lines of the centre circle.
    int cones = 0, lines = 0;
    for (const auto* d : DrawsOf(*device)) {
        cones += d->Args[0] == cTopology::TriangleList && d->Args[1] == 14;
        lines += d->Args[0] == cTopology::LineList;
    }
    EXPECT_EQ(cones, 0);
    EXPECT_EQ(lines, 1 + 1 + 12);
}

TEST_F(MoveToolTest, ParentScaleHalvesTheMoveInParentSpace) {
    cMat4 parent = cMat4::Identity;
    parent.m[0] = parent.m[5] = parent.m[10] = 2;
    tool->SetParent(parent);
    ASSERT_TRUE(tool->CalcFrame());
    Press(tool->Axes[0].start + tool->Axes[0].direction * (0.5f * tool->Axes[0].length));
    ASSERT_EQ(tool->Mode, 1);
    const cVec3 grab = tool->GrabPoint;
    MoveTo(ScreenOf(grab + cVec3(2, 0, 0)));
    ExpectNear(pos, cVec3(1, 0, 0));
}

TEST_F(MoveToolTest, MiddlePressOverAnyHandleContinuesTheLastAxis) {
    Press(cVec3(0.5f * L, 0, 0));
    Key(cInput::LeftButton, false);
    EXPECT_EQ(g_RepeatManipulator.MoveTool, tool);
    // Off the gizmo the press is left to the view.
    MoveTo(ScreenOf(cVec3(3, -2, 0)));
    Key(cInput::MiddleButton, true);
    EXPECT_FALSE(cWidgets::IsCaptured());
    Key(cInput::MiddleButton, false);
    // Over the y axis it goes on moving along x, from there.
    const cVec3 onY(0, 0.5f * L, 0);
    MoveTo(ScreenOf(onY));
    Key(cInput::MiddleButton, true);
    ASSERT_TRUE(cWidgets::IsCaptured(tool));
    EXPECT_EQ(tool->Mode, 1);
    MoveTo(ScreenOf(onY + cVec3(1, 0, 0)));
    EXPECT_NEAR(pos.x, 1, 0.05);
    EXPECT_EQ(pos.y, 0);
    // Other buttons are swallowed during the drag and do not end it.
    Key(cInput::LeftButton, true);
    EXPECT_TRUE(cWidgets::IsCaptured(tool));
    Key(cInput::MiddleButton, false);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(MoveToolTest, SpaceRequestedDuringADragAppliesOnRelease) {
    cAngles angles(0, 90, 0);
    tool->Bind(&angles, &pos, cSpace::Parent);
    tool->SetSpace(cSpace::Local);
    EXPECT_EQ(tool->Space, cSpace::Local);
    tool->SetSpace(cSpace::Parent);
    Press(cVec3(0.5f * L, 0, 0));
    ASSERT_NE(tool->Mode, 0);
    tool->SetSpace(cSpace::Local);
    EXPECT_EQ(tool->Space, cSpace::Parent);
    Key(cInput::LeftButton, false);
    EXPECT_EQ(tool->Space, cSpace::Local);
    // Without angles the request is ignored.
    tool->Bind(&pos);
    tool->SetSpace(cSpace::Local);
    EXPECT_EQ(tool->Space, cSpace::Parent);
}

TEST_F(MoveToolTest, UnboundGizmoDrawsNothingAndDeclines) {
    cMoveTool unbound;
    EXPECT_FALSE(unbound.CalcFrame());
    EXPECT_FALSE(unbound.OnButtonDown(cInput::LeftButton));
    unbound.OnRender();
    EXPECT_TRUE(DrawsOf(*device).empty());
}

TEST_F(MoveToolTest, IdleDrawingShowsUsableAxesWithCones) {
    tool->OnRender();
    const auto draws = DrawsOf(*device);
    // x and y: a line and a cone each; the centre circle in 12 lines.
    EXPECT_EQ(draws.size(), 2u * 2u + 12u);
    int cones = 0;
    for (const auto* d : draws) cones += d->Args[0] == cTopology::TriangleList;
    EXPECT_EQ(cones, 2);
}

} // namespace
