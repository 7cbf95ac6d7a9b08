// Clearing the surface-mode box of a cached layer: the layer cannot go back to voxels while its
// voxels are on disk, so the row says so in a box and the box stays ticked.
#include "LayerRowWidgets.h"
#include "LayerTreeFixture.h"
#include "ModalAnswers.h"

#include "MC/volume/LayerPanelState.h"

namespace {

using A = ModalAnswers;

class LayerRowRefusal : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        if (!A::Start()) GTEST_SKIP() << "no display";
        StartVolumeUndo();
        LayerTreeHooks::SetCurrentMode = [](int mode, bool) { Mode() = mode; };
        LayerTreeHooks::CurrentMode = [] { return Mode(); };
    }
    void TearDown() override {
        A::Stop();
        LayerTreeHooks::SetCurrentMode = nullptr;
        LayerTreeHooks::CurrentMode = nullptr;
        UndoMaster::RemoveAllFromDisk();
        VoxelScene::TearDown();
    }
    static int& Mode() {
        static int mode = 0;
        return mode;
    }
};

TEST_F(LayerRowRefusal, ACachedSurfaceLayerStaysInSurfaceModeAndSaysWhy) {
    VoxTreeBranch* a = NewLayer(&RootVTree, NewVolume("A"));
    FrameWidget* row = layerrow::Row(a, 0);
    ASSERT_NE(row, nullptr);
    a->VoxSurf = true;
    row->CallCallbacks(EV_DRAW);
    ASSERT_TRUE(a->Volume->SurfMode);
    Mode() = 52;

    a->Volume->InCache = true;
    a->VoxSurf = false;
    A::Script({{A::kEnter}});
    row->CallCallbacks(EV_DRAW);
    ASSERT_EQ(A::Texts().size(), 1u);
    EXPECT_NE(A::Texts()[0].find(TextManager::GetText("CantGetBackToVoxels")), std::string::npos) << A::Texts()[0];
    EXPECT_TRUE(a->VoxSurf);
    EXPECT_TRUE(a->Volume->SurfMode);
    EXPECT_EQ(Mode(), 52);

    // The next frame asks nothing more.
    row->CallCallbacks(EV_DRAW);
    EXPECT_EQ(A::Texts().size(), 1u);
    a->Volume->InCache = false;
}

} // namespace
