// Uniform cells without a record of their own: `TagUniformCells` gives up the record of every
// uniform cell that holds nothing else, readers see the volume's shared record of its density and
// side bits, and every way to a cell to write gives the cell its own record again first.
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

struct UniformCase {
    tri_DWORD key;
    unsigned short density;
    unsigned char sides;
};

// Uniform cells of several densities and side bits (none, one, both), and one block cell.
const UniformCase kUniform[] = {
    {{0, 0, 0}, 0, VCF_OUTSIDE},          {{1, 0, 0}, 65535, VCF_INSIDE},       {{2, 0, 0}, 32768, VCF_INSIDE},
    {{0, 1, 0}, 1234, 0},                 {{-3, 7, 2}, 40000, VCF_OUTSIDE | VCF_INSIDE},
    {{1, 1, 1}, 65535, VCF_INSIDE},       {{5, -2, 0}, 0, VCF_OUTSIDE},
};
const tri_DWORD kBlock{3, 3, 3};

VolumeCell* MakeUniform(VolumeObject& v, const UniformCase& c) {
    VolumeCell* cell = v.GetCell(c.key.x, c.key.y, c.key.z, true, false, false);
    cell->Uniform = c.density;
    cell->Flags.store(c.sides, std::memory_order_relaxed);
    return cell;
}

// The cases, then a block cell whose samples count up from 1.
void MakeCells(VolumeObject& v) {
    for (const UniformCase& c : kUniform) MakeUniform(v, c);
    VolumeCell* block = v.GetCell(kBlock.x, kBlock.y, kBlock.z, true, false, false);
    block->Explicit(3, false);
    for (int i = 0; i < kCellSamples; ++i) block->Vox[i] = static_cast<unsigned short>(i + 1);
    block->Compact(true, false);
    block->ClearFlags(VCF_DIRTY);
}

std::vector<tri_DWORD> KeysInOrder(VolumeObject& v) {
    std::vector<tri_DWORD> keys;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell*) { keys.push_back(k); });
    return keys;
}

void ExpectUniform(const VolumeObject& v, const VolumeCell* cell, const UniformCase& c, const char* reader) {
    ASSERT_NE(cell, nullptr) << reader;
    EXPECT_EQ(cell->Uniform, c.density) << reader;
    EXPECT_EQ(cell->GetFlags(), c.sides) << reader;
    EXPECT_EQ(cell->Vox, nullptr) << reader;
    EXPECT_EQ(cell->Attrib, nullptr) << reader;
    EXPECT_EQ(cell->Backup, nullptr) << reader;
    EXPECT_EQ(cell->TempVox, nullptr) << reader;
    EXPECT_EQ(cell->Edge, kCellEdge) << reader;
    EXPECT_EQ(cell->Owner, &v) << reader;
}

class RecordlessCells : public ::testing::Test {
protected:
    void SetUp() override {
        MakeCells(v);
        order = KeysInOrder(v);
        freeBefore = v.CellPool.GetFreeCount();
        tagged = v.TagUniformCells();
    }
    // Backups name their volume as the one the next undo record starts from.
    void TearDown() override { LastUsedVO = nullptr; }
    VolumeObject v;
    std::vector<tri_DWORD> order;
    int freeBefore = 0, tagged = 0;
};

} // namespace

