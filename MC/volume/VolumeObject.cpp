// Construction, emptying, tidying, clearing and destruction of a volume.
#include "MC/volume/VolumeObject.h"

#include "MC/volume/CellScan.h"
#include "MC/volume/ShaderEstimator.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeHooks.h"

#include <malloc.h>

namespace {

// Identifiers count up from 1 so that live volumes never share one.
std::atomic<unsigned int> g_NextVolumeID{1};

} // namespace

VolumeObject::VolumeObject() : ID(g_NextVolumeID++) {
    VoxPool.SetQuantSize(static_cast<int>(sizeof(unsigned short) * kCellSamples));
    CellPool.SetQuantSize(static_cast<int>(sizeof(VolumeCell)));
    AttrPool.SetQuantSize(static_cast<int>(sizeof(VolumeCellAttrib)));
    DirtyCells.NBuckets = DirtyMeshCells.NBuckets = ChangedCells.NBuckets = 65536;
    if (VolumeHooks::PrepareTetra != nullptr) VolumeHooks::PrepareTetra();
    AllowProgress = false;
    AllowBB = true;
}

VolumeObject::~VolumeObject() {
    Clear();
    FreeSharedCells();
    // A later volume may take this address; it must not find this one's estimator.
    ReleaseEstimator(*this);
    if (VolumeHooks::DestroyAttachments != nullptr) VolumeHooks::DestroyAttachments(*this);
    // The last walk's copies are read until the next walk (tool boxes, picks, samplers); a freed
    // volume left in them would be read there.
    DynArray<VORenderQueue, 15>& copies = VORenderQueue::LastVisTree;
    for (int e = copies.NValues - 1; e >= 0; --e) {
        if (copies[e].Volume == this) copies.Del(e, 1);
    }
}

void VolumeObject::FreeAllCells() {
    for (int b = 0; b < Cells.Blocks.NValues; ++b) {
        for (int s = 0; s < 512; ++s) {
            CellTable::temp_s& node = Cells.Blocks[b][s];
            if (node.index >= 0 && !IsUniformTag(node.elem)) FreeCell(node.elem);
        }
    }
    ResetCells();
}

void VolumeObject::Clear() {
    FreeAllCells();
    DirtyCells.reset();
    DirtyMeshCells.reset();
    ChangedCells.reset();
    if (VolumeHooks::FreeMeshCell != nullptr) {
        hash_context ctx;
        MeshCells.start_scan(ctx);
        while (MCMeshInCell** entry = MeshCells.next(ctx)) VolumeHooks::FreeMeshCell(*entry);
    }
    MeshCells.reset();
    if (VolumeHooks::ClearOcTree != nullptr) VolumeHooks::ClearOcTree(*this);
    ChangedList.Clear();
    if (VolumeHooks::ClearPickTemp != nullptr) VolumeHooks::ClearPickTemp(*this);
    VoxPool.Free();
    CellPool.Free();
    AttrPool.Free();
}

void VolumeObject::SetEmplty() {
    ForEachCell(*this, [this](const tri_DWORD& c, VolumeCell* cell) {
        CreateBackup(c.x, c.y, c.z);
        cell->Uniform = 0;
        cell->SetFlags(VCF_OUTSIDE);
        cell->ClearFlags(VCF_INSIDE | VCF_UNFILLED);
        FreeVox(cell->Vox);
        cell->Vox = nullptr;
        cell->FreeAttributes();
        MarkDirtyCell(c.x, c.y, c.z, false);
    });
}

namespace {

// A cell emptied by an edit still in progress (a save can come in the middle of a stroke) holds
// what the edit's undo step and a restore bring back; a backup of an empty cell holds nothing.
bool HoldsPreEditSamples(const VolumeCell* backup) {
    return backup != nullptr && (backup->Vox != nullptr || backup->Uniform != 0);
}

} // namespace

void VolumeObject::DelUnused() {
    DynArray<tri_DWORD, 15> unused;
    hash_context ctx;
    Cells.start_scan(ctx);
    while (true) {
        const int number = Cells.next_i(ctx);
        if (number < 0) break;
        const VolumeCell* cell = ReadSlot(Cells.elem(number));
        if (cell != nullptr && cell->Vox == nullptr && cell->Uniform == 0 && cell->Attrib == nullptr &&
            !HoldsPreEditSamples(cell->Backup)) {
            unused.Add(*Cells.key(number));
        }
    }
    for (int i = 0; i < unused.NValues; ++i) DeleteCell(unused[i].x, unused[i].y, unused[i].z);
    if (unused.NValues > 0) {
        if (VolumeHooks::ClearOcTree != nullptr) VolumeHooks::ClearOcTree(*this);
        OcTreeRebuild = true;
    }
    // Surface mode's pick pools hold cells from one edit to the next, so its cells keep their
    // records here as at the end of a step.
    if (!SurfMode) TagUniformCells();
    ReleaseFreeMemory();
}

void VolumeObject::ReleaseFreeMemory() {
    VoxPool.KillDirtyGarbage();
    CellPool.KillDirtyGarbage();
    AttrPool.KillDirtyGarbage();
    // Chunks go back to the C library, which keeps their pages until asked.
    malloc_trim(0);
}
