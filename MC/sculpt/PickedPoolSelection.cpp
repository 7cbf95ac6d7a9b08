// Soft smoothing of the selection weights that selections keep in the volume's pick pool.
#include "MC/sculpt/PickedPool.h"
#include "MC/sculpt/SurfaceVertexMath.h"
#include "MC/sculpt/SymmetryCopies.h"
#include "MC/sculpt/WeightedPointGrid.h"
#include "ClassEngine/containers/cList.h"

#include <cmath>
#include <set>
#include <tuple>
#include <vector>

namespace {

// Adds every vertex of the context cell (weight 0 for new ones) with its triangles, so the
// selection's edge can grow into the vertices next to it.
void AddWholeCell(PickedPool& pool, const VolumeCellAttrib& a) {
    // Links start at -1, so a vertex that could not be added drops its triangles in
    // AddCellTriangles instead of giving them a bad index.
    std::vector<int> links(static_cast<std::size_t>(a.Vertices.NValues), -1);
    for (int i = 0; i < a.Vertices.NValues; ++i) {
        VLink l{};
        l.Origin = l.Pos = a.Vertices[i].Pos;
        l.N = l.OriginN = a.Vertices[i].N;
        l.Weight = 0;
        // A vertex already in the pool keeps its link and its weight; the zero weight prepared
        // here counts only for new ones.
        links[static_cast<std::size_t>(i)] = pool.AddVertex2(i, l, true);
    }
    pool.AddCellTriangles(a, links);
}

} // namespace

// Works in two passes: the first collects the weighted vertices near the sphere into a grid, the
// second blends each link towards the grid's mean. Reading everything first keeps the means free
// of weights already changed by this call.
void PickedPool::SmoothSelection(comms::cVec3 centre, float radius, float strength, VolumeObject* volume) {
    if (volume == nullptr || radius <= 0) return;
    const CellRange range(centre, radius, volume->CellSize);
    WeightedPointGrid grid;
    std::vector<tri_DWORD> noted;
    // Sources are taken up to 8 units beyond the sphere, so vertices at its rim also average over
    // what lies outside: radius 20 reads out to 28.
    const float near2 = (radius + 8) * (radius + 8);
    for (int cz = range.Lo[2]; cz <= range.Hi[2]; ++cz)
        for (int cy = range.Lo[1]; cy <= range.Hi[1]; ++cy)
            for (int cx = range.Lo[0]; cx <= range.Hi[0]; ++cx) {
                VolumeCell* cell = volume->GetCell(cx, cy, cz, false, false, false);
                if (cell == nullptr || cell->Attrib == nullptr) continue;
                SetContext(volume, cell, cx, cy, cz);
                bool any = false;
                const DynArray<MCVertex, 15>& v = cell->Attrib->Vertices;
                for (int i = 0; i < v.NValues; ++i) {
                    if (comms::cVec3::DistanceSq(v[i].Pos, centre) > near2) continue;
                    const VLink* l = GetVertex2(i);
                    if (l == nullptr || l->Weight == 0) continue;
                    grid.Add(v[i].Pos, static_cast<float>(l->Weight));
                    any = true;
                }
                if (any) noted.push_back(tri_DWORD{cx, cy, cz});
            }
    for (const tri_DWORD& k : noted) {
        VolumeCell* cell = volume->GetCell(k.x, k.y, k.z, false, false, false);
        VolumeCellAttrib& a = *cell->Attrib;
        SetContext(volume, cell, k.x, k.y, k.z);
        if (TouchedCells.get(k, 0, false) == nullptr) TouchedCells.add(k, 1);
        // One vertex without a link is enough to add the whole cell, since the selection can only
        // spread to vertices that have one.
        bool complete = true;
        for (int i = 0; i < a.Vertices.NValues && complete; ++i) complete = GetVertex2(i) != nullptr;
        if (!complete) AddWholeCell(*this, a);
        for (int i = 0; i < a.Vertices.NValues; ++i) {
            MCVertex& m = a.Vertices[i];
            const float d = (m.Pos - centre).Length();
            VLink* l = GetVertex2(i);
            float mean = 0;
            if (l == nullptr || d >= radius || !grid.Mean(m.Pos, mean)) continue;
            const float f = SoftFactor(d, radius, strength);
            // With a mean of 40000, an old weight of 20000 and f = 0.25, the new weight is 25000.
            l->Weight = static_cast<unsigned int>(mean * f + static_cast<float>(l->Weight) * (1 - f));
            // The old length still encodes the previous weight, so it is removed before the new
            // one is multiplied in. This writes straight into the cell's mesh without waiting for
            // Upload.
            FastNormalize(m.N);
            m.N *= static_cast<float>(1.0 + l->Weight / 65536.0);
        }
        volume->MarkDirtyCell(k.x, k.y, k.z, true);
    }
}

void PickedPool::SmoothSelectionSymm(comms::cVec3 centre, float radius, float strength, VolumeObject* volume) {
    comms::cList<comms::cMat4> copies;
    CollectSymmTransform(copies);
    for (int i = 0; i < copies.Count(); ++i) {
        // Each copy starts from the original centre. The passes run one after another on the same
        // links, so where spheres overlap, a later one smooths the result of the earlier.
        comms::cVec3 c = centre;
        c.TransformCoordinate(copies[i]);
        SmoothSelection(c, radius, strength, volume);
    }
}
