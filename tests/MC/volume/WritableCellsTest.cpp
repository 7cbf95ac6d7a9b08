// The lookups that give cells to write: the batch `GetCells` against single `GetCell` calls, and
// writes through a cell from it or from `ForEachCell` landing in the table's own cell.
#include "MC/volume/CellScan.h"
#include "MC/volume/VolumeObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Keys sharing a bucket (x apart by the bucket count) with missing ones between them, more of
// them than one batch of the lookup takes; every fourth key from the second on has no cell.
std::vector<tri_DWORD> SomeKeys(VolumeObject& v) {
    std::vector<tri_DWORD> keys;
    for (int i = 0; i < 70; ++i) keys.push_back(tri_DWORD{i % 3 * VolumeObject::kCellBuckets + i / 3, -i, i % 5});
    for (std::size_t i = 0; i < keys.size(); ++i)
        if (i % 4 != 1) v.GetCell(keys[i].x, keys[i].y, keys[i].z, true, false, false);
    return keys;
}

} // namespace

TEST(WritableCells, BatchGivesWhatSingleLookupsGiveAndCreatesNothing) {
    VolumeObject v;
    const std::vector<tri_DWORD> keys = SomeKeys(v);
    const int cells = v.GetCellCount(), freeRecords = v.CellPool.GetFreeCount();
    VolumeCell* const untouched = reinterpret_cast<VolumeCell*>(&v);
    for (const int count : {0, 1, 32, 33, 70}) {
        std::vector<VolumeCell*> got(keys.size(), untouched);
        v.GetCells(keys.data(), count, got.data());
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(got[i], v.GetCell(keys[i].x, keys[i].y, keys[i].z, false, false, false)) << count << " " << i;
            EXPECT_EQ(got[i] == nullptr, i % 4 == 1) << count << " " << i;
        }
        if (count < int(keys.size())) {
            EXPECT_EQ(got[count], untouched) << count;
        }
    }
    EXPECT_EQ(v.GetCellCount(), cells);
    EXPECT_EQ(v.CellPool.GetFreeCount(), freeRecords) << "a lookup to write took a cell record";
}

TEST(WritableCells, WritesLandInTheCellThatReadersFind) {
    VolumeObject v;
    const std::vector<tri_DWORD> keys = SomeKeys(v);
    std::vector<VolumeCell*> got(keys.size());
    v.GetCells(keys.data(), int(keys.size()), got.data());
    for (VolumeCell* cell : got)
        if (cell != nullptr) cell->SetFlags(VCF_HIDDEN);
    ForEachCell(v, [](const tri_DWORD& k, VolumeCell* cell) { cell->Uniform = static_cast<unsigned short>(1000 + k.z); });
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const VolumeCell* read = v.FindCell(keys[i]);
        if (i % 4 == 1) {
            EXPECT_EQ(read, nullptr);
            continue;
        }
        ASSERT_NE(read, nullptr);
        EXPECT_TRUE(read->HasFlags(VCF_HIDDEN)) << i;
        EXPECT_EQ(read->Uniform, 1000 + keys[i].z) << i;
        EXPECT_EQ(v.GetPreciseValue(8 * keys[i].x + 3, 8 * keys[i].y + 5, 8 * keys[i].z, nullptr), 1000 + keys[i].z) << i;
    }
}
