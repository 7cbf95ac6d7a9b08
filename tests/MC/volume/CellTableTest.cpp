// Cells and the cell table: creation, the explicit and uniform forms, attributes, deletion,
// the table's growth, pools and the parallel per-cell driver.
#include "MC/volume/CellMeshLink.h"
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace {

void FillBlock(VolumeCell* c, unsigned short v) {
    c->Explicit(3, false);
    for (int i = 0; i < kCellSamples; ++i) c->Vox[i] = v;
}

TEST(CellTable, NewVolumeHasNoCellsAndLookupsChangeNothing) {
    VolumeObject v;
    EXPECT_EQ(v.GetCell(0, 0, 0, false, false, false), nullptr);
    EXPECT_EQ(v.GetCell(-5, 7, 1 << 20, false, false, true), nullptr);
    EXPECT_EQ(v.GetCellCount(), 0);
    EXPECT_EQ(v.CellPool.GetChunkCount(), 0);
    // Empty bounds are inverted, the minimum 10000 above the maximum -10000, so that a first cell
    // near the origin sets both ends: one at (1, 2, 3) gives MinX 1 and MaxZ 3.
    EXPECT_EQ(v.MinX, 10000);
    EXPECT_EQ(v.MaxZ, -10000);
}

TEST(CellTable, NewCellIsEmptyUniformWithFlags5AndEdge9) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(1, 2, 3, true, false, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Vox, nullptr);
    EXPECT_EQ(c->Uniform, 0);
    EXPECT_EQ(c->GetFlags(), 5);
    EXPECT_EQ(c->Edge, 9);
    EXPECT_EQ(c->Owner, &v);
    EXPECT_EQ(c->Backup, nullptr);
    EXPECT_EQ(v.GetCell(1, 2, 3, true, false, false), c);
    EXPECT_EQ(v.GetCellCount(), 1);
    EXPECT_EQ(v.MinX, 1);
    EXPECT_EQ(v.MaxY, 2);
    EXPECT_EQ(v.MaxZ, 3);
}

TEST(CellTable, CoordinatesThatWrapTheHashStayDistinct) {
    VolumeObject v;
    // -2147483647 - 1 is the lowest int, written so because 2147483648 does not fit an int
    // literal. Such extremes next to small keys would expose a lookup that compared hashes rather
    // than the coordinates.
    const tri_DWORD keys[] = {{-1, -1, -1}, {0, 0, 0}, {2147483647, -2147483647 - 1, 12345},
                              {-2147483647 - 1, 2147483647, -1}, {1262144, 0, 0}, {-1262144, 0, 0}};
    std::set<VolumeCell*> cells;
    for (const tri_DWORD& k : keys) {
        VolumeCell* c = v.GetCell(k.x, k.y, k.z, true, false, false);
        ASSERT_NE(c, nullptr);
        c->Uniform = static_cast<unsigned short>(cells.size() + 1);
        cells.insert(c);
    }
    EXPECT_EQ(cells.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        const VolumeCell* c = v.FindCell(keys[i]);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->Uniform, i + 1);
    }
}

TEST(CellTable, BatchLookupFindsWhatSingleLookupsFind) {
    VolumeObject v;
    // Keys sharing a bucket (x apart by the bucket count), missing ones between them, and more
    // keys than one batch takes.
    std::vector<tri_DWORD> keys;
    // -i in z keeps the keys distinct whatever x and y repeat. For i = 4, x is the bucket count
    // plus 1, y is 4 and z is -4.
    for (int i = 0; i < 100; ++i) keys.push_back(tri_DWORD{i % 3 * VolumeObject::kCellBuckets + i / 3, i % 7, -i});
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (i % 4 != 1) v.GetCell(keys[i].x, keys[i].y, keys[i].z, true, false, false);
    for (const int count : {0, 1, 32, 33, 100}) {
        // The address of v serves as a mark that is neither null nor a cell; it is compared and
        // not dereferenced. An entry still holding it was not written.
        std::vector<const VolumeCell*> found(keys.size(), reinterpret_cast<VolumeCell*>(&v));
        v.FindCells(keys.data(), count, found.data());
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(found[i], v.FindCell(keys[i])) << count << " " << i;
            EXPECT_EQ(found[i] == nullptr, i % 4 == 1) << count << " " << i;
        }
        // Nothing beyond the count is written.
        if (count < 100) {
            EXPECT_EQ(found[count], reinterpret_cast<VolumeCell*>(&v));
        }
    }
    VolumeObject empty;
    const VolumeCell* none = reinterpret_cast<VolumeCell*>(&v);
    empty.FindCells(keys.data(), 1, &none);
    EXPECT_EQ(none, nullptr);
}

