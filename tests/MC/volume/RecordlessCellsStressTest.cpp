// Cells without records under load: parallel passes and scans that write record-less uniform
// cells while other threads read them, and edits, undo and redo over record-less cells, each
// compared with the same work on a volume whose cells all hold records of their own. Every
// sample, the pre-edit samples, the stored bytes and the cell pool's count of records in use
// must agree.
#include "LayerTreeFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/CellScan.h"
#include "tests/MC/sculpt/SculptFixture.h"

#include <atomic>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

using sculpttest::Snapshot;

// Gives every cell of v a record of its own again (the scan to write does so).
void GiveRecordsBack(VolumeObject& v) {
    ForEachCell(v, [](const tri_DWORD&, VolumeCell*) {});
}

int CellsWithoutRecords(VolumeObject& v) {
    int n = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) { n += c->Shared ? 1 : 0; });
    return n;
}

// Records of v's pool that no cell and no backup holds: a record made twice for one cell, or one
// that a cell gave up without handing it back, shows here.
int StrayRecords(VolumeObject& v) {
    int held = 0;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) { held += (c->Shared ? 0 : 1) + (c->Backup != nullptr ? 1 : 0); });
    return v.CellPool.GetChunkCount() * std_OnePoolType::kBlocksPerChunk - v.CellPool.GetFreeCount() - held;
}

// Every cell's flags and whether it holds a block and a backup, in table order.
std::vector<int> Marks(VolumeObject& v) {
    std::vector<int> marks;
    ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) {
        marks.push_back(c->GetFlags() | (c->Vox != nullptr ? 256 : 0) | (c->Backup != nullptr ? 512 : 0));
    });
    return marks;
}

std::vector<tri_DWORD> Keys(VolumeObject& v) {
    std::vector<tri_DWORD> keys;
    ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell*) { keys.push_back(k); });
    return keys;
}

// The samples as the pre-edit samplers read them, cell after cell.
std::vector<unsigned short> PreEditSamples(VolumeObject& v, const std::vector<tri_DWORD>& keys) {
    std::vector<unsigned short> out;
    VOCellCash cache;
    for (const tri_DWORD& k : keys)
        for (int i = 0; i < 8; i += 3)
            for (int j = 0; j < 8; j += 2)
                for (int l = 0; l < 8; ++l) out.push_back(v.GetPreciseValue(8 * k.x + l, 8 * k.y + j, 8 * k.z + i, &cache, true));
    return out;
}

std::string StoredBytes(VolumeObject& v, unsigned id) {
    const unsigned own = v.ID;
    v.ID = id;  // the record holds the identifier; twins are stored under one
    DynArray<VolumeObject*, 15> list;
    list.Add(&v);
    MemoryBinStream s;
    v.Store(s, &list, false);
    v.ID = own;
    return std::string(reinterpret_cast<const char*>(s.GetData()), static_cast<std::size_t>(s.Size()));
}

// A sphere of 14^3 cells: blocks on the shell, uniform full cells inside, uniform empty ones
// outside, all with records of their own.
void MakeBall(VolumeObject& v) { sculpttest::MakeSphere(v, 4, 40, -7, 6); }

// A volume with a per-cell pass of its own: each listed cell is fetched as a locked creating,
// backing-up writer would fetch it (the lock is held while its backup is taken), its two x
// neighbours are fetched to write and left alone (two workers race for each), and the cell takes
// the inverse of its pre-edit samples. The result does not depend on the order the cells are visited in.
class StirredVolume : public VolumeObject {
public:
    VolumeCell* Stir(int x, int y, int z) {
        VolumeCell* cell = GetCell(x, y, z, true, true, true);
        GetCell(x + 1, y, z, false, false, false);
        GetCell(x - 1, y, z, false, false, false);
        if (cell == nullptr || cell->Backup == nullptr) return cell;
        const VolumeCell& before = *cell->Backup;
        if (const unsigned short* block = before.FilledVox()) {
            cell->Explicit(3, true);
            if (cell->Vox == nullptr) return cell;
            for (int i = 0; i < kCellSamples; ++i) cell->Vox[i] = static_cast<unsigned short>(65535 - block[i]);
            cell->Compact(true, true);
        } else {
            cell->Uniform = static_cast<unsigned short>(65535 - before.Uniform);
            const unsigned char sides = before.GetFlags() & (VCF_OUTSIDE | VCF_INSIDE);
            cell->ClearFlags(VCF_OUTSIDE | VCF_INSIDE);
            cell->SetFlags(static_cast<unsigned char>(((sides & VCF_OUTSIDE) ? VCF_INSIDE : 0) | ((sides & VCF_INSIDE) ? VCF_OUTSIDE : 0)));
        }
        return cell;
    }
};

