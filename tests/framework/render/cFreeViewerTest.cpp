/*
 * Drives a cFreeViewer through key presses and pointer moves as well as by direct calls, and
 * checks the eye, centre, distance and mode that result. The fixture registers the viewer as a
 * widget and makes it the renderer's current viewer, so its tests begin with the eye 20 units from
 * the origin, looking at it. Many expectations rest on one relation: the eye stands Distance
 * behind Center along Forward, until OverrideCenter moves the centre off that line. The clock, the
 * gamepad state and the gamepad hook are global, so the test that sets them puts them back.
 */
#include "framework/render/cFreeViewer.h"

#include "GizmoFixture.h"
#include "framework/core/cMath.h"
#include "framework/platform/cTimer.h"
#include "framework/render/SnapVec.h"

#include <cmath>
#include <cstring>

using namespace comms;

namespace {

constexpr int kAlt = 49, kHome = 30, kNumPad5 = 83, kNumPad7 = 85;

class FreeViewerTest : public WidgetInputFixture {
protected:
    void SetUp() override {
        WidgetInputFixture::SetUp();
        viewer = new cFreeViewer;
        cWidgets::AddWidget(viewer, 2);
        cRender::s_Viewer = viewer;
    }
    cFreeViewer* viewer = nullptr;
};

void ExpectNear(const cVec3& a, const cVec3& b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(FreeViewerTest, StartsTwentyUnitsOutInPerspective) {
    EXPECT_NEAR(cVec3::Distance(viewer->Pos, cVec3::Zero), 20, 1e-4);
    ExpectNear(viewer->Forward, cAngles(-28, 45, 0).ToForward());
    ExpectNear(viewer->Pos, viewer->Forward * -20);
    EXPECT_FALSE(viewer->Ortho);
    EXPECT_EQ(viewer->Mode, 0);
    EXPECT_EQ(viewer->Zoom, 20);
}

TEST_F(FreeViewerTest, CtorTakesOnlyClipDistancesAndHomeFromItsArguments) {
    cFreeViewer::CtorArgs a;
    a.zNear = 1;
    a.zFar = 50;
    a.FovDeg = 10;
    a.Pos = cVec3(100, 0, 0);
    a.HomeCenter = cVec3(1, 2, 3);
    a.Distance = 4;
    cFreeViewer v(a);
    EXPECT_EQ(v.zNear, 1);
    EXPECT_EQ(v.zFar, 50);
    EXPECT_NE(v.FovDeg, 10);
    // The Pos argument would put the eye about 99 units from the home centre; a distance of 4
    // shows that it is worked out from HomeCenter and Distance instead.
    EXPECT_NEAR(cVec3::Distance(v.Pos, cVec3(1, 2, 3)), 4, 1e-4);
}

TEST_F(FreeViewerTest, MiddleDragTracksWithoutModifierAndLeftIsDeclined) {
    const cVec3 eye = viewer->Pos;
    EXPECT_FALSE(viewer->OnButtonDown(cInput::LeftButton));
    ExpectNear(viewer->Pos, eye);

    Key(cInput::MiddleButton, true);
    // The modes these tests meet are 0 when idle, 1 while tracking, 2 while orbiting and 4 while
    // Alt is held without a drag.
    EXPECT_EQ(viewer->Mode, 1);
    EXPECT_TRUE(cWidgets::IsCaptured(viewer));
    int shape = -1;
    EXPECT_TRUE(viewer->OnSetCursor(&shape));
    EXPECT_EQ(shape, 6);
    const cVec3 right = viewer->Right;
    Move(100, 0);
    // Track step 100 * 0.001 * (20 + 10) = 3 units against the right axis.
    ExpectNear(viewer->Center, right * -3);
    // Eye and centre move by the same vector, so tracking changes neither direction nor distance.
    ExpectNear(viewer->Pos - eye, right * -3);
    Key(cInput::MiddleButton, false);
    EXPECT_EQ(viewer->Mode, 0);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(FreeViewerTest, AltLeftDragOrbitsTheCentreAndAltKeepsTheCapture) {
    Key(kAlt, true);
    Key(cInput::LeftButton, true);
    EXPECT_EQ(viewer->Mode, 2);
    const cMat4 before = viewer->View;
    Move(10, 0);
    // Ten pixels right turn the camera -3 degrees about world y; the centre and distance stay.
    EXPECT_NE(viewer->View, before);
    ExpectNear(viewer->Center, cVec3::Zero);
    EXPECT_NEAR(cVec3::Distance(viewer->Pos, cVec3::Zero), 20, 1e-3);
    // The yaw goes from 45 to 42, which is 0.3 degrees per pixel.
    ExpectNear(viewer->Forward, cAngles(-28, 42, 0).ToForward(), 1e-3f);

    // The right button during the drag turns the movement into tracking.
    Key(cInput::RightButton, true);
    const cVec3 right = viewer->Right;
    Move(10, 0);
    // The orbit left the centre at the origin, so this is the track step alone: 10 * 0.001 * (20 +
    // 10) = 0.3.
    ExpectNear(viewer->Center, right * -0.3f);
    Key(cInput::RightButton, false);

    // Releasing the button ends the drag but not the capture, which lasts until Alt is released
    // too.
    Key(cInput::LeftButton, false);
    EXPECT_EQ(viewer->Mode, 4);
    EXPECT_TRUE(cWidgets::IsCaptured(viewer));
    Key(kAlt, false);
    EXPECT_EQ(viewer->Mode, 0);
    EXPECT_FALSE(cWidgets::IsCaptured());
}

TEST_F(FreeViewerTest, AltWheelMovesTheCentreAndKeepsTheEye) {
    viewer->Distance = 5;
    viewer->Update();
    const cVec3 eye = viewer->Pos;
    Key(kAlt, true);
    Key(cInput::WheelUp, true, 1);
    // One notch adds 1.2 to the distance of 5. As the eye stands still, it is the centre that
    // moves away along the view.
    EXPECT_NEAR(viewer->Distance, 6.2f, 1e-5);
    ExpectNear(viewer->Pos, eye);
    EXPECT_TRUE(viewer->ShowCenter);
    EXPECT_EQ(viewer->Mode, 4);
    // Aiming back by more than the distance stops at 0, so the centre cannot get behind the eye.
    viewer->Aim(-100);
    EXPECT_EQ(viewer->Distance, 0);
}

TEST_F(FreeViewerTest, KeypadViewsAndProjectionToggle) {
    Key(kNumPad7, true);
    ExpectNear(viewer->Forward, cVec3(0, -1, 0));
    ExpectNear(viewer->Right, cVec3(1, 0, 0));
    const cVec3 forward = viewer->Forward;
    Key(kNumPad5, true);
    EXPECT_TRUE(viewer->Ortho);
    Key(kNumPad5, true);
    EXPECT_FALSE(viewer->Ortho);
    ExpectNear(viewer->Forward, forward);
    Key(kHome, true);
    ExpectNear(viewer->Forward, cAngles(-28, 45, 0).ToForward());
    viewer->KeysEnabled = false;
    EXPECT_FALSE(viewer->OnButtonDown(kNumPad7));
}

TEST_F(FreeViewerTest, DollyPastTheCentrePushesItAhead) {
    const cVec3 f = viewer->Forward;
    viewer->Dolly(cVec2(150, 0));  // 150 * 0.2 = 30 units in, 10 past the centre
    // The eye goes from f * -20 to f * 10. The distance would be -10, so it is held at 0 and the
    // centre is carried along to the eye's new place.
    EXPECT_EQ(viewer->Distance, 0);
    ExpectNear(viewer->Center, f * 10, 1e-3f);
    viewer->SetOrthoProj(cFreeViewer::OrthoView::None);
    // With the orthographic projection set, a dolly changes Zoom, and a huge drag stops at
    // MaxZoom.
    viewer->Dolly(cVec2(1e6f, 0));
    EXPECT_EQ(viewer->Zoom, viewer->MaxZoom);
}

TEST_F(FreeViewerTest, OverrideCenterKeepsEyeAndOrientation) {
    const cVec3 eye = viewer->Pos, f = viewer->Forward;
    const cVec3 p(3, -1, 2);
    viewer->OverrideCenter(p);
    EXPECT_TRUE(viewer->Shifted);
    ExpectNear(viewer->Pos, eye);
    ExpectNear(viewer->Forward, f);
    // The distance is measured along the view, not straight to p, which lies off the axis. With
    // the eye at f * -20 it comes to 20 + Dot(p, f).
    EXPECT_NEAR(viewer->Distance, cVec3::Dot(p - eye, f), 1e-4);
    // Tracking now shifts the eye sideways; the centre stays put.
    viewer->Track(cVec2(10, 0));
    ExpectNear(viewer->Center, p);
    EXPECT_LT(viewer->ShiftX, 0);
    viewer->Aim(1);
    ExpectNear(viewer->Center, p);  // no aiming while shifted
}

TEST_F(FreeViewerTest, ACentreFollowingThePointerLeavesTheViewExactlyAsItWas) {
    // Far out, as the program's view starts, the eye's coordinates are large and a centre set
    // frame after frame to the point under the pointer must not walk the eye by rounding steps.
    cFreeViewer::CtorArgs a;
    a.Distance = 1000;
    cFreeViewer far(a);
    const cVec3 eye = far.Pos;
    const cMat4 viewProj = far.ViewProj;
    // The two factors differ, so the centre wanders over the plane x = 0 instead of repeating a
    // short cycle.
    for (int i = 0; i < 200; ++i) far.OverrideCenter(cVec3(0, std::sin(i * 0.37f), std::cos(i * 0.61f)));
    // Compared exactly on purpose: a tolerance would hide the small rounding steps that add up
    // over many frames.
    EXPECT_EQ(far.Pos, eye);
    EXPECT_EQ(std::memcmp(&far.ViewProj, &viewProj, sizeof viewProj), 0) << "the view moved";
    // The last centre is the orbit centre: turning about it keeps the eye's distance to it.
    const cVec3 centre = far.Center;
    const float d = cVec3::Distance(far.Pos, centre);
    far.Tumble(cVec2(30, 10));
    EXPECT_NEAR(cVec3::Distance(far.Pos, centre), d, d * 1e-5f);
    // Without this check, a Tumble that did nothing would pass the distance test above.
    EXPECT_GT(cVec3::Distance(far.Pos, eye), 1);
}

TEST_F(FreeViewerTest, SnapAxisAndSnapVec) {
    cVec3 v(0.2f, -0.9f, 0.1f);
    SnapVec(v);
    EXPECT_EQ(v, cVec3(0, -1, 0));
    // No component is the largest here, so there is no axis to choose and the vector is only
    // normalised, to about (0.70, 0.70, 0.14).
    cVec3 tie(0.5f, 0.5f, 0.1f);
    SnapVec(tie);
    ExpectNear(tie, cVec3(0.5f, 0.5f, 0.1f).ToNormal());
    viewer->Orient = cAngles(-5, 88, 0).ToQuat();
    viewer->SnapAxis();
    ExpectNear(viewer->Forward, cAngles(0, 90, 0).ToForward());
}

TEST_F(FreeViewerTest, FrameIgnoresThinRectanglesAndFitsTheBox) {
    const cVec3 centre = viewer->Center;
    viewer->Frame(cBounds(cVec3(-1, -1, -1), cVec3(1, 1, 1)), cMat4::Identity, cRect(0, 0, 0.5f, 100));
    ExpectNear(viewer->Center, centre);
    viewer->Frame(cBounds(cVec3(9, -1, -1), cVec3(11, 1, 1)), cMat4::Identity, viewer->Viewport);
    ExpectNear(viewer->Center, cVec3(10, 0, 0), 1e-3f);
    // The distance is only bounded, below the initial 20 and above the box's half size of 1; the
    // fit itself is shown by the corners not being culled.
    EXPECT_GT(viewer->Distance, 1);
    EXPECT_LT(viewer->Distance, 10);
    for (const cVec3& c : {cVec3(9, -1, -1), cVec3(11, 1, 1), cVec3(9, 1, 1)}) EXPECT_FALSE(viewer->CullPoint(c));
}

TEST_F(FreeViewerTest, CentreCrossShowsWhileDraggingOnly) {
    viewer->OnRender();
    EXPECT_TRUE(DrawsOf(*device).empty());
    Key(cInput::MiddleButton, true);
    // Clearing first leaves only the draws of the next OnRender to be counted.
    device->ClearCalls();
    viewer->OnRender();
    EXPECT_EQ(DrawsOf(*device).size(), 3u);
    Key(cInput::MiddleButton, false);
    device->ClearCalls();
    viewer->OnRender();
    EXPECT_TRUE(DrawsOf(*device).empty());
}

// At namespace scope, so that the lambda given to cTimer can read it without a capture while the
// test moves it on.
double s_Clock = 100;

TEST_F(FreeViewerTest, GamepadFliesOnlyWhenEnabledAndIdle) {
    cTimer::SetClockSource([] { return s_Clock; });
    // The frame time is the difference between two Acquire calls, so the clock has to advance
    // between them.
    cTimer::Reset();
    cTimer::Acquire();
    s_Clock += 0.1;
    cTimer::Acquire();  // a frame of 0.1 seconds
    cInput_GamepadState.LeftThumb = cVec2(0, 1);
    const cVec3 eye = viewer->Pos, f = viewer->Forward;
    viewer->OnRender();
    EXPECT_EQ(viewer->Pos, eye) << "no fly mode without the setting";
    cFreeViewer::GamepadEnabled = [] { return true; };
    viewer->OnRender();
    // 50 units per second for 0.1 seconds along the view; the centre collapses onto the eye.
    ExpectNear(viewer->Pos, eye + f * 5);
    EXPECT_EQ(viewer->Distance, 0);
    ExpectNear(viewer->Forward, f);
    // With the thumb stick back at rest, the eye must stay put although the hook still allows
    // flying.
    cInput_GamepadState = cInput::GamepadState();
    const cVec3 still = viewer->Pos;
    viewer->OnRender();
    EXPECT_EQ(viewer->Pos, still);
    cFreeViewer::GamepadEnabled = nullptr;
    cTimer::SetClockSource(nullptr);
    cTimer::Reset();
}

} // namespace
