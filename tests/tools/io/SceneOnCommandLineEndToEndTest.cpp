// A painted scene named on the built program's command line shows in the view in its colour,
// where an empty start of the program shows none.
#include "SceneFileFixture.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "tests/support/FramePixels.h"

#include <gtest/gtest.h>

#include "tests/app/ProgramChild.h"

#include <unistd.h>

namespace {

using namespace scenetest;

// The painted colour of the model, opaque on every texel of its base layer.
constexpr unsigned kModel = 0xFFE03030u;

// The model's red, dimmed or not by the light: red well above green and blue.
bool ModelColoured(unsigned long p) {
    const int r = int((p >> 16) & 0xFF), g = int((p >> 8) & 0xFF), b = int(p & 0xFF);
    return r > 2 * g + 4 && r > 2 * b + 4;
}

// The painted scene as the program keeps one: two quads at the scale an import gives them,
// with unit normals, layer 0 in the model colour, the painted layer clear; its render target is
// stored without a size, which the load must make up for.
class SceneOnCommandLine : public SceneFile {
protected:
    static void PaintedScene(PolyMesh& m);
};

void SceneOnCommandLine::PaintedScene(PolyMesh& m) {
    BuildPainted(m);
    m.RenderTargets[0]->rtSizeX = m.RenderTargets[0]->rtSizeY = 0;
    m.Scale = 1024 / comms::cVec3(2, 1, 0).Length();
    for (int i = 0; i < m.Normals.NValues; ++i) m.Normals[i] = comms::cVec3(0, 0, 1);
    for (int f = 0; f < m.Faces.NValues; ++f) {
        OneFaceLayer* base = m.GetSomeLayer(f, 0, false);
        OneFaceLayer* paint = m.GetSomeLayer(f, 1, false);
        for (int i = 0; i < 4; ++i) {
            base->Points[i].Color = kModel;
            paint->Points[i].Opacity = 0;
            paint->Points[i].Disp = comms::cVec3(0, 0, 0);
        }
    }
}

TEST_F(SceneOnCommandLine, APaintedSceneShowsInTheView) {
    ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
    ProgramChild run;
    if (!run.Usable()) GTEST_SKIP() << "no virtual display";
    PaintedScene(PMS);
    const std::string path = run.Folder() + "/painted_scene.hrb";
    ASSERT_TRUE(SaveMesh(PMS, path.c_str()));
    PMS.Clear(false);
    // The view looks at the origin, in the middle of the window, where the model has a corner:
    // the model lies above and to the right of it; this patch is clear of the welcome window.
    constexpr int W = ProgramChild::kScreenW, H = ProgramChild::kScreenH;
    constexpr int x0 = W / 2 + 60, y0 = 200, x1 = W / 2 + 100, y1 = 240, area = (x1 - x0) * (y1 - y0);

    ASSERT_NE(run.Start({}), 0u) << "no window titled Morvane";
    const ProgramChild::Frame empty = run.SettledFrame();
    ASSERT_EQ(empty.size(), size_t(W) * H);
    EXPECT_EQ(ProgramChild::Count(empty, x0, y0, x1, y1, ModelColoured), 0) << "an empty start shows no model";

    ASSERT_NE(run.Start({path}), 0u) << "no window titled Morvane";
    const ProgramChild::Frame scene = run.WaitForFrame(
        [&](const ProgramChild::Frame& p) { return ProgramChild::Count(p, x0, y0, x1, y1, ModelColoured) == area; });
    ASSERT_EQ(scene.size(), size_t(W) * H);
    EXPECT_EQ(ProgramChild::Count(scene, x0, y0, x1, y1, ModelColoured), area) << "the model covers the patch";
    int differ = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) differ += Near(scene[size_t(y) * W + x], empty[size_t(y) * W + x]) ? 0 : 1;
    EXPECT_EQ(differ, area) << "every pixel there differs from the empty start";
}


// A voxel scene named on the command line: the opened file closes the welcome window, and its
// sphere shows in the middle of the view, shaded, where an empty start shows the background.
TEST_F(SceneOnCommandLine, AVolumeSceneShowsItsVolumeInTheView) {
    ASSERT_EQ(access(MORVANE_BINARY, X_OK), 0) << "build the program first: " << MORVANE_BINARY;
    ProgramChild run;
    if (!run.Usable()) GTEST_SKIP() << "no virtual display";
    RootVTree.SetMatrix(comms::cMat4::Identity);
    RootVTree.InvM = comms::cMat4::Identity;
    RootVTree.Tr2 = comms::cMat4::Identity;
    RootVTree.Add();
    ASSERT_NE(CurVObj, nullptr);
    CurVObj->CreateSphere(comms::cVec3(0, 0, 0), 40.f, false, false);
    const std::string path = run.Folder() + "/volume_scene.hrb";
    ASSERT_TRUE(SaveMesh(PMS, path.c_str()));
    // The view's middle, where the sphere at the origin shows, shaded green.
    constexpr int W = ProgramChild::kScreenW, cx = W / 2, cy = ProgramChild::kScreenH / 2;
    const auto shaded = [&](const ProgramChild::Frame& p) {
        return ProgramChild::Count(p, cx - 120, cy - 120, cx + 120, cy + 120, [](unsigned long c) {
            const int r = int(c >> 16 & 0xFF), g = int(c >> 8 & 0xFF), b = int(c & 0xFF);
            return g > r + 10 && g > b + 10;
        });
    };
    ASSERT_NE(run.Start({}), 0u) << "no window titled Morvane";
    const ProgramChild::Frame empty = run.SettledFrame();
    ASSERT_EQ(empty.size(), size_t(W) * ProgramChild::kScreenH);
    EXPECT_EQ(shaded(empty), 0) << "an empty start shows no sphere";

    ASSERT_NE(run.Start({path}), 0u) << "no window titled Morvane";
    const ProgramChild::Frame scene = run.WaitForFrame([&](const ProgramChild::Frame& p) { return shaded(p) > 3000; });
    ASSERT_EQ(scene.size(), size_t(W) * ProgramChild::kScreenH);
    EXPECT_GT(shaded(scene), 3000) << "the sphere shows in the view";
}

} // namespace
