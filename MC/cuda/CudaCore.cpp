/*
 * Runs the host side of the voxel work on the graphics device: it allocates device buffers, fills
 * lookup tables, moves cell batches and launches kernels on them. init_cuda must succeed first;
 * then UploadCells fills a batch and sets NumRaw, the Set functions write the constants, a launch
 * changes the cells and cuDownload brings them back. Batch A (cuRawCells) is what the tools edit,
 * and batch B (cuRawCells2) holds a second upload or the intermediate result of smoothing.
 * Launches read cells through textures, so the batch bound last matters as much as the pointer
 * passed.
 */
#include "MC/cuda/CudaCore.h"

#include "MC/cuda/CudaKernels.h"
#include "MC/cuda/CudaState.h"
#include "MC/cuda/CudaTables.h"
#include "framework/platform/cLog.h"

#include <cstring>
#include <new>
#include <vector>

CuRawCell* cuRawCells = nullptr;
CuRawCell* cuRawCells2 = nullptr;
std::uint32_t* cuUsageTable = nullptr;
std::uint32_t* d_cuCellOfsTex = nullptr;
std::uint8_t* cuUsedEdges1 = nullptr;
std::uint16_t* cuUsedEdges2 = nullptr;
std::uint16_t* cuUsedFaces1 = nullptr;
std::uint16_t* cuUsedFaces2 = nullptr;
std::uint32_t *d_edgeTable = nullptr, *d_numVertsTable = nullptr, *d_triTable = nullptr;
std::uint32_t *d_cuEdgesOffsetTable = nullptr, *d_cuEdgeTable = nullptr;
Uint2* d_cuVertexPairTable = nullptr;
// Running total of device bytes: Allocate and AssignPenTexture add to it, ReleaseAll sets it back
// to 0.
std::size_t aspace = 0;
bool isinit = false;
// Number of cells in the latest upload. Both batches share it, and it sizes the launches and the
// download.
int NumRaw = 0;

devrt::ChannelDesc ByteChannelDesc, WordChannelDesc, Word4ChannelDesc, Uint4ChannelDesc, UintChannelDesc,
    FloatChannelDesc;
// Slot 0 is the pen image, 1 the material and 2 the mask, in the order AssignPenTexture uses.
devrt::Array2D* cuPenTexPtr[3] = {nullptr, nullptr, nullptr};

