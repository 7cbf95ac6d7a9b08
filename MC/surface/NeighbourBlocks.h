/// `NeighbourBlocks`: the blocks of one cell and of the 26 cells around it, each looked up once
/// when first read, so that the normals of the cell's surface read each density straight from
/// its block. Its normals equal edge sampling's `EdgeVertexNormal` through the volume bit for bit.
#pragma once

#include "ClassEngine/containers/UniHashKeys.h"
#include "MC/volume/MCVertex.h"
#include "framework/core/cVec3.h"

class VolumeObject;
struct VolumeCell;

class NeighbourBlocks {
public:
    /// The cells around cell `cell` of v. Reads only: safe on many cells at once.
    NeighbourBlocks(const VolumeObject& v, const int cell[3]);

    /// The edge-gradient normal at p (voxel space), a point of a grid edge along `axis` (whole
    /// numbers on the other axes). Points beyond the cell's block, and blocks of another size
    /// around it, are read through the volume.
    comms::cVec3 EdgeVertexNormal(const comms::cVec3& p, int axis) const;
    /// Looks up the cells at the places in `places` (bit k for place k, x fastest from cell - 1)
    /// in one batch, ahead of the reads that are likely to need them; the others stay to be
    /// looked up when first read.
    void LookUpAhead(unsigned int places) const;
    /// `EdgeVertexNormal` of the `count` vertices numbered in `which`, all on edges along `axis`,
    /// into their normals.
    void SetEdgeVertexNormals(int axis, const unsigned short* which, int count, MCVertex* vertices) const;

private:
    template <int Axis>
    comms::cVec3 OnAxis(const comms::cVec3& p) const;
    // The normal on an edge along Axis at `along`, with `at` the vertex's coordinates off the
    // axis counted from one voxel before the cell.
    template <int Axis>
    comms::cVec3 AxisNormal(float along, const int at[3]) const;
    comms::cVec3 SlowNormal(const comms::cVec3& p, int axis) const;
    // Looks up the cell at place k unless done before. A cell whose block has another size is
    // kept as irregular and read as one without a block.
    void Look(int k) const {
        if (!(m_Known >> k & 1u)) LookUp(k);
    }
    void LookUp(int k) const;
    // The cell coordinates of place k.
    tri_DWORD PlaceCell(int k) const;
    void Take(int k, const VolumeCell* c) const;

    const VolumeObject& m_Volume;
    int m_Cell[3];
    // Filled in as the places are first read.
    mutable const VolumeCell* m_Cells[27];      // x fastest, from cell - 1 to cell + 1
    mutable const unsigned short* m_Blocks[27];  // their filled blocks; null for a cell of one density
    mutable float m_Value[27];                   // that density (0 without a cell)
    mutable unsigned int m_Known = 0;            // bit k: place k looked up
    mutable bool m_Irregular = false;            // a block looked up has another size
};
