// The sculpt tool in the program's own window, through its start-up on a display of the test's
// own, driven by real pointer and key events: a left drag in SCULPT_DRAW across a plane changes
// the frame along the drag and only there, Ctrl+Z gives the frame back, leaving the tool after a
// second drag and a save leaves the current layer's texels displaced under the drag and nowhere
// else, and a fresh process loads the saved scene with the same texels.
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "paint/brush/GeneralPen.h"
#include "paint/mesh/PolyMesh.h"
#include "paint/mesh/SurfacePoints.h"
#include "retopo/polysculpt/SculptMeshWalk.h"
#include "retopo/polysculpt/SculptTool.h"
#include "tests/app/SceneProcess.h"
#include "tests/paint/mesh/MeshFixture.h"
#include "tests/paint/texels/TexelFixture.h"
#include "tests/support/FramePixels.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"
#include "framework/render/AppVertexFormats.h"
#include "framework/render/cRecordingDevice.h"
#include "framework/render/cRender.h"
#include "tools/io/SceneLoader.h"
#include "tools/io/SceneWriter.h"
#include "ui/widgets/BaseWidget.h"
#include "ui/widgets/FrameWidget.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/InProcessProgram.h"

#include <X11/keysym.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using inprocess::LeftButton;
using inprocess::MoveTo;

// An 8 x 8 plane of unit quads with 8 x 8 texels each, layer 1 current.
constexpr int kQuads = 8;
constexpr const char* kSceneVariable = "MORV_SCULPT_SCENE_SECOND_RUN";

// The current layer's displacement of every texel of the scene mesh, face by face.
std::vector<float> Displacements() {
    std::vector<float> out;
    for (int f = 0; f < PMS.Faces.NValues; ++f) {
        const OneFaceLayer* l = PMS.GetCurrentLayer(f, false);
        for (int i = 0; i < PMS.Faces[f].TexW * PMS.Faces[f].TexH; ++i) {
            const comms::cVec3 d = l != nullptr && l->Points != nullptr ? l->Points[i].Disp : comms::cVec3::Zero;
            out.insert(out.end(), {d.x, d.y, d.z});
        }
    }
    return out;
}

// The frame widgets of the subtree whose names hold `part`, in walk order.
void FramesNamed(BaseWidget* w, const char* part, std::vector<FrameWidget*>& out) {
    if (w == nullptr || w->Dead) return;
    if (auto* f = dynamic_cast<FrameWidget*>(w); f != nullptr && std::strstr(w->Name.GetText(), part)) out.push_back(f);
    for (int i = 0; i < w->SubWidgets.NValues; ++i) FramesNamed(w->SubWidgets[i], part, out);
}

// The same under every root of the widgets (the tool's panel is a window of its own).
void Everywhere(const char* part, std::vector<FrameWidget*>& out) {
    for (int i = 0; i < Widgets::ActiveWidgets.NValues; ++i) FramesNamed(Widgets::ActiveWidgets[i], part, out);
}

