#include "framework/render/cScaleTool.h"

#include "GizmoFixture.h"

using namespace comms;

namespace {

constexpr int kControl = 48;

// A perspective viewer on +z looking at the origin; the gizmo's z axis faces it.
class ScaleToolTest : public WidgetInputFixture {
protected:
    void SetUp() override {
        WidgetInputFixture::SetUp();
        viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 60, cRect(0, 0, 640, 480), 0.1f, 100);
        cRender::s_Viewer = &viewer;
        tool = new cScaleTool(&scale, &angles, &pos);
        cWidgets::AddWidget(tool, 1);
        ASSERT_TRUE(tool->CalcFrame());
        L = tool->Length;
    }
    /// Presses the left button over a world point, drags to another and releases.
    void Drag(const cVec3& from, const cVec3& to) {
        MoveTo(ScreenOf(from));
        Key(cInput::LeftButton, true);
        MoveTo(ScreenOf(to));
        Key(cInput::LeftButton, false);
    }
    cViewer viewer;
    cVec3 scale = cVec3(1, 2, 3), pos = cVec3::Zero;
    cAngles angles = cAngles::Zero;
    cScaleTool* tool = nullptr;
    float L = 0;
};

TEST_F(ScaleToolTest, FrameIsNinetyPixelsLongAndFacingAxisIsUnusable) {
    EXPECT_NEAR(ScreenOf(tool->Handles[0]).x - ScreenOf(pos).x, 90, 0.05);
    EXPECT_TRUE(tool->AxisUsable[0]);
    EXPECT_TRUE(tool->AxisUsable[1]);
    EXPECT_FALSE(tool->AxisUsable[2]);
    EXPECT_TRUE(tool->AxisUsable[3]);
}

TEST_F(ScaleToolTest, DraggingAHandleOneLengthOutDoublesItsComponent) {
    Drag(cVec3(L, 0, 0), cVec3(2 * L, 0, 0));
    EXPECT_NEAR(scale.x, 2, 1e-3);
    EXPECT_EQ(scale.y, 2);
    EXPECT_EQ(scale.z, 3);
    EXPECT_EQ(tool->Mode, 0);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(ScaleToolTest, DraggingBackThroughTheCentreGoesNegative) {
    Drag(cVec3(L, 0, 0), cVec3(-L, 0, 0));
    EXPECT_NEAR(scale.x, -1, 1e-3);
    ASSERT_TRUE(tool->CalcFrame());
    EXPECT_LT(tool->Handles[0].x, 0) << "a negative component flips its handle";
}

TEST_F(ScaleToolTest, ControlScalesTheOtherTwoAxes) {
    Hold(kControl, true);
    Drag(cVec3(L, 0, 0), cVec3(2 * L, 0, 0));
    EXPECT_EQ(scale.x, 1);
    EXPECT_NEAR(scale.y, 4, 1e-3);
    EXPECT_NEAR(scale.z, 6, 1e-3);
    EXPECT_FALSE(tool->OtherAxes);
}

TEST_F(ScaleToolTest, CentreCubeScalesEveryAxisNotFacingTheViewer) {
    // The centre handle drags along the viewer's right axis.
    Drag(cVec3::Zero, cVec3(L, 0, 0));
    EXPECT_NEAR(scale.x, 2, 1e-3);
    EXPECT_NEAR(scale.y, 4, 1e-3);
    EXPECT_EQ(scale.z, 3);
}

TEST_F(ScaleToolTest, MissesAndUnboundGizmosDeclinePresses) {
    MoveTo(ScreenOf(cVec3(0.5f * L, 0.5f * L, 0)));
    EXPECT_FALSE(tool->IsHot(false));
    Key(cInput::LeftButton, true);
    EXPECT_FALSE(cWidgets::IsCaptured());
    Key(cInput::LeftButton, false);
    cScaleTool unbound(&scale, nullptr, &pos);
    EXPECT_EQ(unbound.BoundScale, nullptr);
    EXPECT_FALSE(unbound.CalcFrame());
    EXPECT_FALSE(unbound.OnButtonDown(cInput::LeftButton));
    device->ClearCalls();
    unbound.OnRender();
    EXPECT_TRUE(DrawsOf(*device).empty());
}

TEST_F(ScaleToolTest, MiddlePressRepeatsTheLastHandle) {
    Drag(cVec3(L, 0, 0), cVec3(1.5f * L, 0, 0));
    EXPECT_EQ(g_RepeatManipulator.ScaleTool, tool);
    EXPECT_EQ(g_RepeatManipulator.ScaleMode, 1);
    // Off the gizmo the press is left to the view.
    MoveTo(ScreenOf(cVec3(-3 * L, 0, 0)));
    Key(cInput::MiddleButton, true);
    EXPECT_FALSE(cWidgets::IsCaptured());
    Key(cInput::MiddleButton, false);
    EXPECT_NEAR(scale.x, 1.5f, 1e-3);
    // On a handle the drag continues along the first axis from there.
    ASSERT_TRUE(tool->CalcFrame());
    const cVec3 handle = tool->Handles[0];
    MoveTo(ScreenOf(handle));
    Key(cInput::MiddleButton, true);
    EXPECT_TRUE(cWidgets::IsCaptured(tool));
    MoveTo(ScreenOf(handle * 2));
    EXPECT_NEAR(scale.x, 3, 1e-3) << "1.5 doubled";
    Key(cInput::MiddleButton, false);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(ScaleToolTest, DrawsCubesAndTheDragLabel) {
    tool->OnRender();
    // Two usable axes: two lines and two cubes, then the centre cube.
    EXPECT_EQ(DrawsOf(*device).size(), 5u);
    MoveTo(ScreenOf(cVec3(L, 0, 0)));
    Key(cInput::LeftButton, true);
    MoveTo(ScreenOf(cVec3(1.5f * L, 0, 0)));
    device->ClearCalls();
    tool->OnRender();
    // Ghost line and square, the dragged axis's line and cube, the centre cube, the label.
    EXPECT_GE(DrawsOf(*device).size(), 5u);
    EXPECT_NEAR(tool->Factors.x, 1.5f, 1e-3);
}

} // namespace
