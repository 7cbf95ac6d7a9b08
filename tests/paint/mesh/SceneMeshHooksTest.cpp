// What the scene mesh answers, once installed, to the voxel surface, the voxel tool and the frame
// step: the volume box it keeps as the active box, the scene scale the tool sets, and whether the
// pen would paint on a hidden layer.
#include "MeshFixture.h"

#include "MC/surface/SurfaceHooks.h"
#include "MC/tool/VoxelInputHooks.h"
#include "MC/volume/LayerTreeHooks.h"
#include "paint/mesh/PaintMeshInstall.h"
#include "ui/tools/BasicTool.h"
#include "ui/tools/FrameHooks.h"

#include <gtest/gtest.h>

namespace {

class SceneMeshHooks : public ::testing::Test {
protected:
    void SetUp() override {
        PMS.Clear(true);
        InstallPaintMeshHooks();
    }
    void TearDown() override { PMS.Clear(true); }
};

TEST_F(SceneMeshHooks, TheVolumeBoxBecomesTheActiveBoxTheFrameStepReads) {
    ASSERT_NE(SurfaceHooks::SetActiveBox, nullptr);
    SurfaceHooks::SetActiveBox(AABoundBox{comms::cVec3(-8, 0, 8), comms::cVec3(16, 24, 32)});
    ToolBox box{};
    ASSERT_TRUE(FrameStepHooks::GetActiveAABB(box));
    EXPECT_EQ(box.Min, comms::cVec3(-8, 0, 8));
    EXPECT_EQ(box.Max, comms::cVec3(16, 24, 32));
}

TEST_F(SceneMeshHooks, TheSceneScaleTheToolSetsIsTheOneTheLayersRead) {
    ASSERT_NE(VoxelInputHooks::SetSceneScale, nullptr);
    VoxelInputHooks::SetSceneScale(2.5f, comms::cVec3(1, -2, 3));
    EXPECT_FLOAT_EQ(PMS.Scale, 2.5f);
    EXPECT_EQ(PMS.Shift, comms::cVec3(1, -2, 3));
    float scale = 0, cell = 0;
    comms::cVec3 shift;
    LayerTreeHooks::SceneScale(scale, shift, cell);
    EXPECT_FLOAT_EQ(scale, 2.5f);
    EXPECT_EQ(shift, comms::cVec3(1, -2, 3));
}

TEST_F(SceneMeshHooks, OnlyAHiddenCurrentLayerCountsAsHidden) {
    ASSERT_NE(FrameStepHooks::CurrentLayerHidden, nullptr);
    EXPECT_FALSE(FrameStepHooks::CurrentLayerHidden()) << "a mesh without layers";
    PMS.GetLayer(0);
    PMS.GetLayer(2)->Visible = false;
    const int layers = PMS.Layers.NValues;
    struct Case {
        int Current;
        bool Hidden;
    };
    const Case cases[] = {{0, false}, {2, true}, {5, false}};
    for (const Case& c : cases) {
        PMS.CurrLayer = c.Current;
        EXPECT_EQ(FrameStepHooks::CurrentLayerHidden(), c.Hidden) << "layer " << c.Current;
    }
    EXPECT_EQ(PMS.Layers.NValues, layers) << "asking made no layer";
}

} // namespace
