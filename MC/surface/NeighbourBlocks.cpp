#include "MC/surface/NeighbourBlocks.h"

#include "MC/volume/EdgeSampling.h"
#include "MC/volume/VolumeObject.h"

namespace {

constexpr int kStride[3] = {1, kCellEdge, kCellEdge * kCellEdge};
constexpr int kPlaceWeight[3] = {1, 3, 9};  // of a cell's place on each axis in the 27

// A voxel coordinate v - 8 * cell + 1 on one axis (0 to 10 around the cell) lies in the cell at
// place kOwnerPlace (0 to 2 for cell - 1 to cell + 1), at its sample kOwnSample: the voxel's own
// cell, not the one whose last sample overlaps it.
constexpr int kOwnerPlace[11] = {0, 1, 1, 1, 1, 1, 1, 1, 1, 2, 2};
constexpr int kOwnSample[11] = {7, 0, 1, 2, 3, 4, 5, 6, 7, 0, 1};

// Where a density along the edge axis is read: the cell's place on that axis, the sample index
// of the pair's first sample in it, the step to its second (0 or 1) and the second's weight.
struct AlongRead {
    int Cell, Sample, Step;
    float T;
};

// The read at q on `axis` around cell coordinate `cell` on that axis, with q located in its
// cell as edge sampling does it, operation for operation.
// Inlined: it runs two or three times per vertex.
[[gnu::always_inline]] inline AlongRead Along(float q, int axis, int cell) {
    const int c = edgesampling::CellOf(q);
    int i;
    float f;
    edgesampling::LocateInCell(q, c, static_cast<float>(kCellEdge - 1), i, f);
    const float t = axis != 0 && f < edgesampling::kTolerance ? 0.0f : f;
    return AlongRead{c - cell + 1, i, i < kCellEdge - 1 ? 1 : 0, t};
}

// The density that edge sampling gives at read r of the cell at place k among `blocks` (a null
// block has the density `values[k]`), the first sample of the pair at `first`, the second
// `step` further. Inlined: a vertex makes four or seven of them.
[[gnu::always_inline]] inline float Interpolated(const unsigned short* const* blocks, const float* values, int k,
                                                 int first, int step, const AlongRead& r) {
    const unsigned short* s = blocks[k];
    if (s == nullptr) return values[k];
    return (1 - r.T) * s[first] + r.T * s[first + r.Step * step];
}

} // namespace

NeighbourBlocks::NeighbourBlocks(const VolumeObject& v, const int cell[3]) : m_Volume(v) {
    for (int a = 0; a < 3; ++a) m_Cell[a] = cell[a];
}

void NeighbourBlocks::Take(int k, const VolumeCell* c) const {
    m_Cells[k] = c;
    m_Blocks[k] = c != nullptr ? c->FilledVox() : nullptr;
    m_Value[k] = c != nullptr ? c->Uniform : 0;
    if (m_Blocks[k] != nullptr && c->Edge != kCellEdge) {
        m_Irregular = true;
        m_Blocks[k] = nullptr;
    }
    m_Known |= 1u << k;
}

tri_DWORD NeighbourBlocks::PlaceCell(int k) const {
    return tri_DWORD{m_Cell[0] + k % 3 - 1, m_Cell[1] + k / 3 % 3 - 1, m_Cell[2] + k / 9 - 1};
}

void NeighbourBlocks::LookUp(int k) const {
    const tri_DWORD c = PlaceCell(k);
    Take(k, m_Volume.FindEdgeCell(c.x, c.y, c.z));
}

void NeighbourBlocks::LookUpAhead(unsigned int places) const {
    places &= ~m_Known;
    tri_DWORD keys[27]{};
    int which[27], n = 0;
    for (unsigned int left = places; left != 0; left &= left - 1) {
        const int k = __builtin_ctz(left);
        keys[n] = PlaceCell(k);
        which[n++] = k;
    }
    const VolumeCell* found[27];
    m_Volume.FindCells(keys, n, found);
    for (int i = 0; i < n; ++i) {
        // A cell the volume lacks may come from its edge-sampling source.
        Take(which[i], found[i] != nullptr ? found[i] : m_Volume.FindEdgeCell(keys[i].x, keys[i].y, keys[i].z));
    }
}

