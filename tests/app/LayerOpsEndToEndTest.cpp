// A layer operation in the program's own window on a display of the test's own: the start-up as
// the program's entry runs it, the operation's command as the textures menu calls it, its box
// answered with the Enter key through the X test extension, and the plane read back from the
// screen before and after.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/layers/ColorCorrections.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "tests/app/TexelPlane.h"
#include "tests/paint/texels/TexelFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/MessageBoxes.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <X11/extensions/XTest.h>

#include <unistd.h>

namespace {

constexpr int kTexels = 64;
constexpr unsigned kPaint = 0xFFE02010u;  // mostly red

int g_BoxesAnswered = 0;
BaseWidget* g_LastBox = nullptr;

// While a modal box of the program is up, presses Enter on it once, as the user would.
gboolean AnswerWithEnter(gpointer) {
    if (GlobalModalMsgBoxPtr == nullptr || GlobalModalMsgBoxPtr->Dead || GlobalModalMsgBoxPtr == g_LastBox) return TRUE;
    g_LastBox = GlobalModalMsgBoxPtr;
    inprocess::TapKey(XK_Return);
    ++g_BoxesAnswered;
    return TRUE;
}

class LayerOpsWindow : public ::testing::Test {
protected:
    void SetUp() override {
        inprocess::OpenWindow(display.Name(), scratch.Path(), window);
        if (IsSkipped() || HasFatalFailure()) return;
        inprocess::FinishStart();
        ASSERT_TRUE(inprocess::Focus(10, 10));
        Frame();  // the first frame's set-up starts a new scene
    }
    void TearDown() override {
        if (timer != 0) g_source_remove(timer);
        if (window) {
            BasicTool::DeactivateAll();
            UndoMaster::RemoveAllFromDisk();
            PMS.Clear(true);
            PenInterfaceFrameState::ShadeMode = 0;
            inprocess::Close();
        }
        comms::cIO::SetDefaultSourceWriteFolder("");
        if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }
    static void Frame() {
        morv_test::Pump();
        cLinuxMain_OnRender(nullptr);
    }
    // The plane seen from above, filling the middle of the view.
    static void LookAtThePlane() {
        comms::cFreeViewer* viewer = GetFreeViewer();
        ASSERT_NE(viewer, nullptr) << "the start-up makes the free viewer";
        viewer->SetView(comms::cFreeViewer::OrthoView::NegZ);
        viewer->Center = comms::cVec3(1, 1, 0);
        viewer->Distance = 4;
        PenInterfaceFrameState::ShadeMode = 3;  // colours unlit, so that they can be compared
        EXPECT_TRUE(inprocess::PointerTo(10, 10));
        for (int i = 0; i < 4; ++i) Frame();
    }
    static unsigned long CentrePixel() {
        const std::vector<unsigned long> px = inprocess::Pixels();
        const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
        // Just above the middle row, which the guide line through the centre crosses.
        return px.empty() ? 0 : px[size_t(h / 2 - 3) * size_t(w) + size_t(w / 2)];
    }

    TestDisplay display;
    TempFolder scratch{"morv_layerops"};
    bool window = false;
    guint timer = 0;
};

TEST_F(LayerOpsWindow, OkInTheRgbCorrectionBoxTakesTheRedOutOfTheShownPlane) {
    ModelPointsScope* store = TexelPlane(kTexels);
    for (int y = 0; y < kTexels; ++y)
        for (int x = 0; x < kTexels; ++x) texeltest::WritePoint(*store, x, y, 1).Color = kPaint;
    store->RefreshAll();
    LookAtThePlane();
    if (HasFatalFailure()) return;
    const unsigned long before = CentrePixel();
    ASSERT_GT((before >> 16) & 0xFF, 0x80u) << std::hex << before << ": the plane shows red";

    auto* rgb = dynamic_cast<CorrectRGB*>(BasicTool::GetTool("CorrectRGB"));
    ASSERT_NE(rgb, nullptr) << "the start-up installs the layer operations";
    ASSERT_EQ(rgb->GetMenuItemCategoty(0), 3);
    rgb->DeltaR = 0;
    g_BoxesAnswered = 0;
    g_LastBox = nullptr;
    timer = g_timeout_add(20, &AnswerWithEnter, nullptr);
    rgb->PerformCommand(0);
    EXPECT_EQ(g_BoxesAnswered, 1) << "Ok applies once and closes the box";
    EXPECT_FALSE(rgb->IsActive());
    EXPECT_EQ(texeltest::PointAt(*store, 10, 10, 1)->Color, kPaint & 0xFF00FFFFu);
    for (int i = 0; i < 3; ++i) Frame();
    const unsigned long after = CentrePixel();
    EXPECT_LT((after >> 16) & 0xFF, 0x20u) << std::hex << after << ": no red is left";
    UndoMaster::Undo();
    EXPECT_EQ(texeltest::PointAt(*store, 10, 10, 1)->Color, kPaint) << "one undo takes the application back";
    rgb->DeltaR = 100;
}

}  // namespace
