/// Edge sampling of the density field: the linear density along the grid edge through a point
/// inside one cell, and the edge-gradient normal built from such samples. `VolumeObject`'s edge
/// reads and the mesher's normals share them, so both give the same values bit for bit.
#pragma once

#include "MC/volume/VolumeCell.h"
#include "framework/core/cVec3.h"

#include <algorithm>

namespace edgesampling {

/// Fractions below this count as zero.
constexpr float kTolerance = 0.001f;

/// `static_cast<int>(std::floor(x))` for x in the int range, without the library call that
/// std::floor becomes on processors the build does not assume SSE4.1 of.
inline int FloorToInt(float x) {
    const int t = static_cast<int>(x);
    return static_cast<float>(t) > x ? t - 1 : t;
}

/// The cell coordinate of voxel coordinate p.
inline int CellOf(float p) { return FloorToInt(p * 0.125f); }

/// Block sample index i and the fraction f beyond it of voxel coordinate p on one axis of a cell
/// at cell coordinate c whose blocks have `span` + 1 samples per edge.
inline void LocateInCell(float p, int c, float span, int& i, float& f) {
    const float l = (p * 0.125f - static_cast<float>(c)) * span;
    i = std::clamp(FloorToInt(l + kTolerance), 0, kCellEdge - 1);
    f = l - static_cast<float>(i);
}

/// The density of block s along the grid edge through the point at samples i plus fractions f;
/// 0 off the edges.
inline float OnEdge(const unsigned short* s, const int i[3], const float f[3]) {
    // The sample after this one along the edge, and the fraction towards it. At the block's last
    // sample the point lies on it (the fraction is within tolerance): there is no next sample.
    float t;
    int step;
    if (f[2] < kTolerance && f[1] < kTolerance) {
        t = f[0];
        step = i[0] < kCellEdge - 1 ? 1 : 0;
    } else if (f[0] < kTolerance && f[2] < kTolerance) {
        t = f[1];
        step = i[1] < kCellEdge - 1 ? kCellEdge : 0;
    } else if (f[0] < kTolerance && f[1] < kTolerance) {
        t = f[2];
        step = i[2] < kCellEdge - 1 ? kCellEdge * kCellEdge : 0;
    } else {
        return 0;
    }
    const int here = CellSampleIndex(i[0], i[1], i[2]);
    return (1 - t) * s[here] + t * s[here + step];
}

/// Density of `cell` (at cell coordinates c) along the grid edge through p: 0 without a cell or
/// off the edges, the uniform density without a filled block.
inline float ValueInCell(const VolumeCell* cell, const comms::cVec3& p, const int c[3]) {
    if (cell == nullptr) return 0;
    const unsigned short* s = cell->FilledVox();
    if (s == nullptr) return cell->Uniform;
    const float span = static_cast<float>(cell->Edge - 1);
    int i[3];
    float f[3];
    for (int a = 0; a < 3; ++a) LocateInCell(p[a], c[a], span, i[a], f[a]);
    return OnEdge(s, i, f);
}

/// The normalised gradient from `sample(a, d)` (the edge density at the point moved by d, -1, 0
/// or 1, along axis a): forward differences with unit steps, central ones when those are shorter
/// than 0.9; zero in constant regions. Inlined, so that constant steps fold into the samples.
template <class Sample>
[[gnu::always_inline]] inline comms::cVec3 NormalFromSteps(Sample sample) {
    const float e = sample(0, 0);
    comms::cVec3 forward;
    for (int a = 0; a < 3; ++a) forward[a] = sample(a, 1);
    comms::cVec3 g = forward - comms::cVec3(e, e, e);
    float length = g.Length();
    if (length >= 0.9f) return g / length;
    for (int a = 0; a < 3; ++a) g[a] = forward[a] - sample(a, -1);
    length = g.Length();
    return length > 0 ? g / length : g;
}

/// `NormalFromSteps` at p from `sample(q)`, the edge density at q.
template <class Sample>
comms::cVec3 Normal(const comms::cVec3& p, Sample sample) {
    const comms::cVec3 axes[3] = {comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(0, 0, 1)};
    return NormalFromSteps([&](int a, int d) { return sample(d == 0 ? p : d > 0 ? p + axes[a] : p - axes[a]); });
}

/// `Normal` at p, a point of a grid edge along `axis` (whole numbers on the other axes), bit for
/// bit, with `cellAt(c)` the cell that edge sampling reads at cell coordinates c. Off the edge's
/// axis every sample's block index is a whole number and its fraction zero, so only the edge's
/// own coordinate takes the float path; samples in p's cell share its lookup.
template <class CellAt>
comms::cVec3 EdgeVertexNormal(const comms::cVec3& p, int axis, CellAt&& cellAt) {
    constexpr int kStride[3] = {1, kCellEdge, kCellEdge * kCellEdge};
    const float along = p[axis];
    int home[3], index[3] = {}, offAxis = 0;  // offAxis: the sample offset of index off the axis
    for (int a = 0; a < 3; ++a) {
        home[a] = CellOf(p[a]);
        if (a == axis) continue;
        index[a] = static_cast<int>(p[a]) - 8 * home[a];
        offAxis += index[a] * kStride[a];
    }
    const VolumeCell* homeCell = cellAt(home);
    return NormalFromSteps([&](int a, int d) -> float {
        int c[3] = {home[0], home[1], home[2]}, offset = offAxis;
        float q = along;
        if (a == axis) {
            if (d != 0) q = d > 0 ? along + 1.0f : along - 1.0f;
        } else if (d != 0) {
            // One sample over, into the next cell from the block's last cube.
            const int j = index[a] + d;
            const bool leaves = j < 0 || j > 7;
            if (leaves) c[a] += d;
            offset += (leaves ? -7 * d : d) * kStride[a];
        }
        c[axis] = CellOf(q);
        const VolumeCell* cell = c[0] == home[0] && c[1] == home[1] && c[2] == home[2] ? homeCell : cellAt(c);
        if (cell == nullptr) return 0;
        const unsigned short* s = cell->FilledVox();
        if (s == nullptr) return cell->Uniform;
        if (cell->Edge != kCellEdge) {
            comms::cVec3 moved = p;
            moved[a] = a == axis ? q : p[a] + static_cast<float>(d);
            return ValueInCell(cell, moved, c);
        }
        int i;
        float f;
        LocateInCell(q, c[axis], static_cast<float>(kCellEdge - 1), i, f);
        // `OnEdge` with zero fractions off the axis: a fraction within tolerance on the y or z
        // axis makes it take the x edge, where the weight is the zero fraction of x.
        const float t = axis != 0 && f < kTolerance ? 0.0f : f;
        const int here = offset + i * kStride[axis];
        return (1 - t) * s[here] + t * s[here + (i < kCellEdge - 1 ? kStride[axis] : 0)];
    });
}

} // namespace edgesampling
