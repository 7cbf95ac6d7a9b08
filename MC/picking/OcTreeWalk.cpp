#include "MC/picking/OcTreeWalk.h"

#include "MC/volume/LayerTreeHooks.h"

namespace {

// Modes that edit from the current surface: grow, smooth, build and the second plane mode.
bool PicksCurrentSurface(int mode) { return mode == 0 || mode == 1 || mode == 6 || mode == 44; }

} // namespace

PickSurface GetPickSurface(const VolumeCell* cell) {
    PickSurface s;
    if (cell == nullptr || cell->Attrib == nullptr) return s;
    const int mode = LayerTreeHooks::CurrentMode != nullptr ? LayerTreeHooks::CurrentMode() : 0;
    const bool current = cell->Backup == nullptr || PicksCurrentSurface(mode);
    const VolumeCell* flagged = current ? cell : cell->Backup;
    if (flagged->GetFlags() & VCF_HIDDEN) return s;
    s.Vertices = current ? &cell->Attrib->Vertices : &cell->Attrib->VertBackup;
    s.Indices = current ? &cell->Attrib->Indices : &cell->Attrib->IdxBackup;
    return s;
}
