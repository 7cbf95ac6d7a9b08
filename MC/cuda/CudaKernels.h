/// The device kernels, one body per thread as the launchers run them: edit and smoothing kernels
/// per grid point, status and hash kernels per cell, the marching-cubes chain, the vertex
/// transform and the estimate. They read the textures and constants of `CudaState.h`.
#pragma once

#include "MC/cuda/CudaState.h"

using devrt::ThreadIndex;

// Edit kernels: thread (x, y) of block (cell, z).
void kApplySphere(const ThreadIndex& t, HostCellRecord* ptr, bool subtract);
void kApplySegment(const ThreadIndex& t, HostCellRecord* ptr, bool subtract);
void kApplyCarve(const ThreadIndex& t, HostCellRecord* ptr, bool subtract);
void kApplyExtrude(const ThreadIndex& t, HostCellRecord* ptr, bool subtract);
void kApplyPinch(const ThreadIndex& t, HostCellRecord* ptr, bool subtract);
void kApplyShift(const ThreadIndex& t, HostCellRecord* ptr, bool subtract);

// Smoothing kernels: the source batch through the textures, `dest` written.
void kSmoothKernel(const ThreadIndex& t, HostCellRecord* dest, float degree, float addValue, float mod);
void kSmoothKernel2X(const ThreadIndex& t, HostCellRecord* dest, float degree, float addValue, float mod);
void kSmoothKernelAM(const ThreadIndex& t, HostCellRecord* dest, float degree, float addValue, float mod, int mode);
void kSmoothKernelAM2X(const ThreadIndex& t, HostCellRecord* dest, float degree, float addValue, float mod, int mode);

// Cell kernels: thread i = 64 bx + tx.
void kCalcStatus(const ThreadIndex& t, HostCellRecord* ptr, int total, std::uint32_t* pState);
void ksetInitHash(const ThreadIndex& t, const HostCellRecord* ptr, std::uint32_t* dest, int num);
void kCopyHeaders(const ThreadIndex& t, HostCellRecord* dest, int num);
void kcuDevEstimate(const ThreadIndex& t, std::uint8_t* dest);

// Marching cubes, in launch order.
void kSimpleEncode(std::uint32_t* dest, const std::uint32_t* srs, int num);
void kcuMCClassify(const ThreadIndex& t, const HostCellRecord* ptr, std::uint8_t* edges, std::uint16_t* faces);
void kcuCalcSummBW(const ThreadIndex& t, const HostCellRecord* ptr, std::uint8_t* edgesB, std::uint16_t* edges,
                   std::uint16_t* faces, int total);
void kcuCalcSpace(const ThreadIndex& t, const HostCellRecord* ptr, const std::uint16_t* faces,
                  const std::uint16_t* edges, std::uint32_t* fResult, std::uint32_t* eResult, int total);
void kSimpleSumm2(const ThreadIndex& t, std::uint32_t* dest1, std::uint32_t* dest2, int num);
void kcuCalcTriangulation(const ThreadIndex& t, const HostCellRecord* ptr, const std::uint32_t* eSpace,
                          const std::uint32_t* fSpace, const std::uint16_t* edges, const std::uint16_t* faces,
                          std::uint16_t* idxTable, float* vertTable, int num);
void kcalcVertsNormals(const ThreadIndex& t, float* buf, int num);

/// The blended symmetric transform of one 72-byte vertex link.
void kcuTransform1(const ThreadIndex& t, std::uint8_t* links, int num);
