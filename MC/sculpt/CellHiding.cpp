// Hiding whole cells by their hidden bit under a sphere: no density moves and no cell is made.
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/volume/VolumeObject.h"
#include "ClassEngine/containers/cList.h"

using comms::cVec3;

void VolumeObject::HideInRadius(cVec3 centre, float radius, bool hide) {
    const int n = CellSize;
    const float size = static_cast<float>(n);
    int lo[3], hi[3];
    for (int a = 0; a < 3; ++a) {
        // The extra cell on each side makes up for the cast cutting towards zero. With a cell size
        // of 8 and a lower edge at -4, -0.5 - 1 = -1.5 becomes -1, the cell that holds -4.
        lo[a] = static_cast<int>((centre[a] - radius) / size - 1);
        hi[a] = static_cast<int>((centre[a] + radius) / size + 1);
    }
    for (int z = lo[2]; z <= hi[2]; ++z)
        for (int y = lo[1]; y <= hi[1]; ++y)
            for (int x = lo[0]; x <= hi[0]; ++x) {
                const cVec3 mid(static_cast<float>(x * n + n / 2), static_cast<float>(y * n + n / 2),
                                static_cast<float>(z * n + n / 2));
                // A cell is taken or left whole, judged by its centre; the 6 voxels of slack take
                // in cells whose centre lies just outside the sphere.
                if (!((mid - centre).Length() < radius + 6)) continue;
                const VolumeCell* found = FindCell(x, y, z);
                if (found == nullptr || ((found->GetFlags() & VCF_HIDDEN) != 0) == hide) continue;
                VolumeCell* cell = GetCell(x, y, z, false, true, false);
                if (cell == nullptr) continue;
                if (hide) {
                    cell->SetFlags(VCF_HIDDEN);
                } else {
                    cell->ClearFlags(VCF_HIDDEN);
                }
                MarkDirtyCell(x, y, z, true);
            }
}

void VolumeObject::HideInRadiusSymm(cVec3 centre, float radius, bool hide) {
    comms::cList<comms::cMat4> copies;
    CollectSymmTransform(copies);
    for (int i = 0; i < copies.Count(); ++i) {
        // Every copy starts again from the original centre, so the transforms do not accumulate.
        // Where spheres overlap, the second finds the bit already as wanted and skips the cell.
        cVec3 c = centre;
        c.TransformCoordinate(copies[i]);
        HideInRadius(c, radius, hide);
    }
}
