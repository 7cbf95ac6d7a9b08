// The welcome window's voxel thumbnails: each starts a voxel scene in the voxel tool with a new
// layer under an identity root and its first shape, and asks for the interface to be rebuilt.
#include "FileCommandsFixture.h"

#include "MC/tool/VoxelSculptTool.h"
#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/BasicTool.h"

#include <gtest/gtest.h>

#include <cstring>

// Feeds thumbnail codes to SelectThumbnail and checks the global state it leaves: the root's
// children, the density in CurVObj and the static mode of the voxel tool. That state outlives a
// call, so the loops over valid codes clear the scene before each one. Codes 202 to 204 must give
// solid volume, 201, 205 and 206 a layer without cells, and the unknown codes tried must return
// false.
extern int VObjGUID;

namespace {

using namespace filetest;

class StartThumbnails : public FileCommandTest {
protected:
    // A density equal to kSurfaceDensity counts as inside. CurVObj is dereferenced unchecked, so
    // the caller asserts it first.
    static bool Inside(int x, int y, int z) { return CurVObj->GetPreciseValue(x, y, z, nullptr) >= kSurfaceDensity; }
    static bool VoxelToolActive() {
        BasicTool* tool = BasicTool::ActiveTool();
        return tool != nullptr && std::strcmp(tool->ToolName.GetText(), "VOX_SCULPT_TOOL") == 0;
    }
};

TEST_F(StartThumbnails, TheSphereThumbnailsAddASphereOfTheirRadiusAtTheOrigin) {
    const struct {
        long long code;
        int radius;
    } cases[] = {{202, 20}, {203, 40}, {204, 80}};
    for (const auto& c : cases) {
        ClearScene();
        VObjGUID = 1;
        // This flag and the matrix below start opposite to what is expected, so the checks pass
        // only if the call itself wrote them.
        PenInterface::NeedRecreate = false;
        RootVTree.InvM = comms::cMat4::Zero;
        EXPECT_TRUE(PenInterface::instance()->SelectThumbnail(c.code));
        EXPECT_TRUE(VoxelToolActive()) << c.code;
        ASSERT_EQ(RootVTree.ChildObjects.NValues, 1) << c.code;
        EXPECT_STREQ(RootVTree.ChildObjects[0]->Name.GetText(), "Volume1");
        EXPECT_EQ(RootVTree.InvM, comms::cMat4::Identity);
        ASSERT_NE(CurVObj, nullptr);
        EXPECT_TRUE(Inside(0, 0, 0)) << c.code;
        // The probes keep three units away from the surface on both sides, so rounding at the
        // boundary does not matter: radius 20 must be solid at 17 and empty at 23.
        EXPECT_TRUE(Inside(c.radius - 3, 0, 0)) << c.code;
        EXPECT_TRUE(Inside(0, 0, -(c.radius - 3))) << c.code;
        EXPECT_FALSE(Inside(c.radius + 3, 0, 0)) << c.code;
        EXPECT_FALSE(Inside(0, c.radius + 3, 0)) << c.code;
        EXPECT_TRUE(PenInterface::NeedRecreate) << c.code;
    }
}

TEST_F(StartThumbnails, TheEmptyThumbnailLeavesTheNewLayerEmpty) {
    EXPECT_TRUE(PenInterface::instance()->SelectThumbnail(201));
    EXPECT_TRUE(VoxelToolActive());
    ASSERT_EQ(RootVTree.ChildObjects.NValues, 1);
    ASSERT_NE(CurVObj, nullptr);
    EXPECT_EQ(CurVObj->GetCellCount(), 0);
    EXPECT_TRUE(PenInterface::NeedRecreate);
}

TEST_F(StartThumbnails, ThePrimitiveThumbnailsChooseTheirPrimitive) {
    const struct {
        long long code;
        int primitive;
    } cases[] = {{205, 1}, {206, 3}};
    for (const auto& c : cases) {
        ClearScene();
        PenInterface::instance()->SelectThumbnail(c.code);
        EXPECT_EQ(VoxelSculptTool::CurrentMode, 37) << c.code;
        EXPECT_EQ(VoxelSculptTool::PrimIndex, c.primitive) << c.code;
        EXPECT_EQ(CurVObj->GetCellCount(), 0) << c.code;
    }
    // PrimIndex is static and would carry the last choice, 3, into later tests.
    VoxelSculptTool::PrimIndex = 0;
}

// A painting thumbnail that the window does not show does nothing.
TEST_F(StartThumbnails, ACodeWithoutAThumbnailIsRefused) {
    for (long long code : {0LL, 6LL, 100LL, 150LL}) {
        EXPECT_FALSE(PenInterface::instance()->SelectThumbnail(code)) << code;
    }
    EXPECT_EQ(PMS.Faces.NValues, 0);
}

} // namespace