namespace {

using devrt::Status;

// On failure p is left untouched, so a buffer that was not obtained stays null and ReleaseAll can
// follow a partial set-up.
template <class T>
bool Allocate(T*& p, std::size_t bytes) {
    void* raw = nullptr;
    if (devrt::Malloc(&raw, bytes) != Status::Ok) return false;
    p = static_cast<T*>(raw);
    aspace += bytes;
    return true;
}

template <class T>
void Release(T*& p) {
    devrt::Free(p);
    p = nullptr;
}

void ReleaseAll() {
    Release(cuUsedEdges1), Release(cuUsedFaces1), Release(cuUsedEdges2), Release(cuUsedFaces2);
    Release(cuRawCells), Release(cuRawCells2), Release(cuUsageTable), Release(d_cuCellOfsTex);
    Release(d_edgeTable), Release(d_numVertsTable), Release(d_triTable);
    Release(d_cuEdgesOffsetTable), Release(d_cuVertexPairTable), Release(d_cuEdgeTable);
    aspace = 0;
}

// The chain stops at the first failure and leaves the clean-up to init_cuda. The table sizes
// follow from 256 cases: 1024 bytes is one 32-bit word per case, 16384 is sixteen words, and 32768
// is sixteen pairs of words.
bool AllocateBuffers() {
    return Allocate(cuUsedEdges1, kCuEdgesBytes) && Allocate(cuUsedFaces1, kCuFacesBytes) &&
           Allocate(cuUsedEdges2, kCuEdgesBytes) && Allocate(cuUsedFaces2, kCuFacesBytes) &&
           Allocate(cuRawCells, kCuBatchBytes) && Allocate(cuRawCells2, kCuBatchBytes) &&
           Allocate(cuUsageTable, kCuUsageBytes) && Allocate(d_cuCellOfsTex, kCuHashBytes) &&
           Allocate(d_edgeTable, 1024) && Allocate(d_numVertsTable, 1024) && Allocate(d_triTable, 16384) &&
           Allocate(d_cuEdgesOffsetTable, 32768) && Allocate(d_cuVertexPairTable, 32768) &&
           Allocate(d_cuEdgeTable, 16384);
}

bool FillTables() {
    const CuSymbols& sym = DeviceSymbols();
    // Fields are bits per channel, number of channels and whether they are floats. BindCells and
    // BuildHash use these descriptions too, so they depend on this function having run.
    ByteChannelDesc = {8, 1, false};
    WordChannelDesc = {16, 1, false};
    Word4ChannelDesc = {16, 4, false};
    Uint4ChannelDesc = {32, 4, false};
    UintChannelDesc = {32, 1, false};
    FloatChannelDesc = {32, 1, true};
    std::vector<std::uint32_t> edges(256), numVerts(256), tri(256 * 16), slots(256 * 16), edgeCodes(3 * 729);
    std::vector<Uint2> pairs(256 * 16);
    BuildStandardTables(edges.data(), numVerts.data(), tri.data());
    BuildCaseTables(slots.data(), pairs.data());
    BuildEdgeTable(edgeCodes.data());
    const bool copied = devrt::CopyToDevice(d_edgeTable, edges.data(), 1024) == Status::Ok &&
                        devrt::CopyToDevice(d_numVertsTable, numVerts.data(), 1024) == Status::Ok &&
                        devrt::CopyToDevice(d_triTable, tri.data(), 16384) == Status::Ok &&
                        devrt::CopyToDevice(d_cuEdgesOffsetTable, slots.data(), 16384) == Status::Ok &&
                        devrt::CopyToDevice(d_cuVertexPairTable, pairs.data(), 32768) == Status::Ok &&
                        devrt::CopyToDevice(d_cuEdgeTable, edgeCodes.data(), 3 * 729 * 4) == Status::Ok;
    if (!copied) return false;
    const devrt::ChannelDesc pairs2{32, 2, false};
    // The cell hash and the usage table are bound here before they have contents; BuildHash and
    // CalcCellsStatus fill them later.
    return BindTexture(sym.edgeTex, d_edgeTable, 1024, UintChannelDesc) &&
           BindTexture(sym.triTex, d_triTable, 16384, UintChannelDesc) &&
           BindTexture(sym.numVertsTex, d_numVertsTable, 1024, UintChannelDesc) &&
           BindTexture(sym.cuCellOfsTex, d_cuCellOfsTex, kCuHashBytes, UintChannelDesc) &&
           BindTexture(sym.cuUsageTex, cuUsageTable, kCuUsageBytes, UintChannelDesc) &&
           BindTexture(sym.cuEdgesOffsetTex, d_cuEdgesOffsetTable, 16384, UintChannelDesc) &&
           BindTexture(sym.cuVertexPairTex, d_cuVertexPairTable, 32768, pairs2) &&
           BindTexture(sym.cuEdgeTex, d_cuEdgeTable, 3 * 729 * 4, UintChannelDesc);
}

// Gives the kernels two views of one batch, as single 16-bit words and as units of four. Both must
// move together, or kernels using different views would read different batches.
bool BindCells(const CuRawCell* batch) {
    const CuSymbols& sym = DeviceSymbols();
    return BindTexture(sym.cuCellsTex, batch, kCuBatchBytes, WordChannelDesc) &&
           BindTexture(sym.cuCellsTex4, batch, kCuBatchBytes, Word4ChannelDesc);
}

// Grid-point launch over the batch: blocks (9, 9), grid (cells, 9).
template <class... P, class... A>
bool GridPointLaunch(void (*kernel)(P...), A... args) {
    // This gives one thread per grid point: 10 cells make 90 blocks of 81 threads, which is 7290
    // or 10 * 729.
    return devrt::Launch({NumRaw, 9}, {9, 9}, kernel, args...) == Status::Ok;
}

bool BuildHash(CuRawCell* batch) {
    // The kernel writes only the slots of cells that exist, so entries of an earlier batch would
    // survive without this clearing.
    if (devrt::Memset(d_cuCellOfsTex, 0, kCuHashBytes) != Status::Ok) return false;
    const bool ok = CellLaunch(NumRaw, setInitHash, batch, d_cuCellOfsTex, NumRaw);
    // The texture is bound again even after a failed launch; ok is tested last so that it cannot
    // skip the binding.
    return BindTexture(DeviceSymbols().cuCellOfsTex, d_cuCellOfsTex, kCuHashBytes, UintChannelDesc) && ok;
}

// Both parameters must deduce the same T, so a value of the wrong type fails to compile instead of
// writing the wrong number of bytes.
template <class T>
void SetConstant(const T& field, const T& value) {
    WriteConstant(&field, &value, sizeof(T));
}

void SetMatrix(const float (&field)[16], const float* m) { WriteConstant(field, m, 16 * sizeof(float)); }

// The constant block's host-side name, which serves only to address its fields.
const CuConstants& Block() { return *DeviceSymbols().cuConst; }

} // namespace

