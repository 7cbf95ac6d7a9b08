/// `CellMeshLink`: the link record that a cell attribute record may own, tying the cell to
/// paint-mesh data: two lists of numbers and the list of linked cells. Stored and copied here;
/// its numbers mean something only to the paint-mesh code.
#pragma once

#include "ClassEngine/containers/DynArray.h"

struct VolumeCell;

struct CellMeshLinkedCell {
    VolumeCell* Cell;
    int x, y, z;
};

struct CellMeshLink {
    DynArray<int, 15> First;
    DynArray<int, 15> Second;
    DynArray<CellMeshLinkedCell, 15> Cells;

    /// A new record holding copies of the three lists of `src`; null when memory is out.
    static CellMeshLink* Clone(const CellMeshLink& src);
};
