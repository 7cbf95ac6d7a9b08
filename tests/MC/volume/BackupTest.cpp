// Cell backups and the host staging of cells.
#include "MC/volume/HostCells.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

#include <memory>

using comms::cVec3;

namespace {

// Explicit(3, false) leaves the cell with a filled block, which the loop then overwrites. The
// writes go straight to Vox, so the side flags stay as GetCell set them, outside, even for a value
// such as 45000; a test that needs them recomputed calls Compact.
VolumeCell* Filled(VolumeObject& v, int x, int y, int z, unsigned short value) {
    VolumeCell* c = v.GetCell(x, y, z, true, false, false);
    c->Explicit(3, false);
    for (int i = 0; i < kCellSamples; ++i) c->Vox[i] = value;
    return c;
}

TEST(Backup, TwoBackupsInOneEditKeepTheFirstState) {
    VolumeObject v;
    VolumeCell* c = Filled(v, 0, 0, 0, 100);
    VolumeCell* b = v.CreateBackup(0, 0, 0);
    ASSERT_NE(b, nullptr);
    c->Vox[5] = 200;
    // The second call hands back the first backup and adds nothing to the count or the list. Had
    // it copied the cell again, Vox[5] would read 200 and the pre-edit 100 would be lost.
    EXPECT_EQ(v.CreateBackup(0, 0, 0), b);
    EXPECT_EQ(b->Vox[5], 100);
    EXPECT_EQ(v.BackupCount, 1);
    EXPECT_EQ(v.ChangedList.NValues, 1);
    EXPECT_EQ(LastUsedVO.load(), &v);
    EXPECT_EQ(v.CreateBackup(9, 9, 9), nullptr);
    EXPECT_EQ(v.GetBackup(0, 0, 0), b);
    EXPECT_EQ(v.GetBackup(9, 9, 9), nullptr);
}

TEST(Backup, UniformCellBackupHasNoBlockAndCopiesSidesAndHidden) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->Uniform = 65535;
    c->ClearFlags(VCF_OUTSIDE);
    c->SetFlags(VCF_INSIDE | VCF_HIDDEN | VCF_SEGMENT | VCF_EXPLICIT);
    VolumeCell* b = v.CreateBackup(0, 0, 0);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Vox, nullptr);
    EXPECT_EQ(b->Uniform, 65535);
    EXPECT_EQ(b->Edge, 9);
    // The segment and explicit marks stay behind; the inside bit, the hidden mark and the dirty
    // mark, set since the cell's creation, are found in the backup.
    EXPECT_EQ(b->GetFlags(), VCF_INSIDE | VCF_HIDDEN | VCF_DIRTY);
    EXPECT_EQ(b->Attrib, nullptr);
}

TEST(Backup, BlockAwaitingItsFillReadsAndBacksUpAsItsUniformDensity) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->Uniform = 40000;
    c->Explicit(1, false);  // block allocated, still zero
    // Vox holds zeros until the fill, so readers have to take Uniform instead. Interpolating
    // halfway between two samples of 40000 gives 40000; reading the block would give 0.
    EXPECT_EQ(v.GetInterpValue(cVec3(2.5f, 2, 2), false), 40000);
    EXPECT_EQ(v.GetPreciseValue(1, 1, 1, nullptr), 40000);
    VolumeCell* b = v.CreateBackup(0, 0, 0);
    ASSERT_NE(b, nullptr);
    // Copying the block would save zeros as the pre-edit state, so the backup carries the uniform
    // density alone.
    EXPECT_EQ(b->Vox, nullptr);
    EXPECT_EQ(b->Uniform, 40000);
    // A write fills the block first, so the other samples keep the uniform density.
    v.SetPreciseValue(3, 3, 3, 100, nullptr);
    EXPECT_EQ(c->Vox[CellSampleIndex(3, 3, 3)], 100);
    EXPECT_EQ(c->Vox[CellSampleIndex(4, 3, 3)], 40000);
}

