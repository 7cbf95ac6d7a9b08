// The bytes a volume is stored as do not depend on how its cell table is laid out in memory: a
// sphere of a few thousand cells (enough for the table to grow several times), stored as the
// scene file's volume record and as the cache record with surfaces, gives the bytes recorded
// from the table of fixed size. Cells are written in creation order, freed records are reused
// last in, first out, and both must survive any change of the table.
#include "LayerTreeFixture.h"

#include "ClassEngine/reflection/MemoryBinStream.h"
#include "MC/surface/SurfaceInstall.h"
#include "MC/volume/CellScan.h"
#include "tests/MC/sculpt/SculptFixture.h"

#include <cstdint>

namespace {

// FNV-1a of the stream's bytes: the fixture keeps 8 bytes per record instead of the record.
std::uint64_t Digest(MemoryBinStream& s) {
    std::uint64_t h = 1469598103934665603ull;
    for (long long i = 0; i < s.Size(); ++i) h = (h ^ s.GetData()[i]) * 1099511628211ull;
    return h;
}

struct Stored {
    long long size;
    std::uint64_t digest;
};

Stored Store(VolumeObject& v, bool withMeshes) {
    DynArray<VolumeObject*, 15> list;
    list.Add(&v);
    MemoryBinStream s;
    v.Store(s, &list, withMeshes);
    return Stored{s.Size(), Digest(s)};
}

class StoredBytes : public VoxelScene {
protected:
    void SetUp() override {
        VoxelScene::SetUp();
        v.ID = 77;  // the record holds the identifier, which depends on the tests run before
        // 18^3 cells around a ball of radius 60: blocks on the shell, uniform cells inside and
        // outside it, and empty ones that storing drops.
        sculpttest::MakeSphere(v, 4, 60, -9, 8);
    }
    VolumeObject v;
};

TEST_F(StoredBytes, SphereRecordsKeepTheirBytes) {
    ASSERT_EQ(v.GetCellCount(), 18 * 18 * 18);
    const Stored plain = Store(v, false);
    // Storing dropped the empty corner cells; new cells take their records and table nodes.
    const int kept = v.GetCellCount();
    EXPECT_LT(kept, 18 * 18 * 18);
    for (int x = -12; x < 12; ++x) v.SetPreciseValue(8 * x + 3, 70, 70, 40000, nullptr);
    const Stored refilled = Store(v, false);

    InstallSurfaceHooks();
    ForEachCell(v, [&](const tri_DWORD& k, VolumeCell*) { v.MarkDirtyCell(k.x, k.y, k.z, false); });
    v.UpdateMesh(false);
    const Stored cache = Store(v, true);

    const struct {
        const char* name;
        Stored got, want;
    } cases[] = {
        {"volume record", plain, {1296462, 1815973092308813054ull}},
        {"after reuse of dropped cells", refilled, {1296990, 3229399694168742506ull}},
        {"cache record with surfaces", cache, {4514070, 14712447310530964747ull}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.got.size, c.want.size) << c.name;
        EXPECT_EQ(c.got.digest, c.want.digest) << c.name;
    }
}

} // namespace
