// The device code of the voxel engine as one unit: the constant block, the textures and the 22
// kernels. nvcc compiles it for the graphics device; the host compiler compiles the same text for
// the emulated device that the tests and the benchmark run on.
#include "MC/cuda/CudaDeviceState.h"

#include <cstring>

MORV_CONSTANT CuConstants cuConst;

MORV_CONSTANT devrt::Texture1D<std::uint32_t> edgeTex;
MORV_CONSTANT devrt::Texture1D<std::uint32_t> triTex;
MORV_CONSTANT devrt::Texture1D<std::uint32_t> numVertsTex;
MORV_CONSTANT devrt::Texture1D<std::uint32_t> cuEdgesOffsetTex;
MORV_CONSTANT devrt::Texture1D<Uint2> cuVertexPairTex;
MORV_CONSTANT devrt::Texture1D<std::uint32_t> cuEdgeTex;
MORV_CONSTANT devrt::Texture1D<std::uint16_t> cuCellsTex;
MORV_CONSTANT devrt::Texture1D<Word4> cuCellsTex4;
MORV_CONSTANT devrt::Texture1D<std::uint32_t> cuUsageTex;
MORV_CONSTANT devrt::Texture1D<std::uint32_t> cuCellOfsTex;
MORV_CONSTANT devrt::Texture1D<Word4> cuEdge8List;
MORV_CONSTANT devrt::Texture1D<Uint4> cuFace8List;
MORV_CONSTANT devrt::Texture1D<Uint4> cuUint4Tex1;
MORV_CONSTANT devrt::Texture1D<Uint4> cuUint4Tex2;
MORV_CONSTANT devrt::Texture2D cuPenTexture;
MORV_CONSTANT devrt::Texture2D cuMtlTexture;
MORV_CONSTANT devrt::Texture2D cuMaskTexture;

const CuSymbols& DeviceSymbols() {
    static const CuSymbols symbols{&cuConst,        &edgeTex,      &triTex,         &numVertsTex,  &cuEdgesOffsetTex,
                                   &cuEdgeTex,      &cuUsageTex,   &cuCellOfsTex,   &cuVertexPairTex, &cuCellsTex,
                                   &cuCellsTex4,    &cuEdge8List,  &cuFace8List,    &cuUint4Tex1,  &cuUint4Tex2,
                                   &cuPenTexture,   &cuMtlTexture, &cuMaskTexture};
    return symbols;
}

#include "MC/cuda/CudaCellKernels.cuh"
#include "MC/cuda/CudaEditKernels.cuh"
#include "MC/cuda/CudaMarchingKernels.cuh"
#include "MC/cuda/CudaSmoothKernels.cuh"
#include "MC/cuda/CudaTransformKernel.cuh"
