// The straight handle under an orthographic viewer at the origin looking down -z, 2 pixels per
// unit on a 640 x 480 window: clicks, drags, typed values, the commit of a gesture, picking and
// the panel groups.
#include "tools/geometry/handles/StrightHandlers.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/core/KeyCodes.h"
#include "framework/meshes/cMeshIO.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "framework/render/cViewer.h"
#include "ui/widgets/Widgets.h"

using comms::cMat4;
using comms::cVec3;

namespace {

// The key hook below is a lambda without captures, so the button's state lives in a static that
// both the hook and the tests reach through this function.
bool& ButtonDown() {
    static bool down = false;
    return down;
}

// Puts one handle, 100 units long from the origin along +x, under a fixed viewer and a recording
// device. Tests steer it through the mouse position, `HotPart` and the simulated button, and each
// `Render` call stands for one frame.
class StraightHandle : public testing::Test {
protected:
    void SetUp() override {
        const char* folder = comms::cIO::GetDefaultSourceFolder().ToCharPtr();
        m_Folder = folder != nullptr ? folder : "";
        comms::cIO::SetDefaultSourceFolder(MORV_SHIPPED_DATA);
        comms::cRender::SetInstance(&m_Device);
        ASSERT_TRUE(comms::cRender::Init(nullptr, 0));
        comms::cMeshIO::Init();
        InitVP = Rct{0, 0, 640, 480};
        m_Viewer.Ortho = true;
        m_Viewer.OrthoZoom = 2;
        m_Viewer.Update();
        comms::cRender::s_Viewer = &m_Viewer;
        ButtonDown() = false;
        // Only the code that maps to virtual key 1, the left mouse button, can read as held. Every
        // other key reads as up, so the real keyboard cannot change a gesture.
        KeyStateHooks::IsDown = [](int code) { return GetVKByCode(code) == 1 && ButtonDown(); };
        h.HandleActive = true;
        h.SetEnds(cVec3::Zero, cVec3::AxisX, 100);
        MouseAt(300, 300);  // far from every part
    }
    // The viewer and the device are members of the fixture, so the global pointers to them are
    // cleared here, before they are destroyed. The renderer is freed while its device is still
    // installed.
    void TearDown() override {
        KeyStateHooks::IsDown = nullptr;
        comms::cRender::s_Viewer = nullptr;
        comms::cRender::Free(false);
        comms::cRender::SetInstance(nullptr);
        comms::cIO::SetDefaultSourceFolder(m_Folder.c_str());
    }
    // The mouse over the world point (x, y).
    static void MouseAt(float x, float y) {
        // The window's centre, pixel (320, 240), is the world origin, and y is flipped because
        // pixels count downwards. World (80, 0) becomes pixel (480, 240).
        Widgets::MouseX = static_cast<int>(320 + 2 * x);
        Widgets::MouseY = static_cast<int>(240 - 2 * y);
    }
    // A click on part `hot` at the world point (x, y), then frames with the button held while
    // the mouse moves to (tx, ty), then a frame with it released.
    void Drag(int hot, float x, float y, float tx, float ty) {
        // The hot part is set by hand, so a drag does not depend on picking. The click is taken at
        // the start point before the button reads as held, and the frame after the move updates
        // the gesture. The button stays down on return: the gesture is not committed until
        // `Release`.
        MouseAt(x, y);
        h.HotPart = hot;
        ASSERT_TRUE(h.OnClick());
        ButtonDown() = true;
        MouseAt(tx, ty);
        h.Render();
    }
    // The frame that finds the button up is the one that ends and commits the gesture.
    void Release() {
        ButtonDown() = false;
        h.Render();
    }
    comms::cRecordingDevice m_Device;
    comms::cViewer m_Viewer;
    std::string m_Folder;
    StrightHandlers h;
};

// One pixel covers half a unit, so a tolerance of 0.02 still catches a result that is one pixel
// off.
void ExpectNear(const cVec3& got, const cVec3& want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 2e-2) << what;
    EXPECT_NEAR(got.y, want.y, 2e-2) << what;
    EXPECT_NEAR(got.z, want.z, 2e-2) << what;
}

cVec3 Moved(cVec3 p, const cMat4& m) {
    p.TransformCoordinate(m);
    return p;
}

} // namespace

