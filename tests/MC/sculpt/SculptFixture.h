// Volumes and shapes for the sculpt tests: a ball shape function with a settable centre and
// radius, fills of cells from density functions, and snapshots of every voxel of a volume.
#pragma once

#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"
#include "ClassEngine/containers/cList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <vector>

namespace sculpttest {

// The ball shape: 1 inside, 0 outside, linear over two voxels about the radius.
inline comms::cVec3 BallCentre(0, 0, 0);
inline float BallRadius = 1;
inline float Ball(comms::cVec3 p) { return 0.5f + (BallRadius - (p - BallCentre).Length()) / 2; }
inline float Constant = 0;
inline float ConstantShape(comms::cVec3) { return Constant; }

inline AABoundBox BoxAround(const comms::cVec3& c, float r) {
    return AABoundBox{c - comms::cVec3(r, r, r), c + comms::cVec3(r, r, r)};
}

// Cells lo..hi on every axis with densities f(x, y, z) of voxel coordinates.
template <class F>
void FillCells(VolumeObject& v, int lo, int hi, F f) {
    for (int cz = lo; cz <= hi; ++cz)
        for (int cy = lo; cy <= hi; ++cy)
            for (int cx = lo; cx <= hi; ++cx) {
                VolumeCell* c = v.GetCell(cx, cy, cz, true, false, false);
                c->Explicit(3, false);
                for (int k = 0; k < 9; ++k)
                    for (int j = 0; j < 9; ++j)
                        for (int i = 0; i < 9; ++i)
                            c->Vox[CellSampleIndex(i, j, k)] =
                                static_cast<unsigned short>(f(8 * cx + i, 8 * cy + j, 8 * cz + k));
                c->Compact(true, false);
                c->ClearFlags(VCF_DIRTY);
            }
}

inline unsigned short SphereDensity(float x, float y, float z, float c, float r) {
    const float d = r - std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c));
    return static_cast<unsigned short>(std::clamp(32768.0f + d * 8192.0f, 0.0f, 65535.0f));
}

// A sphere of radius r about (c, c, c) in cells lo..hi.
inline void MakeSphere(VolumeObject& v, float c, float r, int lo, int hi) {
    FillCells(v, lo, hi, [=](int x, int y, int z) { return SphereDensity(float(x), float(y), float(z), c, r); });
}

using Key = std::tuple<int, int, int>;
// Every cell's 729 samples (the uniform value repeated for a cell without a block).
inline std::map<Key, std::vector<unsigned short>> Snapshot(VolumeObject& v) {
    std::map<Key, std::vector<unsigned short>> out;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
        std::vector<unsigned short> s(kCellSamples);
        c->CopySamplesTo(s.data());
        out[Key{k.x, k.y, k.z}] = s;
    });
    return out;
}

// Removes cells that hold nothing (uniform 0), which edits may create on their way.
inline std::map<Key, std::vector<unsigned short>> WithoutEmpty(std::map<Key, std::vector<unsigned short>> m) {
    for (auto it = m.begin(); it != m.end();) {
        const bool empty = std::all_of(it->second.begin(), it->second.end(), [](unsigned short s) { return s == 0; });
        it = empty ? m.erase(it) : std::next(it);
    }
    return m;
}

// True when no cell of v holds a scratch block.
inline bool NoScratch(VolumeObject& v) {
    bool none = true;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) { none = none && c->TempVox == nullptr; });
    return none;
}

} // namespace sculpttest
