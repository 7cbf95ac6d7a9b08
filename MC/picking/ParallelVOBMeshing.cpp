// The background meshing job's worker: a private copy of the cells that surface-mode edits moved
// through (core) with a ring of read-only neighbours (border), the core's triangles voxelized into
// the copy and closed by caps toward the border, and the changed cells triangulated again.
#include "MC/picking/MeshChangeRegion.h"
#include "MC/picking/MeshMerger.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeBitSet.h"
#include "MC/volume/VolumeObject.h"
#include "framework/platform/cThread.h"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kSculptRapid = 52;
constexpr unsigned char kSideBits = VCF_OUTSIDE | VCF_INSIDE;

bool HasVoxelData(const VolumeCell* cell) { return cell->Vox != nullptr || cell->Uniform != 0; }

// Copies the densities and side bits of the source cell (fetched with creation and undo backup
// under the cell lock) into a new cell of the copy with `mark`; with `triangles` its surface too.
void CopyCell(VolumeObject& source, VolumeObject& copy, const tri_DWORD& c, unsigned char mark, bool triangles) {
    if (copy.FindCell(c) != nullptr) return;
    VolumeCell* from = source.GetCell(c.x, c.y, c.z, true, true, true);
    VolumeCell* to = copy.GetCell(c.x, c.y, c.z, true, false, false);
    if (from == nullptr || to == nullptr) return;
    to->SetFlags(mark | (from->GetFlags() & kSideBits));
    to->Uniform = from->Uniform;
    if (const unsigned short* block = from->FilledVox()) {
        to->Vox = copy.AllocVox();
        if (to->Vox != nullptr) std::copy(block, block + kCellSamples, to->Vox);
    }
    if (!triangles || from->Attrib == nullptr || from->Attrib->Vertices.NValues == 0) return;
    to->AllocAttributes();
    if (to->Attrib == nullptr) return;
    to->Attrib->Vertices.AddValues(from->Attrib->Vertices.GetValues(), from->Attrib->Vertices.NValues);
    to->Attrib->Indices.AddValues(from->Attrib->Indices.GetValues(), from->Attrib->Indices.NValues);
}

} // namespace

void PVO_Thread(void* job) {
    ParallelVOB& p = *static_cast<ParallelVOB*>(job);
    if (p.Mode == 1) {
        p.CloneForSimplifiedMeshing(p.Source);
        p.PerformSimplifiedMeshing();
    } else {
        p.CloneForMeshing(p.Source);
        p.PerformMeshing();
    }
    p.Ready = true;
}

void ParallelVOB::StartParallelThread() {
    Busy = true;
    Ready = false;
    Cancel = false;
    Worker = comms::cThread::CreateThread(PVO_Thread, this, false, 0);
    if (Worker == 0) PVO_Thread(this);  // no thread to be had: the job runs here
}

void ParallelVOB::CloneForMeshing(VolumeObject* source) {
    if (Cancel || source == nullptr) return;
    Source = source;
    CellList.Clear();
    Working = new VolumeObject();

    VolumeBitSet moved;
    ForEachCell(*source, [&](const tri_DWORD& c, const VolumeCell* cell) {
        if (cell->Attrib != nullptr) AddMovedCells(*source, *cell->Attrib, c, false, moved);
    });
    VolumeBitSet core, all;
    moved.expand(core);
    DynArray<tri_DWORD, 15> cells;
    core.list(cells);
    for (int i = 0; i < cells.NValues && !Cancel; ++i) CopyCell(*source, *Working, cells[i], kCoreCell, true);
    core.expand(all);
    cells.Clear();
    all.list(cells);
    for (int i = 0; i < cells.NValues && !Cancel; ++i) CopyCell(*source, *Working, cells[i], kBorderCell, false);
}

void ParallelVOB::CloneForSimplifiedMeshing(VolumeObject* source) { CloneForMeshing(source); }

void ParallelVOB::PerformMeshing() {
    if (Cancel || Working == nullptr) return;
    VolumeObject& copy = *Working;
    MeshMerger merger;
    merger.Target = &copy;
    ForEachCell(copy, [&](const tri_DWORD& c, VolumeCell* cell) {
        cell->ClearFlags(VCF_DIRTY);
        if ((cell->GetFlags() & kBorderCell) || cell->Attrib == nullptr || cell->Attrib->Vertices.NValues == 0) return;
        QueueCellTriangles(merger, *cell->Attrib);
        CellList.Add(c);
    });
    if (Cancel) return;
    RasterizeQueued(merger, CellList.NValues);
    for (int i = 0; i < CellList.NValues; ++i) {
        VolumeCell* cell = copy.GetCell(CellList[i].x, CellList[i].y, CellList[i].z, false, false, false);
        if (cell == nullptr || !HasVoxelData(cell)) continue;
        cell->SetFlags(VCF_DIRTY);
        if (NeighbourhoodHas(copy, CellList[i], kBorderCell)) continue;
        // Wholly inside the region: rebuilt from the triangles alone.
        copy.FreeVox(cell->Vox);
        cell->Vox = nullptr;
        cell->Uniform = 0;
    }
    merger.Rastr.FixedDir = true;
    VOCellCash cache;
    for (int i = 0; i < CellList.NValues && !Cancel; ++i) {
        for (int face = 0; face < 6; ++face) {
            const VolumeCell* n = copy.FindCell(FaceNeighbour(CellList[i], face));
            if (n == nullptr || (n->GetFlags() & kBorderCell)) AddRegionCap(copy, merger, CellList[i], face, cache);
        }
    }
    if (Cancel) return;
    RasterizeQueued(merger, CellList.NValues);
    merger.Merge(&copy, MM_ADD, false);

    // The listed cells and every core cell the merge changed get their surface made again.
    DynArray<tri_DWORD, 15> triangulate;
    ForEachCell(copy, [&](const tri_DWORD& c, VolumeCell* cell) {
        if (!(cell->GetFlags() & kCoreCell) || !(cell->GetFlags() & VCF_DIRTY)) return;
        if (cell->HasFlags(kSideBits)) {
            cell->AllocAttributes();
            triangulate.Add(c);
        }
        if (cell->Attrib != nullptr) {
            cell->Attrib->Vertices.Clear();
            cell->Attrib->Indices.Clear();
        }
    });
    if (Cancel) return;
    // A loop of its own instead of the process-wide one of `Perform_MT_Operation`, which the
    // main thread's surface update may be running at the same time.
    tbb::parallel_for(0, triangulate.NValues, [&](int i) {
        const tri_DWORD& c = triangulate[i];
        copy.AddIndexedCellTriangulation(c.x, c.y, c.z);
    });
}

void ParallelVOB::PerformSimplifiedMeshing() { PerformMeshing(); }

void VolumeObject::ApplyMeshChangeOnTheFly() {
    if (PVB.Busy) return;
    PendingSurfChanges = false;
    PVB.Source = this;
    PVB.Mode = LayerTreeHooks::CurrentMode != nullptr && LayerTreeHooks::CurrentMode() == kSculptRapid ? 1 : 0;
    PVB.StartParallelThread();
}
