// Volume lifecycle, the memory report, the cell bit set and RLE2 block coding.
#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/volume/RLE2.h"
#include "MC/volume/VORenderQueue.h"
#include "MC/volume/VolumeBitSet.h"
#include "MC/volume/VolumeHooks.h"
#include "MC/volume/VolumeObject.h"
#include "framework/core/cStr.h"
#include "framework/platform/cLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<unsigned char> Bytes(MemoryBinStream& s) {
    return std::vector<unsigned char>(s.GetData(), s.GetData() + s.Size());
}

TEST(Lifecycle, NewVolumeDefaultsAndDistinctIdentifiers) {
    // Both static switches start at the opposite of the values checked below, so the checks pass
    // only if constructing a volume resets them.
    VolumeObject::AllowProgress = true;
    VolumeObject::AllowBB = false;
    VolumeObject a, b;
    EXPECT_NE(a.ID, b.ID);
    EXPECT_FALSE(VolumeObject::AllowProgress);
    EXPECT_TRUE(VolumeObject::AllowBB);
    EXPECT_EQ(a.CellSize, 8);
    EXPECT_EQ(a.CellShift, 3);
    EXPECT_EQ(a.MeshCellSide, 6);
    EXPECT_EQ(a.DirtyCells.NBuckets, 65536);
    EXPECT_EQ(a.Cells.NBuckets, 1021);  // a small table that grows with the cells
    // 1458 bytes hold 729 two-byte samples, the block length the RLE2 tests below work with.
    EXPECT_EQ(a.VoxPool.GetQuantSize(), 1458);
    EXPECT_EQ(a.Color, 0u);
    EXPECT_EQ(a.Companion, nullptr);
}

TEST(Lifecycle, ConstructionRunsThePrepareHook) {
    static int calls = 0;
    VolumeHooks::PrepareTetra = [] { ++calls; };
    { VolumeObject v; }
    // The hook is global state, so it is taken out again; left in place it would run for volumes
    // built by later tests.
    VolumeHooks::PrepareTetra = nullptr;
    EXPECT_EQ(calls, 1);
}

TEST(Lifecycle, AFreedVolumeLeavesTheLastWalksCopiesAndTheOthersStay) {
    DynArray<VORenderQueue, 15>& copies = VORenderQueue::LastVisTree;
    copies.Clear();
    VolumeObject kept;
    const comms::cMat4 m = comms::cMat4::Identity;
    {
        VolumeObject freed;
        copies.Add(VORenderQueue{nullptr, &freed, m, m});
        copies.Add(VORenderQueue{nullptr, &kept, m, m});
        copies.Add(VORenderQueue{nullptr, &freed, m, m});  // a second copy (a mirror instance)
        copies.Add(VORenderQueue{nullptr, nullptr, m, m});
    }
    // The two entries of the freed volume went when its scope ended. The others close up in their
    // old order, the null volume included.
    ASSERT_EQ(copies.NValues, 2);
    EXPECT_EQ(copies[0].Volume, &kept);
    EXPECT_EQ(copies[1].Volume, nullptr);
    copies.Clear();
}

TEST(Lifecycle, SetEmptyKeepsCellsAsEmptyUniformWithBackups) {
    VolumeObject v;
    for (int x = 0; x < 3; ++x) {
        VolumeCell* c = v.GetCell(x, 0, 0, true, false, false);
        c->Explicit(3, false);
        c->Vox[0] = 60000;
        c->AllocAttributes();
        c->SetFlags(VCF_INSIDE | VCF_HIDDEN);
    }
    v.SetEmplty();
    EXPECT_EQ(v.GetCellCount(), 3);
    for (int x = 0; x < 3; ++x) {
        const VolumeCell* c = v.FindCell(x, 0, 0);
        EXPECT_EQ(c->Vox, nullptr);
        EXPECT_EQ(c->Uniform, 0);
        EXPECT_EQ(c->Attrib, nullptr);
        EXPECT_EQ(c->GetFlags() & (VCF_OUTSIDE | VCF_INSIDE | VCF_HIDDEN), VCF_OUTSIDE | VCF_HIDDEN);
        ASSERT_NE(c->Backup, nullptr);
        ASSERT_NE(c->Backup->Vox, nullptr);
        EXPECT_EQ(c->Backup->Vox[0], 60000);
        EXPECT_NE(v.DirtyCells.get(tri_DWORD{x, 0, 0}, 0, false), nullptr);
    }
}