TEST_F(RecordlessCells, EveryReaderSeesTheDensityAndSideBitsAndNothingGetsARecord) {
    const int n = int(std::size(kUniform));
    ASSERT_EQ(tagged, n);
    EXPECT_EQ(v.CellPool.GetFreeCount(), freeBefore + n) << "the uniform cells' records were not given back";
    EXPECT_EQ(v.GetCellCount(), n + 1);
    EXPECT_EQ(KeysInOrder(v), order) << "cells left their places in the table";
    EXPECT_EQ(v.TagUniformCells(), 0);

    std::vector<tri_DWORD> keys;
    for (const UniformCase& c : kUniform) keys.push_back(c.key);
    std::vector<const VolumeCell*> batch(keys.size());
    v.FindCells(keys.data(), int(keys.size()), batch.data());
    std::vector<const VolumeCell*> scanned;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* cell) {
        if (!(k == kBlock)) scanned.push_back(cell);
    });
    ASSERT_EQ(scanned.size(), keys.size());
    for (int i = 0; i < n; ++i) {
        const UniformCase& c = kUniform[i];
        SCOPED_TRACE(i);
        ExpectUniform(v, v.FindCell(c.key), c, "FindCell");
        ExpectUniform(v, batch[i], c, "FindCells");
        ExpectUniform(v, scanned[i], c, "ForEachCell");
        ExpectUniform(v, v.GetBackup(c.key), c, "GetBackup");
        ExpectUniform(v, v.FindEdgeCell(c.key.x, c.key.y, c.key.z), c, "FindEdgeCell");
        VOCellCash cache;
        for (const bool preEdit : {false, true}) {
            EXPECT_EQ(v.GetPreciseValue(8 * c.key.x + 2, 8 * c.key.y + 7, 8 * c.key.z, &cache, preEdit), c.density);
            EXPECT_EQ(v.GetPreciseValue(8 * c.key.x, 8 * c.key.y + 1, 8 * c.key.z + 5, nullptr, preEdit), c.density);
        }
        // Two cells with the same density and side bits read the same shared record.
        for (int j = 0; j < n; ++j) {
            const bool same = kUniform[j].density == c.density && kUniform[j].sides == c.sides;
            EXPECT_EQ(v.FindCell(kUniform[j].key) == v.FindCell(c.key), same) << j;
        }
    }
    const VolumeCell* block = v.FindCell(kBlock);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(block->Vox, nullptr);
    EXPECT_EQ(block->Vox[100], 101);
    EXPECT_FALSE(block->Shared);
    EXPECT_EQ(v.CellPool.GetFreeCount(), freeBefore + n) << "a reader gave a cell a record";
}

// Each way to a cell to write gives a record-less cell a record of its own, with its density and
// side bits; the write lands there and no other cell of the same shared record sees it.
TEST_F(RecordlessCells, EveryWriterGetsARecordOfItsOwnAndItsWriteLands) {
    const UniformCase& a = kUniform[1];  // 65535 inside, twice in the table
    const UniformCase& twin = kUniform[5];
    const VolumeCell* shared = v.FindCell(twin.key);
    ASSERT_TRUE(shared->Shared);

    struct Writer {
        const char* name;
        VolumeCell* (*get)(VolumeObject&, const tri_DWORD&);
    };
    const Writer writers[] = {
        {"GetCell", [](VolumeObject& w, const tri_DWORD& k) { return w.GetCell(k.x, k.y, k.z, false, false, false); }},
        {"GetCell locked", [](VolumeObject& w, const tri_DWORD& k) { return w.GetCell(k.x, k.y, k.z, true, false, true); }},
        {"GetCell with backup", [](VolumeObject& w, const tri_DWORD& k) { return w.GetCell(k.x, k.y, k.z, false, true, true); }},
        {"GetCells", [](VolumeObject& w, const tri_DWORD& k) {
             VolumeCell* out = nullptr;
             w.GetCells(&k, 1, &out);
             return out;
         }},
        {"ForEachCell", [](VolumeObject& w, const tri_DWORD& k) {
             VolumeCell* out = nullptr;
             ForEachCell(w, [&](const tri_DWORD& key, VolumeCell* cell) {
                 if (key == k) out = cell;
             });
             return out;
         }},
    };
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.name);
        VolumeObject fresh;
        MakeCells(fresh);
        fresh.TagUniformCells();
        const int freeTagged = fresh.CellPool.GetFreeCount();
        const VolumeCell* before = fresh.FindCell(a.key);
        VolumeCell* cell = w.get(fresh, a.key);
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->Shared);
        EXPECT_NE(cell, before);
        EXPECT_EQ(cell->Uniform, a.density);
        EXPECT_EQ(cell->GetFlags() & (VCF_OUTSIDE | VCF_INSIDE), a.sides);
        EXPECT_EQ(fresh.FindCell(a.key), cell);
        EXPECT_EQ(w.get(fresh, a.key), cell) << "a second lookup made another record";
        cell->Uniform = 50000;
        EXPECT_EQ(fresh.GetPreciseValue(8 * a.key.x + 4, 8 * a.key.y, 8 * a.key.z, nullptr), 50000);
        EXPECT_EQ(fresh.FindCell(twin.key)->Uniform, twin.density) << "the write reached the shared record";
        // The scan to write gives every cell its record; the lookups only the one asked for.
        EXPECT_EQ(fresh.FindCell(twin.key)->Shared, std::string(w.name) != "ForEachCell");
        EXPECT_LT(fresh.CellPool.GetFreeCount(), freeTagged);
        LastUsedVO = nullptr;
    }

    // Writing a whole volume through the scan gives every cell its record.
    ForEachCell(v, [](const tri_DWORD& k, VolumeCell* cell) { cell->Stamp = static_cast<unsigned short>(k.x + 100); });
    for (const UniformCase& c : kUniform) {
        const VolumeCell* cell = v.FindCell(c.key);
        EXPECT_FALSE(cell->Shared);
        EXPECT_EQ(cell->Stamp, c.key.x + 100);
        EXPECT_EQ(cell->Uniform, c.density);
    }
    EXPECT_EQ(v.CellPool.GetFreeCount(), freeBefore);
    EXPECT_EQ(KeysInOrder(v), order);
}