// Turns the field's address into a byte offset within the constant block, so field must point into
// Block(). A field 12 bytes after the block's start is written at offset 12 of the device symbol.
bool WriteConstant(const void* field, const void* value, std::size_t bytes) {
    CuConstants* block = DeviceSymbols().cuConst;
    const std::size_t offset = std::size_t(static_cast<const char*>(field) - reinterpret_cast<const char*>(block));
    return devrt::CopyToSymbol(block, offset, value, bytes) == Status::Ok;
}

// Repeated calls return at once. A missing device is reported only by the result, while a failed
// set-up also logs a warning. Since isinit is set last, a failed attempt can be repeated.
bool init_cuda() {
    if (isinit) return true;
    if (!devrt::DevicePresent()) return false;
    // Buffers come first because FillTables copies into them and binds them.
    if (!AllocateBuffers() || !FillTables()) {
        ReleaseAll();
        ReportDeviceFailure("set-up");
        return false;
    }
    delete[] cuHostRawCells;
    cuHostRawCells = new (std::nothrow) HostCellRecord[kHostCellCapacity];
    if (cuHostRawCells == nullptr) {
        ReleaseAll();
        ReportDeviceFailure("set-up");
        return false;
    }
    isinit = true;
    return true;
}

void exit_cuda() {
    if (!isinit) return;
    ReleaseAll();
    delete[] cuHostRawCells;
    cuHostRawCells = nullptr;
    // A later set-up makes the buffers again instead of using the freed ones.
    isinit = false;
}

HostCellRecord* GetHostCells() { return cuHostRawCells; }

// The count is clamped to the staging array, so -5 becomes 0. The uploaded batch is left bound:
// after uploading B, reBindTexture is needed before kernels read A again. Uploading B with another
// count also changes how many cells of A later launches cover.
bool UploadCells(int count, bool second) {
    NumRaw = std::clamp(count, 0, kHostCellCapacity);
    CuRawCell* batch = second ? cuRawCells2 : cuRawCells;
    const bool ok = devrt::CopyToDevice(batch, cuHostRawCells, std::size_t(NumRaw) * sizeof(CuRawCell)) == Status::Ok;
    return BindCells(batch) && ok;
}

// Overwrites the staging array that UploadCells read from, for the first NumRaw cells.
bool cuDownload(bool second) {
    const CuRawCell* batch = second ? cuRawCells2 : cuRawCells;
    return devrt::CopyToHost(cuHostRawCells, batch, std::size_t(NumRaw) * sizeof(CuRawCell)) == Status::Ok;
}

