// The voxel room's frame update and the voxel content test over the scene's volume list.
#include "MC/surface/VoxelFrame.h"
#include "MC/volume/VoxTreeBranch.h"
#include "framework/platform/KeyState.h"
#include "framework/platform/Main.h"
#include "tests/MC/surface/SphereVolume.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

// Layers showing new volumes of the list; the scene is emptied again afterwards.
struct Scene : ::testing::Test {
    static inline bool Pressed = false;

    VolumeObject* AddVolume() {
        VolumeObject* v = new VolumeObject;
        VTree.Add(v);
        VoxTreeBranch* layer = new VoxTreeBranch;
        layer->Parent = &RootVTree;
        layer->Level = 1;
        layer->Volume = v;
        RootVTree.ChildObjects.Add(layer);
        return v;
    }
    void SetUp() override {
        // Undo steps go to the user folder: one of the test program's own, removed at exit.
        static TempFolder user("morv_voxframe");
        if (cMain_WorkPath.IsEmpty()) cMain_WorkPath = user.Path().c_str();
        Pressed = false;
        KeyStateHooks::LeftPressed = [] { return Pressed; };
    }
    void TearDown() override {
        KeyStateHooks::LeftPressed = nullptr;
        CurVObj = nullptr;
        RootVTree.ChildObjects.reset_class(&RootVTree.ChildObjects);
        VTree.reset_class(&VTree);
    }
};

TEST_F(Scene, HaveVoxels) {
    EXPECT_FALSE(HaveVoxels());  // no current volume
    VolumeObject* a = AddVolume();
    CurVObj = a;
    EXPECT_FALSE(HaveVoxels());  // one volume without cells
    a->GetCell(0, 0, 0, true, false, false);
    EXPECT_FALSE(HaveVoxels());  // an empty cell
    a->GetCell(1, 0, 0, true, false, false)->SetFlags(VCF_INSIDE);
    EXPECT_TRUE(HaveVoxels());
    VolumeObject* b = AddVolume();
    CurVObj = b;
    EXPECT_TRUE(HaveVoxels());  // two volumes, the current one empty
}

TEST_F(Scene, FrameUpdateMeshesEveryVolumeAndKeepsTheCurrentOne) {
    VolumeObject* a = AddVolume();
    VolumeObject* b = AddVolume();
    surftest::MakeSphere(*a, 12, 9, 0, 2);
    surftest::MakeSphere(*b, 12, 5, 0, 2);
    CurVObj = b;
    TestMCubes();
    EXPECT_TRUE(CubesUsed);
    EXPECT_EQ(CurVObj, b);
    EXPECT_GT(a->GetPolycount(), b->GetPolycount());
    EXPECT_GT(b->GetPolycount(), 0);
    EXPECT_EQ(a->DirtyCells.Blocks.NValues * 1024, a->DirtyCells.FreeNodes.NValues);
}

TEST_F(Scene, EditsBecomeOneUndoStepWhenTheButtonIsReleased) {
    VolumeObject* a = AddVolume();
    surftest::MakeSphere(*a, 12, 9, 0, 2);
    CurVObj = a;
    a->CreateBackup(0, 0, 0);
    a->CreateBackup(1, 0, 0);
    ASSERT_EQ(a->BackupCount, 2);
    Pressed = true;
    TestMCubes();
    EXPECT_EQ(a->BackupCount, 2);
    Pressed = false;
    VolumeObject::IgnoreDropUndo = true;
    TestMCubes();
    EXPECT_EQ(a->BackupCount, 2);
    VolumeObject::IgnoreDropUndo = false;
    TestMCubes();
    EXPECT_EQ(a->BackupCount, 0);
}

} // namespace