TEST(Backup, FirstBackupSavesTheSurfaceListsOnce) {
    VolumeObject v;
    VolumeCell* c = Filled(v, 0, 0, 0, 1);
    c->AllocAttributes();
    c->Attrib->Vertices.Add(MCVertex{cVec3(1, 2, 3), cVec3(0, 0, 1), 7});
    c->Attrib->Indices.Add(0);
    v.CreateBackup(0, 0, 0);
    ASSERT_EQ(c->Attrib->VertBackup.NValues, 1);
    EXPECT_EQ(c->Attrib->VertBackup[0].Pos, cVec3(1, 2, 3));
    EXPECT_EQ(c->Attrib->IdxBackup.NValues, 1);
    EXPECT_EQ(c->Backup->Attrib, nullptr);  // no mesh link: the backup carries no attributes
}

TEST(Backup, MoveToBackupPutsAnEmptyCellInPlace) {
    VolumeObject v;
    VolumeCell* old = Filled(v, 2, 0, 0, 45000);
    // The old cell object itself becomes the backup and a new cell takes its key, so a pointer
    // fetched before the call now refers to the pre-edit state.
    EXPECT_EQ(v.MoveToBackup(2, 0, 0), old);
    const VolumeCell* now = v.FindCell(2, 0, 0);
    ASSERT_NE(now, old);
    EXPECT_EQ(now->Backup, old);
    EXPECT_EQ(now->Vox, nullptr);
    EXPECT_EQ(now->Uniform, 0);
    EXPECT_EQ(now->GetFlags(), VCF_OUTSIDE);
    // x = 20 lies in cell 2. With true the read goes to the backup and finds 45000; with false it
    // sees the empty cell now in the table.
    EXPECT_EQ(v.GetInterpValue(cVec3(20, 3, 3), true), 45000);
    EXPECT_EQ(v.GetInterpValue(cVec3(20, 3, 3), false), 0);
    EXPECT_EQ(v.MoveToBackup(2, 0, 0), old);  // already backed up
    EXPECT_EQ(v.MoveToBackup(7, 7, 7), nullptr);
    EXPECT_EQ(v.BackupCount, 1);
}

TEST(Backup, RestoreInVoxelModePutsDensitiesBackAndCompacts) {
    VolumeObject v;
    VolumeCell* uniform = v.GetCell(0, 0, 0, true, false, false);
    uniform->Uniform = 65535;
    VolumeCell* block = Filled(v, 1, 0, 0, 10);
    block->Vox[3] = 50000;
    v.CreateBackup(0, 0, 0);
    v.CreateBackup(1, 0, 0);
    uniform->Explicit(3, false);
    uniform->Vox[0] = 1;
    block->Vox[3] = 7;
    v.RestoreFromBackup();
    EXPECT_EQ(uniform->Vox, nullptr);  // uniform again: the compaction released the block
    EXPECT_EQ(uniform->Uniform, 65535);
    EXPECT_EQ(uniform->Backup, nullptr);
    ASSERT_NE(block->Vox, nullptr);
    EXPECT_EQ(block->Vox[3], 50000);
    // 10 and 50000 lie on opposite sides of the surface. Filled left the cell marked outside only,
    // so this holds because the restore recomputes the sides from the samples.
    EXPECT_TRUE(block->HasSurface());
    EXPECT_EQ(v.ChangedList.NValues, 0);
    EXPECT_EQ(v.BackupCount, 2);
    // The 27 neighbours of each restored cell are marked.
    EXPECT_NE(v.DirtyCells.get(tri_DWORD{-1, -1, -1}, 0, false), nullptr);
    EXPECT_NE(v.DirtyCells.get(tri_DWORD{2, 1, 1}, 0, false), nullptr);
}

TEST(Backup, RestoreInSurfaceModeRestoresVerticesOnly) {
    // The hook is global. It is reset right after the restore, since a later test in the same
    // process would otherwise restore vertices and leave densities alone.
    VolumeHooks::RestoreInSurfaceMode = [] { return true; };
    VolumeObject v;
    VolumeCell* c = Filled(v, 0, 0, 0, 10);
    c->AllocAttributes();
    c->Attrib->Vertices.Add(MCVertex{cVec3(1, 1, 1), cVec3(0, 0, 1), 0});
    v.CreateBackup(0, 0, 0);
    c->Attrib->Vertices[0].Pos = cVec3(5, 5, 5);
    c->Vox[0] = 999;
    v.RestoreFromBackup();
    VolumeHooks::RestoreInSurfaceMode = nullptr;
    EXPECT_EQ(c->Attrib->Vertices[0].Pos, cVec3(1, 1, 1));
    // The density edit outlives the restore, yet the backup is released, so the old sample 10
    // cannot be brought back from it afterwards.
    EXPECT_EQ(c->Vox[0], 999);
    EXPECT_EQ(c->Backup, nullptr);
    EXPECT_EQ(*v.DirtyCells.get(tri_DWORD{0, 0, 0}, 0, false), 2u);
}

