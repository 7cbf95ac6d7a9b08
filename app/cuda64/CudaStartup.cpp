#include "app/cuda64/CudaStartup.h"

#include "MC/cuda/CudaCore.h"
#include "MC/cuda/CudaInstall.h"
#include "MC/tool/PenTextures.h"
#include "MC/tool/VoxelToolHooks.h"

void InstallCudaHooks() {
    VoxelToolHooks::ClearCudaArrays = ClearCudaArrays;
    if (!InstallCudaDevice()) return;
    PenTextureHooks::InitDevice = [] { init_cuda(); };
    PenTextureHooks::AssignPenTexture = AssignPenTexture;
}