TEST(CellTable, ExplicitWithoutFillDefersTheFillToTheNextCall) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->Uniform = 40000;
    // Mode 1 allocates the block and leaves the density in Uniform; the unfilled flag tells
    // readers that the zeros in Vox are not densities.
    c->Explicit(1, false);
    ASSERT_NE(c->Vox, nullptr);
    EXPECT_TRUE(c->GetFlags() & VCF_UNFILLED);
    EXPECT_TRUE(c->GetFlags() & VCF_EXPLICIT);
    EXPECT_EQ(c->Vox[0], 0);
    EXPECT_EQ(c->Vox[728], 0);
    // Mode 0 asks for no block of its own but completes a pending fill: the 40000 moves into every
    // sample and the flag goes.
    c->Explicit(0, false);
    EXPECT_FALSE(c->GetFlags() & VCF_UNFILLED);
    for (int i = 0; i < kCellSamples; ++i) ASSERT_EQ(c->Vox[i], 40000) << i;
}

TEST(CellTable, ExplicitModeZeroOnUniformCellOnlyMarksIt) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->Explicit(0, true);
    EXPECT_EQ(c->Vox, nullptr);
    EXPECT_EQ(c->GetFlags(), 5 | VCF_EXPLICIT);
    EXPECT_EQ(v.VoxPool.GetChunkCount(), 0);
}

TEST(CellTable, CompactFreesOrKeepsAUniformBlock) {
    struct Case {
        bool free;
        bool blockKept;
        unsigned char flags;  // after the compaction
    };
    // 50000 is inside, so the compaction replaces the outside bit from creation and clears the
    // explicit mark in both cases. With free false the block stays, and the kept flag records that
    // it is a block whose samples equal Uniform.
    const Case cases[] = {{true, false, VCF_INSIDE | VCF_DIRTY}, {false, true, VCF_INSIDE | VCF_DIRTY | VCF_KEPT}};
    for (const Case& k : cases) {
        VolumeObject v;
        VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
        FillBlock(c, 50000);
        c->Compact(k.free, false);
        EXPECT_EQ(c->Vox != nullptr, k.blockKept);
        EXPECT_EQ(c->Uniform, 50000);
        EXPECT_EQ(c->GetFlags(), k.flags) << "free=" << k.free;
    }
}

TEST(CellTable, CompactOfASurfaceBlockKeepsItAndStoresTheFirstSample) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    FillBlock(c, 1000);
    c->Vox[400] = 60000;
    c->Compact(true, false);
    ASSERT_NE(c->Vox, nullptr);
    // Uniform takes sample 0 even though the samples differ, so it is no average and cannot stand
    // for a block with surface.
    EXPECT_EQ(c->Uniform, 1000);
    EXPECT_TRUE(c->HasSurface());
    EXPECT_FALSE(c->GetFlags() & (VCF_EXPLICIT | VCF_KEPT));

    // Unequal samples on one side only: the block stays, only the outside bit is set.
    VolumeCell* d = v.GetCell(1, 0, 0, true, false, false);
    FillBlock(d, 1000);
    // 1000 and 2000 are both outside: differing samples alone keep a block, while a surface needs
    // samples on both sides.
    d->Vox[728] = 2000;
    d->Compact(true, false);
    EXPECT_NE(d->Vox, nullptr);
    EXPECT_EQ(d->GetFlags() & (VCF_OUTSIDE | VCF_INSIDE), VCF_OUTSIDE);
}

TEST(CellTable, CompactWithoutBlockOnlyClearsTheExplicitMark) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->Explicit(0, false);
    c->Compact(true, false);
    EXPECT_EQ(c->GetFlags(), 5);
}

