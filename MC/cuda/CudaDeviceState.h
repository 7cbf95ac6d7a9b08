/// What the kernels read besides their arguments: the texel types, the constant-memory
/// parameter block and the textures. The device code defines them; host code writes them only
/// through the runtime (`devrt::CopyToSymbol`, `devrt::BindTexture1D`, `devrt::BindTexture2D`)
/// at the addresses `DeviceSymbols` gives.
#pragma once

#include "MC/cuda/CuRawCell.h"
#include "MC/cuda/CuVectors.h"
#include "framework/platform/cuda/DeviceRuntime.h"

#include <cstdint>

/// Four 16-bit words fetched at once (eight bytes of a record or of the edge flags).
struct Word4 {
    std::uint16_t w[4];
};
/// Four 32-bit words fetched at once.
struct Uint4 {
    std::uint32_t v[4];
};
/// Two 32-bit words: an edge slot and its packed corner pair.
struct Uint2 {
    std::uint32_t a, b;
};

#ifdef __CUDACC__
namespace devrt {
template <>
struct Texel<Word4> {
    using Type = ushort4;
};
template <>
struct Texel<Uint4> {
    using Type = uint4;
};
template <>
struct Texel<Uint2> {
    using Type = uint2;
};
} // namespace devrt
#endif

constexpr int kCuEdgeSlots = 2192;
constexpr int kCuCubes = 512;
/// A record is 185 units of eight bytes; its densities start at unit 2 (word 8).
constexpr int kCuRecordUnits = 185;
constexpr int kCuRecordWords = 740;
/// An edge of a cell's interior, with no code of its own.
constexpr std::uint32_t kCuInnerEdge = 65535;
/// Room for every symmetry copy (eight), not only two.
constexpr int kCuMaxTransforms = 8;

/// The constant-memory block the setters write before a launch.
struct CuConstants {
    CuVec3 spCenter;
    float spRadius;
    CuVec3 spDir;
    float spLength;
    float spDr;
    CuVec3 spT, spB;
    CuVec3 spN1, spDN;
    float spAspect1, spAspectD;
    int spSub;
    float spScreenMatrix[16];
    float spProjCX, spProjCY;
    float ScrToUV1[16], ScrToUV2[16];
    float spPinchDegree;
    CuVec3 spPinchShift;
    float cuTrMat[kCuMaxTransforms][16];
    CuVec3 cuTrNrm[kCuMaxTransforms];
    CuVec3 cuSymmCenter;
    int cuNumMat;
    int EstShX, EstMask, EstimateX, EstimateY, EstimateZ;
};

/// Where the device code keeps its constant block and textures, as the runtime addresses them
/// from host code.
struct CuSymbols {
    CuConstants* cuConst;
    devrt::Texture1D<std::uint32_t> *edgeTex, *triTex, *numVertsTex, *cuEdgesOffsetTex, *cuEdgeTex, *cuUsageTex,
        *cuCellOfsTex;
    devrt::Texture1D<Uint2>* cuVertexPairTex;
    devrt::Texture1D<std::uint16_t>* cuCellsTex;
    devrt::Texture1D<Word4> *cuCellsTex4, *cuEdge8List;
    devrt::Texture1D<Uint4> *cuFace8List, *cuUint4Tex1, *cuUint4Tex2;
    devrt::Texture2D *cuPenTexture, *cuMtlTexture, *cuMaskTexture;
};
/// Defined by the device code.
const CuSymbols& DeviceSymbols();

// The emulated device keeps these in host memory, where tests may read them; on the graphics
// device they are reached through `DeviceSymbols` only.
#ifndef __CUDACC__
extern CuConstants cuConst;
extern devrt::Texture1D<std::uint32_t> edgeTex, triTex, numVertsTex, cuEdgesOffsetTex, cuEdgeTex, cuUsageTex,
    cuCellOfsTex;
extern devrt::Texture1D<Uint2> cuVertexPairTex;
extern devrt::Texture1D<std::uint16_t> cuCellsTex;
extern devrt::Texture1D<Word4> cuCellsTex4, cuEdge8List;
extern devrt::Texture1D<Uint4> cuFace8List, cuUint4Tex1, cuUint4Tex2;
extern devrt::Texture2D cuPenTexture, cuMtlTexture, cuMaskTexture;
#endif
