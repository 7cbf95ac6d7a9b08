// Test volumes: cells filled from a density function of the voxel coordinates, marked dirty the
// way density edits mark them.
#pragma once

#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace surftest {

// The surface's hooks as the program installs them at start-up, for the whole test program:
// among them the freeing of mesh cells, so the volumes the tests drop take their meshes along.
class SurfaceHooksInstalled : public ::testing::Environment {
public:
    void SetUp() override { InstallSurfaceHooks(); }
};
inline ::testing::Environment* const kSurfaceHooks = ::testing::AddGlobalTestEnvironment(new SurfaceHooksInstalled);

// Cells lo..hi on every axis, densities f(x, y, z) of voxel coordinates; returns the cell count.
template <class F>
int FillCells(VolumeObject& v, int lo, int hi, F f) {
    int n = 0;
    for (int cz = lo; cz <= hi; ++cz)
        for (int cy = lo; cy <= hi; ++cy)
            for (int cx = lo; cx <= hi; ++cx) {
                VolumeCell* c = v.GetCell(cx, cy, cz, true, false, false);
                c->Explicit(3, false);
                for (int k = 0; k < 9; ++k)
                    for (int j = 0; j < 9; ++j)
                        for (int i = 0; i < 9; ++i)
                            c->Vox[CellSampleIndex(i, j, k)] = f(8 * cx + i, 8 * cy + j, 8 * cz + k);
                c->Compact(false, false);
                v.MarkDirtyCell(cx, cy, cz, false);
                ++n;
            }
    return n;
}

inline unsigned short SphereDensity(float x, float y, float z, float cx, float cy, float cz, float r) {
    const float d = r - std::sqrt((x - cx) * (x - cx) + (y - cy) * (y - cy) + (z - cz) * (z - cz));
    return static_cast<unsigned short>(std::clamp(32768.0f + d * 8192.0f, 0.0f, 65535.0f));
}

// A sphere of radius r about (c, c, c) in cells lo..hi.
inline int MakeSphere(VolumeObject& v, float c, float r, int lo, int hi) {
    return FillCells(v, lo, hi, [=](int x, int y, int z) { return SphereDensity(float(x), float(y), float(z), c, c, c, r); });
}

} // namespace surftest
