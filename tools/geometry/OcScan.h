/// `OcScan`: a uniform grid of hashed cells over a cube that lists, per occupied cell, the values
/// of the element boxes overlapping it, and walks the cells a ray passes to gather candidates.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"
#include "MC/volume/MCVertex.h"
#include "framework/core/cVec3.h"

struct OcScan {
    /// Cell (x, y, z) -> element value; several entries per cell, the latest first.
    using CellMap = uni_hash<int, tri_DWORD, 100000, 10000>;

    CellMap* Cells;      // owned; null until `Create` and after `Clear`
    AABoundBox Bounds;   // the cube the grid covers
    float CellsPerSide;  // cells per side, as given to `Create`
    float CellSize;      // cube side / CellsPerSide

    OcScan() : Cells(nullptr) {}
    ~OcScan() { Clear(); }
    OcScan(const OcScan&) = delete;
    OcScan& operator=(const OcScan&) = delete;

    /// Drops any old cells and lays n cells a side over a cube 5% larger than the box's longest
    /// extent, centred on the box. An owner may set `Cells->NBuckets` before the first `AddAABB`.
    void Create(AABoundBox& box, int n);
    /// Enters `value` into every cell the box overlaps; parts outside the cube go to its border
    /// cells. Nothing on a grid that is not `Valid`.
    void AddAABB(AABoundBox& box, int value);
    /// Walks the cells from origin - back * direction along the direction, in order, over about
    /// back + length, and fills `out` with the values found (at most `maxCount`; duplicates are
    /// skipped while the list holds 30 or fewer). A grid without entries leaves `out` as it was;
    /// a zero direction collects the start cell only.
    void Scan(comms::cVec3 origin, comms::cVec3 direction, float back, float length, DynArray<int, 15>& out,
              int maxCount);
    /// Frees the cells; `Cells` becomes null.
    void Clear();
    /// True when created and the cell size is a finite number.
    bool Valid() const;
};