TEST(Lifecycle, DelUnusedRemovesOnlyEmptyUniformCellsWithoutAttributes) {
    VolumeObject v;
    v.GetCell(0, 0, 0, true, false, false);                              // removed
    v.GetCell(1, 0, 0, true, false, false)->Uniform = 65535;             // kept
    v.GetCell(2, 0, 0, true, false, false)->Explicit(3, false);          // kept: block
    v.GetCell(3, 0, 0, true, false, false)->AllocAttributes();           // kept: attributes
    v.GetCell(4, 0, 0, true, true, false);                               // removed with its backup
    static int octreeClears = 0;
    VolumeHooks::ClearOcTree = [](VolumeObject&) { ++octreeClears; };
    v.DelUnused();
    EXPECT_EQ(v.GetCellCount(), 3);
    EXPECT_EQ(v.FindCell(0, 0, 0), nullptr);
    EXPECT_EQ(v.FindCell(4, 0, 0), nullptr);
    EXPECT_TRUE(v.OcTreeRebuild);
    EXPECT_EQ(octreeClears, 1);
    // The flag is lowered by hand so that the second call, which finds nothing to remove, can be
    // seen to leave both it and the octree alone.
    v.OcTreeRebuild = false;
    v.DelUnused();
    EXPECT_FALSE(v.OcTreeRebuild);
    EXPECT_EQ(octreeClears, 1);
    VolumeHooks::ClearOcTree = nullptr;
}

// A save in the middle of an edit tidies the volume: a cell the edit emptied keeps its backup,
// and the restore brings its density back.
TEST(Lifecycle, DelUnusedKeepsACellEmptiedByAnEditInProgress) {
    struct Case {
        const char* name;
        bool block;  // the cell had a block before the edit, else a uniform density
    };
    for (const Case c : {Case{"uniform", false}, Case{"block", true}}) {
        VolumeObject v;
        VolumeCell* cell = v.GetCell(0, 0, 0, true, false, false);
        cell->Uniform = 65535;
        if (c.block) {
            cell->Explicit(3, false);
            cell->Vox[7] = 1234;
        }
        cell = v.GetCell(0, 0, 0, false, true, false);  // the edit backs the cell up...
        ASSERT_NE(cell->Backup, nullptr) << c.name;
        cell->Compact(true, false);
        cell->Explicit(3, false);
        std::fill_n(cell->Vox, kCellSamples, 0);  // ...and carves it empty
        // Once compacted, the carved cell has no block and zero density, just like the cells
        // DelUnused drops. What must save it is a backup that holds density; cell 4 in the test
        // above had a backup too, but of an empty cell.
        cell->Compact(true, false);
        ASSERT_EQ(cell->Vox, nullptr) << c.name;
        v.DelUnused();
        ASSERT_NE(v.FindCell(0, 0, 0), nullptr) << c.name << ": the cell went with its backup";
        v.RestoreFromBackup();
        EXPECT_EQ(v.GetPreciseValue(0, 0, 0, nullptr), 65535) << c.name;
        // The first row of a block runs along x, so voxel (7, 0, 0) reads Vox[7], the one sample
        // set to 1234.
        EXPECT_EQ(v.GetPreciseValue(7, 0, 0, nullptr), c.block ? 1234 : 65535) << c.name;
    }
}

TEST(Lifecycle, DelUnusedReturnsIdlePoolChunks) {
    VolumeObject v;
    for (int x = 0; x < 600; ++x) v.GetCell(x, 0, 0, true, false, false);
    EXPECT_EQ(v.CellPool.GetChunkCount(), 3);
    v.DelUnused();
    EXPECT_EQ(v.CellPool.GetChunkCount(), 0);
}

TEST(Lifecycle, ClearEmptiesButKeepsBoundsAndTransform) {
    VolumeObject v;
    comms::cMat4 m = comms::cMat4::Identity;
    m.m[12] = 4;
    v.SetTransform(m);
    // Voxel 40 lies in cell 40 >> 3 = 5, which sets MaxX to 5. Clear drops the cell but does not
    // shrink the bound.
    v.SetPreciseValue(40, 0, 0, 9, nullptr);
    v.Clear();
    EXPECT_EQ(v.GetCellCount(), 0);
    EXPECT_EQ(v.Cells.Heads, nullptr);
    EXPECT_EQ(v.VoxPool.GetChunkCount(), 0);
    EXPECT_EQ(v.Transform, m);
    EXPECT_EQ(v.MaxX, 5);
    // Clear released the hash table as well, so this call has to build it again before it can add
    // a cell.
    VolumeCell* c = v.GetCell(0, 0, 0, true, false, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetFlags(), 5);
    EXPECT_EQ(v.MaxX, 5);
}