std::vector<float> ReadFloats(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> out(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
    return out;
}

class SculptWindow : public inprocess::ProgramTest {
protected:
    SculptWindow() : ProgramTest("morv_sculptwindow") {}
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_TRUE(inprocess::Focus(10, 10));
        meshtest::BuildGrid(PMS, kQuads, kQuads, 8);
        PMS.Scale = 1;
        texeltest::ShownSceneStore(64, 64)->RefreshAll();
        comms::cFreeViewer* viewer = GetFreeViewer();
        ASSERT_NE(viewer, nullptr);
        viewer->SetView(comms::cFreeViewer::OrthoView::NegZ);
        viewer->Center = comms::cVec3(kQuads / 2.0f, kQuads / 2.0f, 0);
        viewer->Distance = 14;
        GeneralPen::SymmetryMask = 0;
        GeneralPen::PenPressureType = 0;
        GeneralPen::DeepDegree = 1;
        SculptTool::CurrentMode = 3;
        BasicTool::ActivateTool("SculptTool");
        Frames(3);
        ASSERT_EQ(BasicTool::ActiveTool(), BasicTool::GetTool("SculptTool"));
        UndoMaster::RemoveAllFromDisk();
    }
    void TearDown() override {
        if (window) {
            BasicTool::DeactivateAll();
            UndoMaster::RemoveAllFromDisk();
            PMS.Clear(true);
        }
        ProgramTest::TearDown();
    }
    static void Frames(int n) { inprocess::Frames(n); }
    // The frame with the pointer away from the view (the pen's cursor follows the pointer), once
    // two frames in a row show the same pixels; empty when the view never came to rest.
    static std::vector<unsigned long> Still() {
        if (!inprocess::PointerTo(10, 10)) return {};
        std::vector<unsigned long> last, now;
        const auto steady = [&] {
            now = inprocess::Pixels();
            const bool same = !last.empty() && now == last;
            last = now;
            return same;
        };
        return inprocess::FramesUntil(steady, testsupport::kEffectWaitMs, "the view at rest with the pointer away")
                   ? now
                   : std::vector<unsigned long>();
    }
    // A left drag along row y in steps of 6 pixels, a frame at each, then frames until the tool
    // recorded the stroke's undo step, which it does once the button is up.
    static void DragAlong(int x0, int x1, int y) {
        const int steps = UndoMaster::UndoLevel;
        ASSERT_TRUE(inprocess::PointerTo(x0, y));
        Frames(1);
        LeftButton(true);
        Frames(1);
        for (int x = x0; x <= x1; x += 6) {
            MoveTo(x, y);
            Frames(1);
        }
        LeftButton(false);
        ASSERT_TRUE(inprocess::FramesUntil([steps] { return UndoMaster::UndoLevel > steps; }, testsupport::kEffectWaitMs,
                                           "the undo step of the drag"));
    }
    // Ctrl+Z, then frames until the step is undone (sent once: a second one would undo more).
    static void CtrlZ() {
        const int steps = UndoMaster::UndoLevel;
        Display* d = inprocess::Dpy();
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Control_L), True, CurrentTime);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_z), True, CurrentTime);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_z), False, CurrentTime);
        XTestFakeKeyEvent(d, XKeysymToKeycode(d, XK_Control_L), False, CurrentTime);
        XFlush(d);
        ASSERT_TRUE(inprocess::FramesUntil([steps] { return UndoMaster::UndoLevel < steps; }, testsupport::kEffectWaitMs,
                                           "the drag undone by Ctrl+Z"));
    }
    // Pixels of rows [y0, y1) that differ between two frames.
    static int Differ(const std::vector<unsigned long>& a, const std::vector<unsigned long>& b, int w, int y0, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < w; ++x) n += Near(a[size_t(y) * w + x], b[size_t(y) * w + x]) ? 0 : 1;
        return n;
    }
    // The summed length of the current layer's displacement over a face's texels.
    static float Displaced(int face) {
        const OneFaceLayer* l = PMS.GetCurrentLayer(face, false);
        if (l == nullptr || l->Points == nullptr) return 0;
        float sum = 0;
        for (int i = 0; i < PMS.Faces[face].TexW * PMS.Faces[face].TexH; ++i) sum += l->Points[i].Disp.Length();
        return sum;
    }
};

