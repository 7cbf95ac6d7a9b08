// The rectangle transform tool in the program's own window on a display of the test's own: the
// start-up as the program's entry runs it, frames as its idle loop runs them, the pointer, the
// button and Enter driven through the X test extension. A rectangle dragged over one quarter of a
// plane painted in four colours picks that quarter's paint up; dragging the quadrilateral onto the
// opposite quarter and pressing Enter paints it there.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/aux/RectTransformTool.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/LayerInfo.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/texels/ModelPointsScope.h"
#include "tests/app/TexelPlane.h"
#include "tests/paint/texels/TexelFixture.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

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

class RectTransformWindow : public ProgramWindowFixture {
protected:
    RectTransformWindow() : ProgramWindowFixture("morv_recttransform") {}
    void TearDown() override {
        if (window) m_RectTransformTool.OnClear();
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
    static void Button(bool press) {
        inprocess::LeftButton(press);
        XSync(inprocess::Dpy(), False);
        ProgramFrames(2);
    }
    static void Enter() {
        Display* dpy = inprocess::Dpy();
        for (Bool down : {True, False}) {
            XTestFakeKeyEvent(dpy, XKeysymToKeycode(dpy, XK_Return), down, CurrentTime);
            XSync(dpy, False);
            ProgramFrames(2);
        }
    }
    // A drag with the button held from one window point to another in small steps, each taken
    // by the program before the next.
    static void Drag(int x0, int y0, int x1, int y1) {
        EXPECT_TRUE(inprocess::PointerTo(x0, y0));
        ProgramFrames(1);
        Button(true);
        for (int step = 1; step <= 8; ++step) {
            EXPECT_TRUE(inprocess::PointerTo(x0 + (x1 - x0) * step / 8, y0 + (y1 - y0) * step / 8));
            ProgramFrames(1);
        }
        Button(false);
    }
    // The middle of the held quadrilateral, window pixels.
    static comms::cVec2 QuadCentre() {
        return comms::cVec2((RectTransformTool::Current[0].x + RectTransformTool::Current[2].x) / 2,
                            (RectTransformTool::Current[0].y + RectTransformTool::Current[2].y) / 2);
    }
    // `Drag` of the held quadrilateral, then frames until the program moved it by the drag.
    static void DragQuad(int x0, int y0, int x1, int y1) {
        const comms::cVec2 from = QuadCentre();
        Drag(x0, y0, x1, y1);
        const comms::cVec2 to(from.x + float(x1 - x0), from.y + float(y1 - y0));
        inprocess::FramesUntil([to] { return (QuadCentre() - to).Length() <= 2; }, testsupport::kEffectWaitMs,
                               "the quadrilateral moved by the drag");
    }
    // Enter, sent once (a second one would paste again), then frames until the paste recorded
    // at least `steps` user steps above level `from`.
    static void EnterUntilSteps(int from, int steps) {
        Enter();
        inprocess::FramesUntil([from, steps] { return UserSteps(from) >= steps; }, testsupport::kEffectWaitMs,
                               "the paste's undo steps after Enter");
    }
    void FindQuarters() { planequarters::Find(col, row); }
    // Activates the tool, selects a rectangle inside the quarter at scene (1.5, 1.5) and drags
    // the quadrilateral onto the quarter at (0.5, 0.5).
    void PickUpAndMove() {
        GeneralPen::SymmetryMask = 0;
        FindQuarters();
        if (HasFatalFailure()) return;
        BasicTool::ActivateTool("RectTransformTool");
        ASSERT_EQ(BasicTool::ActiveTool(), &m_RectTransformTool);
        EXPECT_EQ(GeneralPen::SelectionMode, 1) << "activation starts a rectangle selection";
        ProgramFrames(2);
        half = std::abs(col[1] - col[0]) / 3;
        const int halfRow = std::abs(row[1] - row[0]) / 3;
        Drag(col[1] - half, row[1] - halfRow, col[1] + half, row[1] + halfRow);
        inprocess::FramesUntil([] { return GeneralPen::SelectionMode == 0; }, testsupport::kEffectWaitMs,
                               "the rectangle's capture after the drag");
        ASSERT_EQ(GeneralPen::SelectionMode, 0) << "the selection was captured";
        EXPECT_NEAR(RectTransformTool::BasicRect.width, 2 * half, 2);
        EXPECT_EQ(RectTransformTool::SrcCurve.NValues, 5);
        const float cx = (RectTransformTool::Current[0].x + RectTransformTool::Current[2].x) / 2;
        const float cy = (RectTransformTool::Current[0].y + RectTransformTool::Current[2].y) / 2;
        DragQuad(col[1], row[1], col[0], row[0]);
        EXPECT_NEAR(RectTransformTool::Current[0].x + RectTransformTool::Current[2].x, 2 * cx + 2 * (col[0] - col[1]), 4);
        EXPECT_NEAR(RectTransformTool::Current[0].y + RectTransformTool::Current[2].y, 2 * cy + 2 * (row[0] - row[1]), 4);
    }
    // The undo steps a user sees above level `from` (steps recorded together count once).
    static int UserSteps(int from) {
        int n = 0;
        for (int level = UndoMaster::UndoLevel; level > from; --level)
            if (!UndoMaster::IsJoined(level - 1)) ++n;
        return n;
    }
    static void ExpectNear(unsigned got, unsigned want, const char* what) {
        for (int shift : {0, 8, 16, 24}) {
            const int a = int((got >> shift) & 0xFF), b = int((want >> shift) & 0xFF);
            EXPECT_LE(std::abs(a - b), 3) << std::hex << got << " for " << want << ": " << what;
        }
    }

    ModelPointsScope* store = nullptr;
    int col[2] = {-1, -1}, row[2] = {-1, -1};
    int half = 0;
    static constexpr int low = kTexels / 4, high = 3 * kTexels / 4;
};

TEST_F(RectTransformWindow, ARectangleOfPaintIsPickedUpMovedAndPastedWithEnter) {
    PaintedPlane();
    PickUpAndMove();
    if (HasFatalFailure()) return;
    ASSERT_EQ(ColourAt(low, low), kQuarter[0][0]);
    // Before the paste the quadrilateral shows the picked-up yellow over the red quarter.
    ProgramFrames(2);
    const std::vector<unsigned long> shown = inprocess::Pixels();
    const int w = cLinuxMain_GetClientWidth();
    ASSERT_EQ(shown.size(), size_t(w) * size_t(cLinuxMain_GetClientHeight()));
    const unsigned long centre = shown[size_t(row[0]) * size_t(w) + size_t(col[0])];
    // Beside the quadrilateral, clear of its handles, the red quarter shows.
    ASSERT_GE(half, 20);
    const unsigned long beside = shown[size_t(row[0]) * size_t(w) + size_t(col[0] + half * 5 / 4)];
    const auto channel = [](unsigned long p, int shift) { return int((p >> shift) & 0xFF); };
    // Yellow (red and green alike, little blue) inside; red with less green beside.
    EXPECT_LE(std::abs(channel(centre, 16) - channel(centre, 8)), 0x10) << std::hex << centre;
    EXPECT_GT(channel(centre, 8), channel(centre, 0) + 0x40) << std::hex << centre;
    EXPECT_GT(channel(beside, 16), channel(beside, 8) + 0x20) << std::hex << beside;
    const int steps = UndoMaster::UndoLevel;
    EnterUntilSteps(steps, 1);
    EXPECT_EQ(UserSteps(steps), 1) << "one undo step";

    ExpectNear(ColourAt(low, low), kQuarter[1][1], "the paste brought the picked-up paint");
    EXPECT_EQ(ColourAt(high, high), kQuarter[1][1]) << "the source is unchanged";
    EXPECT_EQ(ColourAt(high, low), kQuarter[1][0]) << "paint away from the quadrilateral is unchanged";
    EXPECT_EQ(ColourAt(low, high), kQuarter[0][1]);
    EXPECT_EQ(GeneralPen::SelectionMode, 0) << "still holding: Enter may paste again";

    // Onto an invisible current layer Enter warns and pastes nothing.
    DragQuad(col[0], row[0], col[1], row[0]);
    OneLayerInfo* layer = PMS.GetLayer(PMS.CurrLayer);
    layer->Visible = false;
    EXPECT_TRUE(m_RectTransformTool.OnKey(13));
    layer->Visible = true;
    EXPECT_EQ(ColourAt(high, low), kQuarter[1][0]);
}

TEST_F(RectTransformWindow, APerLayerCapturePastesEachLayerIntoItsOwnWithOneUndoStepEach) {
    PaintedPlane();
    // Layer 2 holds blue over the source quarter only.
    const int top = PMS.AddLayer(false, -1, -1);
    for (int y = kTexels / 2; y < kTexels; ++y)
        for (int x = kTexels / 2; x < kTexels; ++x) texeltest::WritePoint(*store, x, y, top).Color = 0xFF0000FFu;
    store->RefreshAll();
    RectTransformTool::CopyVisibleLayers = true;
    RectTransformTool::IncludingLayer0 = false;
    PickUpAndMove();
    RectTransformTool::CopyVisibleLayers = false;
    RectTransformTool::IncludingLayer0 = true;
    if (HasFatalFailure()) return;
    ASSERT_TRUE(RectTransformTool::PBUFF.UseLayers);
    const int steps = UndoMaster::UndoLevel;
    const int current = PMS.CurrLayer;
    EnterUntilSteps(steps, 2);
    EXPECT_EQ(UserSteps(steps), 2) << "one undo step per pasted layer";
    EXPECT_EQ(PMS.CurrLayer, current) << "the current layer is put back";
    ExpectNear(ColourAt(low, low), kQuarter[1][1], "layer 1 took layer 1's paint");
    ExpectNear(texeltest::WritePoint(*store, low, low, top).Color, 0xFF0000FFu, "layer 2 took layer 2's paint");
    EXPECT_EQ(texeltest::WritePoint(*store, high, low, top).Color >> 24, 0u) << "layer 2 beside stays empty";

    // Merged: the blend of the captured layers goes into the current layer only, and the
    // per-layer image stays off for later pastes.
    DragQuad(col[0], row[0], col[0], row[1]);
    RectTransformTool::PasteMerged = true;
    const int before = UndoMaster::UndoLevel;
    EnterUntilSteps(before, 1);
    RectTransformTool::PasteMerged = false;
    EXPECT_FALSE(RectTransformTool::PBUFF.UseLayers);
    EXPECT_EQ(UserSteps(before), 1);
    // The quarter there was green; the blend shows layer 2's blue over layer 1's yellow.
    const unsigned merged = ColourAt(low, high);
    EXPECT_GT(merged & 0xFFu, 0xC0u) << std::hex << merged;
    EXPECT_LT((merged >> 8) & 0xFFu, 0x40u) << std::hex << merged;
    EXPECT_EQ(texeltest::WritePoint(*store, low, high, top).Color >> 24, 0u) << "layer 2 is not pasted into";
}

TEST_F(RectTransformWindow, ErasingTheOldPositionClearsTheCapturedAreaButNotTheCapture) {
    PaintedPlane();
    RectTransformTool::EraseOldPosition = true;
    PickUpAndMove();
    RectTransformTool::EraseOldPosition = false;
    if (HasFatalFailure()) return;
    EXPECT_EQ(ColourAt(high, high) >> 24, 0u) << "the paint under the selection is gone";
    EXPECT_EQ(ColourAt(kTexels - 1, kTexels - 1), kQuarter[1][1]) << "paint outside the selection stays";
    const int steps = UndoMaster::UndoLevel;
    EnterUntilSteps(steps, 1);
    ExpectNear(ColourAt(low, low), kQuarter[1][1], "the capture still holds the erased paint");
}

} // namespace