TEST_F(StraightHandle, TheToggleCyclesTheModesAndAClickOnNothingStartsNothing) {
    h.HotPart = 1;
    // The mode starts at 0, so three clicks pass through 1 and 2 and wrap back to 0. Each click is
    // reported as taken although no gesture begins.
    for (int want : {1, 2, 0}) {
        EXPECT_TRUE(h.OnClick());
        EXPECT_EQ(h.HandleMode, want);
    }
    EXPECT_FALSE(h.Transforming);
    h.HotPart = 0;
    EXPECT_FALSE(h.OnClick());
    EXPECT_FALSE(h.Transforming);
    h.HotPart = 4;
    h.HandleActive = false;
    EXPECT_FALSE(h.OnClick()) << "a hidden gizmo takes no click";
}

TEST_F(StraightHandle, TheLineSnapsToAnAxisOnTheSideOfItsFarEnd) {
    // The sign comes from the far end's side of the pivot on the chosen axis: x = -5 gives -100, y
    // = 3 gives +100, and z = 0 counts as positive. The result has the handle's length of 100 set
    // by `SetEnds`, not the 5.8 units between these two pivots.
    struct Case {
        const char* what;
        cVec3 p2;
        int axis;
        cVec3 want;
    } cases[] = {{"left of the pivot", cVec3(-5, 3, 0), 0, cVec3(-100, 0, 0)},
                 {"above", cVec3(-5, 3, 0), 1, cVec3(0, 100, 0)},
                 {"level on z takes +z", cVec3(-5, 3, 0), 2, cVec3(0, 0, 100)}};
    for (const Case& c : cases) {
        // Set again for each case, since the snap before it has overwritten the far end.
        h.Pivot1 = cVec3::Zero;
        h.Pivot2 = c.p2;
        if (c.axis == 0) h.ToX();
        if (c.axis == 1) h.ToY();
        if (c.axis == 2) h.ToZ();
        ExpectNear(h.Pivot2, c.want, c.what);
        ExpectNear(h.StoredPivot2, c.want, c.what);
        // Both side axes must be turned along with the line and stay perpendicular to it.
        EXPECT_NEAR(cVec3::Dot(h.Axe1, c.want), 0, 1e-3) << c.what;
        EXPECT_NEAR(cVec3::Dot(h.Axe2, c.want), 0, 1e-3) << c.what;
    }
}

TEST_F(StraightHandle, ATypedSpinAppliesAtOnceAndCommitsOnTheNextFrame) {
    h.Spin = 30;
    h.Render();
    EXPECT_EQ(h.Spin, 0) << "the field is reset in the same frame";
    EXPECT_TRUE(h.Transforming);
    // The expected turn is built on its own from 30 degrees about the x axis, the line's
    // direction. The probe point lies off that axis, since a point on it would not move.
    const cVec3 turned = Moved(cVec3(0, 10, 0), cMat4().RotationAt(cVec3::Zero, cVec3::AxisX, 30));
    ExpectNear(Moved(cVec3(0, 10, 0), h.LiveTM), turned, "about the line");
    EXPECT_TRUE(h.CommittedTM == cMat4::Identity);
    // No button is held, so this second frame commits the typed turn. `LiveTM` keeps it as well:
    // the commit must neither drop the turn nor apply it twice.
    h.Render();
    EXPECT_FALSE(h.Transforming);
    ExpectNear(Moved(cVec3(0, 10, 0), h.CommittedTM), turned, "committed");
    ExpectNear(Moved(cVec3(0, 10, 0), h.LiveTM), turned, "and kept");
}

TEST_F(StraightHandle, DragsBuildTheirGestures) {
    // The scale factor is the ratio of the distances from the pivot, 80 / 40 = 2. The free move
    // adds the mouse's path, (10, 7). The line move keeps only the part along x, 84 - 64 = 20, and
    // drops the 30 upwards. Part 2 scales in mode 2 and moves in mode 0, so a part number means
    // something only together with the mode.
    struct Case {
        const char* what;
        int mode, hot;
        float x, y, tx, ty;
        cVec3 probe, want;  // a point and where the live transform puts it
    } cases[] = {
        {"scale: twice as far from the pivot", 2, 2, 40, 0, 80, 0, cVec3(10, 5, 0), cVec3(20, 10, 0)},
        {"move: free in the view plane", 0, 2, 80, 0, 90, 7, cVec3(1, 2, 3), cVec3(11, 9, 3)},
        {"move: along the line only", 0, 3, 64, 0, 84, 30, cVec3(1, 2, 3), cVec3(21, 2, 3)},
    };
    for (const Case& c : cases) {
        // A fresh handle for each case, so that the transform committed by the one before does not
        // add to this one.
        h = StrightHandlers();
        h.HandleActive = true;
        h.SetEnds(cVec3::Zero, cVec3::AxisX, 100);
        h.HandleMode = c.mode;
        Drag(c.hot, c.x, c.y, c.tx, c.ty);
        EXPECT_TRUE(h.Transforming) << c.what;
        ExpectNear(Moved(c.probe, h.LiveTM), c.want, c.what);
        Release();
        EXPECT_FALSE(h.Transforming) << c.what;
        EXPECT_EQ(h.OvrScale, 1) << c.what;
        ExpectNear(Moved(c.probe, h.CommittedTM), c.want, c.what);
        EXPECT_EQ(h.DraggedPart, -1);
    }
    EXPECT_NEAR(h.Pivot2.x, 100, 1e-3) << "without ApplyToPivot2 the far end stays";
}

