// The clone tool in the program's own window on a display of the test's own: the start-up as the
// program's entry runs it, frames as its idle loop runs them, the pointer, Ctrl and the button
// driven through the X test extension. A Ctrl click on one quarter of a plane painted in four
// colours picks the source; a stroke on the opposite quarter then paints it with the source's
// colour.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "framework/platform/KeyState.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/tools/CloneTool.h"
#include "tests/app/TexelPlane.h"
#include "tests/paint/texels/TexelFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/ProgramWindowFixture.h"
#include "tests/app/PlaneQuarters.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <unistd.h>

namespace {

constexpr int kTexels = 32;
// The quarters by texel column and row: [x >= half][y >= half].
constexpr unsigned kQuarter[2][2] = {{0xFFCC2020u, 0xFF20CC20u}, {0xFF2020CCu, 0xFFCCCC20u}};

class CloneWindow : public ProgramWindowFixture {
protected:
    CloneWindow() : ProgramWindowFixture("morv_clone") {}
    void TearDown() override {
        if (window) {
            m_CloneTool.OnClear();
            GeneralPen::PenRadius = savedRadius;
        }
        ProgramWindowFixture::TearDown();
    }
    void PaintedPlane() {
        store = TexelPlane(kTexels);
        for (int y = 0; y < kTexels; ++y)
            for (int x = 0; x < kTexels; ++x)
                texeltest::WritePoint(*store, x, y, 1).Color = kQuarter[x >= kTexels / 2][y >= kTexels / 2];
        store->RefreshAll();
    }
    unsigned ColourAt(int x, int y) { return texeltest::WritePoint(*store, x, y, 1).Color; }
    // Ctrl pressed or released, then frames until the program's key state has it.
    static void Control(bool press) {
        Display* dpy = inprocess::Dpy();
        XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Control_L), press ? True : False, CurrentTime);
        XSync(dpy, False);
        inprocess::FramesUntil([press] { return _CTRL() == press; }, testsupport::kEffectWaitMs,
                               press ? "Ctrl held in the program" : "Ctrl released in the program");
    }
    static void Button(bool press) {
        inprocess::LeftButton(press);
        XSync(inprocess::Dpy(), False);
        ProgramFrames(2);
    }
    // The window columns over scene x = 0.5 and 1.5 and the rows over y = 0.5 and 1.5.
    void FindQuarters() { planequarters::Find(col, row); }

    ModelPointsScope* store = nullptr;
    int col[2] = {-1, -1}, row[2] = {-1, -1};
    const float savedRadius = GeneralPen::PenRadius;
};

TEST_F(CloneWindow, ACtrlClickPicksTheSourceAndAStrokeCopiesItsPaint) {
    PaintedPlane();
    BasicTool::ActivateTool("CloneTool");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_CloneTool);
    CloneTool::CloneType = CloneTool::kTranslate;
    GeneralPen::PenPressureType = 0;
    GeneralPen::SymmetryMask = 0;
    GeneralPen::PenRadius = 0.2f;
    FindQuarters();
    if (HasFatalFailure()) return;
    const int low = kTexels / 4, high = 3 * kTexels / 4;
    ASSERT_EQ(ColourAt(low, low), kQuarter[0][0]);

    // The source: Ctrl and a click on the quarter at scene (1.5, 1.5).
    ASSERT_TRUE(inprocess::PointerTo(col[1], row[1]));
    ProgramFrames(1);
    Control(true);
    Button(true);
    Button(false);
    const auto near = [](float a, int b) { return std::fabs(a - float(b)) <= 1.5f; };
    inprocess::FramesUntil([&] { return near(CloneTool::AltCx, col[1]) && near(CloneTool::AltCy, row[1]); },
                           testsupport::kEffectWaitMs, "the clone source at the Ctrl click");
    Control(false);
    // A short stroke on the opposite quarter: its first press fixes the offset to the source.
    ASSERT_TRUE(inprocess::PointerTo(col[0], row[0]));
    ProgramFrames(2);
    Button(true);
    for (int step = 1; step <= 4; ++step) {
        EXPECT_TRUE(inprocess::PointerTo(col[0] + step, row[0]));
        ProgramFrames(1);
    }
    Button(false);
    const auto cloned = [&] {
        const unsigned got = ColourAt(low, low), want = kQuarter[1][1];
        for (int shift : {0, 8, 16})
            if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 3) return false;
        return true;
    };
    inprocess::FramesUntil(cloned, testsupport::kEffectWaitMs, "the source's paint under the stroke");

    EXPECT_NEAR(CloneTool::Dx, float(col[1] - col[0]), 1.5f) << "the offset leads to the picked point";
    EXPECT_NEAR(CloneTool::Dy, float(row[1] - row[0]), 1.5f);
    const unsigned got = ColourAt(low, low), want = kQuarter[1][1];
    for (int shift : {0, 8, 16}) {
        const int a = int((got >> shift) & 0xFF), b = int((want >> shift) & 0xFF);
        EXPECT_LE(std::abs(a - b), 3) << "channel at bit " << shift << ": the stroke took the source's paint";
    }
    EXPECT_EQ(ColourAt(high, high), kQuarter[1][1]) << "the source is unchanged";
    EXPECT_EQ(ColourAt(high, low), kQuarter[1][0]) << "paint away from the stroke is unchanged";
    EXPECT_EQ(ColourAt(low, high), kQuarter[0][1]);
}

} // namespace
