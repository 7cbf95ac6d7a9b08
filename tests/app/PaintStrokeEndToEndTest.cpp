// A pen stroke across a painted plane, in the program's own window on a display of the test's
// own: the start-up as the program's entry runs it, frames as its idle loop runs them, the pointer
// moved and the left button pressed through the X test extension. A paint tool of the test's,
// registered with the tool framework, hands a colour routine to the stroke core every frame the
// button is down; the frame step supplies the pick, the pressure and the end of the stroke. The
// frame shows the pen colour along the drag and only there; undo gives the picture back.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "framework/render/cRender.h"
#include "paint/brush/GeneralPen.h"
#include "paint/brush/points/PaintPoint.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/modificator/SurfaceModificator.h"
#include "paint/texels/ModelPointsScope.h"
#include "paint/texels/PaintCallbackPairs.h"
#include "tests/app/TexelPlane.h"
#include "tests/paint/texels/TexelFixture.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"
#include "ui/tools/InterfaceState.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/InProcessProgram.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using SM = SurfaceModificator;

constexpr int kTexels = 256;
// The pen colour (0xRRGGBB), far from the unpainted plane and the background.
constexpr unsigned long kPen = 0xE6331A;

BaseWidget& MainWindow() {
    static BaseWidget root;
    return root;
}

float NoGridPaint(float, ModPointInfo&, float, float) { return 0; }