TEST_F(StraightHandle, AFinishedMoveCarriesTheFarEndWhenAskedTo) {
    h.ApplyToPivot2 = true;
    // While the button is held only the live transform carries the move; the far end follows at
    // the commit, by (10, 7).
    Drag(2, 80, 0, 90, 7);
    ExpectNear(h.Pivot2, cVec3(100, 0, 0), "not before the commit");
    Release();
    ExpectNear(h.Pivot2, cVec3(110, 7, 0), "moved with the gesture");
}

TEST_F(StraightHandle, TheStartSphereMovesBothEndsAndTheEndAimsTheLine) {
    // Unlike the move parts, the end spheres change the pivots during the drag itself, without
    // `ApplyToPivot2`.
    Drag(4, 0, 0, 10, 5);
    ExpectNear(h.Pivot1, cVec3(10, 5, 0), "start");
    ExpectNear(h.Pivot2, cVec3(110, 5, 0), "end moves along");
    Release();
    // The start is now at (10, 5), so the target (10, 105) is straight above it and exactly 100
    // away.
    Drag(5, 110, 5, 10, 105);
    ExpectNear(h.Pivot2, cVec3(10, 105, 0), "aimed straight up");
    Release();
    // A second frame with the button up, after the one that commits, must leave the aimed end
    // where it is.
    Release();
    ExpectNear(h.Pivot2, cVec3(10, 105, 0), "length back to 100 after the commit");
}

TEST_F(StraightHandle, PickingFindsThePartUnderTheMouse) {
    struct Case {
        const char* what;
        float x, y;
        int hot;
    } cases[] = {{"start sphere", 0, 0, 4}, {"end", 100, 0, 5}, {"mode toggle", 30, 0, 1},
                 {"first move part", 80, 0, 2}, {"nothing", 50, 60, 0}};
    for (const Case& c : cases) {
        MouseAt(c.x, c.y);
        // The button is up, so the frame only picks and starts no gesture. The parts are those of
        // mode 0, the mode of a new handle.
        h.Render();
        EXPECT_EQ(h.HotPart, c.hot) << c.what;
    }
    h.EndsOnly = true;
    MouseAt(80, 0);
    h.Render();
    EXPECT_EQ(h.HotPart, 0) << "no mode parts with the ends only";
}

// An active handle shows the ends' group, 64, plus 1, 2 or 4 for modes 0, 1 and 2: mode 2 gives 64
// + 4 = 68. With the ends only, the mode's bit is left out even in mode 1. A hidden handle gives
// 1024 alone, and `ShowAllMembers` overrides all of this, even when hidden.
TEST_F(StraightHandle, ThePanelShowsTheEndsAndTheCurrentModesFields) {
    struct Case {
        bool showAll, active, endsOnly;
        int mode;
        unsigned mask;
    } cases[] = {{true, false, false, 0, 0xFFFFFFFFu}, {false, false, false, 0, 1024},
                 {false, true, true, 1, 64},           {false, true, false, 0, 65},
                 {false, true, false, 1, 66},          {false, true, false, 2, 68}};
    for (const Case& c : cases) {
        h.ShowAllMembers = c.showAll;
        h.HandleActive = c.active;
        h.EndsOnly = c.endsOnly;
        h.HandleMode = c.mode;
        EXPECT_EQ(h.GetClassMask(), c.mask);
    }
    h.HandleActive = false;
    h.Render();
    EXPECT_EQ(h.DraggedPart, -1) << "a hidden gizmo does nothing";
}