TEST(CellTable, DeleteAndRecreateGivesAFreshCellAndKeepsBounds) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(-20, 4, 9, true, false, false);
    FillBlock(c, 7);
    v.DeleteCell(-20, 4, 9);
    EXPECT_EQ(v.FindCell(-20, 4, 9), nullptr);
    EXPECT_EQ(v.GetCellCount(), 0);
    v.DeleteCell(-20, 4, 9);  // a missing key changes nothing
    // The pool may hand out the memory just freed, so the block and the density 7 of the deleted
    // cell must not show through. The old pointer c must not be used after the deletion.
    VolumeCell* again = v.GetCell(-20, 4, 9, true, false, false);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Vox, nullptr);
    EXPECT_EQ(again->Uniform, 0);
    EXPECT_EQ(v.MinX, -20);
    EXPECT_EQ(v.MaxX, -20);
}

TEST(CellTable, FreeCellReturnsBackupBlocksAndAttributesToThePools) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    FillBlock(c, 100);
    c->AllocAttributes();
    // With a mesh link the backup gets an attribute record of its own, through which the link's
    // contents can be read; without a link its Attrib is null.
    c->Attrib->MeshLink = new CellMeshLink;
    c->Attrib->MeshLink->First.Add(3);
    ASSERT_NE(v.CreateBackup(0, 0, 0), nullptr);
    ASSERT_NE(c->Backup->Vox, nullptr);
    ASSERT_NE(c->Backup->Attrib, nullptr);
    EXPECT_EQ(c->Backup->Attrib->MeshLink->First[0], 3);
    // Counted after the backup is made, so the two cells, blocks and records freed below are those
    // of the live cell and of its backup.
    const int freeCells = v.CellPool.GetFreeCount(), freeVox = v.VoxPool.GetFreeCount(),
              freeAttr = v.AttrPool.GetFreeCount();
    v.DeleteCell(0, 0, 0);
    EXPECT_EQ(v.CellPool.GetFreeCount(), freeCells + 2);
    EXPECT_EQ(v.VoxPool.GetFreeCount(), freeVox + 2);
    EXPECT_EQ(v.AttrPool.GetFreeCount(), freeAttr + 2);
}

TEST(CellTable, TryToFreeAttributesOnlyWhenTheVertexListsAreEmpty) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->AllocAttributes();
    ASSERT_NE(c->Attrib, nullptr);
    c->Attrib->SurfVertices.Add(MCVertex{});
    c->TryToFreeAttributes();
    EXPECT_NE(c->Attrib, nullptr);
    c->Attrib->SurfVertices.Clear();
    c->Attrib->Indices.Add(1);  // indices alone do not keep the record
    c->TryToFreeAttributes();
    EXPECT_EQ(c->Attrib, nullptr);
}

TEST(CellTable, CalcABBoundsTheVerticesAndMovesTheStamp) {
    VolumeObject v;
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    c->Stamp = 5;
    DynArray<MCVertex, 15> none;
    c->CalcAB(none);  // no attributes: only the stamp moves
    // The stamp is 16 bits wide and wraps: 5 - 10012 is -10007, stored as 55529.
    EXPECT_EQ(c->Stamp, static_cast<unsigned short>(5 - 10012));
    c->AllocAttributes();
    DynArray<MCVertex, 15> verts;
    verts.Add(MCVertex{comms::cVec3(1, 5, -2), comms::cVec3(0, 0, 1), 0});
    verts.Add(MCVertex{comms::cVec3(3, -1, 4), comms::cVec3(0, 0, 1), 0});
    c->CalcAB(verts);
    EXPECT_EQ(c->Attrib->Box.Min, comms::cVec3(1, -1, -2));
    EXPECT_EQ(c->Attrib->Box.Max, comms::cVec3(3, 5, 4));
    // An empty list sets the minimum to 100000 instead of leaving the box of the former vertices
    // in place.
    c->CalcAB(none);
    EXPECT_EQ(c->Attrib->Box.Min, comms::cVec3(100000, 100000, 100000));
}

