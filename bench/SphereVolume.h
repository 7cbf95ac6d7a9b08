// The benchmarks' working volume: a 256^3 cube of cells holding a sphere of radius 100 about its
// centre, its density smooth over about two voxels around the surface.
#pragma once

#include "MC/volume/VolumeObject.h"

#include <cmath>
#include <memory>

namespace bench {

constexpr int kSize = 256;
constexpr float kRadius = 100;

inline unsigned short SphereDensity(int x, int y, int z) {
    const float c = kSize / 2.0f;
    const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c)) - kRadius;
    const float t = std::fmin(std::fmax(0.5f - d / 4, 0.0f), 1.0f);
    return static_cast<unsigned short>(t * 65535);
}

/// Fills every cell with its 9^3 samples (overlaps included) and compacts it; `markDirty` marks
/// each cell for meshing, as the edit that made the sphere would.
inline std::unique_ptr<VolumeObject> MakeSphere(bool markDirty) {
    auto v = std::make_unique<VolumeObject>();
    constexpr int cells = kSize / 8;
    for (int cz = 0; cz < cells; ++cz)
        for (int cy = 0; cy < cells; ++cy)
            for (int cx = 0; cx < cells; ++cx) {
                VolumeCell* c = v->GetCell(cx, cy, cz, true, false, false);
                c->Explicit(3, false);
                if (c->Vox == nullptr) continue;
                for (int k = 0; k < 9; ++k)
                    for (int j = 0; j < 9; ++j)
                        for (int i = 0; i < 9; ++i)
                            c->Vox[CellSampleIndex(i, j, k)] = SphereDensity(8 * cx + i, 8 * cy + j, 8 * cz + k);
                c->Compact(true, false);
                if (markDirty) v->MarkDirtyCell(cx, cy, cz, false);
            }
    return v;
}

} // namespace bench
