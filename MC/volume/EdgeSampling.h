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

/// Density of `cell` (at cell coordinates c) along the grid edge through p: 0 without a cell or
/// off the edges, the uniform density without a filled block.
inline float ValueInCell(const VolumeCell* cell, const comms::cVec3& p, const int c[3]) {
    if (cell == nullptr) return 0;
    const unsigned short* s = cell->FilledVox();
    if (s == nullptr) return cell->Uniform;
    const float span = static_cast<float>(cell->Edge - 1);
    int i[3];
    float f[3];
    for (int a = 0; a < 3; ++a) {
        const float l = (p[a] * 0.125f - static_cast<float>(c[a])) * span;
        i[a] = std::clamp(FloorToInt(l + kTolerance), 0, kCellEdge - 1);
        f[a] = l - static_cast<float>(i[a]);
    }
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

/// The normalised gradient at p from `sample(q)` (the edge density at q): forward differences
/// with unit steps, central ones when those are shorter than 0.9; zero in constant regions.
template <class Sample>
comms::cVec3 Normal(const comms::cVec3& p, Sample sample) {
    const comms::cVec3 axes[3] = {comms::cVec3(1, 0, 0), comms::cVec3(0, 1, 0), comms::cVec3(0, 0, 1)};
    const float e = sample(p);
    comms::cVec3 forward;
    for (int a = 0; a < 3; ++a) forward[a] = sample(p + axes[a]);
    comms::cVec3 g = forward - comms::cVec3(e, e, e);
    float length = g.Length();
    if (length >= 0.9f) return g / length;
    for (int a = 0; a < 3; ++a) g[a] = forward[a] - sample(p - axes[a]);
    length = g.Length();
    return length > 0 ? g / length : g;
}

} // namespace edgesampling
