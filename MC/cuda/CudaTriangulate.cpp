// Marching cubes of batch A on the device and the symmetric vertex transform of pick-pool links.
#include "MC/cuda/CudaCore.h"
#include "MC/cuda/CudaKernels.h"
#include "MC/cuda/CudaState.h"

#include <cstring>
#include <vector>

namespace {

using devrt::Status;

bool Ok(Status s) { return s == Status::Ok; }

// Shared by every call: the pointer cuTriangulate returns refers to this object, so its contents
// last only until the next call or ClearCudaArrays.
OutTrangles OutTRes;

// Reads one u32 of device memory back.
bool ReadBack(const std::uint32_t* device, std::uint32_t& value) { return Ok(devrt::CopyToHost(&value, device, 4)); }

} // namespace

void ClearCudaArrays() {
    OutTRes.Vertices.clear();
    OutTRes.Indices.clear();
    OutTRes.VertexCounts.clear();
    OutTRes.IndexCounts.clear();
}

// Works on the NumRaw cells already uploaded, with the usage table already filled by the status
// pass. Surface cells are numbered and their cubes classified, vertices and indices are counted
// per cell, prefix sums give each cell its place in the output, and only then is the geometry
// written. Null means failure, while an empty batch gives an empty result.
OutTrangles* cuTriangulate() {
    const int num = NumRaw;
    ClearCudaArrays();
    if (num <= 0) return &OutTRes;
    const CuSymbols& sym = DeviceSymbols();
    if (!BindTexture(sym.cuUint4Tex1, cuUsageTable, kCuUsageBytes, Uint4ChannelDesc)) return nullptr;
    if (!Ok(devrt::Launch({1, 1}, {1, 1}, SimpleEncode, cuUsageTable, cuUsageTable, num))) return nullptr;
    std::uint32_t last;
    if (!ReadBack(cuUsageTable + num - 1, last)) return nullptr;
    // The last entry is the highest number given out, so S is one more. An entry of 0xFFFFFFFF
    // wraps to S = 0, which skips the classifying and writing launches.
    const int S = int(last + 1);
    const std::size_t n = std::size_t(num);
    // All num cells are cleared, not just S, because cuCalcSpace reads the tables for the whole
    // batch even when nothing was classified.
    if (!Ok(devrt::Memset(cuUsedEdges1, 0, n * 2192)) || !Ok(devrt::Memset(cuUsedEdges2, 0, n * 4384)) ||
        !Ok(devrt::Memset(cuUsedFaces1, 0, n * 1024)) || !Ok(devrt::Memset(cuUsedFaces2, 0, n * 1024)))
        return nullptr;
    if (S > 0) {
        // One block per cell and z layer with 8 x 8 threads gives 512 threads a cell, one for each
        // cube.
        if (!Ok(devrt::Launch({S, 8}, {8, 8}, cuMCClassify, cuRawCells, cuUsedEdges1, cuUsedFaces1))) return nullptr;
        if (!BindTexture(sym.cuFace8List, cuUsedFaces1, kCuFacesBytes, Uint4ChannelDesc) ||
            !BindTexture(sym.cuEdge8List, cuUsedEdges1, kCuEdgesBytes / 2, Word4ChannelDesc))
            return nullptr;
        if (!Ok(devrt::Launch({(2 * S + 126) / 64, 1}, {64, 1}, cuCalcSummBW, cuRawCells, cuUsedEdges1, cuUsedEdges2,
                              cuUsedFaces2, S)))
            return nullptr;
    }
    // cuUsedEdges1 now holds the counts, their offsets, the vertices and the indices.
    const std::size_t o = (n + 1023) / 1024 * 1024;
    // The buffer can be reused only now, since cuCalcSummBW was the last step to read the edge
    // flags from it. Each of the four arrays takes o words, n rounded up to a multiple of 1024:
    // 1500 cells give 2048.
    std::uint32_t* words = reinterpret_cast<std::uint32_t*>(cuUsedEdges1);
    std::uint32_t *F = words, *E = words + o, *prefixF = words + 2 * o, *prefixE = words + 3 * o;
    float* vertices = reinterpret_cast<float*>(words + 4 * o);
    if (!CellLaunch(num, cuCalcSpace, cuRawCells, cuUsedFaces2, cuUsedEdges2, F, E, num)) return nullptr;
    // Whole groups of four, so that the last fetch reaches the last cell.
    if (!BindTexture(sym.cuUint4Tex1, F, (n + 3) / 4 * 16, Uint4ChannelDesc) ||
        !BindTexture(sym.cuUint4Tex2, E, (n + 3) / 4 * 16, Uint4ChannelDesc))
        return nullptr;
    if (!Ok(devrt::Launch({2, 1}, {1, 1}, SimpleSumm2, prefixF, prefixE, num))) return nullptr;
    std::uint32_t lastF, lastE, lastPF, lastPE;
    if (!ReadBack(F + num - 1, lastF) || !ReadBack(E + num - 1, lastE) || !ReadBack(prefixF + num - 1, lastPF) ||
        !ReadBack(prefixE + num - 1, lastPE))
        return nullptr;
    // The prefix sums leave out a cell's own count, so the total needs the last count added:
    // counts 3, 5, 2 have prefixes 0, 3, 8 and the total 8 + 2 = 10.
    const std::size_t V = std::size_t(lastPE) + lastE, I = std::size_t(lastPF) + lastF;
    // The output must fit the rest of its buffer; a batch that does not goes to the processor.
    if (16 * o + 28 * V + 2 * I > kCuEdgesBytes) return nullptr;
    // The indices start right behind the vertices, so their address is known only once V is.
    std::uint16_t* indices = reinterpret_cast<std::uint16_t*>(vertices + 7 * V);
    if (S > 0) {
        if (!Ok(devrt::Launch({S, 8}, {8, 8}, cuCalcTriangulation, cuRawCells, prefixE, prefixF, cuUsedEdges2,
                              cuUsedFaces2, indices, vertices, S)))
            return nullptr;
    }
    if (V > 0) {
        // The cell hash is cleared and refilled for this batch before calcVertsNormals runs, so no
        // entries of an earlier batch remain.
        if (!Ok(devrt::Memset(d_cuCellOfsTex, 0, kCuHashBytes))) return nullptr;
        if (!CellLaunch(num, setInitHash, cuRawCells, d_cuCellOfsTex, num)) return nullptr;
        const int nv = int(V);
        if (!CellLaunch(nv, calcVertsNormals, vertices, nv)) return nullptr;
    }
    std::vector<std::uint32_t> fc(n), ec(n);
    if (!Ok(devrt::CopyToHost(fc.data(), F, n * 4)) || !Ok(devrt::CopyToHost(ec.data(), E, n * 4))) return nullptr;
    OutTRes.IndexCounts.assign(fc.begin(), fc.end());
    OutTRes.VertexCounts.assign(ec.begin(), ec.end());
    OutTRes.Vertices.resize(V);
    OutTRes.Indices.resize(I);
    if (!Ok(devrt::CopyToHost(OutTRes.Vertices.data(), vertices, V * sizeof(MCVertex))) ||
        !Ok(devrt::CopyToHost(OutTRes.Indices.data(), indices, I * 2))) {
        // Drops the counts and partly copied arrays, so a failed call leaves no half-filled result
        // behind.
        ClearCudaArrays();
        return nullptr;
    }
    return &OutTRes;
}

