/*
 * Merges a triangle mesh into a volume by way of scan lines along the three axes. Triangles are
 * rasterized at once by AddTriangle, or queued and rasterized together by ApplyPostponed, which
 * has to run before Merge2 because Merge2 does not look at the queue. Merge2 then builds the line
 * arrays, chooses the cells in reach and lets parallel workers handle them. The workers find the
 * merger and the cell lists through globals, so two merges must not run at the same time.
 */
#include "MC/picking/MeshMerger.h"

#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeBitSet.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/Threader.h"

#include <tbb/parallel_for.h>
#include <tbb/task_group.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

MeshMerger mr;
VolRastr* g_vr = nullptr;
MeshMerger* g_mr = nullptr;
MeshMerger* g_mm = nullptr;
// Entry n of g_CellsChanged belongs to entry n of g_Cells, so both lists need the same length
// while the workers run.
DynArray<tri_DWORD, 15> g_Cells;
DynArray<unsigned char, 15> g_CellsChanged;

namespace {

// Merges of more cells than this give their work lists back afterwards.
constexpr int kKeepCellLists = 10000;
// Voxel coordinates whose cells, grown by one, still fit 16-bit cell keys.
constexpr float kLowestVoxel = -32767.0f * 8, kHighestVoxel = 32766.0f * 8;

// Scan s (0 z, 1 y, 2 x) of the triangle with its axes swapped into that scan's order; swapping
// the first two corners keeps the winding of the permuted copies.
void RastScan(VolRastr& r, int s, const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
    if (s == 0) {
        r.RastTri(a, b, c);
    } else if (s == 1) {
        auto p = [](const comms::cVec3& q) { return comms::cVec3(q.x, q.z, q.y); };
        r.RastTri(p(b), p(a), p(c));
    } else {
        auto p = [](const comms::cVec3& q) { return comms::cVec3(q.z, q.y, q.x); };
        r.RastTri(p(b), p(a), p(c));
    }
}

VRLines& ScanLines(VolRastr& r, int s) { return s == 0 ? r.LinesZ : s == 1 ? r.LinesY : r.LinesX; }

} // namespace

bool TriangleFitsCells(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
    for (const comms::cVec3* p : {&a, &b, &c}) {
        for (int k = 0; k < 3; ++k) {
            // The highest value let through, 262128, lies in cell 32766, which leaves 32767 for
            // the grown neighbour. One coordinate out of range rejects the whole triangle.
            const float v = (*p)[k];
            if (!(v >= kLowestVoxel && v <= kHighestVoxel)) return false;  // NaN fails too
        }
    }
    return true;
}

void MeshMerger::AddTriangle(comms::cVec3 a, comms::cVec3 b, comms::cVec3 c) {
    if (!TriangleFitsCells(a, b, c)) return;
    for (int s = 0; s < 3; ++s) {
        Rastr.CurLines = &ScanLines(Rastr, s);
        RastScan(Rastr, s, a, b, c);
    }
}

void MeshMerger::AddPostponedTriangle(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c) {
    if (!TriangleFitsCells(a, b, c)) return;
    PostponedVerts.Add(a);
    PostponedVerts.Add(b);
    PostponedVerts.Add(c);
}

void MeshMerger::AddPostponedTriangle2(const comms::cVec3& a, const comms::cVec3& b, const comms::cVec3& c, unsigned int code) {
    // Tested before the code is stored: if only the call below refused the triangle, its code
    // would remain and later codes would be paired with the wrong triangles.
    if (!TriangleFitsCells(a, b, c)) return;
    PostponedDirs.Add(code);
    AddPostponedTriangle(a, b, c);
}

void ApplyMMP(int i) {
    // Each scan direction gets its own rasterizer and writes to a different line table, so the
    // three parallel runs do not share CurLines or DirCode.
    VolRastr r;
    r.FixedDir = g_mm->Rastr.FixedDir;
    r.DirCode = g_mm->Rastr.DirCode;
    r.InvertDir = g_mm->Rastr.InvertDir;
    r.CurLines = &ScanLines(g_mm->Rastr, i);
    const DynArray<comms::cVec3, 15>& v = g_mm->PostponedVerts;
    for (int t = 0; 3 * t + 2 < v.NValues; ++t) {
        if (t < g_mm->PostponedDirs.NValues) r.DirCode = static_cast<int>(g_mm->PostponedDirs[t]);
        RastScan(r, i, v[3 * t], v[3 * t + 1], v[3 * t + 2]);
    }
}

void MeshMerger::ApplyPostponed() {
    g_mm = this;
    tbb::parallel_for(0, 3, [](int i) { ApplyMMP(i); });
    // Only the counts are zeroed, so the next queue can reuse the memory.
    PostponedVerts.NValues = 0;
    PostponedDirs.NValues = 0;
}

// The numbering here is z, x, y, while ScanLines counts z, y, x; the indices are not
// interchangeable.
void th_CreateVArray(int i) {
    if (i == 0) VolRastr::CreateVRArray(g_vr->ArrayZ, g_vr->LinesZ);
    else if (i == 1) VolRastr::CreateVRArray(g_vr->ArrayX, g_vr->LinesX);
    else VolRastr::CreateVRArray(g_vr->ArrayY, g_vr->LinesY);
}

void th_Merge(int t, int n) {
    VolumeObject* volume = g_mr->Target;
    // With n = 4, worker 1 handles entries 1, 5, 9 and so on. No entry falls to two workers, so
    // each result byte has one writer.
    for (int e = t; e < g_Cells.NValues; e += n) {
        const tri_DWORD& k = g_Cells[e];
        g_CellsChanged[e] = g_mr->HandleCell(volume->GetCell(k.x, k.y, k.z, false, false, false), k) ? 1 : 0;
    }
}