// Threads that read a volume while a pass writes it: cells that the pass never writes must read
// their densities throughout, through the batch lookup, the single lookup and a sample cache.
class WatchingReaders {
public:
    WatchingReaders(VolumeObject& v, std::vector<tri_DWORD> watched) : m_Volume(v), m_Watched(std::move(watched)) {
        for (const tri_DWORD& k : m_Watched) m_Want.push_back(v.GetPreciseValue(8 * k.x + 3, 8 * k.y + 4, 8 * k.z + 5, nullptr));
        for (int r = 0; r < 3; ++r) m_Threads.emplace_back([this, r] { Watch(r); });
        while (m_Started < 3) std::this_thread::yield();
    }
    // Stops the readers; the number of wrong reads they made.
    int Stop() {
        m_Stop = true;
        for (std::thread& t : m_Threads) t.join();
        EXPECT_GT(m_Looks.load(), 0);
        return m_Wrong;
    }

private:
    void Watch(int r) {
        std::vector<const VolumeCell*> found(m_Watched.size());
        VOCellCash cache;
        ++m_Started;
        while (!m_Stop) {
            m_Volume.FindCells(m_Watched.data(), int(m_Watched.size()), found.data());
            for (std::size_t i = 0; i < m_Watched.size(); ++i) {
                const tri_DWORD& k = m_Watched[i];
                if (found[i] == nullptr || found[i]->Owner != &m_Volume || found[i]->Edge != kCellEdge) ++m_Wrong;
                if (m_Volume.FindCell(k) == nullptr) ++m_Wrong;
                const int x = 8 * k.x + 3, y = 8 * k.y + 4, z = 8 * k.z + 5;
                if (m_Volume.GetPreciseValue(x, y, z, r == 0 ? nullptr : &cache) != m_Want[i]) ++m_Wrong;
            }
            ++m_Looks;
        }
    }
    VolumeObject& m_Volume;
    std::vector<tri_DWORD> m_Watched;
    std::vector<unsigned short> m_Want;
    std::vector<std::thread> m_Threads;
    std::atomic<int> m_Started{0}, m_Wrong{0};
    std::atomic<long long> m_Looks{0};
    std::atomic<bool> m_Stop{false};
};

class RecordlessCellsStress : public VoxelScene {
protected:
    void TearDown() override {
        LastUsedVO = nullptr;
        VoxelScene::TearDown();
    }
};

} // namespace