// A pass body that creates cells from the workers, as the growth passes do.
class GrowingVolume : public VolumeObject {
public:
    // Workers run Grow at the same time, so a plain int could lose counts.
    std::atomic<int> Calls{0};
    VolumeCell* Grow(int x, int y, int z) {
        ++Calls;
        // The offset of 1000 keeps new cells away from the listed keys. The second true takes a
        // backup at creation, and the last is set because several workers create cells at once.
        VolumeCell* c = GetCell(x + 1000, y, z, true, true, true);
        if (c != nullptr) c->Explicit(3, true);
        return c;
    }
};

// Cell coordinates of the n-th cell of a block 40 cells wide, starting below zero.
tri_DWORD BlockKey(int n) { return tri_DWORD{n % 40 - 20, n / 40 % 40 - 20, n / 1600 - 3}; }

TEST(CellTable, TableGrowsWithItsCellsAndKeepsThemInCreationOrder) {
    // 1021 buckets carry 1021 + 510 = 1531 cells, so 1532 is the first count here that needs a
    // larger table; there the second bound below allows up to 3064 buckets.
    for (const int count : {1, 1531, 1532, 5000, 70000}) {
        VolumeObject v;
        for (int n = 0; n < count; ++n) {
            const tri_DWORD k = BlockKey(n);
            // Uniform has 16 bits, so past 65535 the tags repeat: cell 65536 holds 0. The checks
            // below cast the same way.
            v.GetCell(k.x, k.y, k.z, true, false, false)->Uniform = static_cast<unsigned short>(n);
        }
        // At most one and a half cells per bucket, and no table sized for a larger volume.
        EXPECT_LE(count, v.Cells.NBuckets + v.Cells.NBuckets / 2) << count;
        EXPECT_LE(v.Cells.NBuckets, std::max(1021, 2 * count)) << count;
        int n = 0;
        bool inOrder = true;
        // The walk compares each cell with a running number, so it passes only if the cells come
        // in creation order although the table grew meanwhile.
        ForEachCell(v, [&](const tri_DWORD&, const VolumeCell* c) { inOrder = inOrder && c->Uniform == static_cast<unsigned short>(n++); });
        EXPECT_TRUE(inOrder) << count;
        EXPECT_EQ(n, count);
        std::vector<tri_DWORD> keys;
        for (int i = 0; i < count; ++i) keys.push_back(BlockKey(i));
        std::vector<const VolumeCell*> found(keys.size());
        v.FindCells(keys.data(), count, found.data());
        for (int i = 0; i < count; ++i) {
            ASSERT_NE(found[i], nullptr) << count << " " << i;
            ASSERT_EQ(found[i], v.FindCell(keys[i])) << count << " " << i;
            ASSERT_EQ(found[i]->Uniform, static_cast<unsigned short>(i)) << count << " " << i;
        }
        // Deletion finds its cells in the grown table, and the freed nodes are taken again.
        v.DeleteCell(keys[0].x, keys[0].y, keys[0].z);
        EXPECT_EQ(v.FindCell(keys[0]), nullptr);
        EXPECT_EQ(v.GetCellCount(), count - 1);
        VolumeCell* again = v.GetCell(keys[0].x, keys[0].y, keys[0].z, true, false, false);
        EXPECT_EQ(v.FindCell(keys[0]), again);
        if (count > 1) {
            EXPECT_EQ(v.FindCell(keys[count - 1])->Uniform, static_cast<unsigned short>(count - 1));
        }
        v.Clear();
        // Clear also gives up the grown table and goes back to 1021 buckets, whatever size was
        // reached.
        EXPECT_EQ(v.Cells.NBuckets, 1021) << count;
    }
}

