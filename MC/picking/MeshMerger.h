/// `MeshMerger`: the voxelizer. Triangles in a target volume's voxel space go into three scans
/// of crossings (`VolRastr`); `Merge` cleans them into line arrays, finds the cells the solid can
/// touch, computes each cell's 9 x 9 x 9 densities from a clamped signed-distance ramp along the
/// three scan axes and combines them with the cell's densities by the merge mode, on TBB tasks.
/// One merge or queue rasterization runs at a time (they share process-wide work lists).
#pragma once

#include "ClassEngine/containers/DynArray.h"
#include "ClassEngine/containers/UniHashKeys.h"
#include "MC/picking/VolRastr.h"

class VolumeObject;
namespace comms {
class cMeshConatainer;
}
struct VolumeCell;

/// How a computed density n joins a cell's density o.
enum MergeMode { MM_ADD = 0, MM_SUBTRACT = 1, MM_INTERSECT = 2, MM_ADD_TWICE = 3 };

class MeshMerger {
public:
    MeshMerger() = default;
    ~MeshMerger() { Clear(); }
    MeshMerger(const MeshMerger&) = delete;
    MeshMerger& operator=(const MeshMerger&) = delete;

    /// Rasterizes the triangle (target voxel space) into the three scans. A triangle with a
    /// corner that is not finite or a box beyond the 16-bit cell range is skipped.
    void AddTriangle(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c);
    /// Adds the fan triangles (pk, pk-1, p0) of every polygon of object `object` (every polygon
    /// for -1) with three corners or more; polygons naming a missing position are left out.
    void AddRawMesh(comms::cMeshConatainer& mesh, int object);
    /// Queue the triangle (and its direction code) for `ApplyPostponed`.
    void AddPostponedTriangle(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c);
    void AddPostponedTriangle2(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c, unsigned int code);
    /// Rasterizes the queue, one scan per task, and empties it (keeping its storage).
    void ApplyPostponed();
    /// Merges everything rasterized so far into `volume` with `mode` (any value other than 0,
    /// 2 and 3 subtracts); with `backup` the cells it visits are backed up for undo. Afterwards
    /// the crossing hashes are empty and the line arrays full.
    void Merge(VolumeObject* volume, int mode, bool backup);
    /// Frees the crossing hashes, the line arrays and both queues.
    void Clear();

    /// The densities of one cell from the line arrays, combined into it; true when it changed.
    bool HandleCell(VolumeCell* cell, const tri_DWORD& at);

    DynArray<comms::cVec3, 15> PostponedVerts;   // three per queued triangle
    DynArray<unsigned int, 15> PostponedDirs;    // one per triangle queued with a code
    VolRastr Rastr;
    VolumeObject* Target = nullptr;
    int Mode = MM_ADD;

private:
    void Merge2(VolumeObject* volume, int mode, bool backup);
    // The computed density of every block sample of cell `at`, from the three line arrays.
    void CellDensities(const tri_DWORD& at, unsigned short* out) const;
};

/// The merger of the surface-mode write-back and of the whole-volume hooks; lives for the run.
extern MeshMerger mr;
/// Work lists of a merge: the rasterizer whose hashes the array tasks read, the merger whose
/// cells the fill tasks handle, the merger whose queue the rasterizing tasks read, the cells to
/// fill and one changed byte per cell.
extern VolRastr* g_vr;
extern MeshMerger* g_mr;
extern MeshMerger* g_mm;
extern DynArray<tri_DWORD, 15> g_Cells;
extern DynArray<unsigned char, 15> g_CellsChanged;

/// Task bodies: build array i (0 z, 1 x, 2 y) of `g_vr`; rasterize `g_mm`'s queue into scan i
/// (0 z, 1 y, 2 x); handle entries t, t + n, t + 2n, ... of `g_Cells` for `g_mr`.
void th_CreateVArray(int i);
void ApplyMMP(int i);
void th_Merge(int t, int n);
/// True when the triangle's corners are finite and its box lies in the 16-bit cell range.
bool TriangleFitsCells(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c);
