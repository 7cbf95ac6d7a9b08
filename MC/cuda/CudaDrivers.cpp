// The two volume drivers of the device path: the shape edit and the smoothing dab. Both choose
// the cells on the processor, run them through the device in batches and write the results
// back only when every batch came back, so a failing device leaves the volume untouched.
#include "MC/cuda/CudaCore.h"
#include "MC/cuda/CudaState.h"
#include "MC/sculpt/BrushFieldFunctions.h"
#include "MC/sculpt/BrushGlobals.h"
#include "MC/surface/DeviceTriangulation.h"
#include "MC/volume/VolumeObject.h"
#include "framework/render/IRenderSystem.h"
#include "ui/tools/ModificatorState.h"
#include "ui/tools/PenFrameState.h"

#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

using comms::cVec3;

namespace {

struct CellKeyHash {
    std::size_t operator()(const tri_DWORD& c) const {
        return std::size_t(unsigned(c.x) + 123761u * unsigned(c.y) + 1971u * unsigned(c.z));
    }
};
struct CellKeyEq {
    bool operator()(const tri_DWORD& a, const tri_DWORD& b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
};
using KnownCells = std::unordered_map<tri_DWORD, double, CellKeyHash, CellKeyEq>;

constexpr double kQueued = 1e20;

// One batch's results, kept until every batch has come back.
struct BatchResult {
    int Start = 0;
    std::vector<HostCellRecord> Records;
};

// The largest sampled value of f over cell c at the lattice points `points` of each axis; with
// `marks`, each positive boundary sample marks the neighbour direction it faces.
double SampleCell(float (*fn)(cVec3), const tri_DWORD& c, int n, bool boundaryOnly, bool marks[27]) {
    double L = 0;
    for (int k = 0; k <= n; ++k)
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i) {
                const bool boundary = i == 0 || j == 0 || k == 0 || i == n || j == n || k == n;
                if (boundaryOnly && !boundary) continue;
                const float step = 8.f / float(n);
                const cVec3 p(float(8 * c.x) + float(i) * step, float(8 * c.y) + float(j) * step,
                              float(8 * c.z) + float(k) * step);
                const double v = double(fn(p)) * 65535;
                L = std::max(L, v);
                if (marks == nullptr || !(v > 0)) continue;
                auto dir = [n](int a) { return a == 0 ? 0 : a == n ? 2 : 1; };
                marks[dir(i) + 3 * dir(j) + 9 * dir(k)] = true;
            }
    return L;
}

// The cells a shape reaches: boundary samples over the search box, then a flood of up to 50
// rounds through the 26 neighbours of every reached cell.
void FindShapeCells(float (*fn)(cVec3), const cVec3& minp, const cVec3& maxp, int n, DynArray<tri_DWORD, 15>& result) {
    static KnownCells known;
    known.clear();
    known.reserve(3517);
    result.NValues = 0;
    const int lo[3] = {int(std::floor(minp.x / 8)), int(std::floor(minp.y / 8)), int(std::floor(minp.z / 8))};
    const int hi[3] = {int(std::floor(maxp.x / 8)), int(std::floor(maxp.y / 8)), int(std::floor(maxp.z / 8))};
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x) {
                const tri_DWORD c{x, y, z};
                if (known.count(c)) continue;
                bool marks[27] = {};
                const double L = SampleCell(fn, c, n, true, marks);
                known[c] = L;
                if (L > 0) result.Add(c);
                for (int d = 0; d < 27; ++d) {
                    if (!marks[d] || d == 13) continue;
                    const tri_DWORD nb{x + d % 3 - 1, y + (d / 3) % 3 - 1, z + d / 9 - 1};
                    if (known.count(nb)) continue;
                    known[nb] = L;
                    result.Add(nb);
                }
            }
    std::vector<tri_DWORD> frontier, next;
    for (int i = 0; i < result.NValues; ++i) frontier.push_back(result[i]);
    for (int round = 0; round < 50 && !frontier.empty(); ++round) {
        next.clear();
        for (const tri_DWORD& c : frontier) {
            double& stored = known[c];
            double L = stored;
            if (stored > 1e10) {
                L = stored = SampleCell(fn, c, 2, false, nullptr);
                if (L > 0) result.Add(c);
            }
            if (!(L > 0)) continue;
            for (int d = 0; d < 27; ++d) {
                if (d == 13) continue;
                const tri_DWORD nb{c.x + d % 3 - 1, c.y + (d / 3) % 3 - 1, c.z + d / 9 - 1};
                if (known.count(nb)) continue;
                known[nb] = kQueued;
                next.push_back(nb);
            }
        }
        frontier.swap(next);
    }
}

// Screen matrix and texture matrices of the current view; the pen's material and mask images
// are not sent, so the texture matrices stay the identity.
void SetViewParams(const VolumeObject& v) {
    const comms::cMat4 screen = v.Transform * (IRS != nullptr ? *IRS->GetWorldViewProjTM() : comms::cMat4::Identity);
    SetScreenMatrix(screen.m, float(InitVP.width), float(InitVP.height));
    SetScMatrices(comms::cMat4::Identity.m, comms::cMat4::Identity.m);
}

