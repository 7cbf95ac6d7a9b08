// The write-back of surface-mode edits: the region of cells the moved vertices passed through is
// voxelized again from its current triangles, closed against the untouched voxels by caps.
#include "MC/picking/MeshChangeRegion.h"
#include "MC/picking/MeshMerger.h"
#include "MC/surface/MarchingCubesTables.h"
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/ParallelVOB.h"
#include "MC/volume/VolumeBitSet.h"
#include "MC/volume/VolumeObject.h"
#include "MC/volume/VolumeUndo.h"

#include <cmath>
#include <vector>

namespace {

// Scratch mark of the write-back: set on cells that stay as they are.
constexpr unsigned char kKeepCell = 128;

// Face neighbours -x, +x, -y, +y, -z, +z and the four corners of each face.
constexpr int cdx[6] = {-1, 1, 0, 0, 0, 0};
constexpr int cdy[6] = {0, 0, -1, 1, 0, 0};
constexpr int cdz[6] = {0, 0, 0, 0, -1, 1};
constexpr int cuf[24] = {0, 3, 7, 4, 1, 5, 6, 2, 0, 4, 5, 1, 3, 2, 6, 7, 0, 1, 2, 3, 4, 7, 6, 5};

// Marching squares: a triangle count, then three triangles of three codes 16 A + B (the corner
// A when A = B, else the iso point on side A-B). Corners 0 p, 1 p + u, 2 p + v, 3 p + u + v.
constexpr int tritbl[16][10] = {
    {0},
    {1, 0x00, 0x01, 0x02},
    {1, 0x01, 0x11, 0x13},
    {2, 0x00, 0x11, 0x02, 0x11, 0x13, 0x02},
    {1, 0x02, 0x23, 0x22},
    {2, 0x00, 0x01, 0x22, 0x22, 0x01, 0x23},
    {2, 0x01, 0x11, 0x13, 0x02, 0x23, 0x22},
    {3, 0x00, 0x11, 0x13, 0x00, 0x13, 0x23, 0x00, 0x23, 0x22},
    {1, 0x13, 0x33, 0x23},
    {2, 0x00, 0x01, 0x02, 0x13, 0x33, 0x23},
    {2, 0x01, 0x11, 0x33, 0x01, 0x33, 0x23},
    {3, 0x00, 0x11, 0x02, 0x02, 0x11, 0x23, 0x23, 0x11, 0x33},
    {2, 0x02, 0x13, 0x22, 0x22, 0x13, 0x33},
    {3, 0x00, 0x01, 0x22, 0x22, 0x01, 0x13, 0x22, 0x13, 0x33},
    {3, 0x22, 0x02, 0x33, 0x33, 0x02, 0x01, 0x01, 0x11, 0x33},
    {2, 0x00, 0x11, 0x22, 0x22, 0x11, 0x33},
};

bool HasVoxelData(const VolumeCell* cell) { return cell->Vox != nullptr || cell->Uniform != 0; }

int CellOf(float voxel, int cellSize) { return static_cast<int>(std::floor(voxel / static_cast<float>(cellSize))); }

bool NeighbourhoodKept(const VolumeObject& v, const tri_DWORD& c) {
    for (int dz = -1; dz <= 1; ++dz)
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const VolumeCell* n = v.FindCell(c.x + dx, c.y + dy, c.z + dz);
                if (n != nullptr && (n->GetFlags() & kKeepCell)) return true;
            }
    return false;
}

// The 8 x 8 squares of one face of cell c, triangulated where the densities cross the iso level.
void AddCap(VolumeObject& v, const tri_DWORD& c, int face, VOCellCash& cache) {
    int corner[4][3];
    for (int k = 0; k < 4; ++k) {
        const int* o = a2fVertexOffset[cuf[4 * face + k]];
        corner[k][0] = (c.x + o[0]) * v.CellSize;
        corner[k][1] = (c.y + o[1]) * v.CellSize;
        corner[k][2] = (c.z + o[2]) * v.CellSize;
    }
    int u[3], w[3];
    for (int a = 0; a < 3; ++a) {
        u[a] = (corner[1][a] - corner[0][a]) / 8;
        w[a] = (corner[3][a] - corner[0][a]) / 8;
    }
    const unsigned code = face % 2 == 0 ? 256u : 255u;
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 8; ++j) {
            comms::cVec3 pt[4];
            float d[4];
            int mcCase = 0;
            for (int n = 0; n < 4; ++n) {
                const int su = (n & 1) ? 1 : 0, sv = (n & 2) ? 1 : 0;
                int g[3];
                for (int a = 0; a < 3; ++a) g[a] = corner[0][a] + (i + sv) * w[a] + (j + su) * u[a];
                pt[n] = comms::cVec3(static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2]));
                d[n] = v.GetPreciseValue(g[0], g[1], g[2], &cache);
                if (d[n] >= kSurfaceDensity) mcCase |= 1 << n;
            }
            const int* row = tritbl[mcCase];
            for (int t = 0; t < row[0]; ++t) {
                comms::cVec3 tri[3];
                for (int k = 0; k < 3; ++k) {
                    const int codeAB = row[1 + 3 * t + k], A = codeAB >> 4, B = codeAB & 15;
                    tri[k] = A == B ? pt[A]
                                    : pt[A] * ((32767.5f - d[B]) / (d[A] - d[B])) + pt[B] * ((d[A] - 32767.5f) / (d[A] - d[B]));
                }
                mr.AddPostponedTriangle2(tri[0], tri[1], tri[2], code);
            }
        }
}

} // namespace

