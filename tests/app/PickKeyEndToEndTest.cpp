// The V and H picks of the frame step in the program's own window on a display of the test's
// own: the start-up as the program's entry runs it, frames as its idle loop runs them, the
// pointer and the keys driven through the X test extension. Over a plane painted in one colour,
// holding V makes that colour the pen colour whatever tool is active; holding H over paint of
// another layer makes that layer current.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/tools/PickTool.h"
#include "tests/app/TexelPlane.h"
#include "tests/paint/texels/TexelFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <cmath>
#include <functional>
#include <string>
#include <unistd.h>

namespace {

constexpr int kTexels = 64;
// The paint of the plane: 0xAARRGGBB with full opacity, and its specular byte.
constexpr unsigned kPaint = 0xFFCC6633u;
constexpr unsigned char kSpecular = 102;

class PickKey : public ::testing::Test {
protected:
    void SetUp() override {
        inprocess::OpenWindow(display.Name(), scratch.Path(), window);
        if (IsSkipped() || HasFatalFailure()) return;
        inprocess::FinishStart();
        ASSERT_TRUE(inprocess::Focus(10, 10));
        Frame();  // the first frame's set-up starts a new scene
    }
    void TearDown() override {
        if (window) {
            Key(XK_v, false);
            Key(XK_h, false);
            BasicTool::DeactivateAll();
            UndoMaster::RemoveAllFromDisk();
            PMS.Clear(true);
            inprocess::Close();
        }
        comms::cIO::SetDefaultSourceWriteFolder("");
        if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }

    // The 2 x 2 plane of unit quads with a texel store on render target 0, layer 1 current and
    // `layer` painted all over.
    static void PaintedPlane(int layer = 1) {
        ModelPointsScope* store = TexelPlane(kTexels);
        for (int y = 0; y < kTexels; ++y)
            for (int x = 0; x < kTexels; ++x) {
                OneLayerPoint2D& p = texeltest::WritePoint(*store, x, y, layer);
                p.Color = kPaint;
                p.Specular = kSpecular;
                if (LayersSumm* s = texeltest::SumAt(*store, x, y)) {
                    s->Color = kPaint;
                    s->Specular = kSpecular;
                }
            }
        store->RefreshAll();
    }

    static void Key(KeySym key, bool press) {
        XTestFakeKeyEvent(inprocess::Dpy(), XKeysymToKeycode(inprocess::Dpy(), key), press ? True : False, CurrentTime);
    }

    // Looking down on the plane, the pointer come onto it and moved over it, as a hand does.
    void OverThePlane() {
        comms::cFreeViewer* viewer = GetFreeViewer();
        ASSERT_NE(viewer, nullptr) << "the start-up makes the free viewer";
        viewer->SetView(comms::cFreeViewer::OrthoView::NegZ);
        viewer->Center = comms::cVec3(1, 1, 0);
        viewer->Distance = 4;
        GeneralPen::PenRadius = 0.1f;
        const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
        for (int step = 0; step < 4; ++step) EXPECT_TRUE(inprocess::PointerTo(w / 2 + 10 * step, h / 2 - 10 * step));
        inprocess::FramesUntil([] { return BasicTool::Pick.Hit; }, testsupport::kEffectWaitMs, "the plane under the pointer");
        ASSERT_TRUE(BasicTool::Pick.Hit) << "the pointer is over the plane";
    }

    // Holds the key until `picked` shows what it picked (`what` names it), then lets it go.
    static void Hold(KeySym key, const std::function<bool()>& picked, const std::string& what) {
        Key(key, true);
        inprocess::FramesUntil(picked, testsupport::kEffectWaitMs, what);
        Key(key, false);
        Frame();
    }

    // The window's pending input, then one frame as the idle loop runs it.
    static void Frame() {
        morv_test::Pump();
        cLinuxMain_OnRender(nullptr);
    }

    TestDisplay display;
    TempFolder scratch{"morv_pickkey"};
    bool window = false;
};

TEST_F(PickKey, HoldingVOverAPaintedPlaneMakesItsColourThePenColour) {
    ASSERT_EQ(FrameStepHooks::DoPick, &PickTool::DoPick) << "the start-up installs the pick keys";
    PaintedPlane();
    GeneralPen::Color = comms::cVec4(0, 0, 0, 1);
    GeneralPen::DepthOnColorDependence = 0;
    OverThePlane();
    if (HasFatalFailure()) return;
    EXPECT_NE(BasicTool::ActiveTool(), BasicTool::GetTool("PickTool"));
    Hold(XK_v, [] { return std::fabs(GeneralPen::Color.z - 0xCC / 255.0f) <= 1e-3f; }, "the plane's colour picked by V");
    EXPECT_NEAR(GeneralPen::Color.x, 0x33 / 255.0f, 1e-3f) << "blue";
    EXPECT_NEAR(GeneralPen::Color.y, 0x66 / 255.0f, 1e-3f) << "green";
    EXPECT_NEAR(GeneralPen::Color.z, 0xCC / 255.0f, 1e-3f) << "red";
    EXPECT_NEAR(GeneralPen::SpecularDegree, kSpecular / 255.0f, 1e-3f);
}

TEST_F(PickKey, HoldingHOverPaintOfAnotherLayerMakesThatLayerCurrent) {
    PaintedPlane(2);
    PMS.GetLayer(2)->Name.Assign("Picked paint");
    PMS.CurrLayer = 1;
    OverThePlane();
    if (HasFatalFailure()) return;
    ASSERT_EQ(PMS.CurrLayer, 1);
    Hold(XK_h, [] { return PMS.CurrLayer == 2; }, "the painted layer picked by H");
    EXPECT_EQ(PMS.CurrLayer, 2);
}

}  // namespace