/// The pen colour, opaque, on every texel inside the pen.
float PenColourTexel(float, ModPointInfoPL& p, float, float) {
    if (p.X * p.X + p.Y * p.Y >= 1 || p.Layer == nullptr) return 0;
    const comms::cVec4& c = GeneralPen::Color;
    auto byte = [](float v) { return std::uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
    p.Layer->Color = 0xFF000000u | byte(c.x) << 16 | byte(c.y) << 8 | byte(c.z);
    return 1;
}

/// Paints through the stroke core while the left button is down over the mesh.
class PenColourTool : public BasicTool {
public:
    float GetPriory() override { return 0; }  // first in the panel, so the panel choice keeps it
    bool IsActive() override { return m_Active; }
    void Activate() override { m_Active = true; }
    void DeActivate() override { m_Active = false; }
    void Process() override {
        if (Widgets::lPressed && BasicTool::Pick.Hit) {
            SM::ApplyModFunfcion(NoGridPaint, true, false);
            ++Steps;
        }
    }
    int Steps = 0;

private:
    bool m_Active = false;
};
PenColourTool g_Tool;

using inprocess::LeftButton;
using inprocess::PointerTo;

class PaintStroke : public ::testing::Test {
protected:
    void SetUp() override {
        inprocess::OpenWindow(display.Name(), scratch.Path(), window);
        if (IsSkipped() || HasFatalFailure()) return;
        FrameStepHooks::Root = [] { return &MainWindow(); };  // the main window has not landed
        inprocess::FinishStart();
        g_Tool.PageIndex = BasicTool::CurrentPage;
        BasicTool::InstallTool(&g_Tool, "TEST_PEN_COLOUR_TOOL");
        ASSERT_TRUE(inprocess::Focus(10, 10));
        Frame();  // the first frame's set-up starts a new scene
    }
    void TearDown() override {
        if (window) {
            BasicTool::DeactivateAll();
            const int k = BasicTool::Tools.find(&g_Tool);
            if (k >= 0) BasicTool::Tools.Del(k, 1);
            UndoMaster::RemoveAllFromDisk();
            PMS.Clear(true);
            PenInterfaceFrameState::ShadeMode = 0;
            inprocess::Close();
        }
        comms::cIO::SetDefaultSourceWriteFolder("");
        if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }

    // The 2 x 2 plane of unit quads with a texel store on render target 0 whose textures the
    // mesh drawing shows, layer 1 current.
    void PlaneMesh() { TexelPlane(kTexels)->RefreshAll(); }

    // The free viewer looking down on the plane, x to the right, colours unlit.
    static void LookDownOnThePlane() {
        comms::cFreeViewer* viewer = GetFreeViewer();
        ASSERT_NE(viewer, nullptr) << "the start-up makes the free viewer";
        viewer->SetView(comms::cFreeViewer::OrthoView::NegZ);
        viewer->Center = comms::cVec3(1, 1, 0);
        viewer->Distance = 4;
        PenInterfaceFrameState::ShadeMode = 3;  // colours unlit, so that they can be compared
    }

    // The plane's extent along a row of the picture, walked out from the centre (the left tools
    // panel lies at the window's edge).
    static void PlaneSpan(const std::vector<unsigned long>& picture, int w, int y, int& left, int& right) {
        const unsigned long back = BackgroundAt(y, int(picture.size() / size_t(w)));
        const auto background = [&](int x) { return Near(picture[size_t(y) * w + x], back); };
        left = right = w / 2;
        while (left > 0 && !background(left - 1)) --left;
        while (right < w - 1 && !background(right + 1)) ++right;
    }

    // The columns of the current layer's texels that hold paint: the first and the last.
    static void PaintedColumns(int& first, int& last) {
        ModelPointsScope& store = *PMS.RenderTargets[0]->Store;
        first = kTexels, last = -1;
        for (int y = 0; y < kTexels; ++y)
            for (int x = 0; x < kTexels; ++x) {
                const OneLayerPoint2D* p = texeltest::PointAt(store, x, y, 1);
                if (p == nullptr || (p->Color >> 24) == 0) continue;
                first = std::min(first, x);
                last = std::max(last, x);
            }
    }

    // The texels of the current layer that hold the pen colour.
    static int PenTexels() {
        ModelPointsScope& store = *PMS.RenderTargets[0]->Store;
        const std::uint32_t pen = 0xFF000000u | std::uint32_t(kPen);
        int n = 0;
        for (int y = 0; y < kTexels; ++y)
            for (int x = 0; x < kTexels; ++x) {
                const OneLayerPoint2D* p = texeltest::PointAt(store, x, y, 1);
                n += p != nullptr && p->Color == pen ? 1 : 0;
            }
        return n;
    }

    // The window's pending input, then one frame as the idle loop runs it.
    void Frame() {
        morv_test::Pump();
        cLinuxMain_OnRender(nullptr);
    }

    // A left drag along a row in steps of 6 pixels, each taken by the program, and the frames
    // until the release reached the widgets; false when the press did not reach them all along.
    bool DragAlong(int x0, int x1, int y) {
        EXPECT_TRUE(PointerTo(x0, y));
        LeftButton(true);
        inprocess::FramesUntil([] { return Widgets::lPressed; }, testsupport::kEffectWaitMs, "the press at the widgets");
        bool pressed = true;
        for (int x = x0; x <= x1; x += 6) {
            EXPECT_TRUE(PointerTo(x, y));
            pressed = pressed && Widgets::lPressed;
        }
        LeftButton(false);
        inprocess::FramesUntil([] { return !Widgets::lPressed; }, testsupport::kEffectWaitMs, "the release at the widgets");
        return pressed;
    }

    // The drawing area as the screen shows it (0xRRGGBB), row by row.
    std::vector<unsigned long> Pixels() { return inprocess::Pixels(); }

    TestDisplay display;
    TempFolder scratch{"morv_paintstroke"};
    bool window = false;
};

TEST_F(PaintStroke, ADragPaintsThePenColourAlongItsPathAndUndoGivesThePictureBack) {
    PlaneMesh();
    LookDownOnThePlane();
    if (HasFatalFailure()) return;
    GeneralPen::Color = comms::cVec4(0.9f, 0.2f, 0.1f, 1);
    GeneralPen::PenPressureType = 0;
    GeneralPen::SymmetryMask = 0;
    GeneralPen::PenRadius = 0.1f;
    RegisterPLFN(NoGridPaint, PenColourTexel);
    BasicTool::ActivateTool("TEST_PEN_COLOUR_TOOL");
    ASSERT_EQ(BasicTool::ActiveTool(), &g_Tool);
    for (int i = 0; i < 3; ++i) Frame();
    ASSERT_EQ(BasicTool::ActiveTool(), &g_Tool) << "the frames keep the tool";
    UndoMaster::RemoveAllFromDisk();
    ASSERT_EQ(UndoMaster::UndoLevel, 0);

    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    // The pointer passes over the view and goes back to the top bar, so that the bar along the
    // view's bottom shows the view's hint in this picture as it does after the stroke.
    ASSERT_TRUE(PointerTo(w / 2, h / 2));
    ASSERT_TRUE(PointerTo(10, 10));
    Frame();
    Frame();
    const std::vector<unsigned long> picture = Pixels();
    ASSERT_EQ(picture.size(), size_t(w) * size_t(h));
    // Just above the middle row, which the guide line through the centre crosses.
    const int y = h / 2 - 3;
    // The plane's extent along that row gives the pixels per unit.
    int left = 0, right = 0;
    PlaneSpan(picture, w, y, left, right);
    ASSERT_GT(left, 0) << "the plane is drawn in the middle of the frame, the background around it";
    ASSERT_LT(right, w - 1);
    const float perUnit = float(right - left + 1) / 2;
    ASSERT_GT(perUnit, 60.0f) << "the plane is large enough on the screen";
    EXPECT_FALSE(Near(picture[size_t(y) * w + (left + right) / 2], kPen));

    // Press at a quarter of the plane, drag to three quarters along that row, release.
    const int x0 = left + int(perUnit / 2), x1 = right - int(perUnit / 2);
    ASSERT_TRUE(DragAlong(x0, x1, y)) << "the press reaches the widgets";
    Frame();
    EXPECT_FALSE(Widgets::lPressed);
    ASSERT_GT(g_Tool.Steps, 5) << "the tool painted while the button was down over the plane";
    EXPECT_GT(PenTexels(), 100) << "the stroke wrote the pen colour into the current layer's texels";
    inprocess::FramesUntil([] { return UndoMaster::UndoLevel >= 2; }, testsupport::kEffectWaitMs,
                           "the stroke's two undo steps");

    // The pointer away from the view as for the first picture: the pen's cursor follows it.
    EXPECT_TRUE(PointerTo(10, 10));
    Frame();
    Frame();
    const std::vector<unsigned long> painted = Pixels();
    ASSERT_EQ(painted.size(), picture.size());
    // Along the drag, the pen colour; a pen radius and more above it and beyond its ends, the
    // plane as it was.
    const int radius = int(GeneralPen::PenRadius * perUnit);
    for (int x = x0 + radius / 2; x <= x1 - radius / 2; x += 4)
        EXPECT_TRUE(Near(painted[size_t(y) * w + x], kPen)) << "x " << x << std::hex << " " << painted[size_t(y) * w + x];
    const int far = 3 * radius;
    const int away[4][2] = {{(x0 + x1) / 2, y - far}, {(x0 + x1) / 2, y + far}, {x0 - far, y}, {x1 + far, y}};
    for (const auto& at : away) {
        const size_t i = size_t(at[1]) * w + at[0];
        EXPECT_EQ(painted[i], picture[i]) << at[0] << ", " << at[1];
    }

    // The stroke's end writes its two undo steps: the texel blocks' and the faces'.
    ASSERT_EQ(UndoMaster::UndoLevel, 2);
    for (int i = 0; i < 2; ++i) UndoMaster::Undo();
    EXPECT_EQ(UndoMaster::UndoLevel, 0);
    EXPECT_EQ(PenTexels(), 0) << "undo takes the paint out of the texels";
    // The pointer back where it was for the first picture, away from the view.
    EXPECT_TRUE(PointerTo(10, 10));
    Frame();
    Frame();
    const std::vector<unsigned long> undone = Pixels();
    ASSERT_EQ(undone.size(), picture.size());
    // The top bar (rows 0 to 47) shows the undo state; the view below it must be as it was.
    constexpr int kTopBar = 48;
    int differ = 0;
    for (size_t i = size_t(kTopBar) * size_t(w); i < undone.size(); ++i) differ += Near(undone[i], picture[i]) ? 0 : 1;
    EXPECT_EQ(differ, 0) << "undo gives every pixel of the view back";
}

// The standard pen drags a trail; in the stamp stroke mode it takes each frame's stamp back
// before it lays the next, so one stamp stays where the drag ends.
TEST_F(PaintStroke, TheStandardPenInStampModeLeavesOneStampWhereTheDragEnds) {
    LookDownOnThePlane();
    if (HasFatalFailure()) return;
    GeneralPen::SymmetryMask = 0;
    GeneralPen::PenRadius = 0.1f;
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    const int y = h / 2 - 3;
    struct Case {
        int Mode;
        bool Trail;
    } const cases[] = {{0, true}, {6, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Mode);
        PMS.Clear(true);
        PlaneMesh();
        GeneralPen::PenPressureType = c.Mode;
        BasicTool::ActivateTool("StdPen");
        EXPECT_TRUE(PointerTo(10, 10));
        for (int i = 0; i < 3; ++i) Frame();
        ASSERT_EQ(BasicTool::ActiveTool(), BasicTool::GetTool("StdPen"));
        int left = 0, right = 0;
        PlaneSpan(Pixels(), w, y, left, right);
        const float perUnit = float(right - left + 1) / 2;
        ASSERT_GT(perUnit, 60.0f);
        // From a quarter of the plane to three quarters: 128 texels of the 256 across it.
        const int x0 = left + int(perUnit / 2), x1 = right - int(perUnit / 2);
        ASSERT_TRUE(DragAlong(x0, x1, y));
        Frame();
        int first = 0, last = 0;
        PaintedColumns(first, last);
        ASSERT_GE(last, first) << "nothing was painted";
        // A stamp is a pen across (0.1 of a unit: 13 texels each side of its centre).
        if (c.Trail) {
            EXPECT_GT(last - first, 100);
        } else {
            EXPECT_LT(last - first, 40);
            EXPECT_GT(first, kTexels / 2) << "the stamp lies at the drag's end";
        }
    }
    GeneralPen::PenPressureType = 0;
}

}  // namespace
