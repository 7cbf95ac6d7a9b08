#include "MC/cuda/CudaCore.h"

#include "MC/cuda/CudaKernels.h"
#include "MC/cuda/CudaTables.h"
#include "framework/platform/cLog.h"

#include <cstring>
#include <new>
#include <vector>

CuConstants cuConst;
HostCellRecord* cuRawCells = nullptr;
HostCellRecord* cuRawCells2 = nullptr;
std::uint32_t* cuUsageTable = nullptr;
std::uint32_t* d_cuCellOfsTex = nullptr;
std::uint8_t* cuUsedEdges1 = nullptr;
std::uint16_t* cuUsedEdges2 = nullptr;
std::uint16_t* cuUsedFaces1 = nullptr;
std::uint16_t* cuUsedFaces2 = nullptr;
std::uint32_t *d_edgeTable = nullptr, *d_numVertsTable = nullptr, *d_triTable = nullptr;
std::uint32_t *d_cuEdgesOffsetTable = nullptr, *d_cuEdgeTable = nullptr;
Uint2* d_cuVertexPairTable = nullptr;
std::size_t aspace = 0;
bool isinit = false;
int NumRaw = 0;

devrt::Texture1D<std::uint32_t> edgeTex, triTex, numVertsTex, cuEdgesOffsetTex, cuEdgeTex, cuUsageTex, cuCellOfsTex;
devrt::Texture1D<Uint2> cuVertexPairTex;
devrt::Texture1D<std::uint16_t> cuCellsTex;
devrt::Texture1D<Word4> cuCellsTex4, cuEdge8List;
devrt::Texture1D<Uint4> cuFace8List, cuUint4Tex1, cuUint4Tex2;
devrt::Texture2D cuPenTexture, cuMtlTexture, cuMaskTexture;
ChannelDesc ByteChannelDesc, WordChannelDesc, Word4ChannelDesc, Uint4ChannelDesc, UintChannelDesc, FloatChannelDesc;
float* cuPenTexPtr[3] = {nullptr, nullptr, nullptr};

namespace {

using devrt::Status;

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
    edgeTex.Bind(d_edgeTable, 1024);
    triTex.Bind(d_triTable, 16384);
    numVertsTex.Bind(d_numVertsTable, 1024);
    cuCellOfsTex.Bind(d_cuCellOfsTex, kCuHashBytes);
    cuUsageTex.Bind(cuUsageTable, kCuUsageBytes);
    cuEdgesOffsetTex.Bind(d_cuEdgesOffsetTable, 16384);
    cuVertexPairTex.Bind(d_cuVertexPairTable, 32768);
    cuEdgeTex.Bind(d_cuEdgeTable, 3 * 729 * 4);
    return true;
}

void BindCells(const HostCellRecord* batch) {
    cuCellsTex.Bind(batch, kCuBatchBytes);
    cuCellsTex4.Bind(batch, kCuBatchBytes);
}

// Grid-point launch over the batch: blocks (9, 9), grid (cells, 9).
template <class Body>
bool GridPointLaunch(Body body) {
    return devrt::Launch({NumRaw, 9}, {9, 9}, body) == Status::Ok;
}

template <class Body>
bool CellLaunch(int count, Body body) {
    return devrt::Launch({(count + 63) / 64, 1}, {64, 1}, body) == Status::Ok;
}

bool BuildHash(const HostCellRecord* batch) {
    if (devrt::Memset(d_cuCellOfsTex, 0, kCuHashBytes) != Status::Ok) return false;
    const bool ok = CellLaunch(NumRaw, [batch](const ThreadIndex& t) { ksetInitHash(t, batch, d_cuCellOfsTex, NumRaw); });
    cuCellOfsTex.Bind(d_cuCellOfsTex, kCuHashBytes);
    return ok;
}

template <class T>
void SetConstant(T& field, const T& value) {
    devrt::CopyToSymbol(&field, &value, sizeof(T));
}

void SetMatrix(float* field, const float* m) { devrt::CopyToSymbol(field, m, 16 * sizeof(float)); }

} // namespace

