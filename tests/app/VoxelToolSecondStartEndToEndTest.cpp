// Two runs of the program's own start-up and exit in one process, each in a user folder of its
// own, driving the voxel tool: the second run begins with the pen and the tool as the first did,
// not as the first left them. The pen radius the first run ended with (kept in its options and
// in its tools' presets) is not the second's, and choosing the transform mode in the second run
// enters it afresh, with its box on the second run's sphere.
#include "app/AppCallbacks.h"
#include "app/Startup.h"

#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "tests/MC/volume/SceneLayers.h"
#include "tests/support/TempFolder.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/PenFrameState.h"
#include "ui/tools/UndoMaster.h"

#include <gtest/gtest.h>

// The window module and the X headers last: their macros would clash with the names above.
#include "tests/app/InProcessProgram.h"

#include <unistd.h>

namespace {

constexpr int kTransformMode = 21;

class VoxelToolSecondStart : public ::testing::Test {
protected:
    void Start(const TempFolder& folder) {
        inprocess::OpenWindow(display.Name(), folder.Path(), window);
        if (IsSkipped() || HasFatalFailure()) return;
        inprocess::FinishStart();
        inprocess::Frames(4);
    }
    void End() {
        if (window) {
            BasicTool::DeactivateAll();
            UndoMaster::RemoveAllFromDisk();
            m_VoxelSculptTool.OnClear();
            inprocess::Close();
            window = false;
        }
        comms::cIO::SetDefaultSourceWriteFolder("");
        if (chdir("/") != 0) ADD_FAILURE() << "cannot leave the scratch folder";
    }
    void TearDown() override { End(); }

    // A sphere away from the origin in the voxel tool's transform mode; the box's centre.
    static comms::cVec3 SphereInTransformMode(const comms::cVec3& centre) {
        VolumeObject* sphere = voltest::NewVolume("Sphere");
        voltest::NewLayer(&RootVTree, sphere);
        sphere->CreateSphere(centre, 12, false, false);
        CurVObj = sphere;
        LastUsedVO = sphere;
        BasicTool::ActivateTool("VOX_SCULPT_TOOL");
        VoxelSculptTool::SetCurrentMode(kTransformMode, false);
        inprocess::Frames(3);
        return m_VoxelSculptTool.Placer.Position;
    }

    TestDisplay display;
    TempFolder first{"morv_voxfirst"};
    TempFolder second{"morv_voxsecond"};
    bool window = false;
};

TEST_F(VoxelToolSecondStart, BeginsWithTheFirstRunsPenAndEntersTheTransformModeAfresh) {
    Start(first);
    if (IsSkipped() || HasFatalFailure()) return;
    const float radius = PenFrameState::PenRadius;
    const comms::cVec3 firstBox = SphereInTransformMode(comms::cVec3(32, 32, 32));
    EXPECT_NEAR(firstBox.x, 32, 1.5f) << "the box stands on the sphere";
    PenFrameState::PenRadius = radius / 50;  // as the wheel leaves it
    End();

    Start(second);
    if (HasFatalFailure()) return;
    EXPECT_EQ(PenFrameState::PenRadius, radius) << "the pen radius is the one a start begins with";
    EXPECT_EQ(VoxelSculptTool::CurrentMode, 0) << "the tool begins in no mode";
    const comms::cVec3 box = SphereInTransformMode(comms::cVec3(20, 40, 24));
    EXPECT_NEAR(box.x, 20, 1.5f) << "the box stands on the second run's sphere";
    EXPECT_NEAR(box.y, 40, 1.5f);
    EXPECT_NEAR(box.z, 24, 1.5f);
}

} // namespace
