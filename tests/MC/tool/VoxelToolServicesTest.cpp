// What the voxel tool answers at start-up for the layers below it: the repeat preview of the
// curve profile export, and whether a gizmo or handle holds back the undo step of a drag.
#include "VoxelToolFixture.h"

#include "MC/surface/VoxelFrame.h"
#include "MC/tool/VoxSculptToolInstall.h"
#include "MC/volume/LayerCommandParams.h"
#include "MC/volume/LayerTreeHooks.h"

namespace {

// Installs the sculpt tool's hooks on top of the base scene, then calls them through
// LayerTreeHooks and VoxelFrameHooks, as the lower layers would. One test drives the period hook
// and the layer walk from CPeriod, the other drives the undo hook from the straight handle's
// flags. CPeriod is global and outlives a test, so TearDown closes it and puts its three periods
// back to 0, 128, 0.
class VoxelToolServices : public VoxelToolScene {
protected:
    void SetUp() override {
        VoxelToolScene::SetUp();
        InstallVoxSculptToolHooks();
    }
    void TearDown() override {
        CPeriod.Active = false;
        CPeriod.PeriodX = 0, CPeriod.PeriodY = 128, CPeriod.PeriodZ = 0;
        VoxelFrameHooks::UndoHeld = nullptr;
        VoxelToolScene::TearDown();
    }
};

TEST_F(VoxelToolServices, RepeatFollowsTheExportDialogsPeriodOnlyWhileItIsOpen) {
    VolumeObject* a = NewVolume("A");
    VolumeObject* b = NewVolume("B");
    NewLayer(&RootVTree, a);
    NewLayer(&RootVTree, b);
    CurVObj = a;
    ASSERT_NE(LayerTreeHooks::Period, nullptr);
    comms::cVec3 period(9, 9, 9);
    EXPECT_FALSE(LayerTreeHooks::Period(period));
    DynArray<VORenderQueue, 15> queue;
    RootVTree.ProcessNode(queue, true, false);
    EXPECT_EQ(queue.NValues, 2) << "no repeat while the dialog is closed";

    CPeriod.Active = true;
    CPeriod.PeriodX = 16, CPeriod.PeriodY = 0, CPeriod.PeriodZ = 0;
    ASSERT_TRUE(LayerTreeHooks::Period(period));
    EXPECT_EQ(period, comms::cVec3(16, 0, 0));
    queue.Clear();
    RootVTree.ProcessNode(queue, true, false);
    // The five entries are the current volume at x = -32, -16, 0, 16 and 32, two repeats on either
    // side of its own place. Volume B, queued while the dialog was closed, has no entry here.
    ASSERT_EQ(queue.NValues, 5);
    for (int k = 0; k < 5; ++k) {
        EXPECT_EQ(queue[k].Volume, a);
        EXPECT_FLOAT_EQ(queue[k].M.m[12], 16.0f * (k - 2)) << k;
    }
    EXPECT_FALSE(m_VoxelSculptTool.AllowIncrementalRender());
}

TEST_F(VoxelToolServices, AGrabbedStraightHandleHoldsTheUndoStep) {
    ASSERT_NE(VoxelFrameHooks::UndoHeld, nullptr);
    EXPECT_FALSE(VoxelFrameHooks::UndoHeld());
    m_VoxelSculptTool.SHandler.HandleActive = true;
    EXPECT_FALSE(VoxelFrameHooks::UndoHeld()) << "shown is not dragged";
    // HandleActive stays true from here on, so the hook's answer follows Transforming alone.
    m_VoxelSculptTool.SHandler.Transforming = true;
    EXPECT_TRUE(VoxelFrameHooks::UndoHeld());
    m_VoxelSculptTool.SHandler.Transforming = false;
    EXPECT_FALSE(VoxelFrameHooks::UndoHeld());
}

} // namespace