bool TransformVSet(void* links, int count, int numMat, const void* matrices, const void* normals, const float* center) {
    // Without a ready device or links, the call succeeds only if there was nothing to transform.
    if (!isinit || links == nullptr || count <= 0) return count <= 0;
    // The clamp also bounds the two array writes below, which must not run past the constant
    // block's kCuMaxTransforms entries.
    numMat = std::clamp(numMat, 0, kCuMaxTransforms);
    const CuConstants& block = *DeviceSymbols().cuConst;
    const CuVec3 c{center[0], center[1], center[2]};
    if (!WriteConstant(block.cuTrMat, matrices, std::size_t(numMat) * 64) ||
        !WriteConstant(block.cuTrNrm, normals, std::size_t(numMat) * sizeof(CuVec3)) ||
        !WriteConstant(&block.cuNumMat, &numMat, sizeof(int)) || !WriteConstant(&block.cuSymmCenter, &c, sizeof c))
        return false;
    // 249400 links of 72 bytes are 17,956,800 bytes, just under the 17,956,864 of kCuEdgesBytes.
    constexpr int kChunk = 249400;
    std::uint8_t* bytes = static_cast<std::uint8_t*>(links);
    for (int first = 0; first < count; first += kChunk) {
        const int m = std::min(kChunk, count - first);
        std::uint8_t* host = bytes + std::size_t(first) * 72;
        if (!Ok(devrt::CopyToDevice(cuUsedEdges1, host, std::size_t(m) * 72))) return false;
        if (!CellLaunch(m, cuTransform1, cuUsedEdges1, m)) return false;
        // Results overwrite the caller's links chunk by chunk, so after a failure the earlier
        // chunks are already transformed.
        if (!Ok(devrt::CopyToHost(host, cuUsedEdges1, std::size_t(m) * 72))) return false;
    }
    return true;
}
