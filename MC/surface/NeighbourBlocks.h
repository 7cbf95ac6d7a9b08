/// `NeighbourBlocks`: the blocks of one cell and of the 26 cells around it, looked up once, so
/// that the normals of the cell's surface read each density straight from its block. Its
/// normals equal edge sampling's `EdgeVertexNormal` through the volume bit for bit.
#pragma once

#include "framework/core/cVec3.h"

class VolumeObject;
struct VolumeCell;

class NeighbourBlocks {
public:
    /// Looks up the cells around cell `cell` of v. Reads only: safe on many cells at once.
    NeighbourBlocks(const VolumeObject& v, const int cell[3]);

    /// The edge-gradient normal at p (voxel space), a point of a grid edge along `axis` (whole
    /// numbers on the other axes). Points beyond the cell's block, and blocks of another size
    /// around it, are read through the volume.
    comms::cVec3 EdgeVertexNormal(const comms::cVec3& p, int axis) const;

private:
    // The normal on an edge along Axis at `along`, with `at` the vertex's coordinates off the
    // axis counted from one voxel before the cell.
    template <int Axis>
    comms::cVec3 AxisNormal(float along, const int at[3]) const;
    comms::cVec3 SlowNormal(const comms::cVec3& p, int axis) const;

    const VolumeObject& m_Volume;
    int m_Cell[3];
    const VolumeCell* m_Cells[27];      // x fastest, from cell - 1 to cell + 1
    const unsigned short* m_Blocks[27];  // their filled blocks; null for a cell of one density
    float m_Value[27];                   // that density (0 without a cell)
    bool m_Regular = true;               // every block has 9 samples per edge
};