// A backup is taken of the cell's own record; undoing the edit leaves the density it had.
TEST_F(RecordlessCells, BackupsAreTakenOfRecordsAndRestoreTheDensity) {
    const UniformCase& c = kUniform[2];
    const int x = 8 * c.key.x + 3, y = 8 * c.key.y + 3, z = 8 * c.key.z + 3;
    v.SetPreciseValue(x, y, z, 7, nullptr);
    const VolumeCell* cell = v.FindCell(c.key);
    ASSERT_FALSE(cell->Shared);
    ASSERT_NE(cell->Backup, nullptr);
    EXPECT_EQ(cell->Backup->Uniform, c.density);
    EXPECT_EQ(v.GetPreciseValue(x, y, z, nullptr), 7);
    EXPECT_EQ(v.GetPreciseValue(x, y, z, nullptr, true), c.density);
    v.RestoreFromBackup();
    EXPECT_EQ(v.GetPreciseValue(x, y, z, nullptr), c.density);
    // Restored and unmarked again, the cell can give its record up once more.
    v.GetCell(c.key.x, c.key.y, c.key.z, false, false, false)->Flags.store(c.sides);
    EXPECT_EQ(v.TagUniformCells(), 1);
    EXPECT_TRUE(v.FindCell(c.key)->Shared);

    const UniformCase& moved = kUniform[0];
    VolumeCell* old = v.MoveToBackup(moved.key.x, moved.key.y, moved.key.z);
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(old->Shared);
    EXPECT_EQ(old->Uniform, moved.density);
    EXPECT_EQ(v.GetBackup(moved.key), old);
}

// A cache that a read filled with a shared record neither hides a later write from the reads
// nor lets a write reach the shared record.
TEST_F(RecordlessCells, SampleCachesNeverWriteASharedRecord) {
    const UniformCase& c = kUniform[1];
    const UniformCase& twin = kUniform[5];
    const int x = 8 * c.key.x + 1, y = 8 * c.key.y + 2, z = 8 * c.key.z + 3;
    VOCellCash reads;
    EXPECT_EQ(v.GetPreciseValue(x, y, z, &reads), c.density);
    VOCellCash writes;
    v.SetPreciseValue(x, y, z, 9, &writes);
    EXPECT_EQ(v.GetPreciseValue(x, y, z, &reads), 9) << "the read cache kept the shared record";
    VOCellCash both;
    EXPECT_EQ(v.GetPreciseValue(8 * twin.key.x, 8 * twin.key.y, 8 * twin.key.z, &both), twin.density);
    v.SetPreciseValue(8 * twin.key.x + 5, 8 * twin.key.y + 5, 8 * twin.key.z + 5, 11, &both);
    v.GetPreciseValueRef(8 * twin.key.x + 6, 8 * twin.key.y + 5, 8 * twin.key.z + 5, &both) = 12;
    EXPECT_EQ(v.GetPreciseValue(8 * twin.key.x + 5, 8 * twin.key.y + 5, 8 * twin.key.z + 5, &both), 11);
    EXPECT_EQ(v.GetPreciseValue(8 * twin.key.x + 6, 8 * twin.key.y + 5, 8 * twin.key.z + 5, nullptr), 12);
    // A cache that a read filled, handed to a write: the write lands in the cell's own record
    // and the other cell of the same density still reads the untouched shared record.
    VolumeObject w;
    MakeCells(w);
    w.TagUniformCells();
    VOCellCash mixed;
    EXPECT_EQ(w.GetPreciseValue(8 * c.key.x, 8 * c.key.y, 8 * c.key.z, &mixed), c.density);
    w.SetPreciseValue(8 * c.key.x + 1, 8 * c.key.y + 1, 8 * c.key.z + 1, 13, &mixed);
    EXPECT_EQ(w.GetPreciseValue(8 * c.key.x + 1, 8 * c.key.y + 1, 8 * c.key.z + 1, &mixed), 13);
    EXPECT_EQ(w.GetPreciseValue(8 * c.key.x + 1, 8 * c.key.y + 1, 8 * c.key.z + 1, nullptr), 13);
    EXPECT_TRUE(w.FindCell(twin.key)->Shared);
    EXPECT_EQ(w.FindCell(twin.key)->Uniform, twin.density);
    EXPECT_EQ(w.GetPreciseValue(8 * twin.key.x + 1, 8 * twin.key.y + 1, 8 * twin.key.z + 1, nullptr), twin.density);
}

