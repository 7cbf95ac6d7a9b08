/*
 * Edits cells through a second block each, so bodies running in parallel can read their
 * neighbours' old densities while writing new ones. `DoubleBufferedPass` prepares the blocks and
 * runs the body, and `InstallScratchBlocks` swaps them in only after all bodies have finished.
 * `CompactScratch` turns a scratch block into the flags that the installation acts on.
 */
#include "MC/sculpt/ScratchBlocks.h"

#include "MC/volume/VolumeObject.h"

#include <cmath>

namespace {

constexpr unsigned char kScratchFlags = VCF_OUTSIDE | VCF_INSIDE | VCF_KEPT;

// Floor, not truncation, keeps negative positions in the right cell: -1 with cell size 8 gives
// cell -1, not 0.
int CellFloor(float v, int cellSize) { return static_cast<int>(std::floor(v / static_cast<float>(cellSize))); }

} // namespace

void CompactScratch(VolumeCell& cell, bool changed) {
    VolumeCell scratch(cell.Owner);
    scratch.Vox = cell.TempVox;
    scratch.Uniform = cell.Uniform;
    scratch.Edge = cell.Edge;
    scratch.Flags.store(0);
    scratch.Compact(false, false);
    scratch.Vox = nullptr;  // the block stays the cell's scratch block
    const unsigned char bits = scratch.GetFlags() & kScratchFlags;
    // Stale side and release bits are cleared before the new ones are set, since `SetFlags` alone
    // would leave old ones standing.
    cell.ClearFlags(static_cast<unsigned char>(kScratchFlags & ~bits));
    cell.SetFlags(bits);
    if (changed) cell.SetFlags(VCF_DIRTY);
}

void InstallScratchBlocks(VolumeObject& volume, const DynArray<tri_DWORD, 15>& cells, bool reached) {
    for (int n = 0; n < cells.NValues; ++n) {
        const tri_DWORD& c = cells[n];
        VolumeCell* cell = volume.GetCell(c.x, c.y, c.z, false, false, false);
        if (cell == nullptr) continue;
        if (cell->TempVox != nullptr) {
            volume.FreeVox(cell->Vox);
            cell->Vox = cell->TempVox;
            cell->TempVox = nullptr;
            cell->ClearFlags(VCF_UNFILLED);
            cell->Uniform = cell->Vox[0];
        }
        // Runs after the swap, so the block released is the new one; its density survives in
        // `Uniform`, read just before.
        if (cell->HasFlags(VCF_KEPT) && cell->Vox != nullptr) {
            volume.FreeVox(cell->Vox);
            cell->Vox = nullptr;
            cell->ClearFlags(VCF_KEPT | VCF_UNFILLED);
        }
        if (reached) cell->SetFlags(kReachedByIntersect);
        if (cell->HasFlags(VCF_DIRTY)) volume.MarkDirtyCell(c.x, c.y, c.z, false);
    }
}

void DoubleBufferedPass(VolumeObject& volume, const comms::cVec3& centre, float radius,
                        VolumeCell* (VolumeObject::*body)(int, int, int)) {
    const int n = volume.CellSize;
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        lo[a] = CellFloor(centre[a] - radius, n);
        hi[a] = CellFloor(centre[a] + radius, n);
    }
    DynArray<tri_DWORD, 15> cells;
    for (int x = lo[0]; x <= hi[0]; ++x)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int z = lo[2]; z <= hi[2]; ++z) {
                VolumeCell* cell = volume.GetCell(x, y, z, true, true, false);
                if (cell == nullptr) continue;
                if (cell->TempVox == nullptr) cell->TempVox = volume.AllocVox();
                // Installation visits listed cells only, so a cell that could not be listed must
                // give its scratch block back here.
                if (cell->TempVox == nullptr || cells.Add(tri_DWORD{x, y, z}) < 0) {
                    volume.FreeVox(cell->TempVox);
                    cell->TempVox = nullptr;
                }
            }
    volume.Perform_MT_Operation(cells, body, 32);
    InstallScratchBlocks(volume, cells, false);
}
