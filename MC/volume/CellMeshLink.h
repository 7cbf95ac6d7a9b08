/// `CellMeshLink`: a cell's adjacency record, owned by its attribute record. `First` holds one
/// entry per triangle corner (bits 0-15 the triangle across the side from this corner to the
/// next, 0xffff for none; bits 16-23 its corner; bits 24-31 0 in this cell, else 1 + its place
/// in `Cells`), `Second` one global index per vertex (bit 31 for vertices on the block's faces),
/// `Cells` the neighbouring cells that the entries refer to.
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
