// The voxel tool's whole-volume hiding commands: unhide all, inversion and deletion of the hidden.
#include "MC/sculpt/HiddenSpace.h"
#include "MC/sculpt/VoxelSculptToolState.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeUndo.h"
#include "MC/volume/VoxTreeBranch.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

// Returns a snapshot of the keys, so callers can add, swap or change cells while looping without
// disturbing the container being walked.
std::vector<tri_DWORD> CellKeys(VolumeObject& v) {
    std::vector<tri_DWORD> keys;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell*) { keys.push_back(k); });
    return keys;
}

struct KeyHash {
    size_t operator()(const tri_DWORD& k) const {
        // The unsigned casts let negative coordinates wrap in a defined way. Key (1, 2, 3) gives 1
        // + 247522 + 5913 = 253436.
        return static_cast<size_t>(static_cast<unsigned>(k.x) + 123761u * static_cast<unsigned>(k.y) +
                                   1971u * static_cast<unsigned>(k.z));
    }
};
struct KeyEqual {
    bool operator()(const tri_DWORD& a, const tri_DWORD& b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
};

// Adds the hidden cell's density to the visible one; true when a visible voxel changed.
bool UnhideCell(VolumeObject& visible, VolumeObject& hidden, const tri_DWORD& k) {
    VolumeCell* cell = visible.GetCell(k.x, k.y, k.z, true, true, false);
    // The backup comes before the hidden cell is fetched and emptied, so it is taken from the old
    // density.
    hidden.CreateBackup(k.x, k.y, k.z);
    VolumeCell* back = hidden.GetCell(k.x, k.y, k.z, false, false, false);
    if (cell == nullptr || back == nullptr) return false;
    cell->Explicit(3, false);
    back->Explicit(3, false);
    bool changed = false;
    if (cell->Vox != nullptr && back->Vox != nullptr) {
        for (int i = 0; i < kCellSamples; ++i) {
            // The sum is formed as an int and capped: 40000 + 30000 gives 65535, where a bare cast
            // would wrap to 4464. The excess is not kept, as the hidden voxel is zeroed below.
            const unsigned short sum = static_cast<unsigned short>(std::min(65535, cell->Vox[i] + back->Vox[i]));
            // Has to be compared before the write. An empty hidden voxel or an already full
            // visible one does not count as a change.
            changed = changed || sum != cell->Vox[i];
            cell->Vox[i] = sum;
            back->Vox[i] = 0;
        }
    }
    cell->Compact(true, false);
    back->Compact(true, false);
    return changed;
}

} // namespace

void VolumeObject::UnhideAllVoxels() {
    VolumeObject* hidden = Companion;
    if (hidden == nullptr) return;
    bool any = false;
    for (const tri_DWORD& k : CellKeys(*hidden)) {
        if (!UnhideCell(*this, *hidden, k)) continue;
        any = true;
        // Marks a block of 27 cells with the changed one in the middle, so cells that touch it by
        // a face, edge or corner are marked as well.
        for (int dz = -1; dz <= 1; ++dz)
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) MarkDirtyCell(k.x + dx, k.y + dy, k.z + dz, false);
    }
    // Called once after all cells, and only if a visible voxel really changed.
    if (any) Volume_Undo::Drop(nullptr, nullptr);
    RemoveUnusedVObjects();
}

void VoxelSculptToolState::InvertHide() {
    VolumeObject* v = CurVObj;
    if (v == nullptr) return;
    // In this mode hiding is a flag on the whole cell: no density moves, no hidden volume is
    // needed, and a second call restores the first state.
    if (CurrentMode == 19) {
        for (const tri_DWORD& k : CellKeys(*v)) {
            VolumeCell* cell = v->GetCell(k.x, k.y, k.z, false, true, false);
            if (cell == nullptr) continue;
            if (cell->GetFlags() & VCF_HIDDEN) {
                cell->ClearFlags(VCF_HIDDEN);
            } else {
                cell->SetFlags(VCF_HIDDEN);
            }
            v->MarkDirtyCell(k.x, k.y, k.z, true);
        }
        return;
    }
    VolumeObject* hidden = HiddenSpaceOf(*v);
    if (hidden == nullptr) return;
    const std::vector<tri_DWORD> hiddenKeys = CellKeys(*hidden);
    // Remembers what the first loop swapped, since a second swap would undo it. With hidden cells
    // A and B and visible cells B and C, the first loop swaps A and B and the second only C.
    std::unordered_set<tri_DWORD, KeyHash, KeyEqual> swapped(hiddenKeys.size() + 256);
    for (const tri_DWORD& k : hiddenKeys) {
        SwapCells(v, k, hidden, k);
        swapped.insert(k);
        v->MarkDirtyCell(k.x, k.y, k.z, false);
    }
    // These keys are read after the first loop, so they can include cells that just came out of
    // hiding; the set filters those out.
    for (const tri_DWORD& k : CellKeys(*v)) {
        if (swapped.count(k) != 0) continue;
        SwapCells(v, k, hidden, k);
        v->MarkDirtyCell(k.x, k.y, k.z, false);
    }
}

void VoxelSculptToolState::DeleteHidden() {
    // Empties the hidden volume but keeps it attached, so later hiding uses it again.
    if (CurVObj != nullptr && CurVObj->Companion != nullptr) CurVObj->Companion->ClearWithUndo();
}
