/*
 * Makes a selection visible on the surface and measurable. ShowSelection follows the pool's upload
 * records from a cell vertex to its pool link, writes the link's weight into the normal's length
 * and gathers two position sums, which the centre methods divide by their weights.
 * CombineSelection merges a new value into an old one, and ClearSegSelection returns the normals
 * in the pool's cells to unit length.
 */
#include "MC/picking/selection/SelectionDisplay.h"

#include "MC/sculpt/SurfaceVertexMath.h"

#include "MC/volume/VolumeCell.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>

using comms::cVec3;

cVec3 SelectionSums::PlainCentre() const {
    // An empty selection has zero weight, so the check avoids dividing by zero.
    return PlainWeight > 0 ? Plain * static_cast<float>(1 / PlainWeight) : cVec3::Zero;
}

cVec3 SelectionSums::PeakedCentre() const {
    return PeakedWeight > 0 ? Peaked * static_cast<float>(1 / PeakedWeight) : cVec3::Zero;
}

void SetNormalLength(cVec3& n, double length) {
    FastNormalize(n);
    n *= static_cast<float>(length);
}

SelectionSums ShowSelection(PickedPool& pool) {
    SelectionSums sums;
    for (int i = 0; i < pool.UploadList.NValues; ++i) {
        const PickedPool::UploadRecord& r = pool.UploadList[i];
        if (r.Cell == nullptr || r.Cell->Attrib == nullptr || r.Link < 0 || r.Link >= pool.Links.NValues) continue;
        DynArray<MCVertex, 15>& vertices = r.Cell->Attrib->Vertices;
        if (r.Index < 0 || r.Index >= vertices.NValues) continue;
        MCVertex& m = vertices[r.Index];
        const double o = pool.Links[r.Link].Weight / 65536.0;
        SetNormalLength(m.N, 1 + o);
        // The peaked weight favours partly selected vertices: o = 0.15 gives about 99.6, full
        // selection about 1, and o = 0 gives 0.
        const double g = o / (o * o * o * o + 0.001);
        sums.Plain += m.Pos * static_cast<float>(o);
        sums.PlainWeight += o;
        sums.Peaked += m.Pos * static_cast<float>(g);
        sums.PeakedWeight += g;
    }
    return sums;
}

unsigned int CombineSelection(unsigned int v, long long u, int subMode) {
    const long long full = kFullSelection;
    u = std::clamp(u, 0LL, full);
    switch (subMode) {
    case 0: return static_cast<unsigned int>(std::max<long long>(v, u));
    // With u = 16384 the result is capped at 32768; from u = 32768 upwards it is 0.
    case 1: return static_cast<unsigned int>(std::min<long long>(v, std::max(0LL, full - 2 * u)));
    case 2: return static_cast<unsigned int>(std::min<long long>(v, u));
    default: return v;
    }
}

void VolumeObject::ClearSegSelection(PickedPool& pool, bool flag) {
    ForEachPoolCell(pool, [&](const tri_DWORD& k) {
        VolumeCell* cell = GetCell(k.x, k.y, k.z, false, false, false);
        if (cell == nullptr) return;
        if (cell->Attrib != nullptr) {
            DynArray<MCVertex, 15>& vertices = cell->Attrib->Vertices;
            for (int i = 0; i < vertices.NValues; ++i) SetNormalLength(vertices[i].N, 1);
        }
        MarkDirtyCell(k.x, k.y, k.z, !flag);
    });
    pool.ClearTemp();
}