// Only a uniform cell that holds nothing but its density and side bits gives its record up.
TEST(RecordlessCellsTagging, CellsThatHoldMoreKeepTheirRecords) {
    struct Case {
        const char* name;
        void (*prepare)(VolumeObject&, VolumeCell*);
    };
    const Case cases[] = {
        {"dirty", [](VolumeObject&, VolumeCell* c) { c->SetFlags(VCF_DIRTY); }},
        {"explicit", [](VolumeObject&, VolumeCell* c) { c->SetFlags(VCF_EXPLICIT); }},
        {"kept", [](VolumeObject&, VolumeCell* c) { c->SetFlags(VCF_KEPT); }},
        {"hidden", [](VolumeObject&, VolumeCell* c) { c->SetFlags(VCF_HIDDEN); }},
        {"segment", [](VolumeObject&, VolumeCell* c) { c->SetFlags(VCF_SEGMENT); }},
        {"unfilled block", [](VolumeObject&, VolumeCell* c) { c->Explicit(1, false); c->ClearFlags(VCF_EXPLICIT); }},
        {"attributes", [](VolumeObject&, VolumeCell* c) { c->AllocAttributes(); }},
        {"backup", [](VolumeObject& v, VolumeCell*) { v.CreateBackup(1, 0, 0); }},
        {"temporary block", [](VolumeObject& v, VolumeCell* c) { c->TempVox = v.AllocVox(); }},
        {"edge of 5", [](VolumeObject&, VolumeCell* c) { c->Edge = 5; }},
    };
    for (const Case& k : cases) {
        VolumeObject v;
        VolumeCell* cell = MakeUniform(v, kUniform[1]);
        k.prepare(v, cell);
        EXPECT_EQ(v.TagUniformCells(), 0) << k.name;
        EXPECT_EQ(v.FindCell(kUniform[1].key), cell) << k.name;
    }
    LastUsedVO = nullptr;
}

// Tidying, deleting, clearing and the memory report handle elements without records: the empty
// ones go, the others keep their densities, and no element is freed as a record.
TEST_F(RecordlessCells, TidyingDeletingAndClearingHandleCellsWithoutRecords) {
    v.PrintMemUsageReport();
    v.DeleteCell(kUniform[2].key.x, kUniform[2].key.y, kUniform[2].key.z);
    EXPECT_EQ(v.FindCell(kUniform[2].key), nullptr);
    v.DelUnused();  // drops the cells of density 0
    for (const UniformCase& c : kUniform) {
        if (c.key == kUniform[2].key) continue;
        const VolumeCell* cell = v.FindCell(c.key);
        if (c.density == 0) {
            EXPECT_EQ(cell, nullptr);
        } else {
            ExpectUniform(v, cell, c, "after tidying");
        }
    }
    // Tidying gives up the records of cells that became uniform and unmarked since.
    VolumeCell* again = v.GetCell(kUniform[1].key.x, kUniform[1].key.y, kUniform[1].key.z, false, false, false);
    ASSERT_FALSE(again->Shared);
    v.DelUnused();
    EXPECT_TRUE(v.FindCell(kUniform[1].key)->Shared);
    v.Clear();
    EXPECT_EQ(v.GetCellCount(), 0);
    EXPECT_EQ(v.FindCell(kUniform[1].key), nullptr);
    MakeCells(v);
    EXPECT_EQ(v.TagUniformCells(), int(std::size(kUniform)));
    ExpectUniform(v, v.FindCell(kUniform[4].key), kUniform[4], "after clearing and tagging again");
}

