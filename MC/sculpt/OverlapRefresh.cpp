// The one-voxel overlap of a cell's block with its high-side neighbours: refreshed from the
// neighbours' first layers, or pushed from the cell into its low-side neighbours.
#include "MC/volume/VolumeObject.h"

namespace {

int Sample(const VolumeCell& c, int index) {
    const unsigned short* vox = c.FilledVox();
    return vox != nullptr ? vox[index] : c.Uniform;
}

// Copies the face, edge or corner j (bit 0 x, 1 y, 2 z) of `from`'s low side into `to`'s high
// side: on each axis of j the target index is N and the source index 0; the other axes run
// over 0 .. N - 1 for a face and 0 .. N for an edge. True when a value of `to` changed.
bool CopyOverlap(VolumeCell& to, const VolumeCell& from, int j, int n) {
    const int bits = (j & 1) + (j >> 1 & 1) + (j >> 2 & 1);
    const int range = bits == 1 ? n : n + 1;
    const int end[3] = {j & 1 ? 1 : range, j & 2 ? 1 : range, j & 4 ? 1 : range};
    bool changed = false;
    for (int c = 0; c < end[2]; ++c)
        for (int b = 0; b < end[1]; ++b)
            for (int a = 0; a < end[0]; ++a) {
                const int src = CellSampleIndex(j & 1 ? 0 : a, j & 2 ? 0 : b, j & 4 ? 0 : c);
                const int dst = CellSampleIndex(j & 1 ? n : a, j & 2 ? n : b, j & 4 ? n : c);
                const int value = Sample(from, src);
                if (Sample(to, dst) == value) continue;
                if (to.FilledVox() == nullptr) to.Explicit(3, false);
                if (to.Vox == nullptr) return changed;
                to.Vox[dst] = static_cast<unsigned short>(value);
                changed = true;
            }
    return changed;
}

} // namespace

void VolumeObject::WrapCell2(int x, int y, int z, VolumeObject* other) {
    VolumeCell* cell = GetCell(x, y, z, false, true, false);
    if (cell == nullptr) return;
    const int n = CellSize;
    for (int j = 1; j <= 7; ++j) {
        const int nx = x + (j & 1), ny = y + (j >> 1 & 1), nz = z + (j >> 2 & 1);
        VolumeCell* neighbour = GetCell(nx, ny, nz, false, true, false);
        if (neighbour == nullptr && other != nullptr) neighbour = other->GetCell(nx, ny, nz, false, true, false);
        if (neighbour == nullptr) continue;
        if (CopyOverlap(*cell, *neighbour, j, n)) MarkDirtyCell(nx, ny, nz, false);
    }
    MarkDirtyCell(x, y, z, false);
}

void VolumeObject::WrapCell(int x, int y, int z) {
    VolumeCell* cell = GetCell(x, y, z, false, true, false);
    if (cell == nullptr) return;
    cell->Explicit(3, false);
    const int n = CellSize;
    for (int j = 1; j <= 7; ++j) {
        const int nx = x - (j & 1), ny = y - (j >> 1 & 1), nz = z - (j >> 2 & 1);
        VolumeCell* neighbour = GetCell(nx, ny, nz, false, true, false);
        if (neighbour == nullptr) continue;
        neighbour->Explicit(3, false);
        if (CopyOverlap(*neighbour, *cell, j, n)) MarkDirtyCell(nx, ny, nz, false);
    }
    MarkDirtyCell(x, y, z, false);
}