// Parallel passes over a volume whose uniform cells gave up their records, with readers on other
// threads, give what the same passes give on a volume whose cells hold records: the same
// samples, pre-edit samples, bytes and, once the backups are put back, the volume as it was.
TEST_F(RecordlessCellsStress, ParallelPassesOverCellsWithoutRecordsMatchCellsWithRecords) {
    struct Pass {
        const char* name;
        // Runs the pass; `watched` gets cells it never writes, for the readers.
        void (*run)(StirredVolume&, std::vector<tri_DWORD>* watched);
        bool leavesCellsWithoutRecords;
    };
    const Pass passes[] = {
        {"smoothing", [](StirredVolume& v, std::vector<tri_DWORD>* watched) {
             // Smoothing lists the cells next to blocks; cells farther in or out stay as they are.
             if (watched != nullptr) {
                 for (int x = -7; x <= 6; ++x) watched->push_back(tri_DWORD{x, -7, -7});
                 for (int x = -1; x <= 1; ++x) watched->push_back(tri_DWORD{x, 0, 0});
             }
             v.TotalSmooth(2);
         },
         true},
        {"locked writers", [](StirredVolume& v, std::vector<tri_DWORD>* watched) {
             // Even columns are written; odd ones are fetched to write by their neighbour only.
             DynArray<tri_DWORD, 15> list;
             for (int z = -7; z <= 6; ++z)
                 for (int y = -7; y <= 6; ++y)
                     for (int x = -7; x <= 6; x += 2) {
                         list.Add(tri_DWORD{x, y, z});
                         if (watched != nullptr) watched->push_back(tri_DWORD{x + 1, y, z});
                     }
             v.Perform_MT_Operation(list, static_cast<VolumeCell* (VolumeObject::*)(int, int, int)>(&StirredVolume::Stir), 0);
         },
         false},
    };
    for (const Pass& p : passes) {
        SCOPED_TRACE(p.name);
        StirredVolume tagged, plain;
        MakeBall(tagged);
        MakeBall(plain);
        const auto original = Snapshot(plain);
        ASSERT_GT(tagged.TagUniformCells(), 1500);
        ASSERT_EQ(StrayRecords(tagged), 0);

        std::vector<tri_DWORD> watched;
        p.run(plain, nullptr);
        p.run(tagged, &watched);
        ASSERT_FALSE(watched.empty());
        // Once more with readers running beside the pass.
        StirredVolume watchedRun;
        MakeBall(watchedRun);
        watchedRun.TagUniformCells();
        WatchingReaders readers(watchedRun, watched);
        p.run(watchedRun, nullptr);
        EXPECT_EQ(readers.Stop(), 0) << "a reader saw a cell the pass did not write change";

        for (StirredVolume* v : {&tagged, &watchedRun}) {
            if (p.leavesCellsWithoutRecords) {
                EXPECT_GT(CellsWithoutRecords(*v), 100) << "the pass gave records to cells it did not fetch";
            }
            EXPECT_EQ(StrayRecords(*v), 0);
            EXPECT_EQ(Keys(*v), Keys(plain)) << "cells changed their places in the table";
            EXPECT_TRUE(Snapshot(*v) == Snapshot(plain)) << "the samples differ";
            EXPECT_EQ(Marks(*v), Marks(plain));
            EXPECT_EQ(PreEditSamples(*v, Keys(plain)), PreEditSamples(plain, Keys(plain)));
        }
        EXPECT_EQ(StrayRecords(plain), 0);

        // Put back, both hold the ball again and store the same bytes.
        tagged.RestoreFromBackup();
        plain.RestoreFromBackup();
        EXPECT_TRUE(sculpttest::WithoutEmpty(Snapshot(plain)) == sculpttest::WithoutEmpty(original)) << "restoring lost densities";
        EXPECT_TRUE(Snapshot(tagged) == Snapshot(plain));
        EXPECT_EQ(Marks(tagged), Marks(plain));
        EXPECT_EQ(StrayRecords(tagged), 0);
        EXPECT_TRUE(StoredBytes(tagged, 77) == StoredBytes(plain, 77)) << "the stored bytes differ";
        LastUsedVO = nullptr;
    }
}

// Several threads scanning a record-less volume to write while readers scan and sample it: each
// cell gets one record, every writer is given that one, and the densities stay.
TEST_F(RecordlessCellsStress, ParallelWritingScansGiveEachCellOneRecord) {
    VolumeObject v;
    MakeBall(v);
    const auto samples = Snapshot(v);
    const std::vector<tri_DWORD> keys = Keys(v);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        ASSERT_GT(v.TagUniformCells(), 1500);
        std::vector<tri_DWORD> watched(keys.begin(), keys.begin() + 400);
        WatchingReaders readers(v, watched);
        std::atomic<int> wrong{0};
        std::thread scanner([&] {
            for (int n = 0; n < 3; ++n) {
                std::size_t i = 0;
                ForEachCell(v, [&](const tri_DWORD& k, const VolumeCell* c) {
                    if (!(k == keys[i++]) || c == nullptr || c->Owner != &v) ++wrong;
                });
            }
        });
        constexpr int kWriters = 4;
        std::vector<std::vector<VolumeCell*>> got(kWriters);
        std::vector<std::thread> writers;
        std::atomic<int> ready{0};
        for (int w = 0; w < kWriters; ++w) {
            writers.emplace_back([&, w] {
                ++ready;
                while (ready < kWriters) std::this_thread::yield();
                ForEachCell(v, [&](const tri_DWORD&, VolumeCell* c) { got[w].push_back(c); });
            });
        }
        for (std::thread& t : writers) t.join();
        scanner.join();
        EXPECT_EQ(readers.Stop(), 0);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(CellsWithoutRecords(v), 0);
        EXPECT_EQ(StrayRecords(v), 0) << "a cell got two records";
        for (int w = 1; w < kWriters; ++w) ASSERT_TRUE(got[w] == got[0]) << "writer " << w << " was given other records";
        for (std::size_t i = 0; i < keys.size(); ++i) ASSERT_EQ(got[0][i], v.FindCell(keys[i])) << i;
        EXPECT_TRUE(Snapshot(v) == samples);
    }
}

