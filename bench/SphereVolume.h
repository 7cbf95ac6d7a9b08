// The benchmarks' working volume: a cube of cells (256^3 voxels unless asked otherwise) holding a
// sphere about its centre (radius 100 at 256^3, in proportion at other sizes), its density smooth
// over about two voxels around the surface.
#pragma once

#include "MC/volume/VolumeObject.h"

#include <cmath>
#include <memory>

namespace bench {

constexpr int kSize = 256;
constexpr float kRadius = 100;

/// The sphere's radius in a cube of `size` voxels.
inline float SphereRadius(int size) { return kRadius * float(size) / float(kSize); }

inline unsigned short SphereDensity(int x, int y, int z, int size = kSize) {
    const float c = float(size) / 2.0f;
    const float d = std::sqrt((x - c) * (x - c) + (y - c) * (y - c) + (z - c) * (z - c)) - SphereRadius(size);
    const float t = std::fmin(std::fmax(0.5f - d / 4, 0.0f), 1.0f);
    return static_cast<unsigned short>(t * 65535);
}

/// Fills every cell with its 9^3 samples (overlaps included) and compacts it; `markDirty` marks
/// each cell for meshing, as the edit that made the sphere would.
inline std::unique_ptr<VolumeObject> MakeSphere(bool markDirty, int size = kSize) {
    auto v = std::make_unique<VolumeObject>();
    const int cells = size / 8;
    for (int cz = 0; cz < cells; ++cz)
        for (int cy = 0; cy < cells; ++cy)
            for (int cx = 0; cx < cells; ++cx) {
                VolumeCell* c = v->GetCell(cx, cy, cz, true, false, false);
                c->Explicit(3, false);
                if (c->Vox == nullptr) continue;
                for (int k = 0; k < 9; ++k)
                    for (int j = 0; j < 9; ++j)
                        for (int i = 0; i < 9; ++i)
                            c->Vox[CellSampleIndex(i, j, k)] = SphereDensity(8 * cx + i, 8 * cy + j, 8 * cz + k, size);
                c->Compact(true, false);
                if (markDirty) v->MarkDirtyCell(cx, cy, cz, false);
            }
    return v;
}

} // namespace bench
