/// The texel stores' side of the surface undo record: the changed layer blocks of every flagged
/// store of the scene mesh handed out as record entries, and a recorded entry written back.
#pragma once

#include "ui/tools/PaintUndoState.h"

#include <vector>

namespace texelundo {

/// Some store of the scene mesh holds stroke backups.
bool Detect();
/// With `keep` every backup is handed out and kept, each block's current data becoming its new
/// backup; without, only changed stroke backups and the layer backups are handed out and every
/// backup is freed, the blocks compacted and the stores' flags cleared.
void CollectBlocks(bool keep, std::vector<SuplBlockEntry>& out);
/// Writes a recorded layer block back, keeping the present data as the layer backup; false when
/// the render target has no store or the store no such block.
bool RestoreBlock(const SuplBlockEntry& entry);

} // namespace texelundo