TEST(Lifecycle, MemoryReportCountsCellsAndReleasesSurfaceLists) {
    VolumeObject v;
    v.GetCell(0, 0, 0, true, false, false);
    v.GetCell(1, 0, 0, true, false, false)->Explicit(3, false);
    VolumeCell* s = v.GetCell(2, 0, 0, true, false, false);
    s->AllocAttributes();
    for (int i = 0; i < 3; ++i) s->Attrib->Vertices.Add(MCVertex{});
    for (int i = 0; i < 6; ++i) s->Attrib->Indices.Add(0);
    const int before = comms::cLog::GetLog()->Length();
    v.PrintMemUsageReport();
    const std::string log(comms::cLog::GetLog()->ToCharPtr() + before);
    EXPECT_NE(log.find("Cells: 3"), std::string::npos);
    EXPECT_NE(log.find("Empty cells: 1 (0.00 mb)"), std::string::npos);
    EXPECT_NE(log.find("SurfaceCells: 1"), std::string::npos);
    EXPECT_NE(log.find("Filled cells: 1"), std::string::npos);
    EXPECT_NE(log.find("Vertices usage stats:"), std::string::npos);
    EXPECT_NE(log.find("003 : 1"), std::string::npos);
    EXPECT_NE(log.find("002 : 1"), std::string::npos);  // two triangles
    // The report is not a read-only call: it empties the vertex and index lists, so the surface is
    // no longer there to draw or merge afterwards.
    EXPECT_EQ(s->Attrib->Vertices.NValues, 0);
    EXPECT_EQ(s->Attrib->Indices.NValues, 0);
}

TEST(BitSet, WordsHoldThirtyTwoCellsOfARow) {
    VolumeBitSet set;
    // Cells 32 to 63 of a row share a word, so 32 and 33 differ just by their bit and must not be
    // confused.
    EXPECT_TRUE(set.set(tri_DWORD{33, 0, 0}, true));
    EXPECT_TRUE(set.get(tri_DWORD{33, 0, 0}));
    EXPECT_FALSE(set.get(tri_DWORD{32, 0, 0}));
    EXPECT_EQ(set.count(), 1);
    set.set(tri_DWORD{-1, 5, -7}, true);
    // A row coordinate of -1 belongs to the word before zero, at the same place in it as 31 has in
    // word zero. Cell 31 must therefore stay unset.
    EXPECT_TRUE(set.get(tri_DWORD{-1, 5, -7}));
    EXPECT_FALSE(set.get(tri_DWORD{31, 5, -7}));
    set.set(tri_DWORD{33, 0, 0}, false);
    EXPECT_EQ(set.count(), 1);
    set.clear();
    EXPECT_EQ(set.count(), 0);
    EXPECT_FALSE(set.get(tri_DWORD{-1, 5, -7}));
}

TEST(BitSet, ExpandDilatesByOneCell) {
    struct Case {
        std::vector<tri_DWORD> cells;
        int expanded;
    };
    // A lone cell grows to 3 x 3 x 3 = 27. Two neighbours grow to 4 x 3 x 3 = 36, here across the
    // border between words at 31 and 32. Cells 0 and 5 are too far apart to overlap, so they give
    // 2 x 27 = 54.
    const Case cases[] = {{{{0, 0, 0}}, 27}, {{{31, 0, 0}, {32, 0, 0}}, 36}, {{{-1, -1, -1}}, 27}, {{{0, 0, 0}, {5, 0, 0}}, 54}};
    for (const Case& k : cases) {
        VolumeBitSet in, out;
        for (const tri_DWORD& c : k.cells) in.set(c, true);
        in.expand(out);
        EXPECT_EQ(out.count(), k.expanded);
        for (const tri_DWORD& c : k.cells) EXPECT_TRUE(out.get(tri_DWORD{c.x + 1, c.y - 1, c.z + 1}));
    }
}

