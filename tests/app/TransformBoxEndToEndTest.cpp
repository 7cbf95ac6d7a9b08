// The voxel tool's transform box in the program's own window on a display of the test's own:
// the start-up as the program's entry runs it, frames as its idle loop runs them, the pointer,
// the left button and Ctrl+Z sent through the X test extension. Dragging the box's +X size cube
// outwards stretches the sphere along x in the read-back frame; Ctrl+Z gives the frame, the
// volume's placement and the box's transforms back.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "MC/picking/ScreenRects.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/cIO.h"
#include "framework/render/IRenderSystem.h"
#include "framework/render/cFreeViewer.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/support/FramePixels.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/UndoMaster.h"
#include "ui/widgets/Widgets.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "framework/platform/cLinuxMain.h"
#include "tests/framework/platform/TestDisplay.h"
#include "tests/framework/platform/WindowPump.h"
#include "tests/app/VoxelToolProgram.h"

#include <cmath>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTransformMode = 21;

class TransformBox : public VoxelToolProgram {
protected:
    TransformBox() : VoxelToolProgram("morv_transformbox") {}
    // The run of pixels that are not the background through (x, y): the sphere's extent along
    // a row a little below its middle, where the box's axis lines do not run.
    static int RunWidth(const std::vector<unsigned long>& picture, int x, int y) {
        const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
        const auto background = [&](int at) { return Near(picture[size_t(y) * w + at], BackgroundAt(y, h)); };
        if (x < 0 || x >= w || background(x)) return 0;
        int left = x, right = x;
        while (left > 0 && !background(left - 1)) --left;
        while (right + 1 < w && !background(right + 1)) ++right;
        return right - left + 1;
    }
    // The sphere's centre on screen, as the volume is placed now.
    static comms::cVec3 SphereCentre(VolumeObject* v) {
        comms::cVec3 c(32, 32, 32);
        v->TransformPt(c);
        return OnScreen(c);
    }
    static comms::cVec3 OnScreen(comms::cVec3 p) {
        PickingHooks::WorldToScreenSpace(p);
        return p;
    }
};

TEST_F(TransformBox, DraggingTheXSizeCubeStretchesTheSphereAndCtrlZGivesItBack) {
    ASSERT_NE(PickingHooks::WorldToScreenSpace, nullptr) << "the start-up installs the projection";
    ASSERT_TRUE(inprocess::Focus(400, 300));
    VolumeObject* sphere = voltest::NewVolume("Sphere");
    voltest::NewLayer(&RootVTree, sphere);
    sphere->CreateSphere(comms::cVec3(32, 32, 32), 18, false, false);
    CurVObj = sphere;
    LastUsedVO = sphere;
    comms::cFreeViewer* viewer = GetFreeViewer();
    ASSERT_NE(viewer, nullptr);
    comms::cVec3 centre(32, 32, 32);
    sphere->TransformPt(centre);
    viewer->Center = centre;
    viewer->Distance = 120;
    BasicTool::ActivateTool("VOX_SCULPT_TOOL");
    ASSERT_EQ(BasicTool::ActiveTool(), &m_VoxelSculptTool);
    VoxelSculptTool::SetCurrentMode(kTransformMode, false);
    // Rest the pointer in a corner of the view, away from the box.
    const int w = cLinuxMain_GetClientWidth(), h = cLinuxMain_GetClientHeight();
    CubePlacer& box = m_VoxelSculptTool.Placer;
    EXPECT_TRUE(inprocess::PointerTo(w / 2, h - 40));
    inprocess::FramesUntil([&box] { return box.Enabled && box.CenterDisc != nullptr; }, testsupport::kEffectWaitMs,
                           "the transform mode's box drawn");
    Frames(2);
    ASSERT_TRUE(box.Enabled) << "the transform mode shows its box";
    ASSERT_NE(box.CenterDisc, nullptr) << "the box's parts exist once it is drawn";
    UndoMaster::RemoveAllFromDisk();
    const comms::cMat4 global = box.GlobalTransform, placement = sphere->Transform;
    const std::vector<unsigned long> before = inprocess::Pixels();
    const int y = int(OnScreen(centre).y) + 20;
    const int width = RunWidth(before, int(SphereCentre(sphere).x), y);
    ASSERT_GT(width, 100) << "the sphere shows in the middle of the view";

    // The +X size cube, and a drag outwards along x by as far again as it is from the centre.
    const comms::cVec3 cube = OnScreen(box.SizeCubes[0]->Pos), middle = OnScreen(box.Position);
    const int x0 = int(cube.x), y0 = int(cube.y), reach = int(cube.x - middle.x);
    ASSERT_GT(reach, 30) << "the cube lies right of the centre";
    EXPECT_TRUE(inprocess::PointerTo(x0, y0));
    inprocess::FramesUntil([&box] { return box.SizeCubes[0]->Highlighted; }, testsupport::kEffectWaitMs,
                           "the +X cube lit under the pointer");
    ASSERT_TRUE(box.SizeCubes[0]->Highlighted) << "the pointer is over the +X cube";
    inprocess::LeftButton(true);
    inprocess::FramesUntil([&box] { return box.SizeCubes[0]->Captured; }, testsupport::kEffectWaitMs,
                           "the +X cube grabbed by the press");
    ASSERT_TRUE(box.SizeCubes[0]->Captured);
    for (int step = 1; step <= 8; ++step) EXPECT_TRUE(inprocess::PointerTo(x0 + reach * step / 8, y0));
    inprocess::LeftButton(false);
    inprocess::FramesUntil([&box] { return !box.Captured() && UndoMaster::UndoLevel >= 1; }, testsupport::kEffectWaitMs,
                           "the +X cube let go and the drag's undo step");
    Frames(3);
    EXPECT_FALSE(box.Captured());
    EXPECT_GT(sphere->Transform(0, 0), placement(0, 0) * 1.3f) << "the volume is stretched along x";
    EXPECT_NEAR(sphere->Transform(1, 1), placement(1, 1), 1e-3f) << "but not along y";
    const std::vector<unsigned long> stretched = inprocess::Pixels();
    EXPECT_GT(RunWidth(stretched, int(SphereCentre(sphere).x), y), width * 13 / 10) << "the frame shows the sphere wider";
    EXPECT_GE(UndoMaster::UndoLevel, 1) << "the drag recorded its undo step";

    CtrlZ([&] { return std::fabs(sphere->Transform(0, 0) - placement(0, 0)) <= 1e-4f; },
          "Ctrl+Z giving the placement back");
    EXPECT_NEAR(sphere->Transform(0, 0), placement(0, 0), 1e-4f) << "Ctrl+Z gives the placement back";
    for (int k = 0; k < 16; ++k) EXPECT_NEAR(box.GlobalTransform.m[k], global.m[k], 1e-4f) << k;
    EXPECT_TRUE(box.M0 == comms::cMat4::Identity);
    EXPECT_NEAR(RunWidth(inprocess::Pixels(), int(SphereCentre(sphere).x), y), width, 2) << "and the frame";
}

}  // namespace