bool init_cuda() {
    if (isinit) return true;
    if (!devrt::DevicePresent()) return false;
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

bool UploadCells(int count, bool second) {
    NumRaw = std::clamp(count, 0, kHostCellCapacity);
    HostCellRecord* batch = second ? cuRawCells2 : cuRawCells;
    const bool ok = devrt::CopyToDevice(batch, cuHostRawCells, std::size_t(NumRaw) * sizeof(HostCellRecord)) == Status::Ok;
    BindCells(batch);
    return ok;
}

bool cuDownload(bool second) {
    const HostCellRecord* batch = second ? cuRawCells2 : cuRawCells;
    return devrt::CopyToHost(cuHostRawCells, batch, std::size_t(NumRaw) * sizeof(HostCellRecord)) == Status::Ok;
}

void reBindTexture() { BindCells(cuRawCells); }

bool SetupHashRef() { return BuildHash(cuRawCells2); }

bool CalcCellsStatus() {
    if (devrt::Memset(cuUsageTable, 0, std::size_t((NumRaw + 3) / 4) * 16) != Status::Ok) return false;
    BindCells(cuRawCells);
    return CellLaunch(NumRaw, [](const ThreadIndex& t) { kCalcStatus(t, cuRawCells, NumRaw, cuUsageTable); });
}

bool cuCopyHeaders() {
    return CellLaunch(NumRaw, [](const ThreadIndex& t) { kCopyHeaders(t, cuRawCells, NumRaw); });
}

void AssignPenTexture(const float* pixels, int width, int height, int which) {
    if (which < 0 || which > 2 || pixels == nullptr || width < 1 || height < 1) return;
    devrt::Texture2D* textures[3] = {&cuPenTexture, &cuMtlTexture, &cuMaskTexture};
    devrt::Texture2D& tex = *textures[which];
    tex = devrt::Texture2D();
    Release(cuPenTexPtr[which]);
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * sizeof(float);
    if (!Allocate(cuPenTexPtr[which], bytes)) return;
    if (devrt::CopyToDevice(cuPenTexPtr[which], pixels, bytes) != Status::Ok) return;
    tex.Data = cuPenTexPtr[which];
    tex.Width = width;
    tex.Height = height;
}

void SetSphereParams(float x, float y, float z, float r) {
    SetConstant(cuConst.spCenter, comms::cVec3(x, y, z));
    SetConstant(cuConst.spRadius, r);
}

void SetSegParams(float x, float y, float z, float r1, float dx, float dy, float dz, float length, float r2) {
    SetConstant(cuConst.spCenter, comms::cVec3(x, y, z));
    SetConstant(cuConst.spRadius, r1);
    SetConstant(cuConst.spDir, comms::cVec3(dx, dy, dz));
    SetConstant(cuConst.spLength, length);
    SetConstant(cuConst.spDr, r2 - r1);
}

void SetSegNormals(float x1, float y1, float z1, float x2, float y2, float z2) {
    SetConstant(cuConst.spN1, comms::cVec3(x1, y1, z1));
    SetConstant(cuConst.spDN, comms::cVec3(x2 - x1, y2 - y1, z2 - z1));
}

void SetSegTB(float tx, float ty, float tz, float bx, float by, float bz) {
    SetConstant(cuConst.spT, comms::cVec3(tx, ty, tz));
    SetConstant(cuConst.spB, comms::cVec3(bx, by, bz));
}

void SetSegAspect(float a1, float a2) {
    SetConstant(cuConst.spAspect1, a1);
    SetConstant(cuConst.spAspectD, a2 - a1);
}

void SetSegOpt(bool subtract, bool doubleSided, bool material, bool mask) {
    SetConstant(cuConst.spSub, int(subtract) + (doubleSided ? 0 : 2) + 4 * int(material) + 8 * int(mask));
}

void SetPinchParams(float mx, float my, float mz, float degree) {
    SetConstant(cuConst.spPinchShift, comms::cVec3(mx, my, mz) * 0.5f);
    SetConstant(cuConst.spPinchDegree, std::clamp(-degree, -1.f, 1.f));
}

void SetScreenMatrix(const float* m, float width, float height) {
    SetMatrix(cuConst.spScreenMatrix, m);
    SetConstant(cuConst.spProjCX, width / 2);
    SetConstant(cuConst.spProjCY, height / 2);
}

void SetScMatrices(const float* a, const float* b) {
    SetMatrix(cuConst.ScrToUV1, a);
    SetMatrix(cuConst.ScrToUV2, b);
}

bool ApplySphere(bool sub) {
    return GridPointLaunch([sub](const ThreadIndex& t) { kApplySphere(t, cuRawCells, sub); });
}
bool CreateSphere(bool sub) { return ApplySphere(sub); }
bool ApplySegment(bool sub) {
    return GridPointLaunch([sub](const ThreadIndex& t) { kApplySegment(t, cuRawCells, sub); });
}
bool CreateSegment(bool sub) { return ApplySegment(sub); }
bool ApplyCarve(bool sub) {
    return GridPointLaunch([sub](const ThreadIndex& t) { kApplyCarve(t, cuRawCells, sub); });
}
bool ApplyExtrusion(bool sub) {
    return GridPointLaunch([sub](const ThreadIndex& t) { kApplyExtrude(t, cuRawCells, sub); });
}
bool ApplyPinch(bool sub) {
    return GridPointLaunch([sub](const ThreadIndex& t) { kApplyPinch(t, cuRawCells, sub); });
}
bool ApplyShift(bool sub) {
    return GridPointLaunch([sub](const ThreadIndex& t) { kApplyShift(t, cuRawCells, sub); });
}

bool cuSmoothCells(float degree, float add, int mode) {
    if (devrt::CopyOnDevice(cuRawCells, cuRawCells2, std::size_t(NumRaw) * sizeof(HostCellRecord)) != Status::Ok) return false;
    if (!BuildHash(cuRawCells2)) return false;
    const float sharpness = add == 0 ? 3.f : 1.f;
    // Pass 1 reads A and writes B; pass 2 reads B and writes A.
    bool ok = true;
    BindCells(cuRawCells);
    if (mode != 0) {
        ok = GridPointLaunch([&](const ThreadIndex& t) { kSmoothKernelAM2X(t, cuRawCells2, degree, add, sharpness, mode); });
    } else if (add != 0) {
        ok = GridPointLaunch([&](const ThreadIndex& t) { kSmoothKernel(t, cuRawCells2, degree, add, 1); });
    } else if (degree > 0.5f) {
        ok = GridPointLaunch([&](const ThreadIndex& t) { kSmoothKernel2X(t, cuRawCells2, degree, 0, 3); });
    } else {
        // With no first pass the second reads the upload, which batch B still holds.
        degree *= 2;
    }
    BindCells(cuRawCells2);
    if (ok && mode != 0) {
        ok = GridPointLaunch([&](const ThreadIndex& t) { kSmoothKernelAM(t, cuRawCells, degree, 0, sharpness, mode); });
    } else if (ok) {
        ok = GridPointLaunch([&](const ThreadIndex& t) { kSmoothKernel(t, cuRawCells, degree, 0, 3); });
    }
    BindCells(cuRawCells);
    return ok;
}

void ReportDeviceFailure(const char* what) {
    comms::cLog::Warning("The graphics device failed at %s; the processor does this work instead.", what);
}