TEST(RLE2, CodesOfTheReferenceBlocks) {
    struct Case {
        std::vector<unsigned short> values;
        std::vector<unsigned char> bytes;
    };
    // The first value is stored whole, low byte first: 500 is 0xF4, 0x01. A code up to 219 repeats
    // the last value that many times, so the other 728 samples take 219 + 219 + 219 + 71. A code
    // of 220 + n announces n two-byte differences: 100 to 300 is 221, 200, 0. Differences wrap at
    // 16 bits, so 1 + 0xFFFE gives 65535 and 65535 + 1 gives 0.
    const Case cases[] = {
        {std::vector<unsigned short>(729, 500), {0xF4, 0x01, 219, 219, 219, 71}},
        {{100, 100, 300}, {100, 0, 1, 221, 200, 0}},
        {{7}, {7, 0}},
        {{1, 1, 1, 65535, 65535, 0}, {1, 0, 2, 221, 0xFE, 0xFF, 1, 221, 1, 0}},
    };
    for (const Case& k : cases) {
        MemoryBinStream s;
        std::vector<unsigned short> v = k.values;
        StoreRLE2(&s, v.data(), static_cast<int>(v.size()));
        EXPECT_EQ(Bytes(s), k.bytes);
        std::vector<unsigned short> back(v.size(), 1);
        s.SetReadPos(0);
        EXPECT_TRUE(RestoreRLE2(&s, back.data(), static_cast<int>(back.size())));
        EXPECT_EQ(back, v);
    }
}

TEST(RLE2, RampCodesAsDeltaRunsOf35) {
    std::vector<unsigned short> v(729);
    for (int i = 0; i < 729; ++i) v[i] = static_cast<unsigned short>(i);
    MemoryBinStream s;
    StoreRLE2(&s, v.data(), 729);
    const std::vector<unsigned char> b = Bytes(s);
    // The first value takes 2 bytes, then come 728 differences of 1: 20 runs of 35 at 1 + 70 = 71
    // bytes and a last run of 28 at 57 bytes, so 2 + 1420 + 57 = 1479. The codes are 220 + 35 =
    // 255 and 220 + 28 = 248.
    ASSERT_EQ(b.size(), 1479u);
    EXPECT_EQ(b[2], 255);
    EXPECT_EQ(b[3], 1);
    EXPECT_EQ(b[4], 0);
    EXPECT_EQ(b[2 + 20 * 71], 248);
    std::vector<unsigned short> back(729);
    s.SetReadPos(0);
    EXPECT_TRUE(RestoreRLE2(&s, back.data(), 729));
    EXPECT_EQ(back, v);
}

TEST(RLE2, DamagedStreamsNeitherOverrunNorHang) {
    std::vector<unsigned short> v(729);
    for (int i = 0; i < 729; ++i) v[i] = static_cast<unsigned short>(i * 37 % 1000);
    MemoryBinStream full;
    StoreRLE2(&full, v.data(), 729);
    // Truncated after a few hundred bytes: the rest repeats the last value, nothing past n.
    MemoryBinStream cut;
    // No two neighbours in this data are equal, so it codes as difference runs. The first value
    // and four runs take 2 + 4 x 71 = 286 bytes, and the cut at 300 falls inside the fifth run,
    // halfway through a difference.
    cut.Write(full.GetData(), 300);
    std::vector<unsigned short> back(731, 0xABCD);
    EXPECT_FALSE(RestoreRLE2(&cut, back.data(), 729));
    EXPECT_EQ(back[729], 0xABCD);
    EXPECT_EQ(back[730], 0xABCD);
    EXPECT_EQ(back[10], v[10]);
    EXPECT_EQ(back[728], back[727]);
    // A run longer than asked for is cut at n.
    MemoryBinStream longRun;
    longRun.WriteWORD(9);
    longRun.WriteBYTE(219);
    std::vector<unsigned short> small(6, 0xABCD);
    EXPECT_TRUE(RestoreRLE2(&longRun, small.data(), 5));
    EXPECT_EQ(small, (std::vector<unsigned short>{9, 9, 9, 9, 9, 0xABCD}));
    // A code that is never written ends the data.
    MemoryBinStream bad;
    bad.WriteWORD(4);
    // Read as 220 + n, this code has n = 0 and would make no progress; decoding stops, reports
    // failure and fills up with the last value, 4.
    bad.WriteBYTE(220);
    bad.WriteBYTE(2);
    std::vector<unsigned short> three(3);
    EXPECT_FALSE(RestoreRLE2(&bad, three.data(), 3));
    EXPECT_EQ(three, (std::vector<unsigned short>{4, 4, 4}));
    // An empty stream reads as zeros.
    MemoryBinStream empty;
    std::vector<unsigned short> z(4, 5);
    EXPECT_FALSE(RestoreRLE2(&empty, z.data(), 4));
    EXPECT_EQ(z, (std::vector<unsigned short>{0, 0, 0, 0}));
}

} // namespace
