// The device program's start-up without a device: one log line, `UseCUDA` off, the processor
// triangulation in place, and the voxel tool's clear hook installed. Built over the device
// runtime the program links (the CUDA runtime with MORV_CUDA64, else the emulated device).
#include "app/Startup.h"
#include "app/cuda64/CudaStartup.h"
#include "MC/sculpt/SculptHooks.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/surface/DeviceTriangulation.h"
#include "MC/surface/SurfaceHooks.h"
#include "MC/tool/PenTextures.h"
#include "MC/tool/VoxelToolHooks.h"
#include "framework/platform/Main.h"
#include "framework/platform/cIO.h"
#include "framework/platform/cuda/DeviceRuntime.h"
#include "tests/MC/cuda/CudaFixture.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

TEST(CudaStartup, WithoutADeviceTheProcessorPathsStayAndUseCudaIsOff) {
    // The start-up's files go to a folder of the test's own.
    TempFolder folder{"morv_cuda_startup"};
    ASSERT_FALSE(folder.Path().empty());
    std::filesystem::create_directories(folder / "app");
    std::filesystem::create_directories(folder / "user");
    comms::cIO::SetDefaultSourceFolder((folder / "app").c_str());
    setenv("MORV_FILES_PATH", (folder / "user").c_str(), 1);
    // The test runs on the runtime the program links: the emulated one, whose device is absent
    // unless a test turns it on, or the CUDA runtime on a machine without a device.
    if (devrt::DevicePresent()) GTEST_SKIP() << "a graphics device answers here; this start-up is the one without";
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
    unsetenv("MORV_FILES_PATH");
}

} // namespace