TEST(Backup, BeyondTheListLimitRestoreWalksTheWholeTable) {
    VolumeObject v;
    // One more cell than ChangedList may hold: the last backup is counted but not listed, and a
    // restore that followed the list alone would miss it.
    const int n = VolumeObject::kChangedListLimit + 1;
    for (int i = 0; i < n; ++i) {
        // The second true makes the creation take a backup as well, before 500 is written; that is
        // why each cell returns to 0.
        VolumeCell* c = v.GetCell(i % 200, i / 200, 0, true, true, false);
        c->Uniform = 500;
    }
    EXPECT_EQ(v.BackupCount, n);
    EXPECT_EQ(v.ChangedList.NValues, VolumeObject::kChangedListLimit);
    v.RestoreFromBackup();
    for (int i = 0; i < n; ++i) {
        const VolumeCell* c = v.FindCell(i % 200, i / 200, 0);
        ASSERT_EQ(c->Backup, nullptr) << i;
        ASSERT_EQ(c->Uniform, 0) << i;
    }
}

TEST(Backup, RestoreWithoutBackupsDoesNothing) {
    VolumeObject v;
    Filled(v, 0, 0, 0, 3);
    v.RestoreFromBackup();
    EXPECT_EQ(v.DirtyCells.Heads, nullptr);
}

class HostCellsTest : public ::testing::Test {
protected:
    void SetUp() override {
        buffer.reset(new HostCellRecord[kHostCellCapacity]);
        cuHostRawCells = buffer.get();
    }
    // The buffer dies with the fixture, so the global pointer has to be cleared before that.
    void TearDown() override { cuHostRawCells = nullptr; }
    std::unique_ptr<HostCellRecord[]> buffer;
};

TEST_F(HostCellsTest, BatchesSpanAtMost31CellsAndEndWithMinusOne) {
    VolumeObject v;
    DynArray<tri_DWORD, 15> list;
    for (int x = 0; x < 40; ++x) {
        v.GetCell(x, 0, 0, true, false, false)->Uniform = static_cast<unsigned short>(x);
        list.Add(tri_DWORD{x, 0, 0});
    }
    list.Add(tri_DWORD{500, 500, 500});  // missing cell: skipped
    int start = 0, total = 0, batches = 0;
    while (start != -1) {
        // start is both input and output: each call resumes where the last one stopped and sets -1
        // once the list is used up.
        const int n = CreateFromCells(&v, list, start, 7);
        ASSERT_LE(n, 31);
        int lo = 1 << 30, hi = -(1 << 30);
        for (int i = 0; i < n; ++i) {
            lo = std::min(lo, cuHostRawCells[i].x);
            hi = std::max(hi, cuHostRawCells[i].x);
            // x was stored as the uniform density, so sample 700 must repeat it: a cell without a
            // block is expanded when it is staged.
            EXPECT_EQ(cuHostRawCells[i].Samples[700], cuHostRawCells[i].x);
            EXPECT_EQ(cuHostRawCells[i].Status, 0);
        }
        if (n > 0) {
            EXPECT_LE(hi - lo, 30);
        }
        total += n;
        ++batches;
        ASSERT_LT(batches, 10);
    }
    EXPECT_EQ(total, 40);
    EXPECT_GE(batches, 2);
}

TEST_F(HostCellsTest, ModeSelectsTheCells) {
    VolumeObject v;
    v.GetCell(0, 0, 0, true, false, false);                 // uniform
    Filled(v, 1, 0, 0, 100)->ClearFlags(VCF_DIRTY);        // block, outside only, clean
    VolumeCell* s = Filled(v, 2, 0, 0, 100);               // block with surface
    s->Vox[0] = 60000;
    s->Compact(true, false);
    DynArray<tri_DWORD, 15> list;
    for (int x = 0; x < 3; ++x) list.Add(tri_DWORD{x, 0, 0});
    struct Case {
        int mode;
        int staged;
    };
    // The low bits add up kinds of cells: 1 takes the uniform cell, 2 both blocks, 4 the one with
    // surface. 7 stages three records and not four, as the surface block matches twice but is
    // staged once. Adding 128 drops the clean cell.
    for (const Case& k : {Case{1, 1}, Case{2, 2}, Case{4, 1}, Case{7, 3}, Case{7 | 128, 2}}) {
        int start = 0;
        EXPECT_EQ(CreateFromCells(&v, list, start, k.mode), k.staged) << k.mode;
        EXPECT_EQ(start, -1);
    }
}

