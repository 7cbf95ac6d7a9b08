/// `OcScan`: a uniform grid over a box that lists, per cell, the indices of the boxes that overlap
/// it, and walks the cells along a line to gather the candidates of a ray query.
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/uni_hash.h"
#include "MC/volume/MCVertex.h"
#include "framework/core/cVec3.h"

class OcScan {
public:
    OcScan() = default;
    ~OcScan() { Clear(); }
    OcScan(const OcScan&) = delete;
    OcScan& operator=(const OcScan&) = delete;

    /// Drops any previous content and lays a cubic grid of n cells a side, centred on the box,
    /// with a side of 1.05 times the box's longest extent. n below 1 counts as 1.
    void Create(AABoundBox& box, int n);
    /// Registers `index` in every cell the box overlaps (clipped to the grid).
    void AddAABB(AABoundBox& box, int index);
    /// Empties `out`, then walks the cells along the line from origin - back * direction over a
    /// length of back + ahead and appends each cell's indices in walking order, at most `max`.
    /// An index already collected is skipped while no more than 30 are collected.
    void Scan(comms::cVec3 origin, comms::cVec3 direction, float back, float ahead, DynArray<int, 15>& out, int max);
    /// Frees the cells; the grid is no longer valid.
    void Clear();
    /// True once created with a finite, positive cell size.
    bool Valid() const { return m_Valid; }

private:
    bool CellOf(const comms::cVec3& p, int& x, int& y, int& z) const;
    comms::cVec3 m_Origin = comms::cVec3::Zero;
    float m_CellSize = 0;
    int m_N = 0;
    bool m_Valid = false;
    uni_hash<int, tri_DWORD, 3517, 512> m_Cells;
};
