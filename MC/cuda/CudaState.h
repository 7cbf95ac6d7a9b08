/// The device state of the voxel engine's kernels: the buffers allocated once by `init_cuda`,
/// the textures bound over them, the constant-memory parameter block and the batch size. The
/// host code writes it; the kernels read it while they run.
#pragma once

#include "MC/volume/HostCells.h"
#include "framework/core/cVec3.h"
#include "framework/platform/cuda/DeviceRuntime.h"

#include <cstddef>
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

/// A texel format as the textures are described to the runtime.
struct ChannelDesc {
    int Bits = 0, Channels = 0;
    bool Float = false;
};

/// Buffer sizes in bytes.
constexpr std::size_t kCuBatchBytes = std::size_t(kHostCellCapacity) * sizeof(HostCellRecord);  // 6,062,080
constexpr std::size_t kCuUsageBytes = 16400;
constexpr std::size_t kCuHashBytes = 32 * 32 * 32 * 4;
constexpr std::size_t kCuEdgesBytes = std::size_t(kHostCellCapacity) * 2192 * 2;  // 17,956,864
constexpr std::size_t kCuFacesBytes = std::size_t(kHostCellCapacity) * 512 * 2;   // 4,194,304
constexpr int kCuEdgeSlots = 2192;
constexpr int kCuCubes = 512;
/// A record is 185 units of eight bytes; its densities start at unit 2 (word 8).
constexpr int kCuRecordUnits = 185;
constexpr int kCuRecordWords = 740;
/// An edge of a cell's interior, with no code of its own.
constexpr std::uint32_t kCuInnerEdge = 65535;

/// The constant-memory block the setters write before a launch.
struct CuConstants {
    comms::cVec3 spCenter;
    float spRadius = 0;
    comms::cVec3 spDir;
    float spLength = 0;
    float spDr = 0;
    comms::cVec3 spT, spB;
    comms::cVec3 spN1, spDN;
    float spAspect1 = 0, spAspectD = 0;
    int spSub = 0;
    float spScreenMatrix[16] = {};
    float spProjCX = 0, spProjCY = 0;
    float ScrToUV1[16] = {}, ScrToUV2[16] = {};
    float spPinchDegree = 0;
    comms::cVec3 spPinchShift;
    /// Room for every symmetry copy (eight), not only two.
    float cuTrMat[8][16] = {};
    comms::cVec3 cuTrNrm[8];
    comms::cVec3 cuSymmCenter;
    int cuNumMat = 0;
    int EstShX = 0, EstMask = 0, EstimateX = 0, EstimateY = 0, EstimateZ = 0;
};
constexpr int kCuMaxTransforms = 8;

extern CuConstants cuConst;

// Device buffers.
extern HostCellRecord* cuRawCells;
extern HostCellRecord* cuRawCells2;
extern std::uint32_t* cuUsageTable;
extern std::uint32_t* d_cuCellOfsTex;
extern std::uint8_t* cuUsedEdges1;
extern std::uint16_t* cuUsedEdges2;
extern std::uint16_t* cuUsedFaces1;
extern std::uint16_t* cuUsedFaces2;
extern std::uint32_t *d_edgeTable, *d_numVertsTable, *d_triTable;
extern std::uint32_t *d_cuEdgesOffsetTable, *d_cuEdgeTable;
extern Uint2* d_cuVertexPairTable;
/// Device bytes allocated so far.
extern std::size_t aspace;
extern bool isinit;
/// Cells of the current batch.
extern int NumRaw;

// Textures.
extern devrt::Texture1D<std::uint32_t> edgeTex, triTex, numVertsTex, cuEdgesOffsetTex, cuEdgeTex, cuUsageTex,
    cuCellOfsTex;
extern devrt::Texture1D<Uint2> cuVertexPairTex;
extern devrt::Texture1D<std::uint16_t> cuCellsTex;
extern devrt::Texture1D<Word4> cuCellsTex4, cuEdge8List;
extern devrt::Texture1D<Uint4> cuFace8List, cuUint4Tex1, cuUint4Tex2;
extern devrt::Texture2D cuPenTexture, cuMtlTexture, cuMaskTexture;

extern ChannelDesc ByteChannelDesc, WordChannelDesc, Word4ChannelDesc, Uint4ChannelDesc, UintChannelDesc,
    FloatChannelDesc;
/// The pen (0), material (1) and mask (2) images bound to the three 2-D textures.
extern float* cuPenTexPtr[3];
