// Whole-volume helpers over the cell meshes: cell bounds, the world box and surface counts.
#include "MC/surface/SurfaceHooks.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

#include <algorithm>

namespace {

bool HasVertices(const VolumeCell* cell) { return cell->Attrib != nullptr && cell->Attrib->Vertices.NValues > 0; }

} // namespace

void VolumeObject::CalcCellsAABB() {
    // The limits start inverted, so the first cell sets both; this works for cell coordinates
    // within -10000 to 10000.
    int lo[3] = {10000, 10000, 10000}, hi[3] = {-10000, -10000, -10000};
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* cell) {
        if (!HasVertices(cell)) return;
        const int c[3] = {k.x, k.y, k.z};
        for (int a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], c[a]);
            hi[a] = std::max(hi[a], c[a]);
        }
    });
    // Without any cell that has vertices, the bounds become the single cell at the origin instead
    // of staying inverted.
    if (hi[0] < lo[0]) std::fill(lo, lo + 3, 0), std::fill(hi, hi + 3, 0);
    for (int a = 0; a < 3; ++a) {
        CellBounds[a] = lo[a];
        CellBounds[3 + a] = hi[a];
    }
    if (SurfaceHooks::SetActiveBox != nullptr) {
        AABoundBox box;
        for (int a = 0; a < 3; ++a) {
            box.Min[a] = float(lo[a] * CellSize);
            // hi is the last cell included, so its far side lies one cell further: cells 0 to 2 of
            // size 8 give 0 to 24.
            box.Max[a] = float((hi[a] + 1) * CellSize);
        }
        SurfaceHooks::SetActiveBox(box);
    }
}

AABoundBox VolumeObject::CalcCellsAABBTransformed() {
    // When no cell has vertices the box comes back inverted, Min at 1e30 and Max at -1e30, so
    // callers must test for that.
    AABoundBox box{comms::cVec3(1e30f, 1e30f, 1e30f), comms::cVec3(-1e30f, -1e30f, -1e30f)};
    ForEachCell(*this, [&](const tri_DWORD& k, const VolumeCell* cell) {
        if (!HasVertices(cell)) return;
        // A cell contributes its centre, not its corners: index 2 gives 20 on that axis before the
        // transform.
        comms::cVec3 p(float(8 * k.x + 4), float(8 * k.y + 4), float(8 * k.z + 4));
        TransformPt(p);
        for (int a = 0; a < 3; ++a) {
            box.Min[a] = std::min(box.Min[a], p[a]);
            box.Max[a] = std::max(box.Max[a], p[a]);
        }
    });
    return box;
}

int VolumeObject::GetPolycount() {
    int triangles = 0;
    ForEachCell(*this, [&](const tri_DWORD&, const VolumeCell* cell) {
        if (cell->Attrib != nullptr) triangles += cell->Attrib->Indices.NValues / 3;
    });
    return triangles;
}

int VolumeObject::DetectPureGeometry() {
    int triangles = 0;
    bool voxels = false, indices = false;
    ForEachCell(*this, [&](const tri_DWORD&, const VolumeCell* cell) {
        // One cell with voxel data, or with a nonzero Uniform and no Vox, makes the whole result
        // 0.
        if (cell->Vox != nullptr || cell->Uniform != 0) voxels = true;
        if (cell->Attrib != nullptr) {
            triangles += cell->Attrib->Indices.NValues / 3;
            if (cell->Attrib->Indices.NValues > 0) indices = true;
        }
    });
    return indices && !voxels ? triangles : 0;
}