TEST_F(SculptWindow, ADragRaisesThePlaneAlongItUndoGivesItBackAndLeavingWritesTheTexels) {
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    const std::vector<unsigned long> before = Still();
    ASSERT_FALSE(before.empty());
    // The plane's extent along the middle row gives the pixels per unit.
    const int y = h / 2 - 3;
    const unsigned long back = BackgroundAt(y, h);
    int left = w / 2, right = w / 2;
    while (left > 0 && !Near(before[size_t(y) * w + left - 1], back)) --left;
    while (right < w - 1 && !Near(before[size_t(y) * w + right + 1], back)) ++right;
    const float perUnit = float(right - left + 1) / kQuads;
    ASSERT_GT(perUnit, 20.0f) << "the plane shows in the middle of the view";
    GeneralPen::PenRadius = 0.8f;
    const int x0 = left + int(2 * perUnit), x1 = right - int(2 * perUnit);

    DragAlong(x0, x1, y);
    if (HasFatalFailure()) return;
    const std::vector<unsigned long> raised = Still();
    ASSERT_FALSE(raised.empty());
    const int band = int(2 * perUnit);
    EXPECT_GT(Differ(before, raised, w, y - band, y + band), 50) << "the drag changes the frame along it";
    EXPECT_EQ(Differ(before, raised, w, 60, y - 3 * band), 0) << "the frame far above the drag stays";
    EXPECT_EQ(Differ(before, raised, w, y + 3 * band, h - 40), 0) << "the frame far below the drag stays";

    CtrlZ();
    if (HasFatalFailure()) return;
    const std::vector<unsigned long> undone = Still();
    ASSERT_FALSE(undone.empty());
    EXPECT_EQ(Differ(before, undone, w, 60, h - 40), 0) << "Ctrl+Z gives the frame before the drag back";

    DragAlong(x0, x1, y);
    if (HasFatalFailure()) return;
    // Saved while the tool is active: the save takes the moves into the texels first, and the
    // mesh keeps its sculpted positions.
    const std::string scene = scratch.Path() + "/sculpted.hrb", expected = scratch.Path() + "/sculpted.disp";
    std::vector<comms::cVec3> sculpted;
    for (int v = 0; v < PMS.Verts.NValues; ++v) sculpted.push_back(VertexPosition(PMS, v));
    ASSERT_TRUE(SaveMesh(PMS, scene.c_str()));
    for (int v = 0; v < PMS.Verts.NValues; ++v) ASSERT_EQ(comms::cVec3::Distance(VertexPosition(PMS, v), sculpted[size_t(v)]), 0);
    const std::vector<float> disp = Displacements();
    BasicTool::ActivateTool("StdPen");
    Frames(2);
    EXPECT_EQ(Displacements(), disp) << "leaving the tool after the save adds nothing";
    // Faces of the middle rows under the drag hold displacement; the outer rows none.
    float under = 0, far = 0;
    for (int j = 0; j < kQuads; ++j)
        for (int i = 0; i < kQuads; ++i) {
            const float d = Displaced(j * kQuads + i);
            if (j == 3 || j == 4) under += d;
            if (j == 0 || j == kQuads - 1) far += d;
        }
    EXPECT_GT(under, 0) << "leaving the tool writes the moves into the layer";
    EXPECT_EQ(far, 0) << "nothing is displaced away from the drag";

    // Loaded by a process of its own: the same texels.
    std::ofstream(expected, std::ios::binary).write(reinterpret_cast<const char*>(disp.data()),
                                                    std::streamsize(disp.size() * sizeof(float)));
    const pid_t child = fork();
    if (child == 0) {
        setenv(kSceneVariable, scene.c_str(), 1);
        execl("/proc/self/exe", "retopo_polysculpt_window_tests", "--gtest_filter=SculptScene.DISABLED_SecondRun",
              "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the fresh process did not load the same texels";
}

TEST_F(SculptWindow, TheSelectionModeShowsItsPanelWithTheSubModePressed) {
    std::vector<FrameWidget*> buttons;
    Everywhere("SELTRANSFORM_", buttons);
    EXPECT_TRUE(buttons.empty()) << "the draw mode has no tool panel";
    m_SculptTool.ActivateEnumMode(1);
    SculptTool::SelMode = 3;
    Frames(4);
    buttons.clear();
    Everywhere("SELTRANSFORM_", buttons);
    ASSERT_EQ(buttons.size(), 6u) << "the selection panel's six sub-mode buttons";
    // Panel order SELECT, SELGRAD, SELOBJ, MOVE, ROTATE, SCALE: ROTATE is sub-mode 3.
    for (size_t k = 0; k < buttons.size(); ++k) EXPECT_EQ(buttons[k]->Selected, k == 4) << buttons[k]->Name.GetText();
    SculptTool::SelMode = 0;
    m_SculptTool.ActivateEnumMode(3);
    Frames(2);
}

// Run by the test above in a process of its own: the saved scene's texels against those it wrote.
TEST(SculptScene, DISABLED_SecondRun) {
    const char* scene = std::getenv(kSceneVariable);
    ASSERT_NE(scene, nullptr);
    morv_test::PrepareSceneProcess(false);
    ASSERT_TRUE(LoadMesh(PMS, scene));
    const std::vector<float> expected = ReadFloats(std::string(scene, std::strlen(scene) - 4) + ".disp");
    const std::vector<float> loaded = Displacements();
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(loaded.size(), expected.size());
    EXPECT_EQ(std::memcmp(loaded.data(), expected.data(), loaded.size() * sizeof(float)), 0);
}

} // namespace
