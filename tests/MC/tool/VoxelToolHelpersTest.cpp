// The voxel tool's helpers: the point hash, the smooth step, the guide transform, the preview
// modes, and the choice between the trajectory engine and the device point path.
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/tool/VoxelSculptTool.h"
#include "MC/tool/VoxelToolHelpers.h"
#include "MC/tool/VoxelToolOptionHooks.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VoxTreeBranch.h"
#include "ui/tools/PenFrameState.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using S = VoxelSculptToolState;

TEST(VoxelToolHelpers, PointHash) {
    for (float s : {0.f, 1.f, 7.5f}) EXPECT_EQ(v3hash(comms::cVec3(0, 0, 0), s), 1);
    // (1, 2, 3) at factor 0.001: 3 + 1.9386 + 3.9537 + 3.12 + 14.592 + 6.336 = 32.94
    EXPECT_EQ(v3hash(comms::cVec3(1, 2, 3), 0.001f), 32);
    // Large and negative sums keep their lowest 16 bits.
    for (const comms::cVec3& p : {comms::cVec3(100, 200, 300), comms::cVec3(-5, 3, -7), comms::cVec3(1e9f, 1e9f, 1e9f)}) {
        const int h = v3hash(p, 1);
        EXPECT_GE(h, 0);
        EXPECT_LT(h, 65536);
    }
    EXPECT_NE(v3hash(comms::cVec3(1, 0, 0), 1), v3hash(comms::cVec3(0, 0, 1), 1));
}

TEST(VoxelToolHelpers, SmoothStep) {
    EXPECT_FLOAT_EQ(FTrim(0.5f), 0.5f);
    EXPECT_EQ(FTrim(-0.3f), 0.0f);
    EXPECT_EQ(FTrim(1.5f), 1.0f);
    EXPECT_NEAR(FTrim(0.5f + float(M_PI) / 8), (std::sin(float(M_PI) / 4) + 1) / 2, 1e-6);
    EXPECT_LT(FTrim(0.4f), FTrim(0.6f));
}

class VoxelToolStrokePath : public ::testing::Test {
protected:
    void TearDown() override {
        CurVObj = nullptr;
        S::CurrentMode = 0;
        S::UseCUDA = true;
        PenFrameState::PenRadius = 5;
        VoxelToolOptionHooks::ExtensionNeedTrajectory = nullptr;
    }
    VoxelSculptTool tool;
    VolumeObject volume;
};

// No device is present: whatever `UseCUDA` says, the extrusion and airbrush modes build their
// stroke with the trajectory engine, the CPU path, with or without a current volume.
TEST_F(VoxelToolStrokePath, UseCUDARoutesToTheCPUPaths) {
    struct Case {
        int mode;
        bool extrusion, airbrush;
    };
    const Case cases[] = {{7, true, false}, {5, false, true}, {6, false, true}, {0, false, false}, {40, false, false}};
    for (bool useCuda : {true, false}) {
        S::UseCUDA = useCuda;
        for (VolumeObject* current : {static_cast<VolumeObject*>(nullptr), &volume}) {
            CurVObj = current;
            PenFrameState::PenRadius = 20;  // the device would take this radius
            for (const Case& c : cases) {
                S::CurrentMode = c.mode;
                EXPECT_EQ(tool.SupportStrokeExtrusion(), c.extrusion) << c.mode << " cuda " << useCuda;
                EXPECT_EQ(tool.SupportStrokeAirbrush(), c.airbrush) << c.mode << " cuda " << useCuda;
            }
        }
    }
    EXPECT_FALSE(S::DeviceStrokes());
}

TEST_F(VoxelToolStrokePath, TheExtensionAsksForItsTrajectory) {
    S::CurrentMode = 0;
    VoxelToolOptionHooks::ExtensionNeedTrajectory = [] { return 1; };
    EXPECT_TRUE(tool.SupportStrokeExtrusion());
    EXPECT_FALSE(tool.SupportStrokeAirbrush());
    VoxelToolOptionHooks::ExtensionNeedTrajectory = [] { return 2; };
    EXPECT_FALSE(tool.SupportStrokeExtrusion());
    EXPECT_TRUE(tool.SupportStrokeAirbrush());
    S::CurrentMode = 7;  // another answer leaves the mode's own rule
    VoxelToolOptionHooks::ExtensionNeedTrajectory = [] { return 0; };
    EXPECT_TRUE(tool.SupportStrokeExtrusion());
}

TEST_F(VoxelToolStrokePath, GuidesAndPreview) {
    EXPECT_EQ(tool.GetTransformForVisualGuides(), comms::cMat4::Identity);
    volume.Transform = comms::cMat4::Identity;
    volume.Transform.m[12] = 4;
    CurVObj = &volume;
    EXPECT_EQ(tool.GetTransformForVisualGuides(), volume.Transform);
    for (int mode = 30; mode <= 38; ++mode) {
        S::CurrentMode = mode;
        EXPECT_EQ(tool.DrawPreviewAsObj(), mode >= 33 && mode <= 36) << mode;
    }
}

}  // namespace
