#include "MC/surface/NeighbourBlocks.h"

#include "MC/volume/EdgeSampling.h"
#include "MC/volume/VolumeObject.h"

namespace {

constexpr int kStride[3] = {1, kCellEdge, kCellEdge * kCellEdge};

// A voxel coordinate v - 8 * cell + 1 on one axis (0 to 10 around the cell) lies in the cell at
// place OwnerPlace (0 to 2 for cell - 1 to cell + 1), at its sample OwnSample: the voxel's own
// cell, not the one whose last sample overlaps it.
constexpr int OwnerPlace(int i) { return i == 0 ? 0 : i <= 8 ? 1 : 2; }
constexpr int OwnSample(int i) { return i == 0 ? 7 : i <= 8 ? i - 1 : i - 9; }

// Where a density along the edge axis is read: the cell's place on that axis, the sample index
// of the pair's first sample in it, the step to its second (0 or 1) and the second's weight.
struct AlongRead {
    int Cell, Sample, Step;
    float T;
};

// The read at q on `axis` around cell coordinate `cell` on that axis, with q located in its
// cell as edge sampling does it, operation for operation.
AlongRead Along(float q, int axis, int cell) {
    const int c = edgesampling::CellOf(q);
    int i;
    float f;
    edgesampling::LocateInCell(q, c, static_cast<float>(kCellEdge - 1), i, f);
    const float t = axis != 0 && f < edgesampling::kTolerance ? 0.0f : f;
    return AlongRead{c - cell + 1, i, i < kCellEdge - 1 ? 1 : 0, t};
}

} // namespace

NeighbourBlocks::NeighbourBlocks(const VolumeObject& v, const int cell[3]) : m_Volume(v) {
    for (int a = 0; a < 3; ++a) m_Cell[a] = cell[a];
    for (int k = 0; k < 27; ++k) {
        const VolumeCell* c = m_Cells[k] = v.FindEdgeCell(cell[0] + k % 3 - 1, cell[1] + k / 3 % 3 - 1, cell[2] + k / 9 - 1);
        m_Blocks[k] = c != nullptr ? c->FilledVox() : nullptr;
        m_Value[k] = c != nullptr ? c->Uniform : 0;
        if (m_Blocks[k] != nullptr && c->Edge != kCellEdge) m_Regular = false;
    }
}

comms::cVec3 NeighbourBlocks::EdgeVertexNormal(const comms::cVec3& p, int axis) const {
    // Within the cell's block every sample lies in the cells at hand; elsewhere the volume is asked.
    bool inside = m_Regular;
    int at[3] = {};  // the vertex's voxel coordinate off the axis, from 8 * cell - 1
    for (int a = 0; a < 3; ++a) {
        const float low = static_cast<float>(8 * m_Cell[a]);
        inside = inside && p[a] >= low && p[a] <= low + 8;
        if (a != axis) at[a] = static_cast<int>(p[a]) - 8 * m_Cell[a] + 1;
    }
    if (!inside) return SlowNormal(p, axis);
    switch (axis) {
    case 0: return AxisNormal<0>(p[0], at);
    case 1: return AxisNormal<1>(p[1], at);
    default: return AxisNormal<2>(p[2], at);
    }
}

template <int Axis>
comms::cVec3 NeighbourBlocks::AxisNormal(float along, const int at[3]) const {
    const int c = m_Cell[Axis];
    const AlongRead here = Along(along, Axis, c), ahead = Along(along + 1.0f, Axis, c);
    auto read = [&](const AlongRead& r, int a, int d) -> float {
        int place[3], sample[3];
        for (int b = 0; b < 3; ++b) {
            if (b == Axis) {
                place[b] = r.Cell;
                sample[b] = r.Sample;
                continue;
            }
            const int i = b == a ? at[b] + d : at[b];
            place[b] = OwnerPlace(i);
            sample[b] = OwnSample(i);
        }
        const int k = place[0] + 3 * place[1] + 9 * place[2];
        const unsigned short* s = m_Blocks[k];
        if (s == nullptr) return m_Value[k];
        const int first = CellSampleIndex(sample[0], sample[1], sample[2]);
        return (1 - r.T) * s[first] + r.T * s[first + r.Step * kStride[Axis]];
    };
    return edgesampling::NormalFromSteps([&](int a, int d) -> float {
        if (a != Axis || d == 0) return read(here, a, d);
        // The step back is needed only for central differences.
        return read(d > 0 ? ahead : Along(along - 1.0f, Axis, c), a, d);
    });
}

comms::cVec3 NeighbourBlocks::SlowNormal(const comms::cVec3& p, int axis) const {
    return edgesampling::EdgeVertexNormal(p, axis, [&](const int c[3]) -> const VolumeCell* {
        int k = 0;
        for (int a = 2; a >= 0; --a) {
            const int o = c[a] - m_Cell[a] + 1;
            if (o < 0 || o > 2) return m_Volume.FindEdgeCell(c[0], c[1], c[2]);
            k = 3 * k + o;
        }
        return m_Cells[k];
    });
}
