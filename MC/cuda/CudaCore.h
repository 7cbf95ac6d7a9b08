/// The host side of the device path: set-up of the buffers and tables, batch transfers, the cell
/// hash and status passes, the pen images, the constant-memory setters and the kernel launchers.
/// Every call that can fail returns false and leaves the device state usable for the next batch.
#pragma once

#include "MC/surface/OutTrangles.h"
#include "MC/volume/HostCells.h"

/// Allocates and fills every buffer and table once; true when the device is ready. Without a
/// device, or when an allocation fails (everything allocated so far is freed again), false.
bool init_cuda();
/// Frees the work buffers, the tables and the host staging buffer; `isinit` stays set.
void exit_cuda();
/// Empties the four triangulation output arrays.
void ClearCudaArrays();
/// The staging buffer of the batch records.
HostCellRecord* GetHostCells();

/// Copies `count` staged records to batch B (`second`) or A and binds the cell textures to it.
bool UploadCells(int count, bool second);
/// Copies the batch's records from B (`second`) or A back into the staging buffer.
bool cuDownload(bool second);
/// Binds the cell textures to batch A.
void reBindTexture();
/// Builds the cell hash over batch B and binds it.
bool SetupHashRef();
/// Status bits, uniform values and surface flags of batch A.
bool CalcCellsStatus();
/// Copies the record headers of the bound batch into batch A.
bool cuCopyHeaders();
/// Uploads a width x height float image into slot `which` (0 pen, 1 material, 2 mask).
void AssignPenTexture(const float* pixels, int width, int height, int which);

// Constant-memory setters.
void SetSphereParams(float x, float y, float z, float r);
void SetSegParams(float x, float y, float z, float r1, float dx, float dy, float dz, float length, float r2);
void SetSegNormals(float x1, float y1, float z1, float x2, float y2, float z2);
void SetSegTB(float tx, float ty, float tz, float bx, float by, float bz);
void SetSegAspect(float a1, float a2);
void SetSegOpt(bool subtract, bool doubleSided, bool material, bool mask);
void SetPinchParams(float mx, float my, float mz, float degree);
void SetScreenMatrix(const float* m, float width, float height);
void SetScMatrices(const float* a, const float* b);

// Launchers of the edit kernels (on batch A) and of the smoothing passes.
bool ApplySphere(bool sub);
bool CreateSphere(bool sub);
bool ApplySegment(bool sub);
bool CreateSegment(bool sub);
bool ApplyCarve(bool sub);
bool ApplyExtrusion(bool sub);
bool ApplyPinch(bool sub);
bool ApplyShift(bool sub);
bool cuSmoothCells(float degree, float add, int mode);

/// Marching cubes over batch A after `CalcCellsStatus`; null when a device call failed or the
/// output would not fit its buffer.
OutTrangles* cuTriangulate();
/// Blends `count` 72-byte vertex links towards their `numMat` symmetric images (up to eight);
/// false when the device failed, the links then being unchanged.
bool TransformVSet(void* links, int count, int numMat, const void* matrices, const void* normals,
                   const float* center);

/// Logs one line that the device failed at `what` and the processor takes the work over.
void ReportDeviceFailure(const char* what);
