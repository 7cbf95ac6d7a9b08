#include "framework/render/cRotateTool.h"

#include "GizmoFixture.h"
#include "framework/core/cMat3.h"

#include <cmath>

using namespace comms;

namespace {

// An orthographic viewer looking down -z at the gizmo at the origin: rays are parallel, so a
// screen point maps exactly onto the view plane and the sphere.
class RotateToolTest : public WidgetInputFixture {
protected:
    void SetUp() override {
        WidgetInputFixture::SetUp();
        viewer.SetLookAtViewProjection(cVec3(0, 0, 10), cVec3::Zero, 60, cRect(0, 0, 640, 480), 0.1f, 100);
        viewer.Ortho = true;
        viewer.OrthoZoom = 100;
        viewer.Update();
        cRender::s_Viewer = &viewer;
        tool = new cRotateTool(&angles, &pos, cSpace::Parent);
        cWidgets::AddWidget(tool, 1);
        ASSERT_TRUE(tool->CalcFrame());
        R = tool->Radius;
        r = tool->InnerRadius;
    }
    /// The point of the sphere's silhouette at that screen angle: on the ring across z.
    cVec3 Rim(float deg) const {
        return cVec3(std::cos(deg * cMath::RadsPerDeg), std::sin(deg * cMath::RadsPerDeg), 0) * (0.998f * r);
    }
    int ModeAt(float x, float y) {
        MoveTo(ScreenOf(cVec3(x, y, 0)));
        return tool->CalcMode();
    }
    cViewer viewer;
    cAngles angles = cAngles::Zero;
    cVec3 pos = cVec3::Zero;
    cRotateTool* tool = nullptr;
    float R = 0, r = 0;
};

TEST_F(RotateToolTest, PicksOuterRingAxisRingsAndFreeRotation) {
    EXPECT_NEAR(R, 1.2f, 1e-3) << "120 pixels at 100 pixels per unit";
    EXPECT_NEAR(r, 0.86f * R, 1e-5);
    struct Case {
        float x, y;
        int mode;
    };
    const Case cases[] = {
        {R, 0, 5},                 // on the outer ring
        {0, -1.05f * R, 5},        // within the band outside it
        {0.5f * r, 0, 3},          // on the great circle across y (g . y = 0)
        {0, -0.5f * r, 2},         // across x
        {0.7057f * r, 0.7057f * r, 4},  // near the silhouette: across z
        {0.5f * r, 0.5f * r, 1},   // elsewhere: free
        {0.9f * R, 0, 0},          // between the sphere and the ring band
    };
    for (const Case& c : cases) EXPECT_EQ(ModeAt(c.x, c.y), c.mode) << c.x << ", " << c.y;
    tool->m_HollowCenter = true;
    EXPECT_EQ(ModeAt(0.5f * r, 0.5f * r), 0) << "no free rotation";
}

TEST_F(RotateToolTest, QuarterTurnOfARingSetsSignedAngleAndAngles) {
    MoveTo(ScreenOf(Rim(45)));
    Key(cInput::LeftButton, true);
    ASSERT_EQ(tool->Mode, 4);
    MoveTo(ScreenOf(Rim(135)));
    EXPECT_NEAR(tool->SignedAngle, 90, 0.01);
    const cMat3 m = angles.ToMat3();
    // x turned a quarter about +z lands on +y.
    EXPECT_NEAR(m.GetRow(0).y, 1, 1e-3);
    // Half a turn from the start, whatever the path.
    MoveTo(ScreenOf(Rim(224)));
    EXPECT_NEAR(tool->SignedAngle, 179, 0.05);
    Key(cInput::LeftButton, false);
    EXPECT_EQ(tool->Mode, 0);
    EXPECT_EQ(g_RepeatManipulator.RotateTool, tool);
    EXPECT_EQ(g_RepeatManipulator.RotateMode, 4);
}

TEST_F(RotateToolTest, OuterRingTurnsAboutTheViewDirectionFromTheStartAngles) {
    angles = cAngles(0, 0, 10);
    MoveTo(ScreenOf(cVec3(R, 0, 0)));
    Key(cInput::LeftButton, true);
    ASSERT_EQ(tool->Mode, 5);
    for (int i = 0; i < 5; i++) MoveTo(ScreenOf(cVec3(R * std::cos(0.1f * i), R * std::sin(0.1f * i), 0)));
    MoveTo(ScreenOf(cVec3(0, R, 0)));
    // Viewing along -z, a counter-clockwise quarter on screen is -90 about the view direction.
    EXPECT_NEAR(tool->SignedAngle, -90, 0.05);
    const cMat3 m = angles.ToMat3();
    EXPECT_NEAR(m.GetRow(0).x, std::cos(100 * cMath::RadsPerDeg), 1e-3);
    EXPECT_NEAR(m.GetRow(0).y, std::sin(100 * cMath::RadsPerDeg), 1e-3);
}

TEST_F(RotateToolTest, ParentTurnsTheRingAxesAndTheRotationStaysInParentSpace) {
    cMat4 parent;
    parent.RotationY(90);
    tool->SetParent(parent);
    ASSERT_TRUE(tool->CalcFrame());
    const cVec3 a0 = tool->Axes[0];
    EXPECT_NEAR(std::fabs(a0.z), 1, 1e-4) << "the parent's first axis is world z";
    // Its ring faces the viewer: grab it near the silhouette and turn a quarter.
    MoveTo(ScreenOf(Rim(45)));
    Key(cInput::LeftButton, true);
    ASSERT_EQ(tool->Mode, 2);
    MoveTo(ScreenOf(Rim(135)));
    // In parent space that is a quarter turn about the parent's x axis.
    const cMat3 m = angles.ToMat3();
    EXPECT_NEAR(std::fabs(m.GetRow(1).z), 1, 1e-3);
    EXPECT_NEAR(m.GetRow(0).x, 1, 1e-3);
}

TEST_F(RotateToolTest, BindNeedsBothAndDrawingLeavesDepthOff) {
    cRotateTool half(&angles, nullptr, cSpace::Parent);
    EXPECT_EQ(half.BoundAngles, nullptr);
    EXPECT_FALSE(half.CalcFrame());
    EXPECT_FALSE(half.OnButtonDown(cInput::LeftButton));
    tool->OnRender();
    EXPECT_EQ(cRender::GetDepthState(), -1);
    // Two facing circles of 48 lines plus the visible halves of the three axis rings.
    EXPECT_GE(DrawsOf(*device).size(), 96u);
}

} // namespace
