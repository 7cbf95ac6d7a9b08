// The write-back of surface-mode edits: the region of cells the moved vertices passed through is
// voxelized again from its current triangles, closed against the untouched voxels by caps.
#include "MC/picking/MeshChangeRegion.h"
#include "MC/picking/MeshMerger.h"
#include "MC/surface/MarchingCubesTables.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeBitSet.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"

#include <cmath>
#include <vector>

namespace {

// Scratch mark of the write-back: set on cells that stay as they are.
constexpr unsigned char kKeepCell = 128;

// A cell with no sample block and a Uniform of 0 counts as empty.
bool HasVoxelData(const VolumeCell* cell) { return cell->Vox != nullptr || cell->Uniform != 0; }

// Floor keeps negative coordinates in the right cell: voxel -1 with cell size 8 gives -0.125 and
// so cell -1, where a bare cast would give 0.
int CellOf(float voxel, int cellSize) { return static_cast<int>(std::floor(voxel / static_cast<float>(cellSize))); }

} // namespace

bool AddMovedCells(const VolumeObject& v, const VolumeCellAttrib& a, const tri_DWORD& key, bool all, VolumeBitSet& moved) {
    const int n = a.Vertices.NValues < a.SurfVertices.NValues ? a.Vertices.NValues : a.SurfVertices.NValues;
    if (n <= 0) return false;
    if (!all) {
        bool any = false;
        for (int k = 0; k < n && !any; ++k) any = comms::cVec3::DistanceSq(a.Vertices[k].Pos, a.SurfVertices[k].Pos) > 0.1f;
        if (!any) return false;
    }
    moved.set(key, true);
    for (int k = 0; k < n; ++k) {
        const comms::cVec3 o = a.SurfVertices[k].Pos;
        const comms::cVec3 d = a.Vertices[k].Pos - o;
        // Samples lie less than 12 voxels apart: a move of 30 gives 30 / 12 + 1 = 3 steps of 10.
        // The added 1 also keeps the division below from being by zero for a vertex that stayed
        // put.
        const int steps = static_cast<int>(d.Length()) / 12 + 1;
        for (int i = 0; i <= steps; ++i) {
            const comms::cVec3 p = o + d * (static_cast<float>(i) / static_cast<float>(steps));
            moved.set(tri_DWORD{CellOf(p.x, v.CellSize), CellOf(p.y, v.CellSize), CellOf(p.z, v.CellSize)}, true);
        }
    }
    return true;
}

// Marks every cell as kept, unmarks the region around the moved vertices, then rasterizes the
// current triangles of the unmarked cells. With no voxels in the volume there is nothing to
// preserve, so all marks are taken off at once and the result is merged without caps.
void VolumeObject::ApplyMeshChange(bool all) {
    if (InCache) return;
    EnsureFinishedPVB();
    PendingSurfChanges = false;
    mr.Clear();
    mr.Target = this;

    bool voxels = false;
    ForEachCell(*this, [&](const tri_DWORD&, VolumeCell* cell) {
        cell->ClearFlags(VCF_DIRTY);
        cell->SetFlags(kKeepCell);
        voxels |= HasVoxelData(cell);
        if (cell->Attrib != nullptr) {
            delete cell->Attrib->MeshLink;
            cell->Attrib->MeshLink = nullptr;
        }
    });
    IndexedTop = 0;
    if (!voxels) ForEachCell(*this, [](const tri_DWORD&, VolumeCell* cell) { cell->ClearFlags(kKeepCell); });

    VolumeBitSet moved;
    std::vector<tri_DWORD> surfaceCells;
    ForEachCell(*this, [&](const tri_DWORD& c, const VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        if (cell->Attrib->SurfVertices.NValues > 0) MarkDirtyCell(c.x, c.y, c.z, false);
        AddMovedCells(*this, *cell->Attrib, c, all, moved);
        surfaceCells.push_back(c);
    });

    VolumeBitSet region;
    moved.expand(region);
    DynArray<tri_DWORD, 15> regionCells;
    region.list(regionCells);
    for (int i = 0; i < regionCells.NValues; ++i) {
        const tri_DWORD& c = regionCells[i];
        if (VolumeCell* cell = GetCell(c.x, c.y, c.z, true, true, false)) cell->ClearFlags(kKeepCell);
    }

    std::vector<tri_DWORD> rebuilt;
    ForEachCell(*this, [&](const tri_DWORD& c, const VolumeCell* cell) {
        if ((cell->GetFlags() & kKeepCell) || cell->Attrib == nullptr || cell->Attrib->Vertices.NValues == 0) return;
        QueueCellTriangles(mr, *cell->Attrib);
        rebuilt.push_back(c);
    });

    RasterizeQueued(mr, static_cast<int>(rebuilt.size()));

    if (!voxels) {
        mr.Merge(this, MM_ADD, true);
        return;
    }
    // Old content is dropped before the merge, except where a kept cell lies in the neighbourhood;
    // there the old voxels stay and the new ones are merged into them.
    for (const tri_DWORD& c : rebuilt) {
        VolumeCell* cell = GetCell(c.x, c.y, c.z, true, true, false);
        if (cell == nullptr || !HasVoxelData(cell) || NeighbourhoodHas(*this, c, kKeepCell)) continue;
        if (cell->Vox != nullptr) FreeVox(cell->Vox);
        cell->Vox = nullptr;
        cell->Uniform = 0;
    }
    mr.Rastr.FixedDir = true;
    VOCellCash cache;
    for (const tri_DWORD& c : rebuilt) {
        for (int face = 0; face < 6; ++face) {
            const VolumeCell* n = FindCell(FaceNeighbour(c, face));
            // A face towards a kept or absent cell is an open side of the rasterized region, so it
            // gets a cap.
            if (n == nullptr || (n->GetFlags() & kKeepCell)) AddRegionCap(*this, mr, c, face, cache);
        }
    }
    mr.ApplyPostponed();
    mr.Merge(this, MM_ADD, false);
    mr.Rastr.FixedDir = false;  // the shared merger serves other callers with winding directions
    // The scratch mark sits among the cells' regular flags and must not outlive the write-back.
    ForEachCell(*this, [](const tri_DWORD&, VolumeCell* cell) { cell->ClearFlags(kKeepCell); });
    Volume_Undo::Drop();
    for (const tri_DWORD& c : surfaceCells) {
        VolumeCell* cell = GetCell(c.x, c.y, c.z, false, false, false);
        if (cell == nullptr || cell->Attrib == nullptr) continue;
        // With the old positions gone, AddMovedCells finds zero pairs here and skips the cell
        // until new ones are recorded.
        cell->Attrib->SurfVertices.Clear();
        cell->TryToFreeAttributes();
    }
    mr.Clear();
}
