/// The 22 device kernels of the voxel engine, as the launchers name them: edit and smoothing
/// kernels per grid point, status and hash kernels per cell, the marching-cubes chain, the vertex
/// transform and the estimate. One source (`CudaDeviceCode.cu`) defines them for the graphics
/// device and for its emulation; each reads its thread through `devrt::ThisThread`.
#pragma once

#include "MC/cuda/CuRawCell.h"
#include "framework/platform/cuda/DeviceCode.h"

#include <cstdint>

// Edit kernels: thread (x, y) of block (cell, z).
MORV_GLOBAL void ApplySphere(CuRawCell* Ptr, bool Subtract);
MORV_GLOBAL void ApplySegment(CuRawCell* Ptr, bool Subtract);
MORV_GLOBAL void ApplyCarve(CuRawCell* Ptr, bool Subtract);
MORV_GLOBAL void ApplyExtrude(CuRawCell* Ptr, bool Subtract);
MORV_GLOBAL void ApplyPinch(CuRawCell* Ptr, bool Subtract);
MORV_GLOBAL void ApplyShift(CuRawCell* Ptr, bool Subtract);

// Smoothing kernels: the source batch through the textures, `Dest` written.
MORV_GLOBAL void SmoothKernel(CuRawCell* Dest, float Degree, float AddValue, float mod);
MORV_GLOBAL void SmoothKernel2X(CuRawCell* Dest, float Degree, float AddValue, float mod);
MORV_GLOBAL void SmoothKernelAM(CuRawCell* Dest, float Degree, float AddValue, float mod, int mode);
MORV_GLOBAL void SmoothKernelAM2X(CuRawCell* Dest, float Degree, float AddValue, float mod, int mode);

// Cell kernels: thread i = 64 bx + tx.
MORV_GLOBAL void CalcStatus(CuRawCell* Ptr, int Total, std::uint32_t* pState);
MORV_GLOBAL void setInitHash(CuRawCell* Ptr, std::uint32_t* Dest, int Num);
MORV_GLOBAL void kCopyHeaders(CuRawCell* Dest, int Num);
/// Registered with the runtime; no operation launches it.
MORV_GLOBAL void cuDevEstimate(std::uint8_t* dest);

// Marching cubes, in launch order.
MORV_GLOBAL void SimpleEncode(std::uint32_t* Dest, std::uint32_t* Srs, int Num);
MORV_GLOBAL void cuMCClassify(CuRawCell* Ptr, std::uint8_t* Edges, std::uint16_t* Faces);
MORV_GLOBAL void cuCalcSummBW(CuRawCell* Ptr, std::uint8_t* EdgesB, std::uint16_t* Edges, std::uint16_t* Faces,
                              int Total);
MORV_GLOBAL void cuCalcSpace(CuRawCell* Ptr, std::uint16_t* Faces, std::uint16_t* Edges, std::uint32_t* FResult,
                             std::uint32_t* EResult, int Total);
MORV_GLOBAL void SimpleSumm2(std::uint32_t* Dest1, std::uint32_t* Dest2, int Num);
MORV_GLOBAL void cuCalcTriangulation(CuRawCell* Ptr, std::uint32_t* ESpace, std::uint32_t* FSpace,
                                     std::uint16_t* Edges, std::uint16_t* Faces, std::uint16_t* IdxTable,
                                     float* VertTable, int Num);
MORV_GLOBAL void calcVertsNormals(float* buf, int Num);

/// The blended symmetric transform of 72-byte vertex links.
MORV_GLOBAL void cuTransform1(std::uint8_t* links, int num);
