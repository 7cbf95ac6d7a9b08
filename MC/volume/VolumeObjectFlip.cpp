// Mirror flip of a whole volume in place: cells move to complemented keys, blocks and surface
// records are mirrored inside, and the flip records itself for undo.
#include "MC/volume/CellScan.h"
#include "MC/volume/LayerTreeHooks.h"
#include "MC/volume/MirrorCells.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"

#include <algorithm>
#include <utility>
#include <vector>

void VolumeObject::Flip(bool x, bool y, bool z) {
    const int mask = MirrorMask(x, y, z);
    std::vector<std::pair<tri_DWORD, VolumeCell*>> moved;
    ForEachCell(*this, [&](const tri_DWORD& key, VolumeCell* cell) {
        if (unsigned short* block = cell->Vox) MirrorBlockInPlace(block, mask);
        if (VolumeCellAttrib* a = cell->Attrib) {
            MirrorVertices(a->Vertices, mask);
            MirrorVertices(a->SurfVertices, mask);
            if (MirrorTurnsFaces(mask)) TurnTriangles(a->Indices);
            cell->CalcAB(a->Vertices);
        }
        MarkDirtyCell(key.x, key.y, key.z, false);
        moved.emplace_back(MirrorKey(key, mask), cell);
    });
    // The cells themselves move: the table is emptied without freeing them and refilled.
    ResetCells();
    MinX = MinY = MinZ = 10000;
    MaxX = MaxY = MaxZ = -10000;
    for (const auto& entry : moved) {
        const tri_DWORD& c = entry.first;
        Cells.add(c, entry.second);
        MinX = std::min(MinX, c.x), MinY = std::min(MinY, c.y), MinZ = std::min(MinZ, c.z);
        MaxX = std::max(MaxX, c.x), MaxY = std::max(MaxY, c.y), MaxZ = std::max(MaxZ, c.z);
        MarkDirtyCell(entry.first.x, entry.first.y, entry.first.z, false);
        if (LayerTreeHooks::AddDirtyCell != nullptr) LayerTreeHooks::AddDirtyCell(*this, entry.first.x, entry.first.y, entry.first.z);
    }
    GrowCellTable();
    VoxFlipUndo::Drop(x, y, z);
}
