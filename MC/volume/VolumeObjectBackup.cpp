// Cell backups: the copy of a cell taken before the current edit changes it, read by the
// pre-edit samplers, written by the volume undo record and put back by `RestoreFromBackup`.
#include "MC/volume/VolumeObject.h"

#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeHooks.h"

#include <algorithm>

// A backup is a second cell hanging from the live cell's `Backup` pointer, and that pointer is
// what marks a cell as changed. It is made either by copying the live cell or by swapping a fresh
// cell into the table and keeping the old one. Both ways return a backup that already exists, so
// the earliest state wins until a restore. Restoring walks the noted coordinates, or the whole
// table once the list is full.
std::atomic<VolumeObject*> LastUsedVO{nullptr};

namespace {

// Lists the coordinates of a new backup while the list has room.
void NoteBackup(VolumeObject& v, int x, int y, int z) {
    // The count goes on rising after the list is full, so it can exceed the number of listed
    // coordinates.
    ++v.BackupCount;
    if (v.ChangedList.NValues < VolumeObject::kChangedListLimit) v.ChangedList.Add(tri_DWORD{x, y, z});
}

} // namespace

VolumeCell* VolumeObject::CreateBackup(int x, int y, int z) {
    LastUsedVO = this;
    // This lookup gives a tagged uniform cell a record of its own, because the shared record must
    // not carry one cell's backup.
    VolumeCell* cell = GetCell(x, y, z, false, false, false);
    if (cell == nullptr) return nullptr;
    if (cell->Backup != nullptr) return cell->Backup;
    if (VolumeCellAttrib* a = cell->Attrib) {
        // Only an empty copy is filled, so vertices saved earlier are not overwritten by edited
        // ones.
        if (a->VertBackup.NValues == 0) a->Vertices.CopyArrayTo(a->VertBackup);
        if (a->IdxBackup.NValues == 0) a->Indices.CopyArrayTo(a->IdxBackup);
    }
    VolumeCell* backup = AllocCell();
    if (backup == nullptr) return nullptr;
    backup->Edge = cell->Edge;
    backup->Uniform = cell->Uniform;
    backup->Flags.store((cell->GetFlags() & (VCF_OUTSIDE | VCF_INSIDE | VCF_HIDDEN)) | VCF_DIRTY,
                        std::memory_order_relaxed);
    // A block still waiting for its fill holds the uniform density in truth: the backup stays uniform.
    if (const unsigned short* block = cell->FilledVox()) {
        backup->Vox = AllocVox();
        if (backup->Vox == nullptr) {
            FreeCell(backup);
            return nullptr;
        }
        std::copy(block, block + kCellSamples, backup->Vox);
    }
    if (cell->Attrib != nullptr && cell->Attrib->MeshLink != nullptr) {
        backup->AllocAttributes();
        if (backup->Attrib != nullptr) backup->Attrib->MeshLink = CellMeshLink::Clone(*cell->Attrib->MeshLink);
    }
    // Linked only once complete: a failed block allocation above leaves the cell without a backup.
    cell->Backup = backup;
    NoteBackup(*this, x, y, z);
    return backup;
}

const VolumeCell* VolumeObject::GetBackup(int x, int y, int z) const {
    // `FindCell` may return the shared uniform record, which is enough for reading and allocates
    // no cell.
    const VolumeCell* cell = FindCell(x, y, z);
    return cell != nullptr && cell->Backup != nullptr ? cell->Backup : cell;
}

VolumeCell* VolumeObject::MoveToBackup(int x, int y, int z) {
    LastUsedVO = this;
    if (FindCell(x, y, z) == nullptr) return nullptr;
    VolumeCell** slot = Cells.get(tri_DWORD{x, y, z}, 0, false);
    if (slot == nullptr || *slot == nullptr) return nullptr;
    // The cell becomes a backup, so a uniform cell without a record gets one first.
    VolumeCell* old = WriteSlot(slot);
    if (old == nullptr) return nullptr;
    // The slot keeps its current cell here; swapping again would put edited data in place of the
    // earlier state.
    if (old->Backup != nullptr) return old->Backup;
    VolumeCell* fresh = AllocCell();
    if (fresh == nullptr) return nullptr;
    fresh->Edge = old->Edge;
    fresh->Flags.store(VCF_OUTSIDE, std::memory_order_relaxed);
    fresh->Backup = old;
    // The release store comes after `Backup` is set, so a reader that loads the new cell also
    // finds the old one.
    __atomic_store_n(slot, fresh, __ATOMIC_RELEASE);
    NoteBackup(*this, x, y, z);
    return old;
}

void VolumeObject::RestoreFromBackup() {
    const bool surface = VolumeHooks::RestoreInSurfaceMode != nullptr && VolumeHooks::RestoreInSurfaceMode();
    if (BackupCount == 0) return;
    auto restore = [this, surface](int x, int y, int z, VolumeCell* cell) {
        VolumeCell* backup = cell->Backup;
        if (!surface) {
            cell->Explicit(3, false);
            if (cell->Vox != nullptr) backup->CopySamplesTo(cell->Vox);
            cell->Compact(true, false);
        } else if (cell->Attrib != nullptr) {
            // Surface mode puts back vertices only; the samples stay as edited, though the backup
            // is freed all the same.
            cell->Attrib->VertBackup.CopyArrayTo(cell->Attrib->Vertices);
        }
        FreeCell(backup);
        cell->Backup = nullptr;
        // Marks 27 cells, the restored one and its neighbours: for (0, 0, 0), from (-1, -1, -1) to
        // (1, 1, 1).
        for (int dz = -1; dz <= 1; ++dz) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) MarkDirtyCell(x + dx, y + dy, z + dz, surface);
            }
        }
    };
    // A list at its limit may have dropped later coordinates, so only a shorter one is known to be
    // complete.
    if (ChangedList.NValues < kChangedListLimit) {
        for (int i = 0; i < ChangedList.NValues; ++i) {
            const tri_DWORD c = ChangedList[i];
            VolumeCell* cell = GetCell(c.x, c.y, c.z, false, false, false);
            if (cell != nullptr && cell->Backup != nullptr) restore(c.x, c.y, c.z, cell);
        }
    } else {
        ForEachCell(*this, [&](const tri_DWORD& c, VolumeCell* cell) {
            if (cell->Backup != nullptr) restore(c.x, c.y, c.z, cell);
        });
    }
    ChangedList.Clear();
}