comms::cVec3 NeighbourBlocks::EdgeVertexNormal(const comms::cVec3& p, int axis) const {
    switch (axis) {
    case 0: return OnAxis<0>(p);
    case 1: return OnAxis<1>(p);
    default: return OnAxis<2>(p);
    }
}

void NeighbourBlocks::SetEdgeVertexNormals(int axis, const unsigned short* which, int count, MCVertex* vertices) const {
    // One loop per axis, so that the normal's reads are laid out for that axis.
    auto each = [&](auto normal) {
        for (int n = 0; n < count; ++n) {
            MCVertex& v = vertices[which[n]];
            v.N = normal(v.Pos);
        }
    };
    switch (axis) {
    case 0: each([this](const comms::cVec3& p) { return OnAxis<0>(p); }); break;
    case 1: each([this](const comms::cVec3& p) { return OnAxis<1>(p); }); break;
    default: each([this](const comms::cVec3& p) { return OnAxis<2>(p); }); break;
    }
}

template <int Axis>
comms::cVec3 NeighbourBlocks::OnAxis(const comms::cVec3& p) const {
    // Within the cell's block every sample lies in the cells at hand; elsewhere the volume is asked.
    const float low = static_cast<float>(8 * m_Cell[Axis]);
    bool inside = !m_Irregular && p[Axis] >= low && p[Axis] <= low + 8;
    int at[3] = {};  // the vertex's voxel coordinate off the axis, from 8 * cell - 1
    for (int a = 0; a < 3; ++a) {
        if (a == Axis) continue;
        at[a] = static_cast<int>(p[a]) - 8 * m_Cell[a] + 1;
        inside = inside && at[a] >= 1 && at[a] <= 9;
    }
    if (!inside) return SlowNormal(p, Axis);
    const comms::cVec3 n = AxisNormal<Axis>(p[Axis], at);
    // A block of another size met on the way is read through the volume.
    return m_Irregular ? SlowNormal(p, Axis) : n;
}

template <int Axis>
comms::cVec3 NeighbourBlocks::AxisNormal(float along, const int at[3]) const {
    constexpr int B = (Axis + 1) % 3, C = (Axis + 2) % 3;
    const int cell = m_Cell[Axis];
    const AlongRead here = Along(along, Axis, cell), ahead = Along(along + 1.0f, Axis, cell);
    // The place weight and sample offset of an off-axis coordinate i on axis b.
    auto place = [&](int b, int i) { return kOwnerPlace[i] * kPlaceWeight[b]; };
    auto sample = [&](int b, int i) { return kOwnSample[i] * kStride[b]; };
    // The density at read r with the coordinates off the axis moved by dB and dC.
    auto read = [&](const AlongRead& r, int dB, int dC) {
        const int k = r.Cell * kPlaceWeight[Axis] + place(B, at[B] + dB) + place(C, at[C] + dC);
        Look(k);
        return Interpolated(m_Blocks, m_Value, k,
                            r.Sample * kStride[Axis] + sample(B, at[B] + dB) + sample(C, at[C] + dC), kStride[Axis], r);
    };
    const float centre = read(here, 0, 0);
    float forward[3];
    forward[Axis] = read(ahead, 0, 0);
    forward[B] = read(here, 1, 0);
    forward[C] = read(here, 0, 1);
    return edgesampling::NormalFromSteps([&](int a, int d) -> float {
        if (d == 0) return centre;
        if (d > 0) return forward[a];
        // The steps back are needed only for central differences.
        if (a == B) return read(here, -1, 0);
        if (a == C) return read(here, 0, -1);
        return read(Along(along - 1.0f, Axis, cell), 0, 0);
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
        Look(k);
        return m_Cells[k];
    });
}
