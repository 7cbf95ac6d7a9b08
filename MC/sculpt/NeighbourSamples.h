/// `NeighbourSamples`: reads the densities around the voxels of one cell for the kernels that
/// average or compare neighbours: inside the cell's block from a source cell (the cell itself,
/// or its backup), outside it from the neighbouring cells through a one-cell cache.
#pragma once

#include "MC/volume/VolumeObject.h"

class NeighbourSamples {
public:
    /// `source` gives the samples inside the block (its block, or its uniform value); `preEdit`
    /// reads the neighbouring cells' backups where they have one.
    NeighbourSamples(VolumeObject& volume, const VolumeCell& source, int cx, int cy, int cz, bool preEdit)
        : m_Volume(volume), m_Block(source.FilledVox()), m_Uniform(source.Uniform), m_PreEdit(preEdit),
          m_X(cx * volume.CellSize), m_Y(cy * volume.CellSize), m_Z(cz * volume.CellSize) {}

    /// Density at block position (i, j, k), which may lie outside the block.
    unsigned short Sample(int i, int j, int k) {
        if (i >= 0 && i < kCellEdge && j >= 0 && j < kCellEdge && k >= 0 && k < kCellEdge)
            return m_Block != nullptr ? m_Block[CellSampleIndex(i, j, k)] : m_Uniform;
        return m_Volume.GetPreciseValue(m_X + i, m_Y + j, m_Z + k, &m_Cache, m_PreEdit);
    }
    /// Sum of the six axis neighbours at distance `step`.
    int AxisSum(int i, int j, int k, int step) {
        return Sample(i - step, j, k) + Sample(i, j - step, k) + Sample(i, j, k - step) + Sample(i + step, j, k) +
               Sample(i, j + step, k) + Sample(i, j, k + step);
    }

private:
    VolumeObject& m_Volume;
    const unsigned short* m_Block;
    unsigned short m_Uniform;
    bool m_PreEdit;
    int m_X, m_Y, m_Z;
    VOCellCash m_Cache;
};