void reBindTexture() { BindCells(cuRawCells); }

// Hashes the cells of batch B, so B must have been uploaded before; the cell textures keep their
// binding.
bool SetupHashRef() { return BuildHash(cuRawCells2); }

bool CalcCellsStatus() {
    // Clears one 32-bit flag per cell, rounded up to groups of four: 5 cells clear 32 bytes, or 8
    // flags.
    if (devrt::Memset(cuUsageTable, 0, std::size_t((NumRaw + 3) / 4) * 16) != Status::Ok) return false;
    if (!BindCells(cuRawCells)) return false;
    return CellLaunch(NumRaw, CalcStatus, cuRawCells, NumRaw, cuUsageTable);
}

// The source is whichever batch is bound and the target is A, so B has to be bound for its headers
// to reach A.
bool cuCopyHeaders() { return CellLaunch(NumRaw, kCopyHeaders, cuRawCells, NumRaw); }

void AssignPenTexture(const float* pixels, int width, int height, int which) {
    // Bad arguments return before anything is touched, so the slot keeps its present image.
    if (which < 0 || which > 2 || pixels == nullptr || width < 1 || height < 1) return;
    const CuSymbols& sym = DeviceSymbols();
    devrt::Texture2D* textures[3] = {sym.cuPenTexture, sym.cuMtlTexture, sym.cuMaskTexture};
    // Unbound before it is freed, so the texture never refers to a released array.
    devrt::BindTexture2D(textures[which], nullptr);
    devrt::FreeArray(cuPenTexPtr[which]);
    cuPenTexPtr[which] = nullptr;
    devrt::Array2D* array = nullptr;
    if (devrt::MallocArray(&array, width, height) != Status::Ok) return;
    // A slot whose image did not arrive stays unbound: the kernels then read zeros, never an old image.
    if (devrt::CopyToArray(array, pixels) != Status::Ok || devrt::BindTexture2D(textures[which], array) != Status::Ok) {
        devrt::BindTexture2D(textures[which], nullptr);
        devrt::FreeArray(array);
        return;
    }
    cuPenTexPtr[which] = array;
    aspace += std::size_t(width) * std::size_t(height) * sizeof(float);
}

void SetSphereParams(float x, float y, float z, float r) {
    SetConstant(Block().spCenter, Vec3(x, y, z));
    SetConstant(Block().spRadius, r);
}

// The second radius is stored as a difference: radii 4 and 10 become spRadius 4 and spDr 6. Centre
// and radius are the same constants SetSphereParams writes, so the later call wins.
void SetSegParams(float x, float y, float z, float r1, float dx, float dy, float dz, float length, float r2) {
    SetConstant(Block().spCenter, Vec3(x, y, z));
    SetConstant(Block().spRadius, r1);
    SetConstant(Block().spDir, Vec3(dx, dy, dz));
    SetConstant(Block().spLength, length);
    SetConstant(Block().spDr, r2 - r1);
}

// Stored as the first normal and the change towards the second, like the radii of SetSegParams.
void SetSegNormals(float x1, float y1, float z1, float x2, float y2, float z2) {
    SetConstant(Block().spN1, Vec3(x1, y1, z1));
    SetConstant(Block().spDN, Vec3(x2 - x1, y2 - y1, z2 - z1));
}

void SetSegTB(float tx, float ty, float tz, float bx, float by, float bz) {
    SetConstant(Block().spT, Vec3(tx, ty, tz));
    SetConstant(Block().spB, Vec3(bx, by, bz));
}

void SetSegAspect(float a1, float a2) {
    SetConstant(Block().spAspect1, a1);
    SetConstant(Block().spAspectD, a2 - a1);
}

void SetSegOpt(bool subtract, bool doubleSided, bool material, bool mask) {
    // Bit 0 is subtract, bit 1 is set when the segment is not double-sided, bit 2 is material and
    // bit 3 is mask. Subtracting single-sided with a mask gives 1 + 2 + 8 = 11.
    SetConstant(Block().spSub, int(subtract) + (doubleSided ? 0 : 2) + 4 * int(material) + 8 * int(mask));
}