TEST(CellTable, CellsStayVisibleToReadersWhileWorkersGrowTheTable) {
    GrowingVolume v;
    // Cells that exist before the pass: the readers must find every one on every look.
    for (int n = 0; n < 1000; ++n) v.GetCell(n, -1, 0, true, false, false);
    DynArray<tri_DWORD, 15> list;
    // These keys become x = 1000 to 1199 in Grow, with z = 1, so no worker touches the readers'
    // cells at y = -1 and z = 0.
    for (int i = 0; i < 60000; ++i) list.Add(tri_DWORD{i % 200, i / 200, 1});
    std::atomic<bool> done{false};
    std::atomic<long long> looks{0}, misses{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r)
        readers.emplace_back([&, r] {
            std::vector<tri_DWORD> keys;
            // Reader r takes every third key from r on; the three readers together cover all 1000
            // cells.
            for (int n = r; n < 1000; n += 3) keys.push_back(tri_DWORD{n, -1, 0});
            std::vector<const VolumeCell*> found(keys.size());
            while (!done) {
                v.FindCells(keys.data(), int(keys.size()), found.data());
                for (std::size_t i = 0; i < keys.size(); ++i) {
                    misses += found[i] == nullptr;
                    misses += v.FindCell(keys[i]) == nullptr;
                }
                looks += 2 * static_cast<long long>(keys.size());
            }
        });
    // The cast to a member pointer of the base is valid because v really is a GrowingVolume; on a
    // plain VolumeObject the call would be undefined.
    v.Perform_MT_Operation(list, static_cast<VolumeCell* (VolumeObject::*)(int, int, int)>(&GrowingVolume::Grow), 0);
    done = true;
    for (std::thread& t : readers) t.join();
    // Without a single look the zero misses below would prove nothing.
    EXPECT_GT(looks.load(), 0);
    EXPECT_EQ(misses.load(), 0);
    EXPECT_EQ(v.GetCellCount(), 61000);
    // 61000 cells must leave at most two per bucket on average, which takes at least 30500
    // buckets.
    EXPECT_GE(v.Cells.NBuckets, 61000 / 2);
    for (int i = 0; i < 60000; i += 7) ASSERT_NE(v.FindCell(1000 + i % 200, i / 200, 1), nullptr) << i;
}

TEST(CellTable, ParallelPassCreatesCellsUnderTheLockWhileOthersRead) {
    GrowingVolume v;
    DynArray<tri_DWORD, 15> list;
    for (int i = 0; i < 4000; ++i) list.Add(tri_DWORD{i % 40, i / 40, 0});
    std::atomic<bool> done{false};
    std::atomic<int> seen{0};
    std::thread reader([&] {
        while (!done) {
            // The reader asks for cells that may not exist yet, so what it sees depends on timing
            // and is not checked; the lookups just have to run alongside the creation.
            for (int i = 0; i < 4000; i += 97) seen += v.FindCell(1000 + i % 40, i / 40, 0) != nullptr;
        }
    });
    v.Perform_MT_Operation(list, static_cast<VolumeCell* (VolumeObject::*)(int, int, int)>(&GrowingVolume::Grow), 0);
    done = true;
    reader.join();
    EXPECT_EQ(v.Calls, 4000);
    EXPECT_EQ(v.GetCellCount(), 4000);
    for (int i = 0; i < 4000; ++i) {
        const VolumeCell* c = v.FindCell(1000 + i % 40, i / 40, 0);
        ASSERT_NE(c, nullptr);
        ASSERT_NE(c->Vox, nullptr);
    }
    // Each creation in Grow also made a backup, so the count shows that none was lost or doubled
    // between workers.
    EXPECT_EQ(v.BackupCount, 4000);
}

TEST(CellTable, ParallelPassOnEmptyListCallsNothing) {
    GrowingVolume v;
    DynArray<tri_DWORD, 15> list;
    v.Perform_MT_Operation(list, static_cast<VolumeCell* (VolumeObject::*)(int, int, int)>(&GrowingVolume::Grow), 0);
    EXPECT_EQ(v.Calls, 0);
}

TEST(CellTable, StackCellStartsDirtyAndEmpty) {
    VolumeObject v;
    VolumeCell scratch(&v);
    // The constructor alone sets just the dirty flag and leaves Edge 0; the outside flag and Edge
    // 9 of a table cell come from GetCell.
    EXPECT_EQ(scratch.GetFlags(), VCF_DIRTY);
    EXPECT_EQ(scratch.Vox, nullptr);
    EXPECT_EQ(scratch.Edge, 0);
}

} // namespace
