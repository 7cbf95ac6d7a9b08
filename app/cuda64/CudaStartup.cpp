/*
 * Chains the device start-up behind the common `OnInit` callback and, once a device is installed,
 * fills the pen texture hooks that use it.
 */
#include "app/cuda64/CudaStartup.h"

#include "MC/cuda/CudaCore.h"
#include "MC/cuda/CudaInstall.h"
#include "MC/tool/PenTextures.h"
#include "MC/tool/VoxelToolHooks.h"
#include "framework/platform/Main.h"

namespace {

void (*g_CommonInit)() = nullptr;

void InitWithDevice() {
    if (g_CommonInit != nullptr) g_CommonInit();
    ReadyCudaDevice();
}

} // namespace

void InstallCudaHooks() {
    VoxelToolHooks::ClearCudaArrays = ClearCudaArrays;
    // A second call stops here; otherwise `g_CommonInit` would become `InitWithDevice` itself and
    // the initialisation would recurse without end.
    if (comms::cMainHooks::OnInit == InitWithDevice) return;
    g_CommonInit = comms::cMainHooks::OnInit;
    comms::cMainHooks::OnInit = InitWithDevice;
}

void ReadyCudaDevice() {
    if (!InstallCudaDevice()) return;
    PenTextureHooks::InitDevice = [] { init_cuda(); };
    PenTextureHooks::AssignPenTexture = AssignPenTexture;
}