void SetPinchParams(float mx, float my, float mz, float degree) {
    SetConstant(Block().spPinchShift, Vec3(mx, my, mz) * 0.5f);
    // The sign is flipped before clamping: 0.3 is stored as -0.3, and -2 as 1.
    SetConstant(Block().spPinchDegree, std::clamp(-degree, -1.f, 1.f));
}

void SetScreenMatrix(const float* m, float width, float height) {
    SetMatrix(Block().spScreenMatrix, m);
    SetConstant(Block().spProjCX, width / 2);
    SetConstant(Block().spProjCY, height / 2);
}

void SetScMatrices(const float* a, const float* b) {
    SetMatrix(Block().ScrToUV1, a);
    SetMatrix(Block().ScrToUV2, b);
}

// The name passed on is the kernel, not this function: only an overload returning void fits
// GridPointLaunch's parameter. These launches work on batch A and bind nothing themselves, so the
// cell textures must already be set.
bool ApplySphere(bool sub) { return GridPointLaunch(ApplySphere, cuRawCells, sub); }
bool CreateSphere(bool sub) { return ApplySphere(sub); }
bool ApplySegment(bool sub) { return GridPointLaunch(ApplySegment, cuRawCells, sub); }
bool CreateSegment(bool sub) { return ApplySegment(sub); }
bool ApplyCarve(bool sub) { return GridPointLaunch(ApplyCarve, cuRawCells, sub); }
bool ApplyExtrusion(bool sub) { return GridPointLaunch(ApplyExtrude, cuRawCells, sub); }
bool ApplyPinch(bool sub) { return GridPointLaunch(ApplyPinch, cuRawCells, sub); }
bool ApplyShift(bool sub) { return GridPointLaunch(ApplyShift, cuRawCells, sub); }

bool cuSmoothCells(float degree, float add, int mode) {
    // B becomes a full copy of A, headers included, since it serves as the source of the second
    // pass. Both batches then list the same cells in the same order, so the hash built from B
    // holds for either.
    if (devrt::CopyOnDevice(cuRawCells, cuRawCells2, std::size_t(NumRaw) * sizeof(CuRawCell)) != Status::Ok) return false;
    if (!BuildHash(cuRawCells2)) return false;
    const float sharpness = add == 0 ? 3.f : 1.f;
    // Pass 1 reads A and writes B; pass 2 reads B and writes A.
    if (!BindCells(cuRawCells)) return false;
    bool ok = true;
    // Only this pass receives add; the second one gets 0, so the offset is not applied twice.
    if (mode != 0) {
        ok = GridPointLaunch(SmoothKernelAM2X, cuRawCells2, degree, add, sharpness, mode);
    } else if (add != 0) {
        ok = GridPointLaunch(SmoothKernel, cuRawCells2, degree, add, 1.f);
    } else if (degree > 0.5f) {
        ok = GridPointLaunch(SmoothKernel2X, cuRawCells2, degree, 0.f, 3.f);
    } else {
        // With no first pass the second reads the upload, which batch B still holds.
        degree *= 2;
    }
    // If the first pass failed, the second is skipped and A still holds its densities from before
    // the call.
    ok = ok && BindCells(cuRawCells2);
    if (ok) {
        ok = mode != 0 ? GridPointLaunch(SmoothKernelAM, cuRawCells, degree, 0.f, sharpness, mode)
                       : GridPointLaunch(SmoothKernel, cuRawCells, degree, 0.f, 3.f);
    }
    // A is bound again on success and failure alike, because later launches expect to read it.
    return BindCells(cuRawCells) && ok;
}

// The argument completes the phrase "failed at", as "set-up" does. This only logs; falling back to
// the processor is left to the caller.
void ReportDeviceFailure(const char* what) {
    comms::cLog::Warning("The graphics device failed at %s; the processor does this work instead.", what);
}
