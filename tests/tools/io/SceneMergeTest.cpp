// A scene file read into a mesh other than the scene mesh (the voxel merge of another scene)
// takes nothing of the open scene's own state: its last saved file, the recent files and the
// symmetry stay; read into the scene mesh, the same file sets all three.
#include "SceneFileFixture.h"

#include "MC/volume/LayerTreeHooks.h"
#include "ui/tools/PenFrameState.h"

#include <gtest/gtest.h>

namespace {

using namespace scenetest;

TEST_F(SceneFile, AMergedFileLeavesTheOpenScenesNameRecentFilesAndSymmetry) {
    ASSERT_NE(LayerTreeHooks::LoadSceneFile, nullptr);
    BuildPainted(PMS);
    PenFrameState::SymmetryMask = 5;
    PenFrameState::SymmCenter = comms::cVec3(1, 2, 3);
    Saved("other.hrb");
    PenFrameState::SymmetryMask = 3;
    PenFrameState::SymmCenter = comms::cVec3(0, 0, 0);
    Saved("open.hrb");
    const std::string open = LastSavedHRBFile.ToCharPtr();
    ASSERT_EQ(LastRecent(), Path("open.hrb"));

    EXPECT_TRUE(LayerTreeHooks::LoadSceneFile(Path("other.hrb").c_str())) << LogSince();
    EXPECT_STREQ(LastSavedHRBFile.ToCharPtr(), open.c_str());
    EXPECT_EQ(LastRecent(), Path("open.hrb"));
    EXPECT_EQ(PenFrameState::SymmetryMask, 3);
    EXPECT_FLOAT_EQ(PenFrameState::SymmCenter.z, 0);
    EXPECT_EQ(PMS.Faces.NValues, 2);

    ASSERT_TRUE(LoadMesh(PMS, Path("other.hrb").c_str())) << LogSince();
    EXPECT_EQ(LastSavedHRBFile.Length(), 0);
    EXPECT_EQ(LastRecent(), Path("other.hrb"));
    EXPECT_EQ(PenFrameState::SymmetryMask, 5);
    EXPECT_FLOAT_EQ(PenFrameState::SymmCenter.z, 3);
    PenFrameState::SymmetryMask = 0;
    PenFrameState::SymmCenter = comms::cVec3(0, 0, 0);
}

} // namespace
