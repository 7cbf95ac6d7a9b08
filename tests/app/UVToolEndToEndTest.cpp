// The UV tool in the program's own window on a display of the test's own: a painted plane of
// four quads in the scene, the tool activated by its registry name, the UV preview window opened
// from the tool; the frames the program draws show the plane's layout inside the window, beside
// the window's ground where the zoomed-out view leaves the unit square; a UV vertex dragged in
// the window follows the pointer, and Ctrl+Z brings back the vertex and the frame before.
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/UVView.h"
#include "retopo/tools/UV_map_Tool.h"
#include "tests/app/TexelPlane.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

namespace {

class UVToolWindow : public ProgramWindowFixture {
protected:
    UVToolWindow() : ProgramWindowFixture("morv_uvtool") {}
    void TearDown() override {
        if (window) {
            m_uv_map_Tool.OnClear();
            UV_scale = 1;
        }
        ProgramWindowFixture::TearDown();
    }
    unsigned long PixelAt(comms::cVec2 p) {
        const std::vector<unsigned long> frame = inprocess::Pixels();
        const int w = cLinuxMain_GetClientWidth();
        const size_t at = size_t(int(p.y)) * size_t(w) + size_t(int(p.x));
        return at < frame.size() ? frame[at] : 0xFFFFFFFFul;
    }
    // The plane in the scene, the tool active and its preview window shown, zoomed out.
    void OpenPreview() {
        TexelPlane(16);
        ASSERT_EQ(PMS.Faces.NValues, 4);
        ProgramFrames(2);
        BasicTool::ActivateTool("uv_mapper_tool");
        ProgramFrames(2);
        ASSERT_EQ(BasicTool::ActiveTool(), &m_uv_map_Tool);
        ASSERT_EQ(m_uv_map_Tool.Mesh.Faces.NValues, 4) << "the tool mirrors the paint mesh face for face";
        m_uv_map_Tool.ShowUvWindow();
        ASSERT_NE(m_uv_map_Tool.UvPreview, nullptr);
        UV_scale = 0.5f;
        ProgramFrames(4);
        ASSERT_GT(GetUvPrvRect().w, 100) << "the preview window is shown";
    }
    // The screen point of a UV point of the preview, the view refreshed from the window.
    static comms::cVec2 Screen(comms::cVec2 uv) {
        InitUV_rect();
        return UV2Scr(uv);
    }
};

} // namespace

TEST_F(UVToolWindow, ThePreviewWindowShowsTheLayoutOfTheScenesMesh) {
    OpenPreview();
    if (HasFatalFailure()) return;
    ClusteredMesh& m = m_uv_map_Tool.Mesh;
    const UVRect r = GetUvPrvRect();

    // A face's centre shows the layout; the empty part of the square shows the window's ground.
    DynArray<unsigned int, 15> ring;
    const int n = m.ToDAUV(0, ring);
    ASSERT_EQ(n, 4);
    comms::cVec2 centre(0, 0);
    for (int k = 0; k < n; ++k) centre += m.UVVerts[int(ring[k])].UV * 0.25f;
    ASSERT_TRUE(inprocess::PointerTo(0, 0));
    ProgramFrames(2);
    const comms::cVec2 face = Screen(centre);
    ASSERT_TRUE(face.x > r.x && face.x < r.x + r.w && face.y > r.y && face.y < r.y + r.h) << "inside the window";
    // Zoomed out, the window shows its ground beside the unit square.
    const comms::cVec2 free(-0.3f, 0.5f);
    ASSERT_LT(m.GetNearFace(free), 0);
    const comms::cVec2 empty = Screen(free);
    ASSERT_TRUE(empty.x > r.x) << "inside the window";
    const unsigned long ground = PixelAt(empty), shown = PixelAt(face);
    EXPECT_NE(shown, ground) << "the layout is drawn at the plane's UVs";
}

TEST_F(UVToolWindow, DraggingAUVVertexInThePreviewMovesItAndCtrlZPutsItBack) {
    OpenPreview();
    if (HasFatalFailure()) return;
    UV_map_Tool& t = m_uv_map_Tool;
    ClusteredMesh& m = t.Mesh;
    // The tweak switch drags whatever lies under the press.
    t.uvVerts = t.uvEdges = t.uvFaces = t.uvBody = t.uvBrush = false;
    t.uvTweak = true;
    // The plane's middle vertex: four faces share it, so the drag shows wherever it goes.
    int middle = -1;
    for (int i = 0; i < m.UVVerts.NValues; ++i)
        if ((m.UVVerts[i].UV - comms::cVec2(0.5f, 0.5f)).Length() < 0.05f) middle = i;
    ASSERT_GE(middle, 0) << "the plane's layout has a vertex in its middle";
    const comms::cVec2 start = m.UVVerts[middle].UV;
    const UVRect r = GetUvPrvRect();
    // The pointer rests outside the window while a frame is read, so no highlight differs.
    const auto still = [&] {
        EXPECT_TRUE(inprocess::PointerTo(int(r.x + r.w) + 40, int(r.y) + 10));
        ProgramFrames(3);
        return inprocess::Pixels();
    };
    const std::vector<unsigned long> before = still();
    const int level = UndoMaster::UndoLevel;

    const comms::cVec2 from = Screen(start);
    ASSERT_TRUE(inprocess::PointerTo(int(from.x), int(from.y)));
    ProgramFrames(1);
    inprocess::LeftButton(true);
    ProgramFrames(2);
    for (int step = 1; step <= 4; ++step) {
        EXPECT_TRUE(inprocess::PointerTo(int(from.x) + 6 * step, int(from.y) + 4 * step));
        ProgramFrames(1);
    }
    inprocess::LeftButton(false);
    inprocess::FramesUntil([level] { return UndoMaster::UndoLevel > level; }, testsupport::kEffectWaitMs,
                           "the undo step of the drag in the preview");
    const comms::cVec2 moved = m.UVVerts[middle].UV;
    EXPECT_GT((moved - start).Length(), 0.01f) << "the vertex follows the pointer";
    const comms::cVec2 to = Screen(moved);
    EXPECT_GT(to.x, from.x) << "to the right, as dragged";
    EXPECT_EQ(UndoMaster::UndoLevel, level + 1) << "one step for the whole drag";
    EXPECT_TRUE(still() != before) << "the frame shows the moved vertex";

    const KeyCode ctrl = XKeysymToKeycode(inprocess::Dpy(), XK_Control_L);
    XTestFakeKeyEvent(inprocess::Dpy(), ctrl, True, CurrentTime);
    inprocess::TapKey(XK_z);
    XTestFakeKeyEvent(inprocess::Dpy(), ctrl, False, CurrentTime);
    XFlush(inprocess::Dpy());
    // Sent once: a second Ctrl+Z would take back an older step.
    inprocess::FramesUntil([&] { return m.UVVerts[middle].UV.x == start.x && m.UVVerts[middle].UV.y == start.y; },
                           testsupport::kEffectWaitMs, "Ctrl+Z putting the vertex back");
    EXPECT_EQ(m.UVVerts[middle].UV.x, start.x) << "Ctrl+Z puts the vertex back";
    EXPECT_EQ(m.UVVerts[middle].UV.y, start.y);
    EXPECT_TRUE(still() == before) << "the frame equals the one before the drag";
}