// Runs every batch of `list` through `run` (which uploads, launches and leaves its result in
// batch A), then writes all results back and marks the batches dirty. False, with nothing
// written, when a device call failed.
template <class Run>
bool RunBatches(VolumeObject& v, DynArray<tri_DWORD, 15>& list, Run run, const char* what) {
    std::vector<BatchResult> results;
    int p = list.NValues > 0 ? 0 : -1;
    while (p != -1) {
        const int start = p;
        const int count = CreateFromCells(&v, list, p, 7);
        if (count == 0) continue;
        if (!run(count) || !CalcCellsStatus() || !cuDownload(false)) {
            ReportDeviceFailure(what);
            return false;
        }
        results.push_back(BatchResult{start, std::vector<HostCellRecord>(cuHostRawCells, cuHostRawCells + count)});
    }
    for (const BatchResult& b : results) {
        const int count = int(b.Records.size());
        std::memcpy(cuHostRawCells, b.Records.data(), b.Records.size() * sizeof(HostCellRecord));
        ApplyHostCells(&v, count);
        for (int i = b.Start; i < b.Start + count && i < list.NValues; ++i) v.MarkDirtyCell(list[i].x, list[i].y, list[i].z, false);
    }
    return true;
}

bool ShapeKernel(float (*fn)(cVec3), int type, bool sub) {
    if (fn == GetSphereValue) return CreateSphere(sub);
    if (fn == GetSphereSegValue) {
        if (type == 0) return ApplySegment(sub);
        const bool ok = type == 3 ? ApplyShift(sub) : type == 2 ? ApplyPinch(sub) : ApplyExtrusion(sub);
        reBindTexture();
        return ok;
    }
    return ApplyCarve(sub);
}

} // namespace

bool VolumeObject::CreateFuncShapeCUDA(float (*fn)(comms::cVec3), comms::cVec3 pos, const AABoundBox& box, int subtract,
                                       bool add, bool, bool, int type) {
    if (!init_cuda()) return false;
    global_vc_Subtract = subtract;
    global_vc_add = add;
    global_vc_fn = fn;
    global_vc_Pos = pos;
    const int n = SimplePen ? 2 : 4;
    const cVec3 centre = (box.Min + box.Max) * 0.5f;
    global_vc_minp = SimplePen ? centre : box.Min;
    global_vc_maxp = SimplePen ? centre : box.Max;
    if (type != 0) fn = GetSphereSegValue;

    static DynArray<tri_DWORD, 15> list;
    FindShapeCells(fn, global_vc_minp, global_vc_maxp, n, list);
    for (int i = 0; i < list.NValues; ++i) {
        if (VolumeCell* cell = GetCell(list[i].x, list[i].y, list[i].z, true, true, false)) cell->Explicit(3, false);
    }

    if (fn == GetSphereValue) {
        SetSphereParams(pos.x, pos.y, pos.z, std::sqrt(vo_SphereRadius2));
    } else {
        const cVec3 a = vo_SegPos1, d = vo_SegDir, n1 = vo_SegN1, n2 = vo_SegN1 + vo_SegDN;
        SetSegParams(a.x, a.y, a.z, vo_SegR1, d.x, d.y, d.z, vo_SegL, vo_SegR1 + vo_SegR21);
        SetSegNormals(n1.x, n1.y, n1.z, n2.x, n2.y, n2.z);
        SetSegTB(vo_T.x, vo_T.y, vo_T.z, vo_B.x, vo_B.y, vo_B.z);
        if (type == 3) SetSegAspect(1, 1);
        else SetSegAspect(vo_Aspect1, vo_Aspect1 + vo_AspectD);
        SetSegOpt(vo_Sub != 0, fn == GetSegValueDbl, false, false);
        SetViewParams(*this);
        SetPinchParams(global_vc_Move.x, global_vc_Move.y, global_vc_Move.z, global_sm_add);
    }
    const bool sub = subtract != 0;
    auto run = [&](int count) {
        if (!UploadCells(count, false)) return false;
        if (type != 0) {
            if (!soc_UseTemp) ReplaceWithBackupCells(this, 0, count);
            if (!UploadCells(count, true) || !SetupHashRef()) return false;
        }
        return ShapeKernel(fn, type, sub);
    };
    return RunBatches(*this, list, run, "a shape edit");
}

bool VolumeObject::PerformSmoothingCUDA(comms::cVec3 pos, float radius, float extra, int mode) {
    if (!init_cuda()) return false;
    static DynArray<tri_DWORD, 15> list;
    list.NValues = 0;
    const int lo[3] = {int(std::floor((pos.x - radius) / 8)), int(std::floor((pos.y - radius) / 8)),
                       int(std::floor((pos.z - radius) / 8))};
    const int hi[3] = {int(std::floor((pos.x + radius) / 8)), int(std::floor((pos.y + radius) / 8)),
                       int(std::floor((pos.z + radius) / 8))};
    for (int x = lo[0]; x <= hi[0]; ++x)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z) {
                VolumeCell* cell = GetCell(x, y, z, true, true, false);
                if (cell == nullptr) continue;
                list.Add(tri_DWORD{x, y, z});
                bool surfaceNear = cell->Vox != nullptr;
                for (int d = 0; d < 27 && !surfaceNear; ++d) {
                    // Only look: a missing neighbour has no surface, and making one would back it up for nothing.
                    const VolumeCell* nb = FindCell(x + d % 3 - 1, y + (d / 3) % 3 - 1, z + d / 9 - 1);
                    surfaceNear = nb != nullptr && nb->HasSurface();
                }
                if (surfaceNear) cell->Explicit(3, false);
            }
    SetSphereParams(pos.x, pos.y, pos.z, radius);
    const float clamped = std::clamp(extra, -4.f, 16.f);
    const float add = extra > 0 ? 0.9f * clamped : 2 * clamped;
    SetSegOpt(false, false, false, false);
    SetViewParams(*this);
    const float degree = PenFrameState::SmoothDegree * SurfaceModificatorState::Pressure;
    auto run = [&](int count) { return UploadCells(count, true) && cuSmoothCells(degree, add + 0.5f * float(mode), mode); };
    if (!RunBatches(*this, list, run, "a smoothing dab")) return false;
    FinalizeTriangulation(this);
    return true;
}