// A run of edits, each ended as a step of the undo history, then undo and redo through it, on
// two volumes of one scene: one whose uniform cells give up their records at the end of every
// step (and when it is stored), one given all its records back before every step. After every
// step, undo and redo both hold the same samples and store the same bytes.
TEST_F(RecordlessCellsStress, EditsUndoAndRedoOverCellsWithoutRecordsMatchCellsWithRecords) {
    StartVolumeUndo();
    VolumeObject* tagged = NewVolume("Vol");
    VolumeObject* plain = NewVolume("Vol");
    NewLayer(&RootVTree, tagged);
    NewLayer(&RootVTree, plain);
    CurVObj = tagged;
    MakeBall(*tagged);
    MakeBall(*plain);

    auto edit = [&](VolumeObject& v, int step) {
        std::mt19937 r(static_cast<unsigned>(step) * 7919u);
        VOCellCash cache;
        for (int box = 0; box < 3; ++box) {
            int lo[3], hi[3];
            for (int a = 0; a < 3; ++a) {
                lo[a] = int(r() % 120) - 64;
                hi[a] = lo[a] + 4 + int(r() % 28);
            }
            const unsigned kind = r() % 3;
            const unsigned short value = kind == 0 ? 0 : kind == 1 ? 65535 : static_cast<unsigned short>(r());
            for (int z = lo[2]; z <= hi[2]; ++z)
                for (int y = lo[1]; y <= hi[1]; ++y)
                    for (int x = lo[0]; x <= hi[0]; ++x) {
                        // A read through the write cache between the writes, as brushes do.
                        if (((x ^ y ^ z) & 15) == 0 && v.GetPreciseValue(x, y, z, &cache) == 12345) continue;
                        v.SetPreciseValue(x, y, z, value, &cache);
                    }
        }
        // As the update leaves the cells: compacted, marks consumed.
        hash_context ctx;
        v.DirtyCells.start_scan(ctx);
        for (int n = v.DirtyCells.next_i(ctx); n >= 0; n = v.DirtyCells.next_i(ctx)) {
            const tri_DWORD k = *v.DirtyCells.key(n);
            if (VolumeCell* c = v.GetCell(k.x, k.y, k.z, false, false, false)) {
                c->Compact(true, false);
                c->ClearFlags(VCF_DIRTY | VCF_EXPLICIT);
            }
        }
        v.DirtyCells.reset();
    };
    auto expectSame = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Keys(*tagged), Keys(*plain));
        EXPECT_TRUE(Snapshot(*tagged) == Snapshot(*plain)) << "the samples differ";
        EXPECT_EQ(StrayRecords(*tagged), 0);
        EXPECT_EQ(StrayRecords(*plain), 0);
        EXPECT_TRUE(StoredBytes(*tagged, 77) == StoredBytes(*plain, 77)) << "the stored bytes differ";
        EXPECT_GT(CellsWithoutRecords(*tagged), 40);
        GiveRecordsBack(*plain);  // storing tidied it, which gave its uniform cells' records up
    };

    constexpr int kSteps = 6;
    for (int step = 0; step < kSteps; ++step) {
        SCOPED_TRACE(step);
        GiveRecordsBack(*plain);
        ASSERT_EQ(CellsWithoutRecords(*plain), 0);
        edit(*tagged, step);
        edit(*plain, step);
        Volume_Undo::Drop();
        ASSERT_EQ(UndoMaster::UndoLevel, step + 1);
        expectSame("after the step");
    }
    for (int n = 0; n < 3; ++n) {
        GiveRecordsBack(*plain);
        UndoMaster::Undo();
        expectSame("after undo");
    }
    for (int n = 0; n < 2; ++n) {
        GiveRecordsBack(*plain);
        UndoMaster::Redo();
        expectSame("after redo");
    }
    // A new step on top of the undone ones, then back to the start.
    GiveRecordsBack(*plain);
    edit(*tagged, 99);
    edit(*plain, 99);
    Volume_Undo::Drop();
    expectSame("after a new step");
    while (UndoMaster::UndoLevel > 0) {
        GiveRecordsBack(*plain);
        UndoMaster::Undo();
    }
    expectSame("after undoing everything");
    VolumeObject fresh;
    MakeBall(fresh);
    EXPECT_TRUE(sculpttest::WithoutEmpty(Snapshot(*tagged)) == sculpttest::WithoutEmpty(Snapshot(fresh)))
        << "undoing every step did not bring the ball back";
}