void MeshMerger::Merge(VolumeObject* volume, int mode, bool backup) { Merge2(volume, mode, backup); }

namespace {

// The cells the solid can reach: every column of the z scan from its lowest first crossing to
// its highest last crossing.
void ChooseCells(VRArray& lines, VolumeBitSet& out) {
    std::unordered_map<unsigned long long, std::pair<int, int>> columns;
    hash_context ctx;
    auto& table = lines.Lines;
    table.start_scan(ctx);
    while (const VRLine* line = table.next(ctx)) {
        const int cx = line->u >> 3, cy = line->v >> 3;
        const int lo = static_cast<int>(line->First[0].Depth) >> 3;
        const int hi = static_cast<int>(line->First[line->Count - 1].Depth) >> 3;
        // Going through unsigned int keeps a negative cy from filling the upper half with sign
        // bits; the unpacking below reverses the casts.
        const unsigned long long key = static_cast<unsigned long long>(static_cast<unsigned int>(cx)) << 32 | static_cast<unsigned int>(cy);
        auto found = columns.try_emplace(key, lo, hi);
        if (!found.second) {
            found.first->second.first = std::min(found.first->second.first, lo);
            found.first->second.second = std::max(found.first->second.second, hi);
        }
    }
    for (const auto& c : columns) {
        const int cx = static_cast<int>(static_cast<unsigned int>(c.first >> 32));
        const int cy = static_cast<int>(static_cast<unsigned int>(c.first));
        // The range is filled without gaps, so cells inside the solid that no triangle touches are
        // included. Lines spanning depths 5 to 20 and 30 to 41 in one column give cells 0 to 5.
        for (int cz = c.second.first; cz <= c.second.second; ++cz) out.set(tri_DWORD{cx, cy, cz}, true);
    }
}

// Mode 2 leaves nothing outside the reach of the solid.
void EmptyUnreached(VolumeObject& v, VolumeBitSet& reached, bool backup) {
    DynArray<tri_DWORD, 15> keys;
    // Keys are collected first, so no cell is changed while the scan is running.
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell*) {
        if (!reached.get(k)) keys.Add(k);
    });
    for (int n = 0; n < keys.NValues; ++n) {
        const tri_DWORD& k = keys[n];
        VolumeCell* cell = v.GetCell(k.x, k.y, k.z, false, backup, false);
        if (cell == nullptr) continue;
        cell->FreeAttributes();
        if (cell->Vox != nullptr) v.FreeVox(cell->Vox);
        cell->Vox = nullptr;
        cell->Uniform = 0;
        cell->SetFlags(VCF_OUTSIDE | VCF_INSIDE | VCF_DIRTY);
        v.MarkDirtyCell(k.x, k.y, k.z, false);
    }
}

} // namespace

void MeshMerger::Merge2(VolumeObject* volume, int mode, bool backup) {
    if (volume == nullptr) return;
    Target = volume;
    Mode = mode;
    g_vr = &Rastr;
    g_mr = this;

    VolumeBitSet candidates, grown;
    {
        tbb::task_group arrays;
        arrays.run([] { th_CreateVArray(1); });
        arrays.run([] { th_CreateVArray(2); });
        // The z array is built on this thread because ChooseCells reads it next; the x and y
        // arrays may finish later, but have to be done when wait returns.
        th_CreateVArray(0);
        ChooseCells(Rastr.ArrayZ, candidates);
        candidates.expand(grown);
        arrays.wait();
    }

    g_Cells.NValues = 0;
    DynArray<tri_DWORD, 15> order;
    grown.list(order);
    for (int n = 0; n < order.NValues; ++n) {
        const tri_DWORD& k = order[n];
        // Cells are fetched one at a time before the workers start; one that comes back null is
        // left out of the work list.
        if (volume->GetCell(k.x, k.y, k.z, true, backup, false) != nullptr) g_Cells.Add(k);
    }
    g_CellsChanged.NValues = 0;
    if (g_Cells.NValues > 0) g_CellsChanged.Add(0, g_Cells.NValues);
    if (g_CellsChanged.NValues != g_Cells.NValues) g_Cells.NValues = g_CellsChanged.NValues;  // out of memory

    const int parts = Threader::GetParts();
    tbb::parallel_for(0, parts, [parts](int t) { th_Merge(t, parts); });

    for (int n = 0; n < g_Cells.NValues; ++n) {
        // The workers only record changes; the marking follows on one thread after all of them
        // have ended.
        if (g_CellsChanged[n] != 0) volume->MarkDirtyCell(g_Cells[n].x, g_Cells[n].y, g_Cells[n].z, false);
    }
    // The grown set is passed, not the candidates, so border cells the workers have just handled
    // are not emptied.
    if (mode == MM_INTERSECT) EmptyUnreached(*volume, grown, backup);
    if (g_CellsChanged.NValues > kKeepCellLists) {
        g_Cells.Clear();
        g_CellsChanged.Clear();
    } else {
        g_Cells.NValues = 0;
        g_CellsChanged.NValues = 0;
    }
}

void MeshMerger::Clear() {
    // Merge2 itself does not empty the scan lines, so without this call the next mesh would be
    // added to the old ones.
    Rastr.LinesZ.reset();
    Rastr.LinesX.reset();
    Rastr.LinesY.reset();
    Rastr.ArrayZ.Clear();
    Rastr.ArrayX.Clear();
    Rastr.ArrayY.Clear();
    PostponedVerts.Clear();
    PostponedDirs.Clear();
}
