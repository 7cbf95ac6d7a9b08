/// The triangle-side step of the cross-cell adjacency: every triangle corner of every listed cell
/// learns the triangle across its side, possibly in a neighbouring cell, from the global vertex
/// indices of the cells' adjacency records.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"

#include <vector>

struct VolumeCell;

struct SurfaceCellRef {
    tri_DWORD Key;
    VolumeCell* Cell;
};

/// Fills each listed cell's adjacency entries (`First`, one per index, 0xffff for none) and its
/// neighbour-cell list from the directed sides of its triangles; the opposite side found last, in
/// list order, wins. Cells without an adjacency record are left out. With `markShared` bit 31 is
/// set on both ends of every side matched in another cell.
void LinkCellSides(const std::vector<SurfaceCellRef>& cells, bool markShared);
