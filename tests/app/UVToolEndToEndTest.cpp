// The UV tool in the program's own window on a display of the test's own: a painted plane of
// four quads in the scene, the tool activated by its registry name, the UV preview window opened
// from the tool; the frames the program draws show the plane's layout inside the window, beside
// the window's ground where the zoomed-out view leaves the unit square.
#include "framework/render/IRenderSystem.h"
#include "paint/mesh/PolyMesh.h"
#include "retopo/tools/UVView.h"
#include "retopo/tools/UV_map_Tool.h"
#include "tests/app/TexelPlane.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

#include <string>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/ProgramWindowFixture.h"

namespace {

using inprocess::MoveTo;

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
    // The screen point of a UV point of the preview, the view refreshed from the window.
    static comms::cVec2 Screen(comms::cVec2 uv) {
        InitUV_rect();
        return UV2Scr(uv);
    }
};

} // namespace

TEST_F(UVToolWindow, ThePreviewWindowShowsTheLayoutOfTheScenesMesh) {
    TexelPlane(16);
    ASSERT_EQ(PMS.Faces.NValues, 4);
    ProgramFrames(2);
    BasicTool::ActivateTool("uv_mapper_tool");
    ProgramFrames(2);
    ASSERT_EQ(BasicTool::ActiveTool(), &m_uv_map_Tool);
    ClusteredMesh& m = m_uv_map_Tool.Mesh;
    ASSERT_EQ(m.Faces.NValues, 4) << "the tool mirrors the paint mesh face for face";
    m_uv_map_Tool.ShowUvWindow();
    ASSERT_NE(m_uv_map_Tool.UvPreview, nullptr);
    UV_scale = 0.5f;
    ProgramFrames(4);
    const UVRect r = GetUvPrvRect();
    ASSERT_GT(r.w, 100) << "the preview window is shown";

    // A face's centre shows the layout; the empty part of the square shows the window's ground.
    DynArray<unsigned int, 15> ring;
    const int n = m.ToDAUV(0, ring);
    ASSERT_EQ(n, 4);
    comms::cVec2 centre(0, 0);
    for (int k = 0; k < n; ++k) centre += m.UVVerts[int(ring[k])].UV * 0.25f;
    MoveTo(0, 0);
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
