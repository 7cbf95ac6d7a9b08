// The device program's start-up without a device: one log line, `UseCUDA` off, the processor
// triangulation in place, and the voxel tool's clear hook installed.
#include "app/Startup.h"
#include "app/cuda64/CudaStartup.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/DeviceTriangulation.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/tool/PenTextures.h"
#include "MC/tool/VoxelToolHooks.h"
#include "framework/platform/Main.h"
#include "framework/platform/cuda/DeviceRuntime.h"
#include "tests/MC/cuda/CudaFixture.h"

#include <gtest/gtest.h>

namespace {

TEST(CudaStartup, WithoutADeviceTheProcessorPathsStayAndUseCudaIsOff) {
    devrt::Emulation::SetDevicePresent(false);
    InstallStartupHooks();
    void (*common)() = comms::cMainHooks::OnInit;
    InstallCudaHooks();
    // The device is asked for once the common initialisation has made the user folder that holds the log file.
    EXPECT_NE(comms::cMainHooks::OnInit, common);
    const int before = cudatest::LogLines("No graphics device found");
    ReadyCudaDevice();
    EXPECT_EQ(cudatest::LogLines("No graphics device found"), before + 1);
    EXPECT_FALSE(VoxelSculptToolState::UseCUDA);
    EXPECT_FALSE(VoxelSculptToolState::DeviceStrokes());
    EXPECT_EQ(SurfaceHooks::TriangulateBatch, &CpuTriangulateBatch);
    EXPECT_EQ(SculptHooks::DeviceShape, nullptr);
    EXPECT_EQ(PenTextureHooks::AssignPenTexture, nullptr);
    EXPECT_NE(VoxelToolHooks::ClearCudaArrays, nullptr);
}

} // namespace