// A volume in surface mode keeps the records of its cells through tidying: its pick pools hold
// cells from one edit to the next, as they do through the end of a step.
TEST_F(RecordlessCells, TidyingASurfaceModeVolumeKeepsEveryRecord) {
    VolumeObject w;
    MakeCells(w);
    w.SurfMode = true;
    std::vector<const VolumeCell*> held;
    for (const UniformCase& c : kUniform) held.push_back(w.FindCell(c.key));
    w.DelUnused();
    for (size_t i = 0; i < std::size(kUniform); ++i) {
        const UniformCase& c = kUniform[i];
        const VolumeCell* cell = w.FindCell(c.key);
        if (c.density == 0) {
            EXPECT_EQ(cell, nullptr) << "a cell of density 0 is dropped as before";
            continue;
        }
        EXPECT_EQ(cell, held[i]) << "the record a pick pool holds is still the cell's";
        EXPECT_FALSE(cell->Shared);
    }
    w.SurfMode = false;
    w.DelUnused();
    EXPECT_TRUE(w.FindCell(kUniform[1].key)->Shared) << "out of surface mode tidying tags again";
}

// Tidying gives the chunks of records that the uniform cells gave up back, and reading the
// cells afterwards takes none.
TEST(RecordlessCellsTagging, TidyingGivesTheFreedChunksBack) {
    VolumeObject v;
    for (int x = 0; x < 4 * std_OnePoolType::kBlocksPerChunk; ++x) MakeUniform(v, UniformCase{tri_DWORD{x, 0, 0}, 65535, VCF_INSIDE});
    ASSERT_EQ(v.CellPool.GetChunkCount(), 4);
    v.DelUnused();
    EXPECT_EQ(v.CellPool.GetChunkCount(), 0);
    EXPECT_EQ(v.GetCellCount(), 4 * std_OnePoolType::kBlocksPerChunk);
    EXPECT_EQ(v.GetPreciseValue(8 * 700 + 3, 4, 4, nullptr), 65535);
    EXPECT_EQ(v.CellPool.GetChunkCount(), 0);
}

// Workers reading record-less cells while others give the same cells their records, racing for
// each, round after round: every reader sees the density throughout, and every cell ends with
// exactly one record.
TEST(RecordlessCellsThreads, ReadersAndRacingWritersAgree) {
    VolumeObject v;
    std::vector<tri_DWORD> keys;
    for (int z = 0; z < 16; ++z)
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                keys.push_back(tri_DWORD{x, y, z});
                MakeUniform(v, UniformCase{keys.back(), static_cast<unsigned short>(1000 + x), VCF_OUTSIDE});
            }
    const int n = int(keys.size());
    for (int round = 0; round < 12; ++round) {
        SCOPED_TRACE(round);
        const int freeAll = v.CellPool.GetFreeCount() + n;
        ASSERT_EQ(v.TagUniformCells(), n);
        std::atomic<int> started{0};
        std::atomic<bool> stop{false};
        std::atomic<int> wrong{0};
        std::vector<std::thread> readers;
        for (int r = 0; r < 3; ++r) {
            readers.emplace_back([&] {
                std::vector<const VolumeCell*> found(keys.size());
                ++started;
                while (!stop) {
                    v.FindCells(keys.data(), n, found.data());
                    for (int i = 0; i < n; ++i) {
                        if (found[i] == nullptr || found[i]->Uniform != 1000 + keys[i].x) ++wrong;
                        if (v.GetPreciseValue(8 * keys[i].x + 1, 8 * keys[i].y, 8 * keys[i].z, nullptr) != 1000 + keys[i].x) ++wrong;
                    }
                }
            });
        }
        std::vector<std::vector<VolumeCell*>> got(4, std::vector<VolumeCell*>(keys.size()));
        std::vector<std::thread> writers;
        for (int w = 0; w < 4; ++w) {
            writers.emplace_back([&, w] {
                ++started;
                while (started < 7) std::this_thread::yield();
                if (w % 2 == 0) {
                    v.GetCells(keys.data(), n, got[w].data());
                } else {
                    for (int i = n; i-- > 0;) got[w][i] = v.GetCell(keys[i].x, keys[i].y, keys[i].z, false, false, w == 1);
                }
            });
        }
        for (std::thread& t : writers) t.join();
        stop = true;
        for (std::thread& t : readers) t.join();
        EXPECT_EQ(wrong, 0);
        for (int i = 0; i < n; ++i) {
            const VolumeCell* cell = v.FindCell(keys[i]);
            ASSERT_FALSE(cell->Shared) << i;
            for (int w = 0; w < 4; ++w) ASSERT_EQ(got[w][i], cell) << "writer " << w << " got another record for cell " << i;
        }
        EXPECT_EQ(v.CellPool.GetFreeCount(), freeAll - n) << "records were made twice";
    }
}