bool AddMovedCells(const VolumeObject& v, const VolumeCellAttrib& a, const tri_DWORD& key, bool all, VolumeBitSet& moved) {
    const int n = a.Vertices.NValues < a.SurfVertices.NValues ? a.Vertices.NValues : a.SurfVertices.NValues;
    if (n <= 0) return false;
    if (!all) {
        bool any = false;
        for (int k = 0; k < n && !any; ++k) any = comms::cVec3::DistanceSq(a.Vertices[k].Pos, a.SurfVertices[k].Pos) > 0.1f;
        if (!any) return false;
    }
    moved.set(key, true);
    for (int k = 0; k < n; ++k) {
        const comms::cVec3 o = a.SurfVertices[k].Pos;
        const comms::cVec3 d = a.Vertices[k].Pos - o;
        const int steps = static_cast<int>(d.Length()) / 12 + 1;
        for (int i = 0; i <= steps; ++i) {
            const comms::cVec3 p = o + d * (static_cast<float>(i) / static_cast<float>(steps));
            moved.set(tri_DWORD{CellOf(p.x, v.CellSize), CellOf(p.y, v.CellSize), CellOf(p.z, v.CellSize)}, true);
        }
    }
    return true;
}

void VolumeObject::ApplyMeshChange(bool all) {
    if (InCache) return;
    EnsureFinishedPVB();
    PendingSurfChanges = false;
    mr.Clear();
    mr.Target = this;

    bool voxels = false;
    ForEachCell(*this, [&](const tri_DWORD&, VolumeCell* cell) {
        cell->ClearFlags(VCF_DIRTY);
        cell->SetFlags(kKeepCell);
        voxels |= HasVoxelData(cell);
        if (cell->Attrib != nullptr) {
            delete cell->Attrib->MeshLink;
            cell->Attrib->MeshLink = nullptr;
        }
    });
    IndexedTop = 0;
    if (!voxels) ForEachCell(*this, [](const tri_DWORD&, VolumeCell* cell) { cell->ClearFlags(kKeepCell); });

    VolumeBitSet moved;
    std::vector<tri_DWORD> surfaceCells;
    ForEachCell(*this, [&](const tri_DWORD& c, VolumeCell* cell) {
        if (cell->Attrib == nullptr) return;
        if (cell->Attrib->SurfVertices.NValues > 0) MarkDirtyCell(c.x, c.y, c.z, false);
        AddMovedCells(*this, *cell->Attrib, c, all, moved);
        surfaceCells.push_back(c);
    });

    VolumeBitSet region;
    moved.expand(region);
    DynArray<tri_DWORD, 15> regionCells;
    region.list(regionCells);
    for (int i = 0; i < regionCells.NValues; ++i) {
        const tri_DWORD& c = regionCells[i];
        if (VolumeCell* cell = GetCell(c.x, c.y, c.z, true, true, false)) cell->ClearFlags(kKeepCell);
    }

    std::vector<tri_DWORD> rebuilt;
    ForEachCell(*this, [&](const tri_DWORD& c, VolumeCell* cell) {
        if ((cell->GetFlags() & kKeepCell) || cell->Attrib == nullptr || cell->Attrib->Vertices.NValues == 0) return;
        const VolumeCellAttrib& a = *cell->Attrib;
        for (int t = 0; t * 3 + 2 < a.Indices.NValues; ++t) {
            const int ia = a.Indices[3 * t], ib = a.Indices[3 * t + 1], ic = a.Indices[3 * t + 2];
            if (ia >= a.Vertices.NValues || ib >= a.Vertices.NValues || ic >= a.Vertices.NValues) continue;
            // In their own winding, which faces outward like the merger expects: the caps' fixed
            // directions must agree with it, or a scan line through a cap reads as unbalanced and
            // the solid along it is dropped.
            mr.AddPostponedTriangle(a.Vertices[ia].Pos, a.Vertices[ib].Pos, a.Vertices[ic].Pos);
        }
        rebuilt.push_back(c);
    });

    const int lineEntries = 80 * static_cast<int>(rebuilt.size()) + 100;
    for (VRLines* lines : {&mr.Rastr.LinesZ, &mr.Rastr.LinesX, &mr.Rastr.LinesY}) {
        if (lines->Heads == nullptr) lines->NBuckets = lineEntries;
    }
    mr.ApplyPostponed();

    if (!voxels) {
        mr.Merge(this, MM_ADD, true);
        return;
    }
    for (const tri_DWORD& c : rebuilt) {
        VolumeCell* cell = GetCell(c.x, c.y, c.z, true, true, false);
        if (cell == nullptr || !HasVoxelData(cell) || NeighbourhoodKept(*this, c)) continue;
        if (cell->Vox != nullptr) FreeVox(cell->Vox);
        cell->Vox = nullptr;
        cell->Uniform = 0;
    }
    mr.Rastr.FixedDir = true;
    VOCellCash cache;
    for (const tri_DWORD& c : rebuilt) {
        for (int face = 0; face < 6; ++face) {
            const VolumeCell* n = FindCell(c.x + cdx[face], c.y + cdy[face], c.z + cdz[face]);
            if (n == nullptr || (n->GetFlags() & kKeepCell)) AddCap(*this, c, face, cache);
        }
    }
    mr.ApplyPostponed();
    mr.Merge(this, MM_ADD, false);
    mr.Rastr.FixedDir = false;  // the shared merger serves other callers with winding directions
    ForEachCell(*this, [](const tri_DWORD&, VolumeCell* cell) { cell->ClearFlags(kKeepCell); });
    Volume_Undo::Drop();
    for (const tri_DWORD& c : surfaceCells) {
        VolumeCell* cell = FindCell(c);
        if (cell == nullptr || cell->Attrib == nullptr) continue;
        cell->Attrib->SurfVertices.Clear();
        cell->TryToFreeAttributes();
    }
    mr.Clear();
}
