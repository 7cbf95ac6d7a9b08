// The registry of voxel-tool extensions: the built-in one once per run, numbered from 183.
#include "MC/curves/VoxelExts.h"

#include <gtest/gtest.h>

#include "MC/volume/VoxSceneFile.h"

// Registers the built-in extensions three times and expects a single mesh saver, then adds two
// more savers directly and checks that an extension's id is 183 plus its index.
TEST(VoxelExts, RepeatedRegistrationKeepsOneMeshSaverAndLaterOnesCountOn) {
    for (int k = 0; k < 3; k++) RegisterVoxelExtensions();
    int savers = 0, at = -1;
    for (int i = 0; i < VoxelExts.NValues; i++) {
        if (dynamic_cast<MeshInVCellSaver*>(VoxelExts[i]) == nullptr) continue;
        ++savers;
        at = i;
    }
    ASSERT_EQ(savers, 1);
    EXPECT_EQ(VoxelExts[at]->ExtensionID, 183 + at);
    EXPECT_EQ(VoxelExts[at]->GetParent(), &VoxelExts);
    const int before = VoxelExts.NValues;
    VoxelExtension::Register(new MeshInVCellSaver);
    VoxelExtension::Register(new MeshInVCellSaver);
    EXPECT_EQ(VoxelExts[before + 1]->ExtensionID, 183 + before + 1);
    // The registry outlives the test, so both extra entries are deleted and their slots removed to
    // restore its earlier length.
    delete VoxelExts[before + 1];
    delete VoxelExts[before];
    VoxelExts.Del(before, 2);
    EXPECT_EQ(VoxelExts.NValues, before);
}
