// The topological symmetry tool in the program's own window on a display of the test's own: the
// start-up as the program's entry runs it, frames as its idle loop runs them, the pointer and
// the button driven through the X test extension. Two left clicks on two faces of a painted
// plane pick the red and the blue face and match the plane; flipping the layer then swaps the
// paint of the two halves.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/tools/TopoSymmTool.h"
#include "tests/app/TexelPlane.h"
#include "tests/paint/texels/TexelFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/ProgramWindowFixture.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <functional>
#include <string>
#include <unistd.h>

namespace {

constexpr int kTexels = 32;
constexpr unsigned kLeft = 0xFFCC2020u, kRight = 0xFF2020CCu;

class TopoSymmWindow : public ProgramWindowFixture {
protected:
    TopoSymmWindow() : ProgramWindowFixture("morv_toposymm") {}
    void TearDown() override {
        if (window) {
            TopoSymmTool::Picks.Clear();
            TopoSymmTool::SymmMap.reset();
            m_TopoSymmTool.OnClear();
        }
        ProgramWindowFixture::TearDown();
    }
    // The plane with its left half (x < 1) in one colour and its right half in another.
    void PaintedPlane() {
        store = TexelPlane(kTexels);
        for (int y = 0; y < kTexels; ++y)
            for (int x = 0; x < kTexels; ++x) texeltest::WritePoint(*store, x, y, 1).Color = x < kTexels / 2 ? kLeft : kRight;
        store->RefreshAll();
    }
    unsigned ColourAt(int x, int y) { return texeltest::WritePoint(*store, x, y, 1).Color; }
    static void Frame() { ProgramFrames(1); }
    // Looks down on the plane and finds a window point over each face by moving the pointer.
    void FindFaces() {
        comms::cFreeViewer* viewer = GetFreeViewer();
        ASSERT_NE(viewer, nullptr);
        viewer->SetView(comms::cFreeViewer::OrthoView::NegZ);
        viewer->Center = comms::cVec3(1, 1, 0);
        viewer->Distance = 4;
        const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
        for (int dy = -60; dy <= 60; dy += 30)
            for (int dx = -60; dx <= 60; dx += 30) {
                // The frame that took the move picked under the new position.
                ASSERT_TRUE(inprocess::PointerTo(w / 2 + dx, h / 2 + dy));
                const int f = PMS.LastPick.Hit ? PMS.LastPick.Face : -1;
                if (f >= 0 && f < 4 && at[f][0] < 0) at[f][0] = w / 2 + dx, at[f][1] = h / 2 + dy;
            }
        ASSERT_GE(at[0][0], 0) << "the pointer found face 0";
        ASSERT_GE(at[1][0], 0) << "the pointer found face 1";
    }
    // A click on the face, then frames until `picked` holds: a second click would pick again,
    // so it is not sent twice.
    void ClickOn(int face, const std::function<bool()>& picked, const std::string& what) {
        ASSERT_TRUE(inprocess::PointerTo(at[face][0], at[face][1]));
        Frame();
        inprocess::LeftButton(true);
        Frame();
        inprocess::LeftButton(false);
        ASSERT_TRUE(inprocess::FramesUntil(picked, testsupport::kEffectWaitMs, what));
    }

    ModelPointsScope* store = nullptr;
    int at[4][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
};

TEST_F(TopoSymmWindow, TwoClicksPickRedAndBlueAndTheFlipSwapsTheHalves) {
    PaintedPlane();
    BasicTool::ActivateTool("TopoSymmTool");
    ASSERT_EQ(BasicTool::ActiveTool(), BasicTool::GetTool("TopoSymmTool"));
    FindFaces();
    if (HasFatalFailure()) return;
    ClickOn(0, [] { return TopoSymmTool::Picks.NValues > 0; }, "the red pick of a click on face 0");
    if (HasFatalFailure()) return;
    ASSERT_EQ(TopoSymmTool::Picks.NValues, 1);
    EXPECT_EQ(TopoSymmTool::Picks[0].Red, 0);
    EXPECT_EQ(TopoSymmTool::PickMode, 2) << "the next click picks blue";
    ClickOn(1, [] { return TopoSymmTool::Picks.NValues > 0 && TopoSymmTool::Picks[0].Blue >= 0; }, "the blue pick of a click on face 1");
    if (HasFatalFailure()) return;
    EXPECT_EQ(TopoSymmTool::Picks[0].Blue, 1);
    ASSERT_EQ(TopoSymmTool::Order1.NValues, 2) << "the plane's two columns are matched";
    m_TopoSymmTool.FlipLayer();
    EXPECT_EQ(ColourAt(4, 4), kRight);
    EXPECT_EQ(ColourAt(kTexels - 5, 4), kLeft);
    EXPECT_EQ(ColourAt(4, kTexels - 5), kRight);
}

} // namespace
