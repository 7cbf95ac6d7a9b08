// The volume's own surface pick pool: filling it under a sphere, and its cell table as the
// volume undo record keeps it.
#include "MC/sculpt/PickPoolHooks.h"
#include "MC/sculpt/PickedPool.h"
#include "MC/sculpt/SurfaceBoxWalk.h"
#include "MC/sculpt/SurfaceVertexMath.h"
#include "ui/tools/ModificatorState.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

// The two copies are tested separately, so a cell that already has its stroke-start copy can still
// receive a new pre-edit copy.
void TakeStrokeStartCopy(VolumeObject& v, const tri_DWORD& k, VolumeCellAttrib& a) {
    if (a.VertBackup.NValues == 0 && a.Vertices.NValues > 0) {
        a.Vertices.CopyArrayTo(a.VertBackup);
        a.Indices.CopyArrayTo(a.IdxBackup);
        LastUsedVO = &v;
        ++v.BackupCount;
        // The count rises even when the list is full, so it can exceed the number of listed cells.
        if (v.ChangedList.NValues < VolumeObject::kChangedListLimit) v.ChangedList.Add(k);
    }
    if (a.SurfVertices.NValues == 0 && a.Vertices.NValues > 0) a.Vertices.CopyArrayTo(a.SurfVertices);
}

PickedPool* GetPickPool(VolumeObject& v) {
    // A failed allocation leaves the pointer null, which the callers test; a later call then tries
    // again.
    if (v.PickPool == nullptr) v.PickPool = new (std::nothrow) PickedPool(33461);
    return v.PickPool;
}

// Refills the pool with the cells near the sphere and returns the unit sum of the normals that
// face the last normal. The result is zero when no vertex faces that way or there is no pool.
comms::cVec3 VolumeObject::CreatePickPool(comms::cVec3 centre, float radius) {
    PickedPool* pool = GetPickPool(*this);
    if (pool == nullptr) return comms::cVec3::Zero;
    pool->ClearTemp();
    comms::cVec3 sum = comms::cVec3::Zero;
    std::vector<int> links;
    WalkCellBoxes(*this, [&](const AABoundBox& b) { return SphereNearBox(b, centre, radius, 4); },
                  [&](const tri_DWORD& k) {
        // A cell met again is skipped, as its vertices would otherwise enter the pool twice.
        if (pool->TouchedCells.get(k, 0, false) != nullptr) return;
        VolumeCell* cell = GetCell(k.x, k.y, k.z, false, false, false);
        if (cell == nullptr || cell->Attrib == nullptr) return;
        pool->SetContext(this, cell, k.x, k.y, k.z);
        VolumeCellAttrib& a = *cell->Attrib;
        TakeStrokeStartCopy(*this, k, a);
        const DynArray<MCVertex, 15>& base = BaseVertices(a);
        if (base.NValues == 0) return;
        // Marked only once the cell is known to have vertices, so empty cells stay out of the
        // table that the undo record stores.
        pool->TouchedCells.add(k, 1);
        // Equal counts are taken to mean that index i names the same vertex in both arrays. Origin
        // then holds the pre-edit position and Pos the current one; with different counts both
        // come from the base.
        const bool same = base.NValues == a.Vertices.NValues;
        links.assign(static_cast<std::size_t>(base.NValues), -1);
        for (int i = 0; i < base.NValues; ++i) {
            const MCVertex& b = base[i];
            VLink l{};
            l.Origin = b.Pos;
            l.Pos = same ? a.Vertices[i].Pos : b.Pos;
            l.N = l.OriginN = b.N;
            // An unfrozen vertex gets weight 1 here, not 0.
            l.Weight = std::max<unsigned int>(1, GetFreezeWeight(b));
            if (comms::cVec3::Dot(SurfaceModificatorState::LastNormal, b.N) > 0) sum += b.N;
            // Keeps the pool's answer per mesh vertex, so that the triangles below can be
            // translated from mesh indices.
            links[static_cast<std::size_t>(i)] = pool->AddVertex(i, l, true);
        }
        pool->AddCellTriangles(a, links);
    });
    FastNormalize(sum);
    return sum;
}

// Appends four integers per touched cell: x, y, z and the table's value. Entries already in the
// list stay, and a volume without a pool adds nothing.
void GetPickTable(VolumeObject& v, DynArray<int, 15>& entries) {
    if (v.PickPool == nullptr) return;
    auto& touched = v.PickPool->TouchedCells;
    hash_context ctx;
    touched.start_scan(ctx);
    for (int n = touched.next_i(ctx); n >= 0; n = touched.next_i(ctx)) {
        const tri_DWORD& k = *touched.key(n);
        entries.Add(k.x);
        entries.Add(k.y);
        entries.Add(k.z);
        entries.Add(*touched.elem(n));
    }
}

// Rebuilds the pool from such a list using the current vertices, so Origin and Pos start equal and
// no copies are taken.
void SetPickTable(VolumeObject& v, const DynArray<int, 15>& entries) {
    PickedPool* pool = GetPickPool(v);
    if (pool == nullptr) return;
    pool->ClearTemp();
    std::vector<int> links;
    // An incomplete group at the end is ignored: ten entries give two cells and the last two
    // numbers are dropped.
    for (int e = 0; e + 3 < entries.NValues; e += 4) {
        const tri_DWORD k{entries[e], entries[e + 1], entries[e + 2]};
        VolumeCell* cell = v.GetCell(k.x, k.y, k.z, false, false, false);
        if (cell == nullptr || cell->Attrib == nullptr || pool->TouchedCells.get(k, 0, false) != nullptr) continue;
        pool->TouchedCells.add(k, entries[e + 3]);
        pool->SetContext(&v, cell, k.x, k.y, k.z);
        const VolumeCellAttrib& a = *cell->Attrib;
        links.assign(static_cast<std::size_t>(a.Vertices.NValues), -1);
        for (int i = 0; i < a.Vertices.NValues; ++i) {
            const MCVertex& m = a.Vertices[i];
            VLink l{};
            l.Origin = l.Pos = m.Pos;
            l.N = l.OriginN = m.N;
            // The freeze weight rides in the normal's length.
            const float length = m.N.Length();
            // A length of 1.5 gives 32768. A length of 2 would give 65536 and is held at 65535,
            // and anything shorter than 1 counts as unfrozen.
            l.Weight = length < 1 ? 0u : static_cast<unsigned int>(std::min(65535.0f, (length - 1) * 65536));
            links[static_cast<std::size_t>(i)] = pool->AddVertex2(i, l, true);
        }
        pool->AddCellTriangles(a, links);
        v.MarkDirtyCell(k.x, k.y, k.z, true);
    }
}