TEST_F(HostCellsTest, ApplyTurnsUniformRecordsIntoUniformCells) {
    VolumeObject v;
    Filled(v, 0, 0, 0, 100);
    Filled(v, 1, 0, 0, 100);
    VolumeCell* bare = v.GetCell(2, 0, 0, true, false, false);
    DynArray<tri_DWORD, 15> list;
    for (int x = 0; x < 3; ++x) list.Add(tri_DWORD{x, 0, 0});
    int start = 0;
    ASSERT_EQ(CreateFromCells(&v, list, start, 7), 3);
    cuHostRawCells[0].Status = HCS_INSIDE | HCS_UNIFORM;
    cuHostRawCells[0].Uniform = 65535;
    cuHostRawCells[1].Samples[10] = 40000;
    cuHostRawCells[1].Status = HCS_INSIDE | HCS_OUTSIDE;
    cuHostRawCells[2].Samples[0] = 777;
    // No uniform status and no block: sample 777 has nowhere to go, and just the sides are taken
    // over.
    cuHostRawCells[2].Status = HCS_INSIDE;
    ApplyHostCells(&v, 3);
    const VolumeCell* a = v.FindCell(0, 0, 0);
    EXPECT_EQ(a->Vox, nullptr);
    EXPECT_EQ(a->Uniform, 65535);
    EXPECT_EQ(a->GetFlags() & 3, VCF_INSIDE);
    EXPECT_EQ(v.FindCell(1, 0, 0)->Vox[10], 40000);
    EXPECT_TRUE(v.FindCell(1, 0, 0)->HasSurface());
    EXPECT_EQ(bare->Vox, nullptr);  // samples of a cell without a block are not taken over
    EXPECT_EQ(bare->Uniform, 0);
    EXPECT_EQ(bare->GetFlags() & 3, VCF_INSIDE);
}

TEST_F(HostCellsTest, ReplaceWithBackupCellsUsesThePreEditState) {
    VolumeObject v;
    VolumeCell* c = Filled(v, 0, 0, 0, 100);
    Filled(v, 1, 0, 0, 300);
    v.CreateBackup(0, 0, 0);
    c->Vox[4] = 5;
    DynArray<tri_DWORD, 15> list;
    list.Add(tri_DWORD{0, 0, 0});
    list.Add(tri_DWORD{1, 0, 0});
    int start = 0;
    ASSERT_EQ(CreateFromCells(&v, list, start, 7), 2);
    EXPECT_EQ(cuHostRawCells[0].Samples[4], 5);
    // This overwrites the staged value, so that reading 300 later shows the record was refilled
    // from the live cell.
    cuHostRawCells[1].Samples[4] = 1;
    cuHostRawCells[2].x = 99;  // beyond the range: untouched
    ReplaceWithBackupCells(&v, 0, 2);
    EXPECT_EQ(cuHostRawCells[0].Samples[4], 100);
    EXPECT_EQ(cuHostRawCells[1].Samples[4], 300);  // no backup: the current samples
    EXPECT_EQ(cuHostRawCells[2].x, 99);
}

TEST(HostCells, WithoutTheHostBufferNothingIsStaged) {
    VolumeObject v;
    v.GetCell(0, 0, 0, true, false, false);
    DynArray<tri_DWORD, 15> list;
    list.Add(tri_DWORD{0, 0, 0});
    int start = 0;
    EXPECT_EQ(CreateFromCells(&v, list, start, 7), 0);
    // -1 comes back even though nothing was staged, so a loop that runs until -1 still ends.
    EXPECT_EQ(start, -1);
    ApplyHostCells(&v, 5);
    ReplaceWithBackupCells(&v, 0, 5);
}

} // namespace
