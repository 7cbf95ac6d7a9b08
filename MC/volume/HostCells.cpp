/*
 * Moves a volume's cells through the shared host buffer in batches. CreateFromCells fills records
 * from index 0 and advances the caller's start, so repeated calls walk the list until it becomes
 * -1. The other two functions find cells by the coordinates in the records, so a batch must be
 * staged first.
 */
#include "MC/volume/HostCells.h"

#include "MC/volume/VolumeObject.h"

#include <algorithm>
#include <cstring>

HostCellRecord* cuHostRawCells = nullptr;

namespace {

// Bits 0 to 2 are alternatives, while bit 7 is an extra condition: mode 129 takes only dirty cells
// with a surface, and 128 alone takes none.
bool Qualifies(const VolumeCell* cell, int mode) {
    if (cell == nullptr) return false;
    if ((mode & 128) && !(cell->GetFlags() & VCF_DIRTY)) return false;
    return ((mode & 4) && cell->Vox == nullptr) || ((mode & 1) && cell->HasSurface()) ||
           ((mode & 2) && cell->Vox != nullptr);
}

// Records first .. first + count - 1 clipped to the buffer.
void ClipRange(int& first, int& count) {
    first = std::max(first, 0);
    // With first 4000 and count 200 this leaves 96. A first beyond the capacity makes count
    // negative, and the callers' loops then do not run.
    count = std::min(count, kHostCellCapacity - first);
}

} // namespace

int CreateFromCells(VolumeObject* v, DynArray<tri_DWORD, 15>& cells, int& start, int mode) {
    if (v == nullptr || cuHostRawCells == nullptr || start < 0 || start >= cells.NValues) {
        start = -1;
        return 0;
    }
    const int limit = std::min(kHostCellCapacity, cells.NValues - start);
    int staged = 0;
    int lo[3] = {0, 0, 0}, hi[3] = {0, 0, 0};
    while (start < cells.NValues && staged < limit) {
        const tri_DWORD c = cells[start];
        const VolumeCell* cell = v->FindCell(c);
        if (!Qualifies(cell, mode)) {
            ++start;
            continue;
        }
        const int p[3] = {c.x, c.y, c.z};
        if (staged > 0) {
            bool fits = true;
            for (int a = 0; a < 3; ++a) {
                fits = fits && std::max(hi[a], p[a]) - std::min(lo[a], p[a]) <= kHostBatchSpan;
            }
            // start stays on this cell, so it opens the next batch: with x from 0 to 30 staged, x
            // = 31 would span 31 and ends this one.
            if (!fits) break;
        }
        for (int a = 0; a < 3; ++a) {
            lo[a] = staged > 0 ? std::min(lo[a], p[a]) : p[a];
            hi[a] = staged > 0 ? std::max(hi[a], p[a]) : p[a];
        }
        HostCellRecord& r = cuHostRawCells[staged++];
        r.x = c.x;
        r.y = c.y;
        r.z = c.z;
        r.Status = 0;
        r.Uniform = 0;
        cell->CopySamplesTo(r.Samples);
        ++start;
    }
    if (start >= cells.NValues) start = -1;
    return staged;
}

void ApplyHostCells(VolumeObject* v, int count) {
    if (v == nullptr || cuHostRawCells == nullptr) return;
    int first = 0;
    ClipRange(first, count);
    for (int i = 0; i < count; ++i) {
        const HostCellRecord& r = cuHostRawCells[i];
        VolumeCell* cell = v->GetCell(r.x, r.y, r.z, false, false, false);
        if (cell == nullptr) continue;
        if (cell->Vox != nullptr) {
            std::copy(r.Samples, r.Samples + kCellSamples, cell->Vox);
            cell->ClearFlags(VCF_UNFILLED);
        }
        if (r.Status & HCS_UNIFORM) {
            v->FreeVox(cell->Vox);
            cell->Vox = nullptr;
            cell->Uniform = r.Uniform;
        }
        cell->ClearFlags(VCF_OUTSIDE | VCF_INSIDE);
        // The status bits are passed on unshifted, so HCS_OUTSIDE and HCS_INSIDE must keep the
        // same values as the matching cell flags.
        cell->SetFlags(static_cast<unsigned char>(r.Status & (HCS_OUTSIDE | HCS_INSIDE)));
    }
}

void ReplaceWithBackupCells(VolumeObject* v, int first, int count) {
    if (v == nullptr || cuHostRawCells == nullptr) return;
    ClipRange(first, count);
    for (int i = first; i < first + count; ++i) {
        HostCellRecord& r = cuHostRawCells[i];
        // A record whose cell has no backup keeps the samples it was staged with.
        if (const VolumeCell* before = v->GetBackup(r.x, r.y, r.z)) before->CopySamplesTo(r.Samples);
    }
}
